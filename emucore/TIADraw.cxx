#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "TIA.hxx"

// Drawing of one scanline segment. Each pixel's objects are looked up in the current mask
// rows; the collision table turns them into latch bits and the priority table into one of
// the four colours. The dedicated loops give the same bytes and latches as drawGeneral for
// the combinations they serve, only faster.

TIA::SegmentLoop TIA::ourSegmentLoops[256];

namespace {

// The score and priority variants of an object combination.
constexpr uInt8 kVariants[4] = {0x00, TIA::ScoreBit, TIA::PriorityBit,
                                TIA::ScoreBit | TIA::PriorityBit};

// Eight pixels side by side, one byte each, the first pixel in the byte at the lowest address.
using Group = std::uint64_t;
constexpr Group kEveryByte = TIA::kEveryByte;
constexpr Group kLowSevenBits = 0x7F7F7F7F7F7F7F7Fu;
constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// ARMv5 has no unaligned loads or stores. Mask rows are word-aligned and every current mask
// starts a multiple of 4 slots into one, so a group of mask bytes is read as two words.
Group group(const uInt8* bytes) {
  Group value;
  std::memcpy(&value, __builtin_assume_aligned(bytes, 4), 8);
  return value;
}

bool wordAligned(const uInt8* out) {
  return (reinterpret_cast<std::uintptr_t>(out) & 3) == 0;
}

// The first count pixels of a word or a group, one byte store each.
template <typename Word> void storeBytes(uInt8* out, Word pixels, uInt32 count) {
  for (uInt32 i = 0; i < count; ++i)
    out[i] = static_cast<uInt8>(pixels >> (kLittleEndian ? 8 * i : 8 * (sizeof(Word) - 1 - i)));
}

// All pixels of a word or a group at a word-aligned frame position.
template <typename Word> void storeWords(uInt8* out, Word pixels) {
  std::memcpy(__builtin_assume_aligned(out, 4), &pixels, sizeof pixels);
}

// All pixels of a word or a group: whole words where the frame position is word-aligned.
template <typename Word> void storeAll(uInt8* out, Word pixels) {
  if (wordAligned(out))
    storeWords(out, pixels);
  else
    storeBytes(out, pixels, sizeof pixels);
}

// Eight pixels at any address, in one access where the target allows it.
Group loadAnywhere(const uInt8* at) {
  Group value;
  std::memcpy(&value, at, 8);
  return value;
}

void storeAnywhere(uInt8* at, Group pixels) {
  std::memcpy(at, &pixels, 8);
}

// The pixels of a group from pixel skip on, moved to its start.
Group earlier(Group bits, uInt32 skip) {
  return kLittleEndian ? bits >> (8 * skip) : bits << (8 * skip);
}

// The first 8 - count pixels of before followed by the first count (1 to 7) pixels of after.
Group joined(Group before, Group after, uInt32 count) {
  const uInt32 shift = 8 * (8 - count);
  return kLittleEndian ? (before & ((Group(1) << shift) - 1)) | (after << shift)
                       : (before & ~(~Group(0) >> shift)) | (after >> shift);
}

// Stores count (below 8) pixels of a group, from pixel skip on: four, two and one at a time.
void storePixels(uInt8* out, Group bits, uInt32 skip, uInt32 count) {
  // The pixel to store next moves to the lowest address's byte.
  const auto drop = [&bits](uInt32 pixels) { bits = earlier(bits, pixels); };
  drop(skip);
  const uInt32 top = kLittleEndian ? 0 : 1;
  if (count & 4) {
    storeAll(out, static_cast<uInt32>(bits >> (32 * top)));
    out += 4;
    drop(4);
  }
  if (count & 2) {
    storeBytes(out, static_cast<uInt16>(bits >> (48 * top)), 2);
    out += 2;
    drop(2);
  }
  if (count & 1) *out = static_cast<uInt8>(bits >> (56 * top));
}

// 0xFF in the bytes of the first count (0 to 8) pixels of a group.
Group firstPixels(uInt32 count) {
  if (count >= 8) return ~Group(0);
  return kLittleEndian ? (Group(1) << (8 * count)) - 1 : ~(~Group(0) >> (8 * count));
}

// 0xFF in the bytes of pixels from to to - 1 of a group (from < to <= 8).
Group pixelRange(uInt32 from, uInt32 to) {
  return firstPixels(to) & ~firstPixels(from);
}

// 0xFF in the bytes of the four-pixel halves of a group whose bits are set (bit 0: the first
// half).
Group halves(uInt32 bits) {
  constexpr Group kFirst = kLittleEndian ? 0x00000000FFFFFFFFu : 0xFFFFFFFF00000000u;
  static constexpr Group kHalves[4] = {0, kFirst, ~kFirst, ~Group(0)};
  return kHalves[bits];
}

// 0xFF in every byte of a group of 0/1 bytes that holds 1.
Group filled(Group ones) {
  return ones * 0xFF;
}

// 0xFF in every byte of a player mask group that shows a set bit of the graphics (the graphics
// byte in every byte).
Group playerHits(const uInt8* mask, Group graphics) {
  const Group shown = group(mask) & graphics;
  return filled(((((shown & kLowSevenBits) + kLowSevenBits) | shown) >> 7) & kEveryByte);
}

// The colour where the mask bytes are 0xFF, what lies below elsewhere.
Group paint(Group below, Group mask, Group color) {
  return below ^ ((below ^ color) & mask);
}

// What a segment reads for every group, taken once: the mask rows, the graphics (in every
// byte) and the four-pixel quads of the line that show the playfield.
struct GroupSources {
  const uInt8* player0;
  const uInt8* missile0;
  const uInt8* player1;
  const uInt8* missile1;
  const uInt8* ball;
  Group graphics0, graphics1;
  uInt64 playfieldQuads;
};

// The playfield bits of the two halves of the group at x (a multiple of 8).
uInt32 playfieldBits(const GroupSources& sources, uInt32 x) {
  return static_cast<uInt32>(sources.playfieldQuads >> (x / 4)) & 3;
}

// Eight pixels, one byte each: 0xFF where an object hits, by object bit number.
struct GroupHits {
  Group object[6];
};

// The hits of the eight pixels from x (a multiple of 8) for the objects of the set, kept to
// the pixels of the range; playfield holds the group's playfield bits.
template <uInt8 kObjects>
GroupHits groupHits(const GroupSources& sources, std::ptrdiff_t x, Group range, uInt32 playfield) {
  GroupHits hits = {};
  Group* const object = hits.object;
  if constexpr ((kObjects & TIA::P0Bit) != 0)
    object[0] = playerHits(sources.player0 + x, sources.graphics0) & range;
  if constexpr ((kObjects & TIA::M0Bit) != 0)
    object[1] = filled(group(sources.missile0 + x)) & range;
  if constexpr ((kObjects & TIA::P1Bit) != 0)
    object[2] = playerHits(sources.player1 + x, sources.graphics1) & range;
  if constexpr ((kObjects & TIA::M1Bit) != 0)
    object[3] = filled(group(sources.missile1 + x)) & range;
  if constexpr ((kObjects & TIA::BLBit) != 0) object[4] = filled(group(sources.ball + x)) & range;
  if constexpr ((kObjects & TIA::PFBit) != 0) object[5] = halves(playfield) & range;
  return hits;
}

// True when no player, missile or ball of the set has a mask entry in the eight pixels from x.
template <uInt8 kObjects> bool narrowObjectsAbsent(const GroupSources& sources, std::ptrdiff_t x) {
  Group masks = 0;
  if constexpr ((kObjects & TIA::P0Bit) != 0) masks |= group(sources.player0 + x);
  if constexpr ((kObjects & TIA::M0Bit) != 0) masks |= group(sources.missile0 + x);
  if constexpr ((kObjects & TIA::P1Bit) != 0) masks |= group(sources.player1 + x);
  if constexpr ((kObjects & TIA::M1Bit) != 0) masks |= group(sources.missile1 + x);
  if constexpr ((kObjects & TIA::BLBit) != 0) masks |= group(sources.ball + x);
  return masks == 0;
}

// The colours of a segment: background, playfield, player 0, player 1, and the colour of
// playfield pixels on each half (the players' colours in score mode without priority).
struct GroupColors {
  Group background, playfield, player0, player1;
  Group leftField, rightField;
  // A choice rather than an index, so that the colours can stay in registers.
  Group field(uInt32 half) const { return half == 0 ? leftField : rightField; }
};

GroupColors groupColors(const uInt64* color, uInt8 priorityScoreBits) {
  GroupColors colors;
  colors.background = color[0];
  colors.playfield = color[1];
  colors.player0 = color[2];
  colors.player1 = color[3];
  const bool score = priorityScoreBits == TIA::ScoreBit;
  colors.leftField = score ? colors.player0 : colors.playfield;
  colors.rightField = score ? colors.player1 : colors.playfield;
  return colors;
}

// A group showing the playfield alone, by the priority table's rule: with priority the
// playfield keeps its own colour.
template <bool kPriority>
Group playfieldPixels(const GroupColors& colors, uInt32 half, uInt32 playfield) {
  return paint(colors.background, halves(playfield),
               kPriority ? colors.playfield : colors.field(half));
}

// The priority table's rule on a whole group: with priority, players and missiles lie below
// playfield and ball; without it above them; player 0 is always in front of player 1. Only
// the objects of the set are laid.
template <uInt8 kObjects, bool kPriority>
Group groupPixels(const GroupHits& hits, const GroupColors& colors, uInt32 half) {
  constexpr bool kPlayer0 = (kObjects & (TIA::P0Bit | TIA::M0Bit)) != 0;
  constexpr bool kPlayer1 = (kObjects & (TIA::P1Bit | TIA::M1Bit)) != 0;
  constexpr bool kBall = (kObjects & TIA::BLBit) != 0;
  constexpr bool kPlayfield = (kObjects & TIA::PFBit) != 0;
  const Group* const object = hits.object;
  Group pixels = colors.background;
  if constexpr (kPriority) {
    if constexpr (kPlayer1) pixels = paint(pixels, object[2] | object[3], colors.player1);
    if constexpr (kPlayer0) pixels = paint(pixels, object[0] | object[1], colors.player0);
    if constexpr (kBall || kPlayfield)
      pixels = paint(pixels, object[4] | object[5], colors.playfield);
  } else {
    if constexpr (kBall) pixels = paint(pixels, object[4], colors.playfield);
    if constexpr (kPlayfield) pixels = paint(pixels, object[5], colors.field(half));
    if constexpr (kPlayer1) pixels = paint(pixels, object[2] | object[3], colors.player1);
    if constexpr (kPlayer0) pixels = paint(pixels, object[0] | object[1], colors.player0);
  }
  return pixels;
}

// Object bit numbers of the lower and the higher object of a collision pair.
constexpr uInt32 lowObject(uInt8 pair) {
  return static_cast<uInt32>(__builtin_ctz(pair));
}
constexpr uInt32 highObject(uInt8 pair) {
  return static_cast<uInt32>(31 - __builtin_clz(pair));
}

constexpr bool inSet(uInt8 objects, std::size_t bit) {
  return (objects & TIA::kCollisionPairs[bit]) == TIA::kCollisionPairs[bit];
}

// The latch bits an object set can ever set.
constexpr uInt16 possibleCollisions(uInt8 objects) {
  uInt16 bits = 0;
  for (std::size_t b = 0; b < 15; ++b)
    if (inSet(objects, b)) bits = static_cast<uInt16>(bits | (1u << b));
  return bits;
}

// For each collision pair of the set (by latch bit), the pixels of a segment where both of
// its objects hit, gathered group by group; turned into latch bits once at the end.
template <uInt8 kObjects> class PairHits {
public:
  PairHits() { clear(std::make_index_sequence<15>()); }
  void add(const GroupHits& hits) { add(hits.object, std::make_index_sequence<15>()); }
  uInt16 latches() const { return latches(std::make_index_sequence<15>()); }

private:
  template <std::size_t... kBit> void add(const Group* object, std::index_sequence<kBit...>) {
    ((inSet(kObjects, kBit) ? void(myPair[kBit] |= both(object, TIA::kCollisionPairs[kBit]))
                            : void()),
     ...);
  }
  // Only the pairs of the set are kept: clearing all fifteen would cost more than a group.
  template <std::size_t... kBit> void clear(std::index_sequence<kBit...>) {
    ((inSet(kObjects, kBit) ? void(myPair[kBit] = 0) : void()), ...);
  }
  template <std::size_t... kBit> uInt16 latches(std::index_sequence<kBit...>) const {
    return static_cast<uInt16>(
        ((inSet(kObjects, kBit) && myPair[kBit] != 0 ? 1u << kBit : 0u) | ...));
  }
  static Group both(const Group* object, uInt8 pair) {
    return object[lowObject(pair)] & object[highObject(pair)];
  }

  Group myPair[15];
};

// The groups of a segment; returns the latch bits they set (none unless pending, that is while
// a latch of the set is clear).
template <uInt8 kObjects, bool kPriority, bool kPending>
uInt16 drawGroupRun(uInt8* out, uInt32 x, uInt32 n, const GroupSources& sources,
                    const GroupColors& colors) {
  PairHits<kObjects> pairs;
  constexpr uInt8 kPlayfield = kObjects & TIA::PFBit;
  // Most groups hold none of the narrow objects: the background or the playfield alone,
  // which collide with nothing.
  const auto plainPixels = [&](uInt32 half, uInt32 playfield) {
    if constexpr (kPlayfield != 0) return playfieldPixels<kPriority>(colors, half, playfield);
    return colors.background;
  };
  const auto objectPixels = [&](std::ptrdiff_t first, Group range, uInt32 half, uInt32 playfield) {
    const GroupHits hits = groupHits<kObjects>(sources, first, range, playfield);
    if constexpr (kPending) pairs.add(hits);
    return groupPixels<kObjects, kPriority>(hits, colors, half);
  };
  // Pixels outside the range are not stored.
  const auto pixels = [&](uInt32 first, Group range, uInt32 half, uInt32 playfield) {
    if (narrowObjectsAbsent<kObjects>(sources, first)) return plainPixels(half, playfield);
    return objectPixels(first, range, half, playfield);
  };
  // The range only keeps collisions to the segment's pixels.
  const auto partGroup = [&](uInt32 first, uInt32 from, uInt32 to) {
    const Group range = kPending ? pixelRange(from - first, to - first) : ~Group(0);
    return pixels(first, range, first < 80 ? 0 : 1, playfieldBits(sources, first));
  };
  const auto part = [&](uInt32 from, uInt32 to) {
    const uInt32 first = from & ~7u;
    storePixels(out, partGroup(first, from, to), from - first, to - from);
    out += to - from;
  };
  // A segment of 8 pixels or more stores its part groups as 8 pixels at once, which costs less
  // than piece by piece: the rest of the segment overwrites the head's extra pixels, and the
  // tail's first pixels are the segment's own, read back.
  const bool wide = n >= 8;

  const uInt32 end = x + n;
  if ((x & 7) != 0) {
    const uInt32 first = x & ~7u;
    if (wide) {
      storeAnywhere(out, earlier(partGroup(first, x, first + 8), x - first));
      out += first + 8 - x;
      x = first + 8;
    } else {
      const uInt32 stop = std::min(first + 8, end);
      part(x, stop);
      x = stop;
    }
  }
  // Whole groups keep the alignment of the first, and take the playfield bits in turn. Groups
  // never straddle the middle of the line (pixel 80), so where the halves' colours differ
  // each half has its own loop.
  const auto groups = [&](uInt32 stop, uInt32 half) {
    uInt64 quads = sources.playfieldQuads >> (x / 4);
    const auto next = [&quads]() {
      const uInt32 bits = static_cast<uInt32>(quads) & 3;
      quads >>= 2;
      return bits;
    };
    // The plain groups of the half by their playfield bits, taken once for the loop; without
    // the playfield every plain group is the background.
    const Group plain[4] = {plainPixels(half, 0), plainPixels(half, 1), plainPixels(half, 2),
                            plainPixels(half, 3)};
    const auto plainGroup = [&](uInt32 playfield) {
      if constexpr (kPlayfield != 0) return plain[playfield];
      return colors.background;
    };
    if (wordAligned(out)) {
      // One counter, running up to 0 from the loop's end, for the frame and the mask rows.
      const std::ptrdiff_t span = stop > x ? (stop - x) & ~7u : 0;
      x += static_cast<uInt32>(span);
      out += span;
      const std::ptrdiff_t base = x;
      for (std::ptrdiff_t i = -span; i != 0; i += 8) {
        const uInt32 playfield = next();
        storeWords(out + i, narrowObjectsAbsent<kObjects>(sources, base + i)
                                ? plainGroup(playfield)
                                : objectPixels(base + i, ~Group(0), half, playfield));
      }
    } else {
      for (; x + 8 <= stop; x += 8, out += 8)
        storeBytes(out, pixels(x, ~Group(0), half, next()), 8);
    }
  };
  // The halves differ only in the playfield's colour in score mode without priority.
  if (kPriority || colors.leftField == colors.rightField) {
    groups(end, 0);
  } else {
    groups(std::min(end, 80u), 0);
    groups(end, 1);
  }
  if (x < end) {
    if (wide) {
      const uInt32 count = end - x;
      uInt8* const at = out + count - 8;
      storeAnywhere(at, joined(loadAnywhere(at), partGroup(x, x, end), count));
    } else {
      part(x, end);
    }
  }
  return kPending ? pairs.latches() : 0;
}

} // namespace

