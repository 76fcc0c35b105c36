// Builds the front end's 6 x 10 glyph table from an X11 PCF font.
//
//   tiabox_fontgen <font.pcf.gz> <output.cxx>
//
// The committed frontend/screen/font_6x10.cxx was made from the misc-fixed 6x10 font (public
// domain) of Debian's xfonts-base 1:1.0.5+nmu1, installed with "apt-get install -y xfonts-base":
//
//   tiabox_fontgen /usr/share/fonts/X11/misc/6x10-ISO8859-1.pcf.gz frontend/screen/font_6x10.cxx
//
// That font is indexed by Latin-1 code and carries the DEC VT100 line-drawing and symbol glyphs
// at codes 1 to 31. Each glyph is placed in the 6 x 10 cell by its bearing and ascent against
// the font's ascent; codes without a glyph stay empty. A font whose glyphs do not fit the cell
// is refused and nothing is written.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 6, kHeight = 10, kCodes = 256;
using Table = std::array<uint8_t, kCodes * kHeight>;

// Table types and format bits of the PCF container.
constexpr uint32_t kAccelerators = 1 << 1, kMetrics = 1 << 2, kBitmaps = 1 << 3;
constexpr uint32_t kEncodings = 1 << 5;
constexpr uint32_t kPadMask = 3, kMsbByte = 1 << 2, kMsbBit = 1 << 3, kUnitShift = 4;
constexpr uint32_t kCompressedMetrics = 0x100;
constexpr uint16_t kNoGlyph = 0xFFFF;

struct Metrics {
  int left, right, width, ascent, descent;
};

std::vector<uint8_t> gunzip(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) throw std::runtime_error("cannot read " + path);
  std::vector<uint8_t> data;
  uint8_t chunk[16384];
  int got;
  while ((got = gzread(file, chunk, sizeof chunk)) > 0)
    data.insert(data.end(), chunk, chunk + got);
  gzclose(file);
  if (got < 0) throw std::runtime_error("cannot inflate " + path);
  return data;
}

// Reads the PCF container: little-endian until a table's own format word says otherwise.
class Reader {
public:
  Reader(const std::vector<uint8_t>& data, size_t offset) : myData(data), myAt(offset) {}
  void readFormat() { myFormat = u32(); }
  uint32_t format() const { return myFormat; }
  size_t at() const { return myAt; }
  void skip(size_t bytes) {
    need(bytes);
    myAt += bytes;
  }
  uint32_t u32() { return u32(myFormat & kMsbByte); }
  int16_t s16() {
    need(2);
    const uint8_t *p = &myData[myAt], a = p[0], b = p[1];
    myAt += 2;
    return static_cast<int16_t>(myFormat & kMsbByte ? a << 8 | b : b << 8 | a);
  }
  int s8() {
    need(1);
    return myData[myAt++] - 0x80;
  }

private:
  void need(size_t bytes) const {
    if (myAt + bytes > myData.size()) throw std::runtime_error("truncated font");
  }
  uint32_t u32(bool msb) {
    need(4);
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
      value |= uint32_t(myData[myAt + i]) << (msb ? 24 - 8 * i : 8 * i);
    myAt += 4;
    return value;
  }
  const std::vector<uint8_t>& myData;
  size_t myAt;
  uint32_t myFormat = 0;
};

size_t tableOffset(const std::vector<uint8_t>& data, uint32_t type) {
  if (data.size() < 8 || data[0] != 1 || data[1] != 'f' || data[2] != 'c' || data[3] != 'p')
    throw std::runtime_error("not a PCF font");
  Reader toc(data, 4);
  for (uint32_t i = 0, n = toc.u32(); i < n; ++i) {
    const uint32_t entryType = toc.u32();
    toc.skip(8); // the entry's format and size; the table repeats its format
    const uint32_t offset = toc.u32();
    if (entryType == type) return offset;
  }
  throw std::runtime_error("font lacks table " + std::to_string(type));
}

Reader tableReader(const std::vector<uint8_t>& data, uint32_t type) {
  Reader in(data, tableOffset(data, type));
  in.readFormat();
  return in;
}

Metrics readMetric(Reader& in, bool compressed) {
  if (compressed) return {in.s8(), in.s8(), in.s8(), in.s8(), in.s8()};
  Metrics m = {in.s16(), in.s16(), in.s16(), in.s16(), in.s16()};
  in.s16(); // attributes
  return m;
}

std::vector<Metrics> readMetrics(const std::vector<uint8_t>& data) {
  Reader in = tableReader(data, kMetrics);
  const bool compressed = in.format() & kCompressedMetrics;
  const int count = compressed ? static_cast<uint16_t>(in.s16()) : static_cast<int>(in.u32());
  std::vector<Metrics> metrics;
  for (int i = 0; i < count; ++i)
    metrics.push_back(readMetric(in, compressed));
  return metrics;
}

// The font's ascent, from the accelerator table after its eight flag bytes.
int readAscent(const std::vector<uint8_t>& data) {
  Reader in = tableReader(data, kAccelerators);
  in.skip(8);
  const int ascent = static_cast<int>(in.u32()), descent = static_cast<int>(in.u32());
  if (ascent + descent != kHeight) throw std::runtime_error("font is not 10 pixels high");
  return ascent;
}

