#include "web_page.hxx"

#include <emscripten.h>

namespace {

std::string theOffered;

} // namespace

// Called by the page, between two turns of the program: it only records the path.
extern "C" EMSCRIPTEN_KEEPALIVE void web_offer_cartridge(const char* path) {
  theOffered = path;
}

bool web_take_cartridge(std::string& path) {
  if (theOffered.empty()) return false;
  path.swap(theOffered);
  theOffered.clear();
  return true;
}
