// The on-screen keyboard's four pages; the picture generator draws the skin from them too.
#include "input/osk.hxx"

namespace {
constexpr unsigned char kTab = 9, kSpace = 32;
} // namespace

// Page 2's small numbers are the console switches and the editor's keys.
const unsigned char osk_characters[kOskPages][kOskCells][kOskFaces] = {
    {{',', 'a', 'b', 'c'},
     {'.', 'd', 'e', 'f'},
     {'!', 'g', 'h', 'i'},
     {'-', 'j', 'k', 'l'},
     {kTab, 'm', kSpace, 'n'},
     {'|', 'o', 'p', 'q'},
     {'(', 'r', 's', 't'},
     {':', 'u', 'v', 'w'},
     {')', 'x', 'y', 'z'}},
    {{'^', 'A', 'B', 'C'},
     {'\\', 'D', 'E', 'F'},
     {'*', 'G', 'H', 'I'},
     {'_', 'J', 'K', 'L'},
     {kTab, 'M', kSpace, 'N'},
     {'"', 'O', 'P', 'Q'},
     {'=', 'R', 'S', 'T'},
     {';', 'U', 'V', 'W'},
     {'/', 'X', 'Y', 'Z'}},
    {{24, 0, 23, '1'},
     {0, 0, 27, '2'},
     {26, 0, 25, '3'},
     {14, 0, 0, '4'},
     {kTab, 17, kSpace, '5'},
     {10, 0, 18, '6'},
     {29, 0, 0, '7'},
     {28, 0, 0, '8'},
     {0, 0, '0', '9'}},
    {{',', '(', '.', ')'},
     {'"', '<', '\'', '>'},
     {'-', '[', '_', ']'},
     {'!', '{', '?', '}'},
     {kTab, 0, kSpace, 0},
     {'+', '\\', '=', '/'},
     {':', '@', ';', '#'},
     {'~', '$', '`', '%'},
     {'*', '^', '|', '&'}},
};
