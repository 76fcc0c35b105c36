#include <emscripten.h>

#include <string>

namespace {

std::string theOffered;
std::string theTaken;

} // namespace

// Called by the page between two turns of the program: it only records the path.
extern "C" EMSCRIPTEN_KEEPALIVE void web_offer_cartridge(const char* path) {
  theOffered = path;
}

bool web_cartridge_offered() {
  return !theOffered.empty();
}

const char* web_take_cartridge() {
  if (theOffered.empty()) return nullptr;
  theTaken.swap(theOffered);
  theOffered.clear();
  return theTaken.c_str();
}
