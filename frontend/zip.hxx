#ifndef ZIP_HXX
#define ZIP_HXX

#include <string>
#include <vector>

#include "bspf.hxx"

// The front end's own ZIP reader: the central directory, and raw-deflate extraction of one
// entry. Failure codes: 13 cannot open, 14 no readable directory, 15 no matching entry,
// 16 extraction failed.
enum ZipResult { kZipOk = 0, kZipCannotOpen = 13, kZipNoDirectory = 14, kZipNoEntry = 15,
                 kZipExtractFailed = 16 };

struct ZipEntry {
  std::string name;
  uInt32 localHeaderOffset;
};

// Entries whose names end with one of the 4-character extensions in extensions (".rom.a26.bin"),
// compared case-blind.
int zip_read_directory(const char* path, const char* extensions, std::vector<ZipEntry>& entries);
// Inflates the entry whose local header is at offset into output.
int zip_extract_entry(const char* path, uInt32 localHeaderOffset, const char* output);

#endif
