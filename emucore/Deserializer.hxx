#ifndef DESERIALIZER_HXX
#define DESERIALIZER_HXX

#include <string>
#include <utility>

#include "bspf.hxx"

// Reads a saved state written by Serializer. A damaged or truncated stream never ends the
// process: reads past the end or an unknown boolean marker set failed(), and give 0, false or "".
class Deserializer {
public:
  Deserializer() = default;
  // Reads from bytes in memory.
  explicit Deserializer(std::string bytes);
  Deserializer(const Deserializer&) = delete;
  Deserializer& operator=(const Deserializer&) = delete;

  // Largest file accepted; states are a few kilobytes.
  static constexpr long kMaxFileSize = 16L * 1024 * 1024;

  bool open(const std::string& path);
  void close();
  bool isOpen() const { return myOpen; }
  bool failed() const { return myFailed; }
  bool atEnd() const { return myPosition == myBytes.size(); }

  Int32 getInt();
  bool getBool();
  std::string getString();

private:
  std::string myBytes;
  size_t myPosition = 0;
  bool myOpen = false;
  bool myFailed = false;
};

#endif
