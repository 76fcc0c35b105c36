#ifndef REQUESTER_HXX
#define REQUESTER_HXX

#include <string>

// The file requester's screen, and the loading of the chosen file: cartridges plain or from
// inside ZIP archives, and the per-game files of each kind.

// 1 when a file was chosen and loaded, -1 when it is missing or its loader failed, 0 when
// cancelled.
int choose_and_load_file(int kind);
// The loading part of choose_and_load_file for a path chosen in a requester of the kind.
int load_chosen_file(const char* path, int kind);
// 1 with the chosen path; 0 when cancelled. dir is where it starts; after a choice, the directory
// the file was chosen in.
int file_requester(std::string& dir, std::string& chosen, int kind);
// 0 on success, non-zero on failure. Only a good load names the game and reads its per-game
// files that exist; a failed one leaves the running game, its name and files as they were.
int load_cartridge(const char* path, bool archive);

#endif
