#ifndef ZIP_HXX
#define ZIP_HXX

#include <string>
#include <vector>

#include "bspf.hxx"

// The front end's own ZIP reader: the central directory, and raw-deflate extraction
// of one entry. Failure codes: 13 cannot open, 14 no readable directory, 15 no matching entry,
// 16 extraction failed.
enum ZipResult {
  kZipOk = 0,
  kZipCannotOpen = 13,
  kZipNoDirectory = 14,
  kZipNoEntry = 15,
  kZipExtractFailed = 16
};

struct ZipEntry {
  std::string name;
  uInt32 localHeaderOffset;
};

// Entries whose names end with one of the 4-character extensions in extensions (".rom.a26.bin"),
// compared case-blind, in directory order; a name is kept up to a 0 byte inside it. The end
// record is searched in 256-byte blocks backwards from the end of the file, the last one cut
// short at the file's start, so a record that crosses a block boundary is not read (14); only
// the low 16 bits of the directory size are used. A
// directory that does not lie wholly in the file, or whose headers (name, extra field, comment)
// run past its bytes, is refused (14). entries is emptied first and holds entries only on
// success.
int zip_read_directory(const char* path, const char* extensions, std::vector<ZipEntry>& entries);
// Writes the entry whose local header is at offset into output, created as a new file (a name
// that exists, a link among them, is refused): a stored entry (method 0) as it is, any other as
// raw deflate. Refused (16): an existing output, a local header or data reaching past the end of
// the archive, data that does not end its deflate stream within the compressed size, a failed
// write. On failure the partial output file is removed, so no half-written image is left behind.
// Archives are read only when they are regular files.
int zip_extract_entry(const char* path, uInt32 localHeaderOffset, const char* output);

#endif