// Glyph index per code 0 to 255 (single-byte encodings only).
std::vector<uint16_t> readEncodings(const std::vector<uint8_t>& data) {
  Reader in = tableReader(data, kEncodings);
  const int minCode = in.s16(), maxCode = in.s16(), minByte1 = in.s16(), maxByte1 = in.s16();
  in.s16(); // default char
  if (minByte1 != 0 || maxByte1 != 0) throw std::runtime_error("font is not single-byte");
  std::vector<uint16_t> glyphs(kCodes, kNoGlyph);
  for (int code = minCode; code <= maxCode; ++code) {
    const uint16_t glyph = static_cast<uint16_t>(in.s16());
    if (code < kCodes) glyphs[code] = glyph;
  }
  return glyphs;
}

// The bitmap rows of every glyph, normalised to most significant bit and byte first.
struct Bitmaps {
  std::vector<uint32_t> offsets;
  std::vector<uint8_t> bits;
  size_t rowBytes;
};

Bitmaps readBitmaps(const std::vector<uint8_t>& data) {
  Reader in = tableReader(data, kBitmaps);
  const uint32_t format = in.format();
  Bitmaps b;
  b.rowBytes = size_t(1) << (format & kPadMask);
  const uint32_t count = in.u32();
  for (uint32_t i = 0; i < count; ++i)
    b.offsets.push_back(in.u32());
  uint32_t sizes[4];
  for (uint32_t& size : sizes)
    size = in.u32();
  const uint32_t size = sizes[format & kPadMask];
  const auto start = data.begin() + static_cast<long>(in.at());
  in.skip(size);
  b.bits.assign(start, start + size);
  if (!(format & kMsbBit))
    for (uint8_t& byte : b.bits) {
      uint8_t r = 0;
      for (int k = 0; k < 8; ++k)
        r = static_cast<uint8_t>(r | ((byte >> k & 1) << (7 - k)));
      byte = r;
    }
  const size_t unit = size_t(1) << (format >> kUnitShift & 3);
  if (!(format & kMsbByte) != !(format & kMsbBit) && unit > 1)
    for (size_t i = 0; i + unit <= b.bits.size(); i += unit)
      for (size_t k = 0; k < unit / 2; ++k)
        std::swap(b.bits[i + k], b.bits[i + unit - 1 - k]);
  return b;
}

Table buildTable(const std::vector<uint8_t>& data) {
  const std::vector<Metrics> metrics = readMetrics(data);
  const std::vector<uint16_t> glyphs = readEncodings(data);
  const Bitmaps bitmaps = readBitmaps(data);
  const int ascent = readAscent(data);
  Table table{};
  for (int code = 0; code < kCodes; ++code) {
    const uint16_t glyph = glyphs[code];
    if (glyph == kNoGlyph) continue;
    if (glyph >= metrics.size() || glyph >= bitmaps.offsets.size())
      throw std::runtime_error("bad glyph index for code " + std::to_string(code));
    const Metrics& m = metrics[glyph];
    const int top = ascent - m.ascent, columns = m.right - m.left;
    if (m.left < 0 || m.right > kWidth || top < 0 || top + m.ascent + m.descent > kHeight)
      throw std::runtime_error("glyph for code " + std::to_string(code) + " leaves the cell");
    for (int r = 0; r < m.ascent + m.descent; ++r) {
      const size_t at = bitmaps.offsets[glyph] + r * bitmaps.rowBytes;
      if (at >= bitmaps.bits.size()) throw std::runtime_error("truncated bitmap");
      for (int k = 0; k < columns; ++k)
        if (bitmaps.bits[at + k / 8] >> (7 - k % 8) & 1)
          table[code * kHeight + top + r] |= static_cast<uint8_t>(1 << (kWidth - 1 - m.left - k));
    }
  }
  return table;
}

std::string glyphComment(int code) {
  if (code >= 32 && code < 127 && code != '\\') return std::string("'") + char(code) + "'";
  return std::to_string(code);
}

void writeTable(const Table& table, const std::string& fontPath, const std::string& outPath) {
  std::string text =
      "// The 6 x 10 Latin-1 font: misc-fixed 6x10 (public domain), from Debian's xfonts-base,\n"
      "// generated by tools/FontTableGen — do not edit by hand:\n"
      "//   tiabox_fontgen " +
      fontPath + " " + outPath +
      "\n"
      "#include \"draw.hxx\"\n\n"
      "// Glyph c is bytes c * 10 to c * 10 + 9, one row per byte from the top, bit 5 leftmost.\n"
      "const uInt8 font_6x10[256 * 10] = {\n";
  char row[96];
  for (int code = 0; code < kCodes; ++code) {
    text += "   ";
    for (int r = 0; r < kHeight; ++r) {
      std::snprintf(row, sizeof row, " 0x%02X,", table[code * kHeight + r]);
      text += row;
    }
    text += " // " + glyphComment(code) + "\n";
  }
  text += "};\n";
  std::ofstream out(outPath, std::ios::binary);
  if (!(out << text) || !out.flush()) throw std::runtime_error("cannot write " + outPath);
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <font.pcf.gz> <output.cxx>\n", argv[0]);
    return 2;
  }
  try {
    writeTable(buildTable(gunzip(argv[1])), argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}
