#ifndef WEB_PAGE_HXX
#define WEB_PAGE_HXX

#include <string>

// A cartridge the page has put into the home (its file picker or a file dropped on it), taken
// once by the program at a point where it may change cartridge; false when none waits.
bool web_take_cartridge(std::string& path);

#endif
