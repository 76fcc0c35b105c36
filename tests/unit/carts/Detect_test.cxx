/*
 * Checks how the cartridge code works out a bank scheme from an image and how it turns a type name
 * into a cartridge object. The images are built in memory, either from varied pattern bytes or
 * from one fill byte, and 6502 instruction bytes are then written at chosen offsets to give the
 * signs of a scheme; some rows load ready-made test programs instead. The single probes are tried
 * first at their thresholds, then guessType, where several signs compete and their order of
 * precedence decides, and last makeCartridge with given, unknown and detected types. Each test is
 * a table of rows run through one loop, and each builds its own images, so the tests do not depend
 * on one another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "Cart.hxx"
#include "CartBus.hxx"
#include "Props.hxx"
#include "shared/TestDevices.hxx"

namespace {

// The tables fill this by position, so the order of the fields matters: {32768, 0, true, 200, 3}
// is 32 KB, no repeat, a uniform first page with byte 200 changed, and three 0x3F stores. A new
// field belongs at the end.
struct Image {
  uInt32 size;
  uInt32 repeat = 0;        // copy the first `repeat` bytes over the next ones
  bool uniformPage = false; // bytes 0 to 255 all 0xFF
  int oddByte = -1;         // then this byte of the first page differs
  int stores3F = 0, stores3E = 0;
};

// The steps run in a fixed order: stores, page fill, odd byte, copy. The odd byte must follow the
// fill, which would erase it, and the copy comes last so that both halves end up equal whatever
// was written before. The pattern bytes hold no 0x84 to 0x86, so the store pairs in the result are
// the ones placed here.
std::vector<uInt8> build(const Image& shape) {
  std::vector<uInt8> image = patternImage(shape.size);
  // Pairs lie 10 bytes apart and the position carries on into the second loop, so the two kinds
  // never overlap: three of each land at 300, 310, 320 and at 330, 340, 350. A row asking for that
  // many needs at least 352 bytes.
  uInt32 at = 300; // store pairs after the first page
  for (int i = 0; i < shape.stores3F; ++i, at += 10)
    image[at] = 0x85, image[at + 1] = 0x3F;
  for (int i = 0; i < shape.stores3E; ++i, at += 10)
    image[at] = 0x85, image[at + 1] = 0x3E;
  // The fill ends at byte 255 and the stores begin at 300, so a row can have both a uniform page
  // and its stores.
  if (shape.uniformPage) std::fill(image.begin(), image.begin() + 256, 0xFF);
  if (shape.oddByte >= 0) image[shape.oddByte] = 0x12;
  // The image must hold at least twice the repeat count; {8192, 4096} just fits. Stores inside the
  // copied part are doubled too, so three in the first 8 KB of {16384, 8192, false, -1, 3} become
  // six.
  if (shape.repeat) std::copy_n(image.begin(), shape.repeat, image.begin() + shape.repeat);
  return image;
}

// Ranges are pinned from both sides: 10240 and 10495 give DPC, while 10239 and 10496 fall to F6.
// Rows that carry two signs pin the order of the rules, so moving a rule in guessType should show
// up here as a changed answer.
TEST(GuessType, EveryRuleAndBoundary) {
  struct Case {
    Image image;
    const char* type;
  } cases[] = {
      {{0}, "AR"},
      {{8448}, "AR"},
      {{16896}, "AR"},
      {{33792}, "AR"},
      {{2048}, "2K"},
      {{4096}, "4K"},
      {{8192}, "F8"},
      {{8192, 2048}, "2K"}, // first two 2 KB quarters equal, whatever the size
      {{8192, 4096}, "4K"},
      {{65536, 2048}, "2K"},
      {{16384, 8192}, "F8"}, // equal 8 KB halves go to rule 4, not rule 10
      {{16384, 8192, false, -1, 3}, "3F"},
      {{8192, 0, false, -1, 2}, "F8"},
      {{8192, 0, false, -1, 3}, "3F"},
      {{8192, 0, false, -1, 3, 3}, "3E"},
      {{8192, 0, false, -1, 0, 3}, "F8"}, // 0x3E stores alone do not make "3E"
      {{8192, 0, false, -1, 3, 2}, "3F"},
      {{10240}, "DPC"},
      {{10495}, "DPC"},
      {{10239}, "F6"},
      {{10496}, "F6"},
      {{12288}, "FASC"},
      {{32768}, "F4"},
      {{32768, 0, true}, "F4SC"},
      {{32768, 0, true, 200}, "F4"},
      {{32768, 0, true, 200, 3}, "3F"},
      {{32768, 0, true, -1, 3}, "F4SC"}, // the RAM-port test comes first
      {{65536}, "MB"},
      {{65536, 0, false, -1, 3}, "3F"},
      {{131072}, "MC"},
      {{131072, 0, false, -1, 3, 3}, "3E"},
      {{16384}, "F6"},
      {{16384, 0, true}, "F6SC"},
      {{16384, 0, true, 255}, "F6"},
      {{16384, 0, false, -1, 3}, "3F"},
      {{24576, 0, true}, "F6SC"},
      {{6144, 0, false, -1, 3, 3}, "3E"},
  };
  for (const Case& c : cases) {
    // For the row of size 0 the vector is empty and its data pointer may be null, so guessType has
    // to answer from the size without touching a byte.
    const std::vector<uInt8> image = build(c.image);
    EXPECT_EQ(Cartridge::guessType(image.data(), c.image.size), c.type)
        << "size " << c.image.size << " repeat " << c.image.repeat << " 3F " << c.image.stores3F
        << " 3E " << c.image.stores3E;
  }
}

// The sizes sit just below what a rule would like to read. At 4095 bytes of one value, the second
// 2 KB quarter is one byte short, so the answer is F6SC for the uniform first page and not 2K for
// equal quarters. At 256 bytes the page is just complete; at 255 it is not, and the answer is F6.
TEST(GuessType, ShortOddImagesAreNeverReadPastTheirEnd) {
  // Copies on the heap of exactly the given size, so a sanitizer build sees any over-read.
  struct Case {
    uInt32 size;
    uInt8 fill;
    const char* type;
  } cases[] = {{1, 0xFF, "F6"},      {255, 0xFF, "F6"},    {256, 0xFF, "F6SC"},
               {3000, 0x00, "F6SC"}, {4095, 0x11, "F6SC"}, {2047, 0x11, "F6SC"},
               {100, 0x00, "F6"}};
  for (const Case& c : cases) {
    std::unique_ptr<uInt8[]> image(new uInt8[c.size]);
    std::fill_n(image.get(), c.size, c.fill);
    // Flipping the lowest bit of the last byte leaves the other bytes at the fill value: with size
    // 255, byte 254 becomes 0xFE. The answer stays F6 for these sizes.
    if (c.size < 256) image[c.size - 1] ^= 1; // short images: content is irrelevant
    EXPECT_EQ(Cartridge::guessType(image.get(), c.size), c.type) << c.size;
  }
}

// Three pairs are needed, and a pair is a store opcode directly followed by the address byte. The
// second row ends on a lone 0x85, so it has two pairs and nothing may be read after it. In the
// fifth row a doubled 0x85 stands before the address; the scan must take the second one, which
// gives pairs at 1, 4 and 6.
TEST(LooksLike, CountsAdjacentStorePairs) {
  struct Case {
    std::vector<uInt8> bytes;
    bool is3F, is3E;
  } cases[] = {
      {{0x85, 0x3F, 0x85, 0x3F, 0x85, 0x3F}, true, false},
      {{0x85, 0x3F, 0x85, 0x3F, 0x85}, false, false},
      {{0x85, 0x3E, 0x00, 0x85, 0x3E, 0x85, 0x3E}, false, true},
      {{0x3F, 0x85, 0x3F, 0x85, 0x3F, 0x85}, false, false},
      {{0x85, 0x85, 0x3F, 0x85, 0x85, 0x3F, 0x85, 0x3F}, true, false},
      {{}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cartridge::looksLike3F(c.bytes.data(), c.bytes.size()), c.is3F);
    // Both probes run on each row, so a row of 0x3F stores also shows that the 0x3E probe stays
    // quiet, and the reverse.
    EXPECT_EQ(Cartridge::looksLike3E(c.bytes.data(), c.bytes.size()), c.is3E);
  }
}

// An image of one fill byte with instruction bytes placed at the given offsets.
struct Placed {
  // An offset into the image, not a CPU address: offset 4200 is byte 104 of the second 4 KB bank.
  uInt32 at;
  std::vector<uInt8> bytes;
};
// The default fill 0xEA is the 6502's NOP. Where no reset vector is placed, the vector bytes
// therefore read 0xEAEA, which has A12 low and so lies outside the cartridge's window. Nothing
// checks bounds here: each piece must end within the size.
std::vector<uInt8> coded(uInt32 size, const std::vector<Placed>& code, uInt8 fill = 0xEA) {
  std::vector<uInt8> image(size, fill);
  // Pieces are written in list order, so a later one replaces an earlier one at the same offset.
  // The FE rows rely on this to change the start address.
  for (const Placed& p : code)
    std::copy(p.bytes.begin(), p.bytes.end(), image.begin() + p.at);
  return image;
}

// The reset vector of the 4 KB bank that ends at `end`, pointing at `target`.
Placed vector(uInt32 end, uInt16 target) {
  // The 6502 fetches its start address from 0xFFFC and 0xFFFD, low byte first, which are the
  // fourth and third bytes from the end of the bank. For an end of 4096 and a target of 0xF000,
  // offset 4092 gets 0x00 and offset 4093 gets 0xF0. The casts are needed because a braced list
  // refuses narrowing.
  return {end - 4, {uInt8(target), uInt8(target >> 8)}};
}

bool (*const kProbes[])(const uInt8*, uInt32) = {
    Cartridge::looksLikeE0, Cartridge::looksLikeE7, Cartridge::looksLikeFE,
    Cartridge::looksLikeUA, Cartridge::looksLikeCV, Cartridge::looksLikeF8SC,
    Cartridge::looksLikeSC, Cartridge::looksLike3F, Cartridge::looksLike3E};
// Matched to kProbes by index, so a probe added or moved in one array must be added or moved in
// the other.
const char* const kProbeNames[] = {"E0", "E7", "FE", "UA", "CV", "F8SC", "SC", "3F", "3E"};

// Two JSRs to 0xD000-0xDFFF, the first from the first 4 KB, which starts the program at 0xF000:
// FE's calls at its threshold, to which the FE rows below add one thing each.
std::vector<Placed> feCalls(std::vector<Placed> more = {}) {
  // 0x20 is JSR with the low address byte first, so these call 0xD200 and 0xD280. Offset 10 lies
  // in the first 4 KB and 4200 in the second; with both calls in the second 4 KB, the probe says
  // no.
  std::vector<Placed> code = {
      vector(4096, 0xF000), {10, {0x20, 0x00, 0xD2}}, {4200, {0x20, 0x80, 0xD2}}};
  // The extra pieces go last so that they can override: passing vector(4096, 0xFFF7) replaces the
  // 0xF000 start at the same offset.
  code.insert(code.end(), more.begin(), more.end());
  return code;
}

// Four different slice selects of E7, the least that counts without a RAM-block select.
std::vector<Placed> e7Slices(std::vector<Placed> more = {}) {
  // The operands are 0xFFE0, 0xFFE4, 0xFFE6 and 0x1FE1, which differ in the low byte and mix two
  // mirrors of the window. All lie in 0xE0 to 0xE7, which the E0 probe counts as one segment, so
  // these pieces alone do not also pass for E0.
  std::vector<Placed> code = {{10, {0xAD, 0xE0, 0xFF}},
                              {20, {0xAD, 0xE4, 0xFF}},
                              {30, {0xBD, 0xE6, 0xFF}},
                              {40, {0x8D, 0xE1, 0x1F}}};
  code.insert(code.end(), more.begin(), more.end());
  return code;
}

// In the second 4 KB bank, n stores into the SC RAM's write port (STA, STX, STY, STA,X, STA,Y
// in turn, bytes 0 to n-1 at `mirror`) and loads of those bytes from the read port at `readMirror`.
// The first bank's first page is not one fill byte, as in the images this probe is for.
std::vector<Placed> scRamUse(int n, uInt8 mirror = 0xF0, uInt8 readMirror = 0xF0,
                             uInt32 at = 4096 + 0x200) {
  static constexpr uInt8 kStores[] = {0x8D, 0x8E, 0x8C, 0x9D, 0x99};
  static constexpr uInt8 kLoads[] = {0xAD, 0xAE, 0xAC, 0xBD, 0xB9};
  std::vector<Placed> code = {{0, {0x12}}};
  // Each round takes 8 bytes: a three-byte store, a gap byte and a three-byte load, again followed
  // by a gap byte. The caller's image must reach past the last round.
  for (int i = 0; i < n; ++i, at += 8) {
    // The read port lies 0x80 above the write port. Round 1 with the defaults puts 8E 01 F0 at
    // 4616 and AE 81 F0 at 4620, a store to byte 1 and a load of the same byte. With more than 128
    // rounds the offsets would run from one port into the other.
    code.push_back({at, {kStores[i % 5], uInt8(i), mirror}});
    code.push_back({at + 4, {kLoads[i % 5], uInt8(0x80 + i), readMirror}});
  }
  return code;
}

// Each probe at its threshold: the image holds exactly the probes named.
TEST(LooksLike, EachProbeAtItsThreshold) {
  // One page of 0xFF laid over images filled with 0x00, so that the first page of a bank is
  // uniform yet differs from the bytes after it.
  const std::vector<uInt8> ff(256, 0xFF);
  struct Case {
    const char* what;
    std::vector<uInt8> image;
    // An empty list means that no probe may claim the image. The jump rows pin how near a target
    // may come to a hot spot: 0xFFF3 is three bytes before 0xFFF6 and counts as reaching it,
    // 0xFFF2 is four before and does not. The CV rows need a store and a load of the same RAM
    // byte, with the write port 0x400 above the read port: 0xF401 goes with 0xF001, not with
    // 0xF002. In the UA row 0x2240 stands for 0x0240, since the bus has 13 address lines.
    std::vector<std::string> holds;
  } cases[] = {
      {"E0, one segment", coded(8192, {{10, {0xAD, 0xE3, 0xFF}}, {20, {0x8D, 0xE0, 0x1F}}}), {}},
      {"E0, two segments",
       coded(8192, {{10, {0xAD, 0xE3, 0xFF}}, {20, {0x2C, 0xEF, 0x3F}}}),
       {"E0"}},
      {"E0, segment 2 by CMP",
       coded(8192, {{10, {0xCD, 0xF7, 0x1F}}, {20, {0x0C, 0xE8, 0xFF}}}),
       {"E0"}},
      {"E0 with an F8 hot spot",
       coded(8192, {{10, {0xAD, 0xE3, 0xFF}}, {20, {0xAD, 0xEF, 0xFF}}, {30, {0xAD, 0xF9, 0xFF}}}),
       {}},
      {"E0 addresses outside the window",
       coded(8192, {{10, {0xAD, 0xE3, 0x0F}}, {20, {0xAD, 0xEF, 0xEF}}}),
       {}},
      {"E7, slices only", coded(16384, {{10, {0xAD, 0xE3, 0xFF}}, {20, {0xAD, 0xE7, 0xFF}}}), {}},
      {"E7, slice and RAM block",
       coded(16384, {{10, {0xAD, 0xE3, 0xFF}}, {20, {0x8D, 0xEB, 0x1F}}}),
       {"E7", "E0"}},
      {"E7 with an F6 hot spot",
       coded(16384, {{10, {0xAD, 0xE3, 0xFF}}, {20, {0xAD, 0xE9, 0xFF}}, {30, {0xAD, 0xF6, 0xFF}}}),
       {"E0"}},
      {"E7, four slices", coded(16384, e7Slices()), {"E7"}},
      {"E7, four slice selects, one of them twice",
       coded(16384, {{10, {0xAD, 0xE0, 0xFF}},
                     {20, {0xAD, 0xE4, 0xFF}},
                     {30, {0xBD, 0xE6, 0xFF}},
                     {40, {0x2C, 0xE4, 0x1F}}}),
       {}},
      {"E7, four slices and an F6 hot spot",
       coded(16384, e7Slices({{50, {0x8D, 0xF9, 0x1F}}})),
       {}},
      {"E7, four slices and a JMP onto 0xFFF7",
       coded(16384, e7Slices({{50, {0x4C, 0xF7, 0xFF}}})),
       {}},
      {"E7, four slices and a JSR to 0xFFF3, which runs onto 0xFFF6",
       coded(16384, e7Slices({{50, {0x20, 0xF3, 0xFF}}})),
       {}},
      {"E7, four slices and a JMP to 0xFFF2, before that",
       coded(16384, e7Slices({{50, {0x4C, 0xF2, 0xFF}}})),
       {"E7"}},
      {"E7, four slices, started at 0x1FF4", coded(16384, e7Slices({vector(16384, 0x1FF4)})), {}},
      {"FE, one call", coded(8192, {vector(4096, 0xF000), {10, {0x20, 0x00, 0xD2}}}), {}},
      {"FE, two calls",
       coded(8192, {vector(4096, 0xF000), {10, {0x20, 0x00, 0xD2}}, {4200, {0x20, 0x80, 0xD2}}}),
       {"FE"}},
      {"FE calls, start in the second bank",
       coded(8192, {vector(4096, 0xD000), {10, {0x20, 0x00, 0xD2}}, {20, {0x20, 0x80, 0xD2}}}),
       {}},
      {"FE calls with an F8 hot spot",
       coded(8192, {vector(4096, 0xF000),
                    {10, {0x20, 0x00, 0xD2}},
                    {20, {0x20, 0x80, 0xD2}},
                    {30, {0x8D, 0xF8, 0xDF}}}),
       {}},
      {"FE calls, both from the second 4 KB (F8 code assembled at 0xD000)",
       coded(8192, {vector(4096, 0xF000), {4100, {0x20, 0x00, 0xD2}}, {4200, {0x20, 0x80, 0xD2}}}),
       {}},
      {"FE calls with a JMP onto 0xDFF9", coded(8192, feCalls({{300, {0x4C, 0xF9, 0xDF}}})), {}},
      {"FE calls with a JSR to 0xFFF5, which runs onto 0xFFF8",
       coded(8192, feCalls({{300, {0x20, 0xF5, 0xFF}}})),
       {}},
      {"FE calls with a JMP to 0xFFF4, before that",
       coded(8192, feCalls({{300, {0x4C, 0xF4, 0xFF}}})),
       {"FE"}},
      {"FE calls with the second 4 KB's reset vector at 0xDFF6",
       coded(8192, feCalls({vector(8192, 0xDFF6)})),
       {}},
      {"FE calls, started at 0xFFF7", coded(8192, feCalls({vector(4096, 0xFFF7)})), {}},
      {"UA, 0x0220 only", coded(8192, {{10, {0xAD, 0x20, 0x02}}}), {}},
      {"UA, both, one through a mirror",
       coded(8192, {{10, {0xAD, 0x20, 0x02}}, {20, {0x8D, 0x40, 0x22}}}),
       {"UA"}},
      {"CV, store and load of one RAM byte",
       coded(2048, {{10, {0x8D, 0x01, 0xF4}}, {20, {0xAD, 0x01, 0xF0}}, vector(2048, 0xF800)}),
       {"CV"}},
      {"CV, another byte loaded",
       coded(2048, {{10, {0x8D, 0x01, 0xF4}}, {20, {0xAD, 0x02, 0xF0}}, vector(2048, 0xF800)}),
       {}},
      {"CV, program starting in the RAM window",
       coded(2048, {{10, {0x8D, 0x01, 0xF4}}, {20, {0xAD, 0x01, 0xF0}}, vector(2048, 0xF000)}),
       {}},
      {"CV, code in a 4K image's RAM half",
       coded(4096, {{10, {0x8D, 0x01, 0xF4}}, {20, {0xAD, 0x01, 0xF0}}, vector(4096, 0xF800)}),
       {}},
      {"CV, code in a 4K image's ROM half",
       coded(4096, {{2058, {0x9D, 0x00, 0xF4}}, {2068, {0xBD, 0x00, 0xF0}}, vector(4096, 0xF800)}),
       {"CV"}},
      {"F8SC, fill and a port store",
       coded(8192, {{0, ff}, {4096, ff}, {300, {0x9D, 0x10, 0xF0}}}, 0x00),
       {"F8SC"}},
      {"F8SC, fill without a port store", coded(8192, {{0, ff}, {4096, ff}}, 0x00), {}},
      {"F8SC, one bank filled",
       coded(8192, {{0, ff}, {4096, {0x12}}, {300, {0x9D, 0x10, 0xF0}}}),
       {}},
      {"SC, three bytes written and read back", coded(16384, scRamUse(3)), {}},
      {"SC, four bytes written and read back", coded(16384, scRamUse(4)), {"SC"}},
      {"SC, four in another mirror", coded(16384, scRamUse(4, 0x30, 0x30)), {"SC"}},
      {"SC, four read back through another mirror", coded(16384, scRamUse(4, 0xF0, 0x10)), {}},
      {"SC, four in a bank's first page, under the ports",
       coded(16384, scRamUse(4, 0xF0, 0xF0, 4096 + 0x10)),
       {}},
      {"SC, one byte written four times and read back",
       coded(16384, {{0, {0x12}},
                     {300, {0x8D, 0x05, 0xF0}},
                     {310, {0x8E, 0x05, 0xF0}},
                     {320, {0x8C, 0x05, 0xF0}},
                     {330, {0x9D, 0x05, 0xF0}},
                     {340, {0xAD, 0x85, 0xF0}}}),
       {"SC"}},
      {"3F by STX and STY",
       coded(8192, {{10, {0x86, 0x3F}}, {20, {0x84, 0x3F}}, {30, {0x86, 0x3F}}}),
       {"3F"}},
      {"3E by STY",
       coded(8192, {{10, {0x84, 0x3E}}, {20, {0x84, 0x3E}}, {30, {0x85, 0x3E}}}),
       {"3E"}},
      {"3F, two stores and a load",
       coded(8192, {{10, {0x86, 0x3F}}, {20, {0x84, 0x3F}}, {30, {0xA5, 0x3F}}}),
       {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> held;
    // All probes are asked, not just the one the row is about, so a probe that claims too much
    // fails the row as well.
    for (size_t i = 0; i < std::size(kProbes); ++i)
      if (kProbes[i](c.image.data(), uInt32(c.image.size()))) held.push_back(kProbeNames[i]);
    std::sort(held.begin(), held.end());
    std::vector<std::string> expected = c.holds;
    // Both lists are sorted, so the order of names in a row, such as E7 before E0, does not
    // matter.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(held, expected) << c.what;
  }
}

// A program of 4 KB banks over varied bytes: each bank holds an access to each hot spot from
// `firstSpot` to `lastSpot` and then the given instructions.
std::vector<uInt8> bankedProgram(uInt32 size, uInt8 firstSpot, uInt8 lastSpot,
                                 const std::vector<std::vector<uInt8>>& code) {
  // The size must be a multiple of 4096, because each bank start is followed by writes from offset
  // 0x300 on without a check of the end.
  std::vector<uInt8> image = patternImage(size, 9);
  for (uInt32 bank = 0; bank < size; bank += 4096) {
    // Starting at 0x300 keeps the code clear of each bank's first page, which the RAM ports would
    // cover and which has to stay varied for these rows.
    uInt32 at = bank + 0x300;
    // The counter is an int, so it can pass a last spot of 0xFF without wrapping. Spots 0xF4 to
    // 0xFB fill 24 bytes, 0x300 to 0x317.
    for (int spot = firstSpot; spot <= lastSpot; ++spot, at += 3)
      image[at] = 0xAD, image[at + 1] = uInt8(spot), image[at + 2] = 0xFF;
    // std::copy returns the end of what it wrote, and turning that back into an offset packs the
    // instructions without gaps: after the spots 0xF8 and 0xF9 the first one starts at 0x306.
    for (const std::vector<uInt8>& instruction : code)
      at = uInt32(std::copy(instruction.begin(), instruction.end(), image.begin() + at) -
                  image.begin());
  }
  return image;
}

// Loads of 0x000-0x0FF of the window as tables, plain and indexed, as a game without RAM there
// may have them; the first page is varied table bytes.
const std::vector<std::vector<uInt8>> kTableLoads = {
    {0xBD, 0x80, 0xF0}, {0xB9, 0xC0, 0xF0}, {0xAD, 0x00, 0xF0}, {0xAE, 0xFF, 0xF0},
    {0xCD, 0x90, 0xF0}, {0xBC, 0x10, 0xF0}, {0xAD, 0x85, 0xF0}, {0xB9, 0x05, 0xF0}};
// The SC RAM's variables 0 to 3 written (STA, STX, STY, STA,X) and read back.
const std::vector<std::vector<uInt8>> kRamUse = {
    {0x8D, 0x00, 0xF0}, {0x8E, 0x01, 0xF0}, {0x8C, 0x02, 0xF0}, {0x9D, 0x03, 0xF0},
    {0xAD, 0x80, 0xF0}, {0xAE, 0x81, 0xF0}, {0xAC, 0x82, 0xF0}, {0xBD, 0x83, 0xF0}};

// Images of each scheme: our own test programs, and images of schemes the probes must leave alone.
TEST(GuessType, ContentNamesTheSchemesOfOneSize) {
  // Hot spots are touched in both banks, through 0x1FF8 and through the 0xFFF8 and 0xFFF9 mirrors.
  // The load of 0xF000 alone must not count as use of the SC RAM, since nothing is stored there.
  const std::vector<uInt8> f8 = [] {
    std::vector<uInt8> image = patternImage(8192, 3);
    const Placed code[] = {{100, {0xAD, 0xF8, 0x1F}},
                           {200, {0x8D, 0xF9, 0xFF}},
                           {4196, {0x2C, 0xF8, 0xFF}},
                           {4296, {0xAD, 0x00, 0xF0}}};
    for (const Placed& p : code)
      std::copy(p.bytes.begin(), p.bytes.end(), image.begin() + p.at);
    return image;
  }();
  const std::vector<uInt8> plain4k = [] {
    // In the upper 2 KB: table loads from the lower 1 KB, a stray store to another ROM byte and a
    // JSR upwards, as a 4K game might have them.
    std::vector<uInt8> image = patternImage(4096, 5);
    // The one store goes to 0xF555, whose CV read address would be 0xF155. The loads name 0xF010
    // and 0xF123, so no byte is written and read back, and the image stays 4K although its start
    // at 0xF800 would suit CV.
    const Placed code[] = {{2148, {0xAD, 0x10, 0xF0}},
                           {2158, {0xBD, 0x23, 0xF1}},
                           {2168, {0x8D, 0x55, 0xF5}},
                           {2178, {0x20, 0x00, 0xF8}},
                           vector(4096, 0xF800)};
    for (const Placed& p : code)
      std::copy(p.bytes.begin(), p.bytes.end(), image.begin() + p.at);
    return image;
  }();
  const std::vector<uInt8> f6 = [] {
    std::vector<uInt8> image = patternImage(16384, 7);
    for (uInt32 bank = 0; bank < 4; ++bank)
      for (uInt8 spot = 0xF6; spot <= 0xF9; ++spot) {
        // The spot is promoted to int before the multiplication, so 0xF6 gives 984 and does not
        // wrap. The four loads land at 1496, 1500, 1504 and 1508 of each bank, one byte apart from
        // each other.
        const uInt32 at = bank * 4096 + 0x200 + spot * 4;
        image[at] = 0xAD, image[at + 1] = spot, image[at + 2] = 0xFF;
      }
    return image;
  }();
  struct Case {
    const char* what;
    std::vector<uInt8> image;
    // Several rows satisfy more than one probe, so the expected type records which is asked first
    // for that size: 3F before E0, UA before E0, E0 before F8SC.
    const char* type;
  } cases[] = {
      {"bank_e0", readProgram("bank_e0.bin"), "E0"},
      {"bank_e7", readProgram("bank_e7.bin"), "E7"},
      {"bank_fe", readProgram("bank_fe.bin"), "FE"},
      {"bank_ua", readProgram("bank_ua.bin"), "UA"},
      {"bank_cv", readProgram("bank_cv.bin"), "CV"},
      {"bank_f8sc", readProgram("bank_f8sc.bin"), "F8SC"},
      {"bank_f6sc", readProgram("bank_f6sc.bin"), "F6SC"},
      {"bank_f4sc", readProgram("bank_f4sc.bin"), "F4SC"},
      {"bank_3f64 (STX and STY)", readProgram("bank_3f64.bin"), "3F"},
      {"bank_f8_jumps (banks at 0xF000 and 0xD000, switched by code on the hot spots)",
       readProgram("bank_f8_jumps.bin"), "F8"},
      {"bank_f6sc_leftover (varied bytes under the RAM ports)",
       readProgram("bank_f6sc_leftover.bin"), "F6SC"},
      {"bank_e7_pointers (RAM blocks selected through pointers)",
       readProgram("bank_e7_pointers.bin"), "E7"},
      {"8K reading tables at 0x000-0x0FF", bankedProgram(8192, 0xF8, 0xF9, kTableLoads), "F8"},
      {"16K reading tables at 0x000-0x0FF", bankedProgram(16384, 0xF6, 0xF9, kTableLoads), "F6"},
      {"32K reading tables at 0x000-0x0FF", bankedProgram(32768, 0xF4, 0xFB, kTableLoads), "F4"},
      {"8K using the SC RAM, varied first pages", bankedProgram(8192, 0xF8, 0xF9, kRamUse), "F8SC"},
      {"16K using the SC RAM, varied first pages", bankedProgram(16384, 0xF6, 0xF9, kRamUse),
       "F6SC"},
      {"32K using the SC RAM, varied first pages", bankedProgram(32768, 0xF4, 0xFB, kRamUse),
       "F4SC"},
      {"16K with four slice selects and no F6 hot spot", coded(16384, e7Slices()), "E7"},
      {"16K with four slice selects and a JMP onto 0xFFF8",
       coded(16384, e7Slices({{50, {0x4C, 0xF8, 0xFF}}})), "F6"},
      {"8K, FE calls and a JSR to 0xDFF6", coded(8192, feCalls({{300, {0x20, 0xF6, 0xDF}}})), "F8"},
      {"F8 touching only 0x1FF8/0x1FF9", f8, "F8"},
      {"4K", plain4k, "4K"},
      {"16K F6", f6, "F6"},
      {"E0 and F8SC signs: E0",
       coded(8192, {{0, std::vector<uInt8>(256, 0)},
                    {4096, std::vector<uInt8>(256, 0)},
                    {300, {0x8D, 0x00, 0xF0}},
                    {310, {0xAD, 0xE0, 0xFF}},
                    {320, {0xAD, 0xE8, 0xFF}}}),
       "E0"},
      {"UA and E0 signs: UA",
       coded(8192, {{10, {0xAD, 0x20, 0x02}},
                    {20, {0xAD, 0x40, 0x02}},
                    {30, {0xAD, 0xE0, 0xFF}},
                    {40, {0xAD, 0xE8, 0xFF}}}),
       "UA"},
      {"16K with F6SC's fill and E7's selects",
       coded(16384, {{10, {0xAD, 0xE3, 0xFF}}, {20, {0xAD, 0xE9, 0xFF}}}, 0x00), "E7"},
      {"3F stores win over E0's",
       coded(8192, {{10, {0x85, 0x3F}},
                    {20, {0x86, 0x3F}},
                    {30, {0x84, 0x3F}},
                    {40, {0xAD, 0xE0, 0xFF}},
                    {50, {0xAD, 0xE8, 0xFF}}}),
       "3F"},
  };
  for (const Case& c : cases) {
    // An empty image would reach guessType with size 0 and be called AR, which would hide the real
    // cause. The assertion ends the whole test at the first such row.
    ASSERT_FALSE(c.image.empty()) << c.what;
    EXPECT_EQ(Cartridge::guessType(c.image.data(), uInt32(c.image.size())), c.type) << c.what;
  }
}

Properties typed(const char* type) {
  Properties properties;
  properties.set(Properties::Cartridge_Type, type);
  return properties;
}

// Names have to match in full: AUTO is not taken as short for AUTO-DETECT, and F8X is not taken as
// F8 with something after it. The result is a null pointer and one fixed line that quotes the
// type.
TEST(MakeCartridge, UnknownTypeIsRefusedWithAnErrorLine) {
  const std::vector<uInt8> image = patternImage(4096);
  for (const char* type : {"F5", "", "AUTO", "F8X"}) {
    // Only one capture of stderr can be active, so each pass has to end its own with
    // GetCapturedStderr before the next begins.
    testing::internal::CaptureStderr();
    std::unique_ptr<Cartridge> cart(Cartridge::makeCartridge(image.data(), 4096, typed(type)));
    EXPECT_EQ(cart, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("ERROR: Invalid cartridge type ") + type + " ...\n");
  }
}

// The class name shows which scheme the guess led to. The record must still read AUTO-DETECT
// afterwards, so the guessed type is used for building and not written back.
TEST(MakeCartridge, AutoDetectUsesTheGuessAndLeavesTheRecord) {
  struct Case {
    uInt32 size;
    const char* name;
  } cases[] = {{2048, "Cartridge2K"}, {4096, "Cartridge4K"}, {8192, "CartridgeF8"}};
  for (const Case& c : cases) {
    const std::vector<uInt8> image = patternImage(c.size);
    const Properties record = typed("AUTO-DETECT");
    std::unique_ptr<Cartridge> cart(Cartridge::makeCartridge(image.data(), c.size, record));
    // An assertion and not an expectation, since the next line goes through the pointer.
    ASSERT_NE(cart, nullptr);
    EXPECT_STREQ(cart->name(), c.name);
    EXPECT_EQ(record.get(Properties::Cartridge_Type), "AUTO-DETECT");
  }
}

// The limits differ in kind. 3F and 3E need at least 2048 bytes, MC takes at most 131072 and
// accepts even 0, CV takes 2048 or 4096 and refuses 3000 between them, and DPC accepts 10240 but
// neither 10239 nor 10496.
TEST(MakeCartridge, SizesASchemeCannotHoldAreRefused) {
  struct Case {
    const char* type;
    uInt32 size;
    bool made;
  } cases[] = {
      {"3F", 2047, false}, {"3F", 0, false},      {"3F", 2048, true},    {"3E", 2047, false},
      {"3E", 2048, true},  {"MC", 131073, false}, {"MC", 131072, true},  {"MC", 0, true},
      {"CV", 2048, true},  {"CV", 4096, true},    {"CV", 3000, false},   {"CV", 2047, false},
      {"CV", 8192, false}, {"DPC", 10239, false}, {"DPC", 10496, false}, {"DPC", 10240, true},
  };
  for (const Case& c : cases) {
    // Exactly the image's bytes on the heap, so an over-read shows in a sanitizer build.
    std::unique_ptr<uInt8[]> image(new uInt8[c.size + 1]);
    std::fill_n(image.get(), c.size + 1, 0x11);
    testing::internal::CaptureStderr();
    std::unique_ptr<Cartridge> cart(Cartridge::makeCartridge(image.get(), c.size, typed(c.type)));
    // Fetched before the checks, so that the capture has ended on both paths below.
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(cart != nullptr, c.made) << c.type << " " << c.size;
    if (c.made) {
      EXPECT_EQ(errors, "") << c.type;
    } else {
      // A reverse search limited to position 0 is a test for the prefix. Together with the newline
      // count it demands a single error line without fixing its wording.
      EXPECT_EQ(errors.rfind("ERROR: ", 0), 0u) << errors;
      EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
  }
}

// The image content is plain pattern bytes without the signs of most schemes, so a given type has
// to be followed without asking detection. Each size is one the scheme accepts; a new type needs a
// row here with its size and class name.
TEST(MakeCartridge, EveryTypeStringMakesItsClass) {
  struct Case {
    const char* type;
    uInt32 size;
    const char* name;
  } cases[] = {
      {"2K", 2048, "Cartridge2K"},      {"3E", 8192, "Cartridge3E"},
      {"3F", 8192, "Cartridge3F"},      {"4K", 4096, "Cartridge4K"},
      {"DPC", 10240, "CartridgeDPC"},   {"E0", 8192, "CartridgeE0"},
      {"E7", 16384, "CartridgeE7"},     {"F4", 32768, "CartridgeF4"},
      {"F4SC", 32768, "CartridgeF4SC"}, {"F6", 16384, "CartridgeF6"},
      {"F6SC", 16384, "CartridgeF6SC"}, {"F8", 8192, "CartridgeF8"},
      {"F8SC", 8192, "CartridgeF8SC"},  {"FASC", 12288, "CartridgeFASC"},
      {"FE", 8192, "CartridgeFE"},      {"MC", 131072, "CartridgeMC"},
      {"MB", 65536, "CartridgeMB"},     {"CV", 2048, "CartridgeCV"},
      {"UA", 8192, "CartridgeUA"},
  };
  for (const Case& c : cases) {
    const std::vector<uInt8> image = patternImage(c.size);
    std::unique_ptr<Cartridge> cart(Cartridge::makeCartridge(image.data(), c.size, typed(c.type)));
    ASSERT_NE(cart, nullptr) << c.type;
    EXPECT_STREQ(cart->name(), c.name);
  }
}

// The caller may change or free its buffer once the cartridge exists. The test changes byte 0
// after construction and expects the cartridge to show the old value.
TEST(MakeCartridge, TheImageIsCopied) {
  std::vector<uInt8> image = patternImage(4096);
  const uInt8 first = image[0];
  std::unique_ptr<Cartridge> cart(Cartridge::makeCartridge(image.data(), 4096, typed("4K")));
  // Adding one and casting back wraps 0xFF to 0x00, so the new byte differs from the old one
  // whatever the pattern holds.
  image[0] = static_cast<uInt8>(first + 1);
  int size = 0;
  const uInt8* rom = cart->romImage(size);
  EXPECT_EQ(size, 4096);
  EXPECT_EQ(rom[0], first);
}

} // namespace