template <TIA::Loop kLoop> void TIA::callLoop(TIA& tia, uInt8* out, uInt32 x, uInt32 n) {
  (tia.*kLoop)(out, x, n);
}

// Every combination starts with the group loop for its objects; the ones below are simpler.
template <std::size_t... kIndex> void TIA::computeGroupLoops(std::index_sequence<kIndex...>) {
  ((ourSegmentLoops[kIndex] = &callLoop<&TIA::drawGroups<static_cast<uInt8>(kIndex & 0x3F)>>), ...);
}

void TIA::computeSegmentLoops() {
  computeGroupLoops(std::make_index_sequence<256>());
  for (uInt8 variant : kVariants)
    ourSegmentLoops[variant] = &callLoop<&TIA::drawBackground>;
  // The playfield alone: its own colour without score mode, the players' colours with it, also
  // with priority.
  ourSegmentLoops[PFBit] = &callLoop<&TIA::drawPlayfield>;
  ourSegmentLoops[PFBit | PriorityBit] = &callLoop<&TIA::drawPlayfield>;
  ourSegmentLoops[PFBit | ScoreBit] = &callLoop<&TIA::drawScorePlayfield>;
  ourSegmentLoops[PFBit | ScoreBit | PriorityBit] = &callLoop<&TIA::drawScorePlayfield>;
}

