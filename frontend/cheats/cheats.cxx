/*
 * Keeps the table of cheat records, turns records into file lines and menu text and back, and
 * searches the emulated memory for addresses to poke. A search needs take_ram_snapshot first;
 * ram_scan then compares the snapshot with memory as it is now, and add_ram_matches repeats that
 * test to fill records, both through is_match. The two line parsers touch a record only once its
 * line is accepted. The import list is read on first use and then kept.
 */
#include "cheats/cheats.hxx"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "FileReader.hxx"
#include "bridges.hxx"
#include "files/key_file.hxx"

Cheat cheat_table[kCheatCount];
int cheat_cursor = 0;
RamSearch ram_search;
std::vector<uInt8> ram_snapshot;

namespace {

constexpr size_t kMaxImportLines = 8192;
// Both cheat files: lines of up to 511 characters. An import line longer than that keeps its
// first 511 (the address, value and name all come from its start); a ".cht" line is read in
// pieces, as the other key files are.
constexpr size_t kLineLength = 511;
constexpr int kAddressCount = 0x10000;

std::vector<std::string> theImportList;

// Clearing all 25 bytes and copying at most 24 leaves the name terminated whatever its length.
void set_name(Cheat& cheat, const char* name) {
  std::memset(cheat.name, 0, sizeof cheat.name);
  std::memcpy(cheat.name, name, std::min(std::strlen(name), size_t(kCheatNameLength)));
}

// The RIOT's 128 bytes answer wherever A12 = 0, A9 = 0 and A7 = 1; only 0080-00FF names them.
// Cartridge RAM and ROM (A12 = 1) have one address per port.
bool is_ram_mirror(int address) {
  // The mask keeps A12, A9 and A7: 0180 gives 0080 and is a mirror, 0280 gives 0280 and is not.
  // 0080 itself passes the mask and is let off by the second test.
  return (address & 0x1280) == 0x0080 && address > 0x00FF;
}

bool is_match(int address) {
  uInt8 current;
  // The order matters: current is looked at only after the peek has reported success. The snapshot
  // is indexed unchecked, so callers first make sure it is not empty.
  return !is_ram_mirror(address) && emu_peek(uInt16(address), &current) &&
         ram_snapshot[address] == ram_search.scan_old && current == ram_search.scan_new;
}

int empty_records() {
  int count = 0;
  for (const Cheat& cheat : cheat_table)
    count += cheat.enable == kCheatEmpty;
  return count;
}

// Cuts the field that starts at text at the next ',' and returns what follows it (nullptr
// when the field is the last).
char* split_field(char* text) {
  char* comma = std::strchr(text, ',');
  if (!comma) return nullptr;
  *comma = '\0';
  return comma + 1;
}

bool read_hex(const char* field, unsigned& value) {
  return std::sscanf(field, "%x", &value) == 1;
}

// "enable,address,value,name"; false (cheat untouched) for a line to skip.
bool read_cht_line(char* line, Cheat& cheat) {
  line[std::strcspn(line, "\r\n")] = '\0';
  if (line[0] == '#') return false;
  char* address = split_field(line);
  if (!address) return false;
  char* value = split_field(address);
  if (!value) return false;
  // The name is not split further, so it may hold commas: "1,80,ff,Lives, all" gives "Lives, all".
  // With only three fields the name is empty.
  char* name = split_field(value);
  int enable;
  unsigned number, byte;
  if (std::sscanf(line, "%d", &enable) != 1 || !read_hex(address, number) || !read_hex(value, byte))
    return false;
  Cheat read;
  read.enable = uInt8(enable);
  read.address = uInt16(number);
  read.value = uInt8(byte);
  set_name(read, name ? name : "");
  // Tested after narrowing to a byte, so an enable of 256, which becomes 0, is skipped too and
  // takes no slot.
  if (read.enable == kCheatEmpty) return false;
  cheat = read;
  return true;
}

// Empty records are left out, so the rest close up on the next load: records 0 and 3 come back as
// 0 and 1.
bool write_cht_lines(std::FILE* out) {
  for (const Cheat& cheat : cheat_table) {
    if (cheat.enable == kCheatEmpty) continue;
    const int enable = cheat.enable == kCheatOn ? kCheatOn : kCheatOff;
    if (std::fprintf(out, "%d,%x,%x,%s\n", enable, cheat.address, cheat.value, cheat.name) < 0)
      return false;
  }
  // fflush hands the buffered text to the system before fsync asks for it to reach the disk; if
  // either fails, so does the save.
  return std::fflush(out) == 0 && fsync(fileno(out)) == 0;
}

void read_import_list() {
  const std::string path = std::string(home_dir) + "/cheat.txt";
  FileReader in;
  if (!in.open(path, FileReader::kTextLimit)) {
    // The message becomes the list's one line. The list is then no longer empty, so the file is
    // not tried again until forget_import_list.
    theImportList.assign(1, "no cheat file found !");
    return;
  }
  std::string line;
  while (theImportList.size() < kMaxImportLines && in.getLine(line, kLineLength)) {
    line.erase(line.find_last_not_of("\r\n") + 1);
    if (line.find_first_not_of(' ') != std::string::npos) theImportList.push_back(line);
  }
}

} // namespace

