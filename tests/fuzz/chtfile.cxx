// The ".cht" cheat file: arbitrary bytes read by load_cht_file, the table written and read
// back, which must give the same file again.
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzSupport.hxx"
#include "cheats/cheats.hxx"

namespace {

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uInt8* data, size_t size) {
  const std::string& path = writeScratch(".cht", data, size);
  if (load_cht_file(path.c_str()) != 0) std::abort();
  for (const Cheat& cheat : cheat_table)
    if (std::strlen(cheat.name) > kCheatNameLength) std::abort();
  if (save_cht_file(path.c_str()) != 0) std::abort();
  const std::string written = contents(path);
  // Whatever was read, what is written reads back into the same file.
  load_cht_file(path.c_str());
  if (save_cht_file(path.c_str()) != 0) std::abort();
  if (contents(path) != written) std::abort();
  return 0;
}