// The per-pixel rule, for any combination.
void TIA::drawGeneral(uInt8* out, uInt32 x, uInt32 n) {
  const uInt8 active = myActiveObjects;
  // The playfield alone with score and priority keeps the score colours.
  const bool scoreColors =
      (active & 0x3F) == PFBit && myPriorityScoreBits == (ScoreBit | PriorityBit);
  uInt16 collisions = 0;
  for (const uInt32 end = x + n; x < end; ++x) {
    uInt8 e = 0;
    if ((active & PFBit) && (myPF & ourPlayfieldTable[myPFReflected][x])) e |= PFBit;
    if ((active & BLBit) && myCurrentBLMask[x]) e |= BLBit;
    if ((active & P1Bit) && (myShownGRP1 & myCurrentP1Mask[x])) e |= P1Bit;
    if ((active & M1Bit) && myCurrentM1Mask[x]) e |= M1Bit;
    if ((active & P0Bit) && (myShownGRP0 & myCurrentP0Mask[x])) e |= P0Bit;
    if ((active & M0Bit) && myCurrentM0Mask[x]) e |= M0Bit;
    collisions |= ourCollisionTable[e];
    const uInt32 half = x < 80 ? 0 : 1;
    const uInt8 index = (scoreColors && e) ? static_cast<uInt8>(2 + half)
                                           : myPriorityTable[half][e | myPriorityScoreBits];
    *out++ = static_cast<uInt8>(myColor[index]);
  }
  myCollisionBits |= collisions;
}

