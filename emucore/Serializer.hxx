#ifndef SERIALIZER_HXX
#define SERIALIZER_HXX

#include <string>

#include "SafeFile.hxx"
#include "bspf.hxx"

// Writes a saved state: 32-bit little-endian integers, booleans as marker integers and
// length-prefixed strings. A file is written beside its path and renamed over it by commit,
// so a failed save never destroys the previous file; a target we may not write is refused.
class Serializer {
public:
  Serializer() = default;
  ~Serializer();
  Serializer(const Serializer&) = delete;
  Serializer& operator=(const Serializer&) = delete;

  static constexpr uInt32 kTrue = 0xFAB1FAB2;
  static constexpr uInt32 kFalse = 0xBAD1BAD2;

  // Opens a file for writing (any open file is discarded first); false when it cannot be made.
  bool open(const std::string& path);
  // Writes into memory only; data() holds the bytes.
  void openBuffer();
  // Writes everything put so far and replaces the file at the path; false on any write error,
  // in which case the previous file is left as it was.
  bool commit();
  // Closes without committing: an uncommitted file is removed.
  void close();
  bool isOpen() const { return myOpen; }

  void putInt(Int32 value);
  void putBool(bool value);
  void putString(const std::string& text);

  const std::string& data() const { return myBytes; }

private:
  std::string myBytes;
  SafeFile myFile;
  bool myOpen = false;
};

#endif
