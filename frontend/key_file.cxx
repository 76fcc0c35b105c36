/*
 * Passes the key=value lines of a text file to a callback, and replaces a file by writing a
 * temporary one beside it and renaming that over the target. Whatever step fails, the target keeps
 * its old contents and the temporary file is unlinked. Functions returning int give 0 for success
 * and 1 for failure.
 */
#include "key_file.hxx"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

mode_t new_file_mode() {
  // The mask can only be read by setting it, so it is put back at once; a mask of 022 gives mode
  // 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool write_all(std::FILE* out, const std::string& contents) {
  return std::fwrite(contents.data(), 1, contents.size(), out) == contents.size() &&
         std::fflush(out) == 0 && fsync(fileno(out)) == 0;
}

} // namespace

int read_key_lines(const char* path,
                   const std::function<void(const char* key, const char* value)>& use) {
  std::FILE* in = std::fopen(path, "r");
  if (in == nullptr) return 1;
  char line[512];
  while (std::fgets(line, sizeof line, in)) {
    line[std::strcspn(line, "\r\n")] = '\0';
    char* equals = std::strchr(line, '=');
    if (line[0] == '#' || equals == nullptr) continue;
    *equals = '\0';
    use(line, equals + 1);
  }
  std::fclose(in);
  return 0;
}

// Keys match without regard to case. A key the file lacks leaves its value untouched, so callers
// can preset defaults; a repeated key's last value wins.
int read_key_values(const char* path, const char* const keys[], int count, int values[]) {
  return read_key_lines(path, [&](const char* key, const char* value) {
    for (int i = 0; i < count; ++i)
      if (strcasecmp(key, keys[i]) == 0)
        values[i] = static_cast<int>(std::strtol(value, nullptr, 10));
  });
}

std::string key_value_lines(const char* const keys[], int count, const int values[]) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += std::string(keys[i]) + "=" + std::to_string(values[i]) + "\n";
  return text;
}

int write_file_safely(const char* path, const std::string& contents) {
  return write_file_safely(path, [&contents](std::FILE* out) { return write_all(out, contents); });
}

int write_file_safely(const char* path, const std::function<bool(std::FILE*)>& write) {
  struct stat old;
  const bool exists = stat(path, &old) == 0;
  // A rename needs no write permission on the target, so a read-only file is refused here.
  if (exists && access(path, W_OK) != 0) return 1;
  std::string temporary = std::string(path) + ".XXXXXX";
  const int fd = mkstemp(&temporary[0]);
  if (fd < 0) return 1;
  std::FILE* out = fdopen(fd, "w");
  if (out == nullptr) {
    close(fd);
    unlink(temporary.c_str());
    return 1;
  }
  // mkstemp creates the file for its owner only, hence the explicit mode.
  bool written = fchmod(fd, exists ? old.st_mode & 07777 : new_file_mode()) == 0;
  // The call stands left of && so that it runs whatever came before, as does fclose below, which
  // must release the stream.
  written = write(out) && written;
  written = std::fclose(out) == 0 && written;
  written = written && std::rename(temporary.c_str(), path) == 0;
  if (!written) unlink(temporary.c_str());
  return written ? 0 : 1;
}