// The per-pixel rule eight pixels at a time for a fixed set of objects: the hits of a group
// are gathered from the mask rows at once, the colours laid over the background in the order
// of the priority table, and the collision pairs of the set gathered while any of their
// latches is still clear. Groups start at multiples of 8, so none spans the middle of the
// line. A part group at either end of the segment keeps to the segment's pixels, so that the
// pixels outside it collide in their own segments.
template <uInt8 kObjects>
[[gnu::flatten, gnu::noinline]] void TIA::drawGroups(uInt8* out, uInt32 x, uInt32 n) {
  const GroupSources sources = {myCurrentP0Mask,          myCurrentM0Mask, myCurrentP1Mask,
                                myCurrentM1Mask,          myCurrentBLMask, myShownGRP0 * kEveryByte,
                                myShownGRP1 * kEveryByte, playfieldQuads()};
  const GroupColors colors = groupColors(myColor, myPriorityScoreBits);
  // Most segments come after every latch of their set is taken: their runs gather no pairs.
  const bool priority = (myPriorityScoreBits & PriorityBit) != 0;
  if ((possibleCollisions(kObjects) & ~myCollisionBits) == 0)
    priority ? drawGroupRun<kObjects, true, false>(out, x, n, sources, colors)
             : drawGroupRun<kObjects, false, false>(out, x, n, sources, colors);
  else
    myCollisionBits |= priority ? drawGroupRun<kObjects, true, true>(out, x, n, sources, colors)
                                : drawGroupRun<kObjects, false, true>(out, x, n, sources, colors);
}

