#ifndef KEY_FILE_HXX
#define KEY_FILE_HXX

#include <cstdio>
#include <functional>
#include <string>

// The per-game files: the paths named after the game; the shared line rules of the "key=value"
// files (keyboard, joystick, settings); and the write that never leaves half a file, used by
// every file the front end saves.

// The home directory, "." on the handheld; every front-end path starts with it.
extern const char* const home_dir;
// "default" until a game is named.
extern char game_name[256];
// "<home>/<folder>/<game name><extension>", e.g. per_game_path("kbd", ".kbd").
std::string per_game_path(const char* folder, const char* extension);

// Lines of up to 511 characters, cut at the first LF or CR; lines beginning with '#' and lines
// without '=' are skipped; the key ends at the first '='. Only a regular file is read, and only
// its first megabyte. 1 when the file cannot be opened or is no regular file.
int read_key_lines(const char* path,
                   const std::function<void(const char* key, const char* value)>& use);
// Each line whose key matches one of keys (any case) sets that value, read as strtol reads it
// and not range-checked. 1 when the file cannot be opened (values untouched).
int read_key_values(const char* path, const char* const keys[], int count, int values[]);
// "key=value\n" for each key in order.
std::string key_value_lines(const char* const keys[], int count, const int values[]);
// Removes the temporary files that saves killed before their rename left, a minute old or
// more, from the home directory and its folders (not through links); only files named as
// write_file_safely names them. The count removed.
int remove_stale_temporary_files();
// Written beside path and renamed over it, keeping an old file's mode; a target that cannot be
// written is refused. 0 on success; 1 leaves any old file as it was.
int write_file_safely(const char* path, const std::string& contents);
// The same with the contents written by write into the temporary file; false from write fails
// the save.
int write_file_safely(const char* path, const std::function<bool(std::FILE*)>& write);

#endif
