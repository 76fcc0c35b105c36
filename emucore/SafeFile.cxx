/*
 * Replaces a target file completely or leaves it alone: open makes a temporary file in the
 * target's folder, the caller fills it through file(), and commit renames it into place. A
 * non-null myFile marks a save in progress, which discard or the destructor ends by removing the
 * temporary file. removeStale clears away those that a killed process left behind.
 */
#include "SafeFile.hxx"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <ctime>

namespace {

// mkstemp's random part: six letters and digits.
bool isTempName(const char* name) {
  const size_t length = std::strlen(name);
  const size_t marker = std::strlen(SafeFile::kTempMarker);
  // At least one character must stand before the marker, so the marker and random part alone do
  // not match.
  if (length <= marker + 6 ||
      std::strncmp(name + length - 6 - marker, SafeFile::kTempMarker, marker) != 0)
    return false;
  for (const char* c = name + length - 6; *c != '\0'; ++c)
    if (!std::isalnum(static_cast<unsigned char>(*c))) return false;
  return true;
}

mode_t newFileMode() {
  // umask can be read only by setting it, so the old mask goes straight back; a mask of 022 gives
  // 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

} // namespace

SafeFile::~SafeFile() {
  discard();
}

bool SafeFile::open(const std::string& path) {
  discard();
  struct stat old;
  const bool exists = stat(path.c_str(), &old) == 0;
  if (path.empty() || (exists && (!S_ISREG(old.st_mode) || access(path.c_str(), W_OK) != 0)))
    return false;
  std::string temporary = path + kTempMarker + "XXXXXX";
  const int fd = mkstemp(&temporary[0]);
  if (fd < 0) return false;
  // mkstemp makes the file 0600: the replacement keeps the old file's mode, or gets a new one's.
  myFile =
      fchmod(fd, exists ? old.st_mode & 07777 : newFileMode()) == 0 ? fdopen(fd, "wb") : nullptr;
  // fdopen takes over fd only when it succeeds, so here fd must still be closed by hand.
  if (!myFile) {
    close(fd);
    unlink(temporary.c_str());
    return false;
  }
  myPath = path;
  myTempPath = temporary;
  return true;
}

bool SafeFile::commit() {
  if (!myFile) return false;
  // The data must reach the disk before the rename gives it the target's name. Each call stands
  // before the "&& written", so the file is closed even after an earlier error.
  bool written = std::fflush(myFile) == 0;
  written = fsync(fileno(myFile)) == 0 && written;
  written = std::fclose(myFile) == 0 && written;
  myFile = nullptr;
  written = written && std::rename(myTempPath.c_str(), myPath.c_str()) == 0;
  if (!written) unlink(myTempPath.c_str());
  return written;
}

void SafeFile::discard() {
  if (!myFile) return;
  std::fclose(myFile);
  myFile = nullptr;
  unlink(myTempPath.c_str());
}

bool SafeFile::write(const std::string& path, const std::function<bool(std::FILE*)>& fill) {
  SafeFile file;
  // On either early return below, the destructor of file removes the temporary file.
  if (!file.open(path)) return false;
  if (!fill(file.file())) return false;
  return file.commit();
}

int SafeFile::removeStale(const std::string& folder, long minimumAgeSeconds) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return 0;
  const std::time_t now = std::time(nullptr);
  int removed = 0;
  while (const dirent* entry = readdir(dir)) {
    if (!isTempName(entry->d_name)) continue;
    const std::string path = folder + "/" + entry->d_name;
    struct stat info;
    // Never through a link, never anything but a file of ours left for long enough that no save
    // still writes it.
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        now - info.st_mtime < minimumAgeSeconds)
      continue;
    if (unlink(path.c_str()) == 0) ++removed;
  }
  closedir(dir);
  return removed;
}