// True when a player or missile of the set (the player and the missile of one side, as a
// colour register shows them) shows in a pixel from from to to - 1 (within the line), by the
// current masks and graphics.
bool TIA::objectsShown(uInt8 objects, uInt32 from, uInt32 to) const {
  if (from >= to) return false;
  const bool second = (objects & (P1Bit | M1Bit)) != 0;
  const uInt8* const player = second ? myCurrentP1Mask : myCurrentP0Mask;
  const uInt8* const missile = second ? myCurrentM1Mask : myCurrentM0Mask;
  const Group graphics =
      (objects & (P0Bit | P1Bit)) != 0 ? (second ? myShownGRP1 : myShownGRP0) * kEveryByte : 0;
  const Group missileBytes = (objects & (M0Bit | M1Bit)) != 0 ? ~Group(0) : 0;
  const auto bytes = [&](uInt32 first) {
    return (group(player + first) & graphics) | (group(missile + first) & missileBytes);
  };
  // The first and the last group keep to the range's pixels.
  const uInt32 first = from & ~7u, last = (to - 1) & ~7u;
  Group shown = bytes(first) & ~firstPixels(from - first);
  if (first == last) return (shown & firstPixels(to - first)) != 0;
  for (uInt32 at = first + 8; at < last; at += 8)
    shown |= bytes(at);
  return (shown | (bytes(last) & firstPixels(to - last))) != 0;
}

