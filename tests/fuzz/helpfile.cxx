// The help reader: arbitrary bytes as "./help.txt" (in a scratch folder of the process's own)
// give at most 4096 lines of at most 511 characters without line ends.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.hxx"
#include "menus/help.hxx"

extern "C" int LLVMFuzzerTestOneInput(const uInt8* data, size_t size) {
  // The scratch path is a folder here, made the working directory once; so corpus folders are
  // named by absolute paths, as scripts/fuzz does.
  static const bool entered = [] {
    const std::string& dir = scratchPath(".help");
    std::filesystem::create_directories(dir);
    std::atexit([] { std::filesystem::remove_all(scratchPath(".help")); });
    return chdir(dir.c_str()) == 0;
  }();
  if (!entered) std::abort();
  std::FILE* file = std::fopen("help.txt", "wb");
  if (!file || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0)
    std::abort();
  load_help_file();
  if (help_lines.size() > kHelpMaxLines || help_top != 0) std::abort();
  for (const std::string& line : help_lines)
    if (line.size() > kHelpPieceLength || line.find_first_of("\r\n") != std::string::npos)
      std::abort();
  return 0;
}
