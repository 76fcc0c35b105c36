#ifndef ZIP_BUILDER_HXX
#define ZIP_BUILDER_HXX

// Writes ZIP archives byte by byte for the tests of the front end's reader: local headers with
// their data, the central directory and the end record, with the offset of every field a test
// may corrupt afterwards.
#include <zlib.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bspf.hxx"

using Bytes = std::vector<uInt8>;

// Raw deflate (no zlib header), as a ZIP entry holds it. A flushed stream is left open:
// byte-aligned after an empty stored block, without a final block.
inline Bytes raw_deflate(const Bytes& data, bool finish = true) {
  z_stream stream = {};
  if (deflateInit2(&stream, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())) + 64);
  stream.next_in = const_cast<uInt8*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&stream, finish ? Z_FINISH : Z_FULL_FLUSH);
  if (status != (finish ? Z_STREAM_END : Z_OK)) throw std::runtime_error("deflate");
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Bytes that deflate cannot shrink (a fixed generator, so every run sees the same ones).
inline Bytes noise(size_t size, uInt32 seed) {
  Bytes out(size);
  for (uInt8& b : out) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<uInt8>(seed >> 16);
  }
  return out;
}

inline Bytes text(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

inline void put16(Bytes& b, size_t at, uInt32 v) {
  b.at(at) = static_cast<uInt8>(v);
  b.at(at + 1) = static_cast<uInt8>(v >> 8);
}

inline void put32(Bytes& b, size_t at, uInt32 v) {
  put16(b, at, v & 0xFFFF);
  put16(b, at + 2, v >> 16);
}

inline void write_file(const std::string& path, const Bytes& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write " + path);
  const size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  if (written != bytes.size()) throw std::runtime_error("short write " + path);
}

// The whole file, or nothing when it cannot be opened.
inline bool read_file(const std::string& path, Bytes& bytes) {
  bytes.clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  uInt8 chunk[4096];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + got);
  std::fclose(file);
  return true;
}

inline bool file_exists(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

class ZipBuilder {
public:
  // Field offsets of an entry in the built archive.
  struct Entry {
    size_t local;   // local header
    size_t central; // central header
    size_t data;    // first compressed byte
    size_t compressedSize;
  };

  // A deflated entry of data.
  ZipBuilder& add(const std::string& name, const Bytes& data) {
    return addRaw(name, raw_deflate(data), 8, data);
  }
  // An entry holding stored exactly as given, with that method in its headers; plain is what the
  // headers' CRC and uncompressed size describe.
  ZipBuilder& addRaw(const std::string& name, const Bytes& stored, uInt32 method,
                     const Bytes& plain, const Bytes& localExtra = {}) {
    myParts.push_back({name, stored, method, plain, localExtra});
    return *this;
  }

  Bytes build(const std::string& comment = "") {
    Bytes out;
    myEntries.clear();
    for (const Part& part : myParts) {
      const size_t local = out.size();
      header(out, 0x04034B50, part, part.localExtra.size());
      append(out, text(part.name));
      append(out, part.localExtra);
      myEntries.push_back({local, 0, out.size(), part.stored.size()});
      append(out, part.stored);
    }
    myDirectoryOffset = out.size();
    for (size_t i = 0; i < myParts.size(); ++i) {
      const Part& part = myParts[i];
      myEntries[i].central = out.size();
      const size_t at = out.size();
      out.resize(at + 46);
      put32(out, at, 0x02014B50);
      put16(out, at + 4, 20);
      put16(out, at + 6, 20);
      put16(out, at + 10, part.method);
      put32(out, at + 16, crc(part.plain));
      put32(out, at + 20, static_cast<uInt32>(part.stored.size()));
      put32(out, at + 24, static_cast<uInt32>(part.plain.size()));
      put16(out, at + 28, static_cast<uInt32>(part.name.size()));
      put32(out, at + 42, static_cast<uInt32>(myEntries[i].local));
      append(out, text(part.name));
    }
    myDirectorySize = out.size() - myDirectoryOffset;
    myEndOffset = out.size();
    out.resize(myEndOffset + 22);
    put32(out, myEndOffset, 0x06054B50);
    put16(out, myEndOffset + 8, static_cast<uInt32>(myParts.size()));
    put16(out, myEndOffset + 10, static_cast<uInt32>(myParts.size()));
    put32(out, myEndOffset + 12, static_cast<uInt32>(myDirectorySize));
    put32(out, myEndOffset + 16, static_cast<uInt32>(myDirectoryOffset));
    put16(out, myEndOffset + 20, static_cast<uInt32>(comment.size()));
    append(out, text(comment));
    return out;
  }

  const Entry& entry(size_t i) const { return myEntries.at(i); }
  size_t directoryOffset() const { return myDirectoryOffset; }
  size_t directorySize() const { return myDirectorySize; }
  size_t endOffset() const { return myEndOffset; }

private:
  struct Part {
    std::string name;
    Bytes stored;
    uInt32 method;
    Bytes plain;
    Bytes localExtra;
  };

  static uInt32 crc(const Bytes& b) {
    return static_cast<uInt32>(crc32(0, b.data(), static_cast<uInt>(b.size())));
  }
  static void append(Bytes& out, const Bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
  }

  static void header(Bytes& out, uInt32 signature, const Part& part, size_t extra) {
    const size_t at = out.size();
    out.resize(at + 30);
    put32(out, at, signature);
    put16(out, at + 4, 20);
    put16(out, at + 8, part.method);
    put32(out, at + 14, crc(part.plain));
    put32(out, at + 18, static_cast<uInt32>(part.stored.size()));
    put32(out, at + 22, static_cast<uInt32>(part.plain.size()));
    put16(out, at + 26, static_cast<uInt32>(part.name.size()));
    put16(out, at + 28, static_cast<uInt32>(extra));
  }

  std::vector<Part> myParts;
  std::vector<Entry> myEntries;
  size_t myDirectoryOffset = 0;
  size_t myDirectorySize = 0;
  size_t myEndOffset = 0;
};

#endif
