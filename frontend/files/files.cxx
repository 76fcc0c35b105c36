/*
 * Reads directories for the file requester and its preview, and picks file names apart.
 * scan_directory classifies each entry, keeps what suits the requester's kind, then has
 * sort_entries shuffle the list and quicksort it by file_entry_before. The comment and thumbnail
 * lists share one walk, for_each_file, and leave repeated game names to add_name.
 */
#include "files/files.hxx"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include "FileReader.hxx"
#include "files/key_file.hxx"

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

// Filesystems without entry types leave the answer to stat.
bool is_directory(const std::string& dir, const dirent& entry) {
  if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_DIR;
  struct stat info;
  // The name is appended directly, so dir must end with '/'.
  return stat((dir + entry.d_name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool listed_in(int fileKind, int requesterKind) {
  if (fileKind == kFileArchive)
    return requesterKind != kFileKeyboard && requesterKind != kFileJoystick;
  return fileKind != kFileNone && fileKind == requesterKind;
}

// A Shift-JIS lead byte: it and the byte after it are one character, never upper-cased.
bool is_lead_byte(unsigned char c) {
  return (c >= 0xE0 && c <= 0xEF) || (c >= 0x81 && c <= 0x9F);
}

std::string sort_key(const std::string& name) {
  std::string key = name;
  for (size_t i = 0; i < key.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(key[i]);
    // The second byte is skipped because it can lie in the a-z range: the pair 83 61 must not
    // become 83 41.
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
  // Entries from low + 1 to last go before the pivot at low. D B E A becomes D B A E with last at
  // 2, and the swap after the loop gives A B D E, the pivot in its final place.
  int last = low;
  for (int i = low + 1; i <= high; ++i)
    if (file_entry_before(list[i], list[low])) std::swap(list[++last], list[i]);
  std::swap(list[low], list[last]);
  quicksort(list, low, last - 1);
  quicksort(list, last + 1, high);
}

// first is 1 when ".." leads the list, which keeps it on top. With nothing to sort the shuffle
// loop does not run, so nothing is divided by zero, and quicksort returns at once.
void sort_entries(std::vector<FileEntry>& list, int first) {
  const int count = static_cast<int>(list.size()) - first;
  for (int i = 0; i < count; ++i)
    std::swap(list[first + i], list[first + std::rand() % count]);
  quicksort(list, first, first + count - 1);
}

// Each regular file of "<home>/<folder>" whose name does not begin with '.'.
template <class Visit> void for_each_file(const char* folder, Visit visit) {
  const std::string dir = std::string(home_dir) + "/" + folder + "/";
  DIR* listing = opendir(dir.c_str());
  if (!listing) return;
  while (const dirent* entry = readdir(listing))
    if (entry->d_name[0] != '.' && !is_directory(dir, *entry)) visit(std::string(entry->d_name));
  closedir(listing);
}

void add_name(std::vector<NameRecord>& list, const std::string& name, const std::string& file) {
  // The first file met wins: several slots of one game leave a single record, pointing at
  // whichever file the directory lists first.
  for (const NameRecord& record : list)
    if (strcasecmp(record.name.c_str(), name.c_str()) == 0) return;
  list.push_back({name, file});
}

} // namespace

bool file_exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// Without a '.' rfind gives npos and the whole name comes back; "game.v2.bin" gives "game.v2".
std::string without_extension(const std::string& name) {
  return name.substr(0, name.rfind('.'));
}

std::string extension_of(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? "" : name.substr(dot);
}

int file_kind_of(const char* name) {
  const char* dot = std::strrchr(name, '.');
  if (!dot) return kFileNone;
  for (const KindExtension& entry : kKindExtensions)
    if (strcasecmp(dot, entry.extension) == 0) return entry.kind;
  return kFileNone;
}

bool file_entry_before(const FileEntry& a, const FileEntry& b) {
  if (a.directory != b.directory) return a.directory;
  return sort_key(a.name) < sort_key(b.name);
}

std::vector<FileEntry> scan_directory(const std::string& dir, int kind) {
  std::vector<FileEntry> list;
  if (dir != "./") list.push_back({"..", true});
  const int sorted = static_cast<int>(list.size());
  if (DIR* listing = opendir(dir.c_str())) {
    const dirent* entry;
    // The size is tested before the next read, and ".." counts towards the limit. It applies
    // before sorting, so a fuller directory loses the entries read last, not those that sort last.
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
    // Searching from the end lets a game name hold '_' itself: "sav_my_game_0.png" has its last
    // one at 11 and gives the 7 characters "my_game". "sav_0.png" has it at 3 and is refused, as
    // last - 4 would wrap.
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
  std::FILE* in = FileReader::openStream(path);
  if (!in) return "";
  char line[60] = "";
  if (!std::fgets(line, sizeof line, in)) line[0] = '\0';
  std::fclose(in);
  line[std::strcspn(line, "\r\n")] = '\0';
  return line;
}

std::string framed_comment(const std::string& line) {
  std::string framed = " " + line + " ";
  // A line of 47 characters frames to 49 and stays as it is; one of 48 frames to 50 and gets one
  // more space, 51 in all.
  if (framed.size() >= 50) framed = framed.substr(0, 50) + " ";
  return framed;
}
