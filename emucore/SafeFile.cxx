/*
 * Saves a file in two stages: open creates a temporary file whose stream the caller fills, and
 * commit or discard ends the attempt. A non-null myFile marks an attempt in progress, so after
 * either ending a further discard, including the destructor's, does nothing.
 */
#include "SafeFile.hxx"

#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t newFileMode() {
  // The mask can only be read by setting it, so it is cleared and put straight back; a mask of 022
  // gives mode 0644.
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
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(&temporary[0]);
  if (fd < 0) return false;
  // mkstemp makes the file 0600: the replacement keeps the old file's mode, or gets a new one's.
  myFile =
      fchmod(fd, exists ? old.st_mode & 07777 : newFileMode()) == 0 ? fdopen(fd, "wb") : nullptr;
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
  bool written = std::fflush(myFile) == 0;
  // The call stands before "&& written" so that it runs even after a failed flush; likewise the
  // stream is closed below whatever failed earlier.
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
  if (!file.open(path)) return false;
  // Leaving here lets the destructor close and remove the temporary file.
  if (!fill(file.file())) return false;
  return file.commit();
}