// The quads of the line that show the playfield, by the current mask table.
uInt64 TIA::playfieldQuads() const {
  const uInt64(&table)[3][256] = ourPlayfieldQuadTable[myPFReflected];
  return table[0][myPF & 0xFF] | table[1][(myPF >> 8) & 0xFF] | table[2][(myPF >> 16) & 0xFF];
}

void TIA::drawBackground(uInt8* out, uInt32, uInt32 n) {
  std::memset(out, static_cast<uInt8>(myColor[0]), n);
}

void TIA::drawPlayfield(uInt8* out, uInt32 x, uInt32 n) {
  drawPlayfieldRun(out, x, n, static_cast<uInt32>(myColor[1]), static_cast<uInt32>(myColor[1]));
}

void TIA::drawScorePlayfield(uInt8* out, uInt32 x, uInt32 n) {
  drawPlayfieldRun(out, x, n, static_cast<uInt32>(myColor[2]), static_cast<uInt32>(myColor[3]));
}

// Playfield bits cover four pixels starting at multiples of 4, and the middle of the line is a
// multiple of 8: from a multiple of 8 on, each eight pixels are one of four groups of the
// current half (by two quads' bits), stored as one group where the frame position is
// word-aligned.
void TIA::drawPlayfieldRun(uInt8* out, uInt32 x, uInt32 n, uInt32 left, uInt32 right) const {
  const uInt32 end = x + n;
  const uInt64 quads = playfieldQuads();
  const uInt32 background = static_cast<uInt32>(myColor[0]);
  const auto color = [&](uInt32 at) {
    return ((quads >> (at / 4)) & 1) != 0 ? (at < 80 ? left : right) : background;
  };
  for (; x < end && (x & 3) != 0; ++x)
    *out++ = static_cast<uInt8>(color(x));
  if (!wordAligned(out)) {
    for (; x < end; ++x)
      *out++ = static_cast<uInt8>(color(x));
    return;
  }
  // Four pixels in one word at a position that is a multiple of 4 only.
  const auto storeQuad = [&] {
    storeWords(out, static_cast<uInt32>(color(x)));
    x += 4;
    out += 4;
  };
  if ((x & 4) != 0 && x + 4 <= end) storeQuad();
  if (x + 8 <= end) {
    // The colours are kept as words of four pixels.
    const auto quad = [](uInt32 colour) { return Group{colour}; };
    const auto pair = [](Group first, Group second) {
      return kLittleEndian ? first | second << 32 : first << 32 | second;
    };
    const auto colourings = [&](uInt32 shown, Group (&groups)[4]) {
      const Group off = quad(background), on = quad(shown);
      groups[0] = pair(off, off);
      groups[1] = pair(on, off);
      groups[2] = pair(off, on);
      groups[3] = pair(on, on);
    };
    uInt64 bits = quads >> (x / 4);
    // The groups up to stop (a multiple of 8 or the end) in the colour shown.
    const auto groupsTo = [&](uInt32 stop, uInt32 shown) {
      Group groups[4];
      colourings(shown, groups);
      const uInt32 count = stop > x ? (stop - x) / 8 : 0;
      // Two groups a turn: the loop's own count and jump cost as much as a group.
#pragma GCC unroll 2
      for (uInt32 k = 0; k < count; ++k, out += 8, bits >>= 2)
        storeWords(out, groups[bits & 3]);
      x += 8 * count;
    };
    if (left == right) {
      groupsTo(end, left);
    } else {
      groupsTo(std::min(end, 80u), left);
      groupsTo(end, right);
    }
  }
  if (x + 4 <= end) storeQuad();
  for (; x < end; ++x)
    *out++ = static_cast<uInt8>(color(x));
}