void apply_cheats() {
  for (const Cheat& cheat : cheat_table)
    if (cheat.enable == kCheatOn) emu_poke(cheat.address, cheat.value);
}

int free_cheat_index() {
  for (int index = 0; index < kCheatCount; ++index)
    if (cheat_table[index].enable == kCheatEmpty) return index;
  return cheat_cursor;
}

void reset_cheats() {
  for (Cheat& cheat : cheat_table)
    cheat = Cheat();
}

std::string cheat_line(const Cheat& cheat) {
  char text[64] = "[ ]     -   Empty";
  if (cheat.enable != kCheatEmpty)
    std::snprintf(text, sizeof text, "[%c] %04X-%02X %s", cheat.enable == kCheatOn ? 'X' : ' ',
                  cheat.address, cheat.value, cheat.name);
  std::string line = text;
  // At most 12 characters come before the name and 24 in it, 36 in all; the maximum keeps resize
  // from cutting.
  line.resize(std::max<size_t>(line.size(), 36), ' ');
  return line;
}

int load_cht_file(const char* path) {
  reset_cheats();
  FileReader in;
  if (!in.open(path, FileReader::kTextLimit)) return 0;
  std::string line;
  // filled moves on only after a good line, so comments and broken lines leave no gaps, and
  // reading stops at ten records.
  for (int filled = 0; filled < kCheatCount && in.getPiece(line, kLineLength);)
    if (read_cht_line(&line[0], cheat_table[filled])) ++filled;
  return 0;
}

int save_cht_file(const char* path) {
  return write_file_safely(path, write_cht_lines);
}

void take_ram_snapshot() {
  ram_snapshot.resize(kAddressCount);
  for (int address = 0; address < kAddressCount; ++address)
    if (!emu_peek(uInt16(address), &ram_snapshot[address])) ram_snapshot[address] = uInt8(address);
}

void ram_scan() {
  ram_search.match_count = 0;
  if (ram_snapshot.empty()) return;
  for (int address = 0; address < kAddressCount; ++address) {
    if (!is_match(address)) continue;
    if (ram_search.match_count < kKeptMatches)
      ram_search.matches[ram_search.match_count] = uInt16(address);
    ++ram_search.match_count;
  }
}

const char* add_ram_matches() {
  if (ram_search.match_count == 0 || ram_snapshot.empty()) return "No address to add !";
  // Counted before the loop, because each record filled lowers the number of empty ones. With 3
  // empty and 7 matches the 3 lowest addresses go in; with none empty, one match replaces the
  // record under the cursor.
  int wanted = std::max(empty_records(), 1);
  for (int address = 0; address < kAddressCount && wanted > 0; ++address) {
    if (!is_match(address)) continue;
    Cheat& cheat = cheat_table[free_cheat_index()];
    cheat = Cheat();
    cheat.enable = kCheatOn;
    cheat.address = uInt16(address);
    cheat.value = ram_search.poke_value;
    char name[32];
    std::snprintf(name, sizeof name, "Cheat %04X", address);
    set_name(cheat, name);
    --wanted;
  }
  return nullptr;
}

std::string match_line(int line) {
  std::string text;
  if (ram_search.match_count == 0) {
    if (line == 0) text = "No match";
  } else {
    const int kept = std::min(ram_search.match_count, kKeptMatches);
    for (int i = 5 * line; i < std::min(kept, 5 * line + 5); ++i) {
      char address[8];
      std::snprintf(address, sizeof address, "%s%04X", i == 5 * line ? "" : ",",
                    ram_search.matches[i]);
      text += address;
    }
    if (line == 1 && ram_search.match_count >= kKeptMatches)
      text += " ... (" + std::to_string(ram_search.match_count) + ")";
  }
  text.resize(std::max<size_t>(text.size(), 38), ' ');
  return text;
}

const std::vector<std::string>& import_list() {
  if (theImportList.empty()) read_import_list();
  return theImportList;
}

void forget_import_list() {
  theImportList.clear();
}

int parse_import_line(const char* line, Cheat& cheat) {
  unsigned address, value;
  if (std::sscanf(line, "%x-%x", &address, &value) != 2) return 0;
  // The parse above needed a '-', so the inner search finds one. Starting there keeps spaces
  // before the address from being taken for the start of the name.
  const char* space = std::strchr(std::strchr(line, '-'), ' ');
  const char* name = space ? space + std::strspn(space, " ") : "";
  cheat = Cheat();
  cheat.enable = kCheatOn;
  cheat.address = uInt16(address % 0x10000);
  cheat.value = uInt8(value);
  set_name(cheat, name);
  return 1;
}
