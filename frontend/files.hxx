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
  std::string name; // a directory's ends with '/'
  bool directory;
};
// Entries of dir for a requester of the kind: ".." first outside "./", then the directories
// and matching files in sorted order (directories first, names compared case-blind).
std::vector<FileEntry> scan_directory(const std::string& dir, int kind);
// The sort order: true when a goes before b.
bool file_entry_before(const FileEntry& a, const FileEntry& b);

// 1 when a file was chosen and loaded, -1 when it is missing or its loader failed, 0 when
// cancelled.
int choose_and_load_file(int kind);
// 1 with the chosen path; 0 when cancelled. dir is where it starts and where it ended.
int file_requester(std::string& dir, std::string& chosen, int kind);
// 0 on success, non-zero on failure. Names the game first, so a failed load still switches
// the per-game files; after a good load reads the game's files that exist.
int load_cartridge(const char* path, bool archive);

#endif
