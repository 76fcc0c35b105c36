#include <algorithm>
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

uInt32 word(const uInt8* bytes) {
  uInt32 value;
  std::memcpy(&value, bytes, 4);
  return value;
}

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

void TIA::computeSegmentLoops() {
  for (SegmentLoop& loop : ourSegmentLoops)
    loop = &TIA::drawGroups;
  const struct {
    uInt8 objects;
    SegmentLoop loop;
  } everyVariant[] = {
      {0, &TIA::drawBackground},
      {P0Bit, &TIA::drawObjects<P0Bit>},
      {M0Bit, &TIA::drawObjects<M0Bit>},
      {P1Bit, &TIA::drawObjects<P1Bit>},
      {M1Bit, &TIA::drawObjects<M1Bit>},
      {BLBit, &TIA::drawObjects<BLBit>},
      {P0Bit | P1Bit, &TIA::drawObjects<P0Bit | P1Bit>},
      {M0Bit | M1Bit, &TIA::drawObjects<M0Bit | M1Bit>},
      {BLBit | M0Bit, &TIA::drawObjects<BLBit | M0Bit>},
      {BLBit | P1Bit, &TIA::drawObjects<BLBit | P1Bit>},
      {BLBit | M1Bit, &TIA::drawObjects<BLBit | M1Bit>},
  };
  for (const auto& entry : everyVariant)
    for (uInt8 variant : kVariants)
      ourSegmentLoops[entry.objects | variant] = entry.loop;

  // Playfield combinations without score mode, with and without priority.
  const struct {
    uInt8 objects;
    SegmentLoop loop;
  } noScore[] = {
      {PFBit, &TIA::drawPlayfield},
      {PFBit | P0Bit, &TIA::drawObjects<PFBit | P0Bit>},
      {PFBit | P1Bit, &TIA::drawObjects<PFBit | P1Bit>},
      {PFBit | BLBit, &TIA::drawObjects<PFBit | BLBit>},
  };
  for (const auto& entry : noScore) {
    ourSegmentLoops[entry.objects] = entry.loop;
    ourSegmentLoops[entry.objects | PriorityBit] = entry.loop;
  }
  // The playfield alone in score mode takes the players' colours, also with priority.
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

// The object bits of the eight pixels from x (a multiple of 8); objects that are not active
// read as absent.
inline TIA::Group TIA::ObjectRows::bitsAt(uInt32 x) const {
  const Group pf0 = (pf & pfMask[x]) ? kFirstFour : 0;
  const Group pf4 = (pf & pfMask[x + 4]) ? ~kFirstFour : 0;
  return playerHits(p0 + x, grp0) | group(m0 + x) << 1 | playerHits(p1 + x, grp1) << 2 |
         group(m1 + x) << 3 | group(bl + x) << 4 | ((pf0 | pf4) & (PFBit * kEveryByte));
}

TIA::ObjectRows TIA::objectRows() const {
  const uInt8 active = myActiveObjects;
  const auto row = [active](uInt8 bit, const uInt8* mask) {
    return (active & bit) ? mask : ourDisabledMaskTable;
  };
  return {row(M0Bit, myCurrentM0Mask),
          row(M1Bit, myCurrentM1Mask),
          row(BLBit, myCurrentBLMask),
          myCurrentP0Mask,
          myCurrentP1Mask,
          myCurrentPFMask,
          static_cast<uInt8>((active & P0Bit) ? myShownGRP0 : 0),
          static_cast<uInt8>((active & P1Bit) ? myShownGRP1 : 0),
          (active & PFBit) ? myPF : 0};
}

// The per-pixel rule eight pixels at a time: the object bits of a group are gathered from the
// mask rows at once; a group of one kind of pixel is stored whole, and the collision table is
// consulted only for groups where objects overlap. Groups start at multiples of 8, so none
// spans the middle of the line and each takes one half of the priority table.
void TIA::drawGroups(uInt8* out, uInt32 x, uInt32 n) {
  const ObjectRows rows = objectRows();
  uInt16 collisions = 0;
  for (const uInt32 end = x + n; x < end;) {
    const uInt32 first = x & ~7u;
    const uInt32 stop = std::min(first + 8, end);
    const Group bits = rows.bitsAt(first);
    const uInt8* const priority = &myPriorityTable[first < 80 ? 0 : 1][myPriorityScoreBits];
    if (x == first && stop == first + 8) {
      collisions |= drawGroup(out, bits, priority);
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

// True when no object of the set can appear in pixels x to x + 3.
template <uInt8 kObjects> bool TIA::masksClear(uInt32 x) const {
  uInt32 any = 0;
  if constexpr ((kObjects & BLBit) != 0) any |= word(myCurrentBLMask + x);
  if constexpr ((kObjects & P1Bit) != 0) any |= word(myCurrentP1Mask + x);
  if constexpr ((kObjects & M1Bit) != 0) any |= word(myCurrentM1Mask + x);
  if constexpr ((kObjects & P0Bit) != 0) any |= word(myCurrentP0Mask + x);
  if constexpr ((kObjects & M0Bit) != 0) any |= word(myCurrentM0Mask + x);
  return any == 0;
}

// The per-pixel rule for a fixed set of objects; runs of four empty pixels are stored as one
// background word.
template <uInt8 kObjects> void TIA::drawObjects(uInt8* out, uInt32 x, uInt32 n) {
  constexpr bool kCollide = (kObjects & (kObjects - 1)) != 0;
  constexpr bool kSkipEmpty = (kObjects & PFBit) == 0;
  const uInt8 score = myPriorityScoreBits;
  uInt16 collisions = 0;
  const uInt32 end = x + n;
  while (x < end) {
    const uInt32 half = x < 80 ? 0 : 1;
    const uInt32 halfEnd = half == 0 ? std::min(end, 80u) : end;
    const uInt8* const priority = myPriorityTable[half];
    while (x < halfEnd) {
      if (kSkipEmpty && x + 4 <= halfEnd && masksClear<kObjects>(x)) {
        std::memcpy(out, &myColor[0], 4);
        out += 4;
        x += 4;
        continue;
      }
      uInt8 e = 0;
      if constexpr ((kObjects & PFBit) != 0)
        if (myPF & myCurrentPFMask[x]) e |= PFBit;
      if constexpr ((kObjects & BLBit) != 0)
        if (myCurrentBLMask[x]) e |= BLBit;
      if constexpr ((kObjects & P1Bit) != 0)
        if (myShownGRP1 & myCurrentP1Mask[x]) e |= P1Bit;
      if constexpr ((kObjects & M1Bit) != 0)
        if (myCurrentM1Mask[x]) e |= M1Bit;
      if constexpr ((kObjects & P0Bit) != 0)
        if (myShownGRP0 & myCurrentP0Mask[x]) e |= P0Bit;
      if constexpr ((kObjects & M0Bit) != 0)
        if (myCurrentM0Mask[x]) e |= M0Bit;
      if constexpr (kCollide) collisions |= ourCollisionTable[e];
      *out++ = static_cast<uInt8>(myColor[priority[e | score]]);
      ++x;
    }
  }
  myCollisionBits |= collisions;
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
