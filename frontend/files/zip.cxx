#include "files/zip.hxx"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "FileReader.hxx"

// Record layouts, all integers little-endian (offsets from the record's start):
//   end of central directory, 22 bytes: signature 0x06054B50; total entries (16 bits) at +10;
//     directory size (32 bits, only the low half read) at +12; directory offset (32) at +16.
//   central header, 46 bytes then name, extra, comment: name length at +28, extra length at +30,
//     comment length at +32, local header offset (32 bits) at +42.
//   local header, 30 bytes then name, extra, data: method (16 bits) at +8, compressed size
//     (32 bits) at +18, name
//     length at +26, extra length at +28.
// Every length and offset comes from the file, so each is checked against what was read (or
// against the file's size) before it is used.

namespace {

constexpr uInt32 kEndSignature = 0x06054B50;
constexpr size_t kEndRecordSize = 22;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kLocalHeaderSize = 30;
constexpr long kSearchBlock = 256;
// The last start position in a block at which the whole 22-byte record fits.
constexpr size_t kLastRecordStart = kSearchBlock - kEndRecordSize;
constexpr size_t kWorkSize = 131072;
constexpr size_t kChunk = 16384;
// Four-character extensions of the list.
constexpr size_t kExtensionLength = 4;

// Allocated on first use and kept for the run: the central directory while reading it, the
// input and output chunks while extracting.
uInt8* work_buffer() {
  static const std::unique_ptr<uInt8[]> buffer(new uInt8[kWorkSize]);
  return buffer.get();
}

uInt32 read16(const uInt8* p) {
  return static_cast<uInt32>(p[0]) | static_cast<uInt32>(p[1]) << 8;
}

uInt32 read32(const uInt8* p) {
  return read16(p) | read16(p + 2) << 16;
}

// Closes the file on every way out.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The size of an open file, or -1.
off_t file_size(std::FILE* file) {
  struct stat info = {};
  if (fstat(fileno(file), &info) != 0) return -1;
  return info.st_size;
}

// Reads exactly count bytes at position; false when any of them is missing.
bool read_at(std::FILE* file, off_t position, uInt8* into, size_t count) {
  if (position < 0 || fseeko(file, position, SEEK_SET) != 0) return false;
  return std::fread(into, 1, count, file) == count;
}

// Searches 256-byte blocks backwards from the end of the file, each at start positions 234 down
// to 0, for an end record with at least one entry; a record that crosses a block boundary is
// not seen. The block that would begin before the file begins at its start instead, so an
// archive shorter than a block is still read; the search ends (false) after it.
bool find_end_record(std::FILE* file, off_t size, uInt8 (&record)[kEndRecordSize]) {
  uInt8 block[kSearchBlock];
  for (off_t end = size; end > 0; end -= kSearchBlock) {
    const off_t start = end > kSearchBlock ? end - kSearchBlock : 0;
    const size_t length = static_cast<size_t>(end - start);
    if (length < kEndRecordSize || !read_at(file, start, block, length)) return false;
    for (size_t at = std::min(kLastRecordStart, length - kEndRecordSize) + 1; at-- > 0;) {
      if (read32(block + at) != kEndSignature || read16(block + at + 10) == 0) continue;
      std::memcpy(record, block + at, kEndRecordSize);
      return true;
    }
  }
  return false;
}

unsigned char lower(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// Whether the last four bytes of name equal one of the four-character extensions of the list
// (a shorter piece at the end of the list is not an extension), compared case-blind.
bool has_extension(const uInt8* name, size_t length, const char* extensions) {
  if (length < kExtensionLength) return false;
  const uInt8* tail = name + length - kExtensionLength;
  const size_t listed = std::strlen(extensions);
  for (size_t e = 0; e + kExtensionLength <= listed; e += kExtensionLength) {
    size_t i = 0;
    while (i < kExtensionLength && lower(tail[i]) == lower(extensions[e + i]))
      ++i;
    if (i == kExtensionLength) return true;
  }
  return false;
}

// Walks count central headers in the size bytes of dir. A header, with its name, extra field
// and comment, must lie wholly inside those bytes, else the directory is refused (false).
bool walk_directory(const uInt8* dir, size_t size, uInt32 count, const char* extensions,
                    std::vector<ZipEntry>& entries) {
  size_t at = 0;
  for (uInt32 n = 0; n < count; ++n) {
    if (size - at < kCentralHeaderSize) return false;
    const uInt8* header = dir + at;
    const size_t name = read16(header + 28);
    const size_t length = kCentralHeaderSize + name + read16(header + 30) + read16(header + 32);
    if (size - at < length) return false;
    const uInt8* text = header + kCentralHeaderSize;
    if (has_extension(text, name, extensions)) {
      // A name ends at a 0 byte inside it, as C strings of it would.
      const void* zero = std::memchr(text, 0, name);
      const size_t kept = zero ? static_cast<const uInt8*>(zero) - text : name;
      entries.push_back(
          {std::string(reinterpret_cast<const char*>(text), kept), read32(header + 42)});
    }
    at += length;
  }
  return true;
}

// Inflates compressed bytes of in, from its current position, into out; true when the deflate
// stream ended. Stops at the end of the stream, an error, a failed read or write, or when the
// compressed size is used up.
bool inflate_entry(std::FILE* in, uInt32 compressed, std::FILE* out) {
  uInt8* input = work_buffer();
  uInt8* output = input + kChunk;
  z_stream stream = {};
  if (inflateInit2(&stream, -15) != Z_OK) return false;
  int status = Z_OK;
  while (status != Z_STREAM_END && compressed > 0) {
    const size_t want = compressed < kChunk ? compressed : kChunk;
    const size_t got = std::fread(input, 1, want, in);
    if (got != want) break;
    compressed -= static_cast<uInt32>(got);
    stream.next_in = input;
    stream.avail_in = static_cast<uInt>(got);
    // Until this chunk is used up (or the stream ends): all of the output area at each turn.
    do {
      stream.next_out = output;
      stream.avail_out = kChunk;
      status = inflate(&stream, Z_NO_FLUSH);
      // No progress with all input taken: wait for the next chunk.
      if (status == Z_BUF_ERROR) status = Z_OK;
      if (status != Z_OK && status != Z_STREAM_END) break;
      const size_t produced = kChunk - stream.avail_out;
      if (std::fwrite(output, 1, produced, out) != produced) status = Z_ERRNO;
    } while (status == Z_OK && stream.avail_out == 0);
    if (status != Z_OK && status != Z_STREAM_END) break;
  }
  inflateEnd(&stream);
  return status == Z_STREAM_END;
}

// A stored entry's bytes, chunk by chunk.
bool copy_entry(std::FILE* in, uInt32 size, std::FILE* out) {
  uInt8* chunk = work_buffer();
  while (size > 0) {
    const size_t want = size < kChunk ? size : kChunk;
    if (std::fread(chunk, 1, want, in) != want || std::fwrite(chunk, 1, want, out) != want)
      return false;
    size -= static_cast<uInt32>(want);
  }
  return true;
}

// The extraction without its output file's clean-up.
bool extract(const char* path, uInt32 localHeaderOffset, std::FILE* out) {
  File in(FileReader::openStream(path));
  if (!in) return false;
  const off_t size = file_size(in.get());
  uInt8 header[kLocalHeaderSize];
  if (size < 0 || localHeaderOffset > static_cast<uInt64>(size) ||
      !read_at(in.get(), localHeaderOffset, header, sizeof header))
    return false;
  const uInt32 compressed = read32(header + 18);
  const uInt64 data =
      uInt64{localHeaderOffset} + kLocalHeaderSize + read16(header + 26) + read16(header + 28);
  // An entry claiming more compressed bytes than the archive holds is refused before any output.
  if (data + compressed > static_cast<uInt64>(size)) return false;
  if (fseeko(in.get(), static_cast<off_t>(data), SEEK_SET) != 0) return false;
  constexpr uInt32 kStored = 0;
  return read16(header + 8) == kStored ? copy_entry(in.get(), compressed, out)
                                       : inflate_entry(in.get(), compressed, out);
}

} // namespace

int zip_read_directory(const char* path, const char* extensions, std::vector<ZipEntry>& entries) {
  entries.clear();
  File file(FileReader::openStream(path));
  if (!file) return kZipCannotOpen;
  uInt8* dir = work_buffer();
  const off_t size = file_size(file.get());
  uInt8 record[kEndRecordSize];
  if (size < 0 || !find_end_record(file.get(), size, record)) return kZipNoDirectory;
  const uInt32 count = read16(record + 10);
  const size_t dirSize = read16(record + 12);
  const uInt32 dirOffset = read32(record + 16);
  // The directory must lie wholly in the file (and, though 16 bits cannot exceed it, in the
  // work buffer).
  if (dirSize == 0 || dirSize > kWorkSize || dirOffset > static_cast<uInt64>(size) ||
      !read_at(file.get(), dirOffset, dir, dirSize))
    return kZipNoDirectory;
  if (!walk_directory(dir, dirSize, count, extensions, entries)) {
    entries.clear();
    return kZipNoDirectory;
  }
  return entries.empty() ? kZipNoEntry : kZipOk;
}

int zip_extract_entry(const char* path, uInt32 localHeaderOffset, const char* output) {
  // A new file only: never written through a link or over anything that is already there.
  const int fd = open(output, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return kZipExtractFailed;
  std::FILE* out = fdopen(fd, "wb");
  if (!out) {
    close(fd);
    unlink(output);
    return kZipExtractFailed;
  }
  bool extracted = extract(path, localHeaderOffset, out);
  if (std::fclose(out) != 0) extracted = false;
  // The file is ours (just created), so a partial one goes.
  if (!extracted) unlink(output);
  return extracted ? kZipOk : kZipExtractFailed;
}
