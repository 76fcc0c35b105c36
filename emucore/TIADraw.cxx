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
constexpr Group kEveryByte = 0x0101010101010101u;
constexpr Group kLowSevenBits = 0x7F7F7F7F7F7F7F7Fu;
constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
// The bytes of the first four pixels of a group as it is held in a register.
constexpr Group kFirstFour = kLittleEndian ? 0x00000000FFFFFFFFu : 0xFFFFFFFF00000000u;

Group group(const uInt8* bytes) {
  Group value;
  std::memcpy(&value, bytes, 8);
  return value;
}

uInt8 pixelOf(Group bits, uInt32 i) {
  return static_cast<uInt8>(bits >> (kLittleEndian ? 8 * i : 56 - 8 * i));
}

// The four pixels from pixel i (0 or 4).
uInt32 fourOf(Group bits, uInt32 i) {
  return static_cast<uInt32>(bits >> (kLittleEndian ? 8 * i : 32 - 8 * i));
}

// 1 in every byte of a player mask group that shows a set bit of the graphics.
Group playerHits(const uInt8* mask, uInt8 graphics) {
  const Group shown = group(mask) & (graphics * kEveryByte);
  return ((((shown & kLowSevenBits) + kLowSevenBits) | shown) >> 7) & kEveryByte;
}

// Non-zero when some pixel of the group holds two objects or more (bits b & (b - 1)); bit 7
// of every byte is free, so the subtraction never borrows across pixels.
Group overlaps(Group bits) {
  return ((bits | (0x80 * kEveryByte)) - kEveryByte) & bits;
}

} // namespace

// Every combination starts with the group loop for its objects; the ones below are simpler.
template <std::size_t... kIndex> void TIA::computeGroupLoops(std::index_sequence<kIndex...>) {
  ((ourSegmentLoops[kIndex] = &TIA::drawGroups<static_cast<uInt8>(kIndex & 0x3F)>), ...);
}

void TIA::computeSegmentLoops() {
  computeGroupLoops(std::make_index_sequence<256>());
  for (uInt8 variant : kVariants)
    ourSegmentLoops[variant] = &TIA::drawBackground;
  // The playfield alone: its own colour without score mode, the players' colours with it, also
  // with priority.
  ourSegmentLoops[PFBit] = &TIA::drawPlayfield;
  ourSegmentLoops[PFBit | PriorityBit] = &TIA::drawPlayfield;
  ourSegmentLoops[PFBit | ScoreBit] = &TIA::drawScorePlayfield;
  ourSegmentLoops[PFBit | ScoreBit | PriorityBit] = &TIA::drawScorePlayfield;
}

