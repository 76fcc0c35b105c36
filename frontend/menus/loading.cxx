#include "menus/requester.hxx"

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "bridges.hxx"
#include "cheats/cheats.hxx"
#include "files/files.hxx"
#include "files/key_file.hxx"
#include "files/zip.hxx"
#include "input/buttons.hxx"
#include "input/joystick.hxx"
#include "input/keys.hxx"
#include "menus/menu.hxx"
#include "menus/settings.hxx"

namespace {

// Where each requester kind starts; a kind's folder under the home directory.
struct KindFolder {
  int kind;
  const char* folder;
};
constexpr KindFolder kKindFolders[] = {
    {kFileCartridge, "roms"}, {kFileKeyboard, "kbd"}, {kFileJoystick, "joy"},
    {kFileCheats, "cht"},     {kFileSettings, "set"},
};
std::string theStartDirs[kFileSettings + 1];

// The extensions zip_read_directory matches, four characters each.
constexpr const char* kArchiveCartridges = ".rom.a26.bin";

void build_start_dirs() {
  if (!theStartDirs[kFileCartridge].empty()) return;
  for (const KindFolder& entry : kKindFolders)
    theStartDirs[entry.kind] = std::string(home_dir) + "/" + entry.folder + "/";
}

// An extracted image left by a load that was killed: a plain file of that name. A link or
// anything else stays, and the extraction, which only makes a new file, then fails.
void remove_leftover(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) unlink(path.c_str());
}

// Takes the first cartridge of the archive out to "<home>/unzip.<ext>"; the game is named
// after it. False when there is none or it cannot be extracted.
bool extract_cartridge(const char* archive, std::string& extracted, std::string& game) {
  std::vector<ZipEntry> entries;
  if (zip_read_directory(archive, kArchiveCartridges, entries) != kZipOk) return false;
  for (const ZipEntry& entry : entries) {
    if (file_kind_of(entry.name.c_str()) != kFileCartridge) continue;
    game = without_extension(entry.name);
    extracted = std::string(home_dir) + "/unzip" + extension_of(entry.name);
    remove_leftover(extracted);
    return zip_extract_entry(archive, entry.localHeaderOffset, extracted.c_str()) == kZipOk;
  }
  return false;
}

// Missing files leave the current values.
void load_game_files() {
  const std::string keys = per_game_path("kbd", ".kbd");
  if (file_exists(keys)) load_kbd_file(keys.c_str());
  const std::string joystick = per_game_path("joy", ".joy");
  if (file_exists(joystick)) load_joy_file(joystick.c_str());
  const std::string cheats = per_game_path("cht", ".cht");
  if (file_exists(cheats)) load_cht_file(cheats.c_str());
  const std::string settings = per_game_path("set", ".set");
  if (file_exists(settings)) load_set_file(settings.c_str());
}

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
    {kFileCartridge, load_plain_cartridge},  {kFileKeyboard, load_kbd_file},
    {kFileJoystick, load_joy_file},          {kFileCheats, load_cht_file},
    {kFileArchive, load_archived_cartridge}, {kFileSettings, load_set_file},
};

} // namespace

int load_cartridge(const char* path, bool archive) {
  std::string extracted, game = without_extension(path);
  if (archive && !extract_cartridge(path, extracted, game)) return 1;
  const int loaded = emu_load_rom(archive ? extracted.c_str() : path);
  if (archive) std::remove(extracted.c_str());
  // A failed load leaves the game that runs, its name and its per-game files as they were.
  if (!loaded) return 1;
  set_game_name(game.c_str());
  emu_reset();
  load_game_files();
  return 0;
}

int load_chosen_file(const char* path, int kind) {
  struct stat info;
  if (stat(path, &info) != 0) return -1;
  const int fileKind = file_kind_of(path);
  // Only the cartridge requester loads what is inside an archive.
  if (fileKind == kFileArchive && kind != kFileCartridge) return 1;
  for (const KindLoader& loader : kLoaders)
    if (loader.kind == fileKind) return loader.load(path) == 0 ? 1 : -1;
  return -1;
}

int choose_and_load_file(int kind) {
  build_start_dirs();
  wait_release();
  std::string chosen;
  int result = 0;
  if (file_requester(theStartDirs[kind], chosen, kind))
    result = load_chosen_file(chosen.c_str(), kind);
  wait_release();
  return result;
}
