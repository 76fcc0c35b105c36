#ifndef SAFE_FILE_HXX
#define SAFE_FILE_HXX

#include <cstdio>
#include <functional>
#include <string>

// A file written beside its target under a unique temporary name and renamed over it, so a
// failed write never leaves half a file and never touches any other file in the folder. The
// temporary name is the target's with kTempMarker and six random characters appended, so that
// one left by a killed save is known for ours.
class SafeFile {
public:
  static constexpr const char* kTempMarker = ".tiabox-";

  SafeFile() = default;
  ~SafeFile();
  SafeFile(const SafeFile&) = delete;
  SafeFile& operator=(const SafeFile&) = delete;

  // Makes the temporary file; false for an existing target that is not a regular file or that
  // we may not write (renaming would replace a file we were never allowed to change).
  bool open(const std::string& path);
  // The open temporary file, or null.
  std::FILE* file() const { return myFile; }
  // Flushes, syncs and renames over the target; false leaves the target as it was.
  bool commit();
  // Removes an uncommitted temporary file.
  void discard();

  // open, fill, commit in one; false from fill fails the save.
  static bool write(const std::string& path, const std::function<bool(std::FILE*)>& fill);

  // Removes from folder (not its sub-folders) the temporary files that are at least
  // minimumAgeSeconds old, nothing else and nothing through a link; the count removed.
  static int removeStale(const std::string& folder, long minimumAgeSeconds);

private:
  std::string myPath;
  std::string myTempPath;
  std::FILE* myFile = nullptr;
};

#endif