void TIA::drawSegment(uInt32 x, uInt32 n) {
  uInt8* const out = myFrameWritePos;
  myFrameWritePos += n;
  if (myVBLANK & 0x02)
    std::memset(out, 0, n);
  else if (myGeneralLoopOnly)
    drawGeneral(out, x, n);
  else {
    const SegmentLoop loop = ourSegmentLoops[myActiveObjects | myPriorityScoreBits];
    (this->*loop)(out, x, n);
  }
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
    if ((active & PFBit) && (myPF & myCurrentPFMask[x])) e |= PFBit;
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

// The object bits of the eight pixels from x (a multiple of 8), for the objects of the set.
template <uInt8 kObjects> TIA::Group TIA::groupBits(uInt32 x) const {
  Group bits = 0;
  if constexpr ((kObjects & P0Bit) != 0) bits |= playerHits(myCurrentP0Mask + x, myShownGRP0);
  if constexpr ((kObjects & M0Bit) != 0) bits |= group(myCurrentM0Mask + x) << 1;
  if constexpr ((kObjects & P1Bit) != 0) bits |= playerHits(myCurrentP1Mask + x, myShownGRP1) << 2;
  if constexpr ((kObjects & M1Bit) != 0) bits |= group(myCurrentM1Mask + x) << 3;
  if constexpr ((kObjects & BLBit) != 0) bits |= group(myCurrentBLMask + x) << 4;
  if constexpr ((kObjects & PFBit) != 0) {
    const Group pf0 = (myPF & myCurrentPFMask[x]) ? kFirstFour : 0;
    const Group pf4 = (myPF & myCurrentPFMask[x + 4]) ? ~kFirstFour : 0;
    bits |= (pf0 | pf4) & (PFBit * kEveryByte);
  }
  return bits;
}

// The per-pixel rule eight pixels at a time for a fixed set of objects: the object bits of a
// group are gathered from the mask rows at once; an empty group is background whatever the
// priority, four like pixels are stored as one word, and the collision table is consulted only
// for groups where objects overlap. Groups start at multiples of 8, so none spans the middle
// of the line and each takes one half of the priority table.
template <uInt8 kObjects> void TIA::drawGroups(uInt8* out, uInt32 x, uInt32 n) {
  uInt16 collisions = 0;
  for (const uInt32 end = x + n; x < end;) {
    const uInt32 first = x & ~7u;
    const uInt32 stop = std::min(first + 8, end);
    const Group bits = groupBits<kObjects>(first);
    const uInt8* const priority = &myPriorityTable[first < 80 ? 0 : 1][myPriorityScoreBits];
    if (x == first && stop == first + 8) {
      if (bits == 0) {
        std::memcpy(out, &myColor[0], 4);
        std::memcpy(out + 4, &myColor[0], 4);
      } else {
        collisions |= drawGroup(out, bits, priority);
      }
      out += 8;
    } else {
      for (uInt32 i = x - first; i < stop - first; ++i) {
        const uInt8 pixel = pixelOf(bits, i);
        collisions |= ourCollisionTable[pixel];
        *out++ = static_cast<uInt8>(myColor[priority[pixel]]);
      }
    }
    x = stop;
  }
  myCollisionBits |= collisions;
}

// A whole group, each four pixels of one kind stored as one word; returns its collisions.
uInt16 TIA::drawGroup(uInt8* out, Group bits, const uInt8* priority) const {
  for (uInt32 four = 0; four < 8; four += 4, out += 4) {
    const uInt8 first = pixelOf(bits, four);
    if (fourOf(bits, four) == first * 0x01010101u) {
      std::memcpy(out, &myColor[priority[first]], 4);
    } else {
      for (uInt32 i = 0; i < 4; ++i)
        out[i] = static_cast<uInt8>(myColor[priority[pixelOf(bits, four + i)]]);
    }
  }
  if (overlaps(bits) == 0) return 0;
  uInt16 collisions = 0;
  for (uInt32 i = 0; i < 8; ++i)
    collisions |= ourCollisionTable[pixelOf(bits, i)];
  return collisions;
}

void TIA::drawBackground(uInt8* out, uInt32, uInt32 n) {
  std::memset(out, static_cast<uInt8>(myColor[0]), n);
}

void TIA::drawPlayfield(uInt8* out, uInt32 x, uInt32 n) {
  drawPlayfieldRun(out, x, n, myColor[1], myColor[1]);
}

void TIA::drawScorePlayfield(uInt8* out, uInt32 x, uInt32 n) {
  drawPlayfieldRun(out, x, n, myColor[2], myColor[3]);
}

// Playfield bits cover four pixels starting at multiples of 4, so aligned groups of four are
// stored as one word.
void TIA::drawPlayfieldRun(uInt8* out, uInt32 x, uInt32 n, uInt32 left, uInt32 right) const {
  const uInt32 end = x + n;
  const auto color = [&](uInt32 at) {
    return (myPF & myCurrentPFMask[at]) ? (at < 80 ? left : right) : myColor[0];
  };
  for (; x < end && (x & 3) != 0; ++x)
    *out++ = static_cast<uInt8>(color(x));
  for (; x + 4 <= end; x += 4, out += 4) {
    const uInt32 value = color(x);
    std::memcpy(out, &value, 4);
  }
  for (; x < end; ++x)
    *out++ = static_cast<uInt8>(color(x));
}
