// The shared cheat list "cheat.txt": arbitrary bytes as the list, read by import_list, every line
// offered to the import parser.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bspf.hxx"
#include "cheats.hxx"

namespace {

// The list lives in the home directory "."; each fuzzing process works in a folder of its own.
void enter_own_home() {
  static const bool entered = [] {
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir != nullptr ? dir : "/tmp") + "/tiabox_fuzz_XXXXXX";
    static std::string home;
    if (mkdtemp(&pattern[0]) == nullptr || chdir(pattern.c_str()) != 0) std::abort();
    home = pattern;
    std::atexit([] {
      std::remove((home + "/cheat.txt").c_str());
      rmdir(home.c_str());
    });
    return true;
  }();
  (void)entered;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uInt8* data, size_t size) {
  enter_own_home();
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
  return 0;
}
