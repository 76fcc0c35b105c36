/*
 * Finds, lists and loads the files that belong to games, sorted into kinds by extension.
 * choose_and_load_file lets the player pick a file, load_chosen_file finds its loader in kLoaders,
 * and cartridges end up in load_cartridge, which unpacks an archive first when needed. There the
 * order counts: the game is named, the ROM loaded, the machine reset, and only then are the game's
 * own keyboard, joystick, cheat and settings files read. The scan and list functions turn folders
 * into lists of entries or names. Paths are built from home_dir, which must be set before these
 * functions run.
 */
#include "files.hxx"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include "bridges.hxx"
#include "buttons.hxx"
#include "cheats.hxx"
#include "joystick.hxx"
#include "keys.hxx"
#include "menu.hxx"
#include "settings.hxx"
#include "zip.hxx"

namespace {

struct KindExtension {
  const char* extension;
  int kind;
};
constexpr KindExtension kKindExtensions[] = {
    {".rom", kFileCartridge}, {".a26", kFileCartridge}, {".bin", kFileCartridge},
    {".kbd", kFileKeyboard},  {".joy", kFileJoystick},  {".cht", kFileCheats},
    {".zip", kFileArchive},   {".set", kFileSettings},
};

// Where each requester kind starts; a kind's folder under the home directory.
struct KindFolder {
  int kind;
  const char* folder;
};
constexpr KindFolder kKindFolders[] = {
    {kFileCartridge, "roms"}, {kFileKeyboard, "kbd"}, {kFileJoystick, "joy"},
    {kFileCheats, "cht"},     {kFileSettings, "set"},
};
// Indexed by file kind, so kFileSettings has to stay the highest kind that gets a start folder.
std::string theStartDirs[kFileSettings + 1];

// The extensions zip_read_directory matches, four characters each.
constexpr const char* kArchiveCartridges = ".rom.a26.bin";

bool file_exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// Filesystems without entry types leave the answer to stat.
bool is_directory(const std::string& dir, const dirent& entry) {
  if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_DIR;
  struct stat info;
  return stat((dir + entry.d_name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Archives show up in every requester but the keyboard and joystick ones; other files show up only
// in that of their own kind. The test for kFileNone keeps unknown extensions out whatever is asked
// for.
bool listed_in(int fileKind, int requesterKind) {
  if (fileKind == kFileArchive)
    return requesterKind != kFileKeyboard && requesterKind != kFileJoystick;
  return fileKind != kFileNone && fileKind == requesterKind;
}

// A Shift-JIS lead byte: it and the byte after it are one character, never upper-cased.
bool is_lead_byte(unsigned char c) {
  return (c >= 0xE0 && c <= 0xEF) || (c >= 0x81 && c <= 0x9F);
}

// The second byte of a Shift-JIS pair can have the value of a small letter: in 0x83 0x61 the 0x61
// looks like 'a', and changing it would make another character. So the loop steps over it.
std::string sort_key(const std::string& name) {
  std::string key = name;
  for (size_t i = 0; i < key.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(key[i]);
    if (is_lead_byte(c))
      ++i;
    else if (c >= 'a' && c <= 'z')
      key[i] = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

// Quicksort with the first element as pivot; the shuffle before it keeps an already sorted
// directory from making every partition lopsided.
void quicksort(std::vector<FileEntry>& list, int low, int high) {
  if (low >= high) return;
  int last = low;
  // Entries low + 1 to last come before the pivot, those after last up to i do not. Sorting 5 3 8
  // 1 gives 5 3 1 8 with last on the 1.
  for (int i = low + 1; i <= high; ++i)
    if (file_entry_before(list[i], list[low])) std::swap(list[++last], list[i]);
  // Puts the pivot between the two parts, 1 3 5 8 in that example; it is final there and is left
  // out of both calls below.
  std::swap(list[low], list[last]);
  quicksort(list, low, last - 1);
  quicksort(list, last + 1, high);
}

// Entries before first keep their place, which holds ".." at the top. With nothing to sort the
// loop does not run, so there is no division by zero, and quicksort returns at once.
void sort_entries(std::vector<FileEntry>& list, int first) {
  const int count = static_cast<int>(list.size()) - first;
  for (int i = 0; i < count; ++i)
    std::swap(list[first + i], list[first + std::rand() % count]);
  quicksort(list, first, first + count - 1);
}

// Without a dot rfind gives npos and the whole name is returned.
std::string without_extension(const std::string& name) {
  return name.substr(0, name.rfind('.'));
}

// From the last dot on, the dot included: "a.b.bin" gives ".bin".
std::string extension_of(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? "" : name.substr(dot);
}

// Each regular file of "<home>/<folder>" whose name does not begin with '.'.
template <class Visit> void for_each_file(const char* folder, Visit visit) {
  const std::string dir = std::string(home_dir) + "/" + folder + "/";
  DIR* listing = opendir(dir.c_str());
  // A missing folder counts as an empty one.
  if (!listing) return;
  while (const dirent* entry = readdir(listing))
    if (entry->d_name[0] != '.' && !is_directory(dir, *entry)) visit(std::string(entry->d_name));
  closedir(listing);
}

// The first file with a name wins, ignoring case, so several save slots of one game give a single
// record.
void add_name(std::vector<NameRecord>& list, const std::string& name, const std::string& file) {
  for (const NameRecord& record : list)
    if (strcasecmp(record.name.c_str(), name.c_str()) == 0) return;
  list.push_back({name, file});
}

void build_start_dirs() {
  // The cartridge entry tells whether the table has been filled; later calls leave it alone.
  if (!theStartDirs[kFileCartridge].empty()) return;
  for (const KindFolder& entry : kKindFolders)
    theStartDirs[entry.kind] = std::string(home_dir) + "/" + entry.folder + "/";
}

// Takes the first cartridge of the archive out to "<home>/unzip.<ext>"; the game is named
// after it. False when there is none or it cannot be extracted.
bool extract_cartridge(const char* archive, std::string& extracted) {
  std::vector<ZipEntry> entries;
  if (zip_read_directory(archive, kArchiveCartridges, entries) != kZipOk) return false;
  for (const ZipEntry& entry : entries) {
    if (file_kind_of(entry.name.c_str()) != kFileCartridge) continue;
    // The name comes from the entry inside, not from the archive's own file name, and is set
    // before the extraction is tried.
    set_game_name(without_extension(entry.name).c_str());
    extracted = std::string(home_dir) + "/unzip" + extension_of(entry.name);
    if (zip_extract_entry(archive, entry.localHeaderOffset, extracted.c_str()) == kZipOk)
      return true;
    // Only the first cartridge is tried; when it fails, later entries are not looked at.
    std::remove(extracted.c_str()); // whatever part of it was written
    return false;
  }
  return false;
}

// Missing files leave the current values.
void load_game_files() {
  // The loaders' results are not used, so a file that cannot be loaded does not keep the others
  // from being tried.
  const std::string keys = per_game_path("kbd", ".kbd");
  if (file_exists(keys)) load_kbd_file(keys.c_str());
  const std::string joystick = per_game_path("joy", ".joy");
  if (file_exists(joystick)) load_joy_file(joystick.c_str());
  const std::string cheats = per_game_path("cht", ".cht");
  if (file_exists(cheats)) load_cht_file(cheats.c_str());
  const std::string settings = per_game_path("set", ".set");
  if (file_exists(settings)) load_set_file(settings.c_str());
}

// kLoaders holds functions that take just a path, so this one and the next fix the archive
// argument.
int load_plain_cartridge(const char* path) {
  return load_cartridge(path, false);
}

int load_archived_cartridge(const char* path) {
  return load_cartridge(path, true);
}

// A loader by file kind: 0 on success.
struct KindLoader {
  int kind;
  int (*load)(const char* path);
};
constexpr KindLoader kLoaders[] = {
    {kFileCartridge, load_plain_cartridge},
    {kFileKeyboard, load_kbd_file},
    {kFileJoystick, load_joy_file},
    {kFileCheats, load_cht_file},
    {kFileArchive, load_archived_cartridge},
    {kFileSettings, load_set_file},
};

} // namespace

int file_kind_of(const char* name) {
  // Works on whole paths too: when the last dot is in a folder name, the text after it matches no
  // extension and the result is kFileNone.
  const char* dot = std::strrchr(name, '.');
  if (!dot) return kFileNone;
  for (const KindExtension& entry : kKindExtensions)
    if (strcasecmp(dot, entry.extension) == 0) return entry.kind;
  return kFileNone;
}

// Folders come before files, then names compare without regard to ASCII case. Equal entries give
// false both ways.
bool file_entry_before(const FileEntry& a, const FileEntry& b) {
  if (a.directory != b.directory) return a.directory;
  return sort_key(a.name) < sort_key(b.name);
}

// dir must end with '/', because entry names are appended to it directly and the top folder is
// recognised as "./". There no ".." is offered. If the folder cannot be opened, ".." is still
// listed elsewhere, so there is a way back.
std::vector<FileEntry> scan_directory(const std::string& dir, int kind) {
  std::vector<FileEntry> list;
  if (dir != "./") list.push_back({"..", true});
  const int sorted = static_cast<int>(list.size());
  if (DIR* listing = opendir(dir.c_str())) {
    const dirent* entry;
    // The size is tested before the next entry is read, and ".." counts towards the limit.
    while (list.size() < kMaxFileEntries && (entry = readdir(listing))) {
      if (entry->d_name[0] == '.') continue;
      if (is_directory(dir, *entry))
        list.push_back({std::string(entry->d_name) + "/", true});
      else if (listed_in(file_kind_of(entry->d_name), kind))
        list.push_back({entry->d_name, false});
    }
    closedir(listing);
  }
  sort_entries(list, sorted);
  return list;
}

std::vector<NameRecord> list_comment_names() {
  std::vector<NameRecord> list;
  for_each_file("txt", [&](const std::string& file) {
    if (strcasecmp(extension_of(file).c_str(), ".txt") == 0)
      add_name(list, without_extension(file), file);
  });
  return list;
}

// "sav_<game>_<slot>.png", any case.
std::vector<NameRecord> list_thumbnail_names() {
  std::vector<NameRecord> list;
  for_each_file("save", [&](const std::string& file) {
    // The last underscore ends the name, so names may contain underscores: in "sav_My_Game_2.png"
    // it is at 11, and 7 characters from 4 on give "My_Game". In "sav_2.png" it is at 3, below 4,
    // and the file is passed over.
    const size_t last = file.rfind('_');
    if (strcasecmp(extension_of(file).c_str(), ".png") != 0 ||
        strncasecmp(file.c_str(), "sav_", 4) != 0 || last < 4)
      return;
    add_name(list, file.substr(4, last - 4), file);
  });
  return list;
}

std::string comment_line(const std::string& file) {
  const std::string path = std::string(home_dir) + "/txt/" + file;
  std::FILE* in = std::fopen(path.c_str(), "r");
  if (!in) return "";
  // At most 59 bytes of the first line are kept; a missing or empty file gives an empty string.
  char line[60] = "";
  if (!std::fgets(line, sizeof line, in)) line[0] = '\0';
  std::fclose(in);
  line[std::strcspn(line, "\r\n")] = '\0';
  return line;
}

std::string framed_comment(const std::string& line) {
  std::string framed = " " + line + " ";
  // The result is at most 51 characters: a line of 59 gives a space, its first 49 characters and a
  // space.
  if (framed.size() >= 50) framed = framed.substr(0, 50) + " ";
  return framed;
}

// Returns 0 on success and 1 when the archive or the ROM cannot be loaded; in that case there is
// no reset and the per-game files are not read.
int load_cartridge(const char* path, bool archive) {
  std::string extracted;
  if (archive) {
    if (!extract_cartridge(path, extracted)) return 1;
  } else {
    set_game_name(without_extension(path).c_str());
  }
  const int loaded = emu_load_rom(archive ? extracted.c_str() : path);
  // The unpacked copy goes whether or not it loaded, so emu_load_rom has to be done with the file
  // when it returns.
  if (archive) std::remove(extracted.c_str());
  if (!loaded) return 1;
  emu_reset();
  load_game_files();
  return 0;
}

// 1 means loaded, or an archive passed over; -1 means missing, of unknown kind or failed. The
// loaders' 0 for success is turned into 1 here.
int load_chosen_file(const char* path, int kind) {
  struct stat info;
  if (stat(path, &info) != 0) return -1;
  const int fileKind = file_kind_of(path);
  // Only the cartridge requester loads what is inside an archive.
  if (fileKind == kFileArchive && kind != kFileCartridge) return 1;
  // The file's own kind selects the loader, not the kind that was asked for.
  for (const KindLoader& loader : kLoaders)
    if (loader.kind == fileKind) return loader.load(path) == 0 ? 1 : -1;
  return -1;
}

int choose_and_load_file(int kind) {
  build_start_dirs();
  // The press that led here must not act in the requester, nor the one that closed it in the
  // caller. The result stays 0 when nothing is chosen.
  wait_release();
  std::string chosen;
  int result = 0;
  if (file_requester(theStartDirs[kind], chosen, kind))
    result = load_chosen_file(chosen.c_str(), kind);
  wait_release();
  return result;
}
