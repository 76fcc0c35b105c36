#ifndef FILES_HXX
#define FILES_HXX

#include <string>
#include <vector>

// The file requester's lists: one directory of the card filtered by a file kind, the walk through
// the directories, and the comment and thumbnail lists of its preview.

enum FileKind {
  kFileNone = 0,
  kFileCartridge = 1,
  kFileKeyboard = 3,
  kFileJoystick = 4,
  kFileCheats = 5,
  kFileArchive = 6,
  kFileSettings = 7,
};
// By the text from the last '.', any case.
int file_kind_of(const char* name);

constexpr int kMaxFileEntries = 2048;
struct FileEntry {
  std::string name; // a directory's ends with '/'; ".." has none
  bool directory;
};
// Entries of dir for a requester of the kind: ".." first outside "./", then the directories
// and matching files in sorted order (directories first, names compared case-blind).
std::vector<FileEntry> scan_directory(const std::string& dir, int kind);
// The sort order: true when a goes before b.
bool file_entry_before(const FileEntry& a, const FileEntry& b);

// The selected entry, shared by every requester kind and kept between calls.
extern int file_cursor;

// The requester's walk through the directories, apart from its screen.
constexpr int kRequesterRows = 20;
struct Requester {
  std::string dir; // ends with '/'
  int kind = kFileNone;
  std::vector<FileEntry> entries;
  int cursor = 0;
  int top = 0;         // first visible row
  int last_letter = 0; // of the last jump
  int last_found = -1; // entry the last jump found, or -1
};
// Lists r.dir; the cursor goes to entry 0.
void requester_rescan(Requester& r);
// B and X: true on a file (the choice); a directory is entered, ".." goes up.
bool requester_select(Requester& r);
// Y: up one directory, selecting the one just left; nothing in "./".
void requester_go_up(Requester& r);
void requester_move(Requester& r, int delta);
void requester_jump_to_letter(Requester& r, int letter);
// Removes the selected file from the card (if it can) and from the list.
void requester_delete(Requester& r);
// Keeps the cursor in the list and the window of rows around it.
void requester_clamp(Requester& r);
bool requester_on_file(const Requester& r);
std::string requester_path(const Requester& r);

// The preview lists: comments under "<home>/txt", thumbnails under "<home>/save".
struct NameRecord {
  std::string name; // the game name
  std::string file; // the file's name in its directory
};
std::vector<NameRecord> list_comment_names();
std::vector<NameRecord> list_thumbnail_names();
// The first line of the comment file, at most 59 characters without CR and LF.
std::string comment_line(const std::string& file);
// " line ", cut to 51 characters with a space as the last.
std::string framed_comment(const std::string& line);

// Whether anything is at the path.
bool file_exists(const std::string& path);
// The name up to its last '.', and from it ("" without one).
std::string without_extension(const std::string& name);
std::string extension_of(const std::string& name);

#endif
