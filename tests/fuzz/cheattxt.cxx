// The shared cheat list "cheat.txt": arbitrary bytes as the list, read by import_list, every line
// offered to the import parser.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSupport.hxx"
#include "bspf.hxx"
#include "cheats/cheats.hxx"

namespace {

// The list lives in the home directory "."; each fuzzing process has a folder of its own, entered
// only while an input runs (libFuzzer's own paths may be relative).
const std::string& own_home() {
  static const std::string home = [] {
    std::string pattern = scratchFolder() + "/tiabox_fuzz_XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr) std::abort();
    return pattern;
  }();
  static const int removal = std::atexit([] {
    std::remove((home + "/cheat.txt").c_str());
    rmdir(home.c_str());
  });
  (void)removal;
  return home;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uInt8* data, size_t size) {
  char* previous = getcwd(nullptr, 0);
  if (previous == nullptr || chdir(own_home().c_str()) != 0) std::abort();
  std::FILE* file = std::fopen("cheat.txt", "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  if (std::fclose(file) != 0) std::abort();
  forget_import_list();
  for (const std::string& line : import_list()) {
    if (line.find_first_not_of(' ') == std::string::npos || line.find('\n') != std::string::npos)
      std::abort();
    Cheat cheat;
    if (parse_import_line(line.c_str(), cheat) &&
        (cheat.enable != kCheatOn || std::strlen(cheat.name) > kCheatNameLength))
      std::abort();
  }
  if (chdir(previous) != 0) std::abort();
  std::free(previous);
  return 0;
}
