// The front end's own ZIP reader: arbitrary bytes as the archive the file requester hands it.
// The directory read gives 0 with only cartridge entries, or 14 or 15 with none; extraction of
// each listed entry, and of a local header at the start of the file, gives 0 with an output
// file or 16 without one. Never a read or write outside what was read.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.hxx"
#include "files/zip.hxx"

namespace {

const char* const kCartridges = ".rom.a26.bin";
// A few listed entries are enough: every further one reads the same way.
constexpr size_t kMaxExtractions = 4;

void check(bool condition) {
  if (!condition) std::abort();
}

// Where the entries are extracted to, one file per fuzzing process, removed after every input.
const std::string& outputPath() {
  static const std::string path =
      scratchFolder() + "/tiabox_fuzz_" + std::to_string(getpid()) + "_unzip.a26";
  return path;
}

bool exists(const std::string& path) {
  return access(path.c_str(), F_OK) == 0;
}

bool isCartridgeName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".rom" || tail == ".a26" || tail == ".bin";
}

bool contains(const uInt8* data, size_t size, const std::string& piece) {
  const char* begin = reinterpret_cast<const char*>(data);
  return std::search(begin, begin + size, piece.begin(), piece.end()) != begin + size;
}

void extract(const std::string& archive, uInt32 offset) {
  const std::string& output = outputPath();
  const int result = zip_extract_entry(archive.c_str(), offset, output.c_str());
  check(result == kZipOk || result == kZipExtractFailed);
  check(exists(output) == (result == kZipOk));
  std::remove(output.c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenceErrorStream();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uInt8* data, size_t size) {
  const std::string& path = writeScratch(".zip", data, size);
  std::vector<ZipEntry> entries = {{"stale", 0}};
  const int result = zip_read_directory(path.c_str(), kCartridges, entries);
  check(result == kZipOk || result == kZipNoDirectory || result == kZipNoEntry);
  check(entries.empty() == (result != kZipOk));
  // Nothing shorter than an end record (22 bytes) holds a directory.
  if (size < 22) check(result == kZipNoDirectory);
  for (const ZipEntry& entry : entries) {
    // A name ends with a cartridge extension, or was cut at a 0 byte inside it.
    check(entry.name.find('\0') == std::string::npos && entry.name.size() <= 65535);
    check(isCartridgeName(entry.name) || contains(data, size, entry.name + '\0'));
  }
  for (size_t i = 0; i < entries.size() && i < kMaxExtractions; ++i)
    extract(path, entries[i].localHeaderOffset);
  extract(path, 0);
  return 0;
}
