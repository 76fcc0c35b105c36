#ifndef CHEATS_HXX
#define CHEATS_HXX

#include <string>
#include <vector>

#include "bspf.hxx"

// Cheats: bytes poked into the emulated memory before every frame, ten per game, kept in ".cht"
// files and picked from the shared list "cheat.txt"; and the two-snapshot RAM search that finds
// their addresses.

enum CheatEnable : uInt8 { kCheatEmpty = 0, kCheatOn = 1, kCheatOff = 2 }; // other values: off
constexpr int kCheatCount = 10;
constexpr int kCheatNameLength = 24;
struct Cheat {
  uInt8 enable = kCheatEmpty;
  uInt16 address = 0;
  uInt8 value = 0;
  char name[kCheatNameLength + 1] = {};
};
extern Cheat cheat_table[kCheatCount];
// The selected record, 0 to 9.
extern int cheat_cursor;

// Pokes every enabled record, in record order (so the later of two on one address wins).
void apply_cheats();
void reset_cheats();
// The first empty record, or the one under the cursor when all are used.
int free_cheat_index();
// The record as the menu lists it: "[X] 0080-FF Lives" or "[ ]     -   Empty", padded to 36.
std::string cheat_line(const Cheat& cheat);

// Clears the table, then reads the file's good lines (a regular file, at most its first
// megabyte); always 0 (a missing file leaves it empty).
int load_cht_file(const char* path);
// 0 on success; 1 when the file cannot be written (an existing one stays whole).
int save_cht_file(const char* path);

// The RAM search. The snapshot holds 65536 bytes once taken (empty before).
constexpr int kKeptMatches = 10;
struct RamSearch {
  uInt8 scan_old = 0;
  uInt8 scan_new = 0;
  uInt8 poke_value = 0;
  int match_count = 0;
  uInt16 matches[kKeptMatches] = {}; // the first ones in address order
};
extern RamSearch ram_search;
extern std::vector<uInt8> ram_snapshot;
// Every usable address's byte; the others get the low 8 bits of their address.
void take_ram_snapshot();
// Usable addresses whose snapshot byte is "Scan Old" and whose current byte is "Scan New"; a
// RAM byte counts once, at its lowest address (its mirrors above 00FF are left out).
void ram_scan();
// Fills the empty records (or, with none empty, the one under the cursor) with the matches;
// nullptr when done, else the message why not.
const char* add_ram_matches();
// Line 0 or 1 of the match list, padded to 38.
std::string match_line(int line);

// The lines of "<home>/cheat.txt", read when the list is empty: a regular file, at most its first
// megabyte, each line cut at 511 characters.
const std::vector<std::string>& import_list();
// Empties the list, so the next import reads the file again (tests).
void forget_import_list();
// "ADDR-VALUE name" in hexadecimal into the record (enabled); 0 when the line does not parse.
int parse_import_line(const char* line, Cheat& cheat);
// The full-screen pick from the list into record index; 1 when a line was taken.
int import_cheat(int index);

// The cheat menu; its cursor row is kept between visits.
void cheat_menu();
extern int cheat_menu_cursor;

#endif
