/*
 * Turns "key=value" text into callbacks or ints and back, and saves and cleans up files through
 * SafeFile. read_key_values passes read_key_lines a callback that fills values, an array parallel
 * to keys; key_value_lines builds text that the same reader accepts. Paths are put together from
 * home_dir and the current game_name at each call, so a changed name affects only later calls.
 */
#include "files/key_file.hxx"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FileReader.hxx"
#include "SafeFile.hxx"

const char* const home_dir = ".";
char game_name[256] = "default";

namespace {

constexpr size_t kKeyLineLength = 511;

// Empty contents succeed: fwrite returns 0, which equals the size.
bool write_all(std::FILE* out, const std::string& contents) {
  return std::fwrite(contents.data(), 1, contents.size(), out) == contents.size();
}

} // namespace

int read_key_lines(const char* path,
                   const std::function<void(const char* key, const char* value)>& use) {
  FileReader in;
  if (!in.open(path, FileReader::kTextLimit)) return 1;
  std::string piece;
  while (in.getPiece(piece, kKeyLineLength)) {
    // As a C string: the piece ends at its first NUL, CR or LF.
    char* line = &piece[0];
    line[std::strcspn(line, "\r\n")] = '\0';
    // Blanks are not trimmed: "a =5" gives the key "a " with its blank, which does not match "a".
    char* equals = std::strchr(line, '=');
    if (line[0] == '#' || equals == nullptr) continue;
    *equals = '\0';
    // Both pointers lie inside piece, which the next turn refills, so use must copy whatever it
    // keeps.
    use(line, equals + 1);
  }
  return 0;
}

int read_key_values(const char* path, const char* const keys[], int count, int values[]) {
  return read_key_lines(path, [&](const char* key, const char* value) {
    // There is no early exit, so a name listed twice in keys sets both values. A repeated line
    // overwrites the earlier one; "12x" stores 12, and "x" stores 0.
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

int remove_stale_temporary_files() {
  // A save in progress is seconds old at most; a minute leaves any other instance's alone.
  constexpr long kStaleSeconds = 60;
  int removed = SafeFile::removeStale(home_dir, kStaleSeconds);
  DIR* home = opendir(home_dir);
  if (home == nullptr) return removed;
  while (const dirent* entry = readdir(home)) {
    const std::string folder = std::string(home_dir) + "/" + entry->d_name;
    struct stat info;
    // Skipping names that start with a dot keeps out "..", which lies outside the home directory,
    // and ".", already swept above.
    if (entry->d_name[0] != '.' && lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
      removed += SafeFile::removeStale(folder, kStaleSeconds);
  }
  closedir(home);
  return removed;
}

int write_file_safely(const char* path, const std::string& contents) {
  return write_file_safely(path, [&contents](std::FILE* out) { return write_all(out, contents); });
}

int write_file_safely(const char* path, const std::function<bool(std::FILE*)>& write) {
  return SafeFile::write(path, write) ? 0 : 1;
}

std::string per_game_path(const char* folder, const char* extension) {
  return std::string(home_dir) + "/" + folder + "/" + game_name + extension;
}
