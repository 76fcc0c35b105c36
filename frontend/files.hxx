#ifndef FILES_HXX
#define FILES_HXX

#include <string>
#include <vector>

// The file requester: one directory of the card filtered by a file kind, and the loading of the
// chosen file, cartridges plain or from inside ZIP archives.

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

// 1 when a file was chosen and loaded, -1 when it is missing or its loader failed, 0 when
// cancelled.
int choose_and_load_file(int kind);
// The loading part of choose_and_load_file for a path chosen in a requester of the kind.
int load_chosen_file(const char* path, int kind);
// 1 with the chosen path; 0 when cancelled. dir is where it starts; after a choice, the directory
// the file was chosen in.
int file_requester(std::string& dir, std::string& chosen, int kind);
// 0 on success, non-zero on failure. Names the game first, so a failed load still switches
// the per-game files; after a good load reads the game's files that exist.
int load_cartridge(const char* path, bool archive);

#endif
