/*
 * Fills the lookup tables that turn register settings and positions into pixels: object masks,
 * playfield masks, colour priority, collision bits and the outcome of moving a player in mid-line.
 * The ball, missile and player builders share one scheme: clear the table, draw each pattern once
 * at shift 0, then let completeRows derive the repeat and the three shifted rows. Copy spacing
 * comes from kCopies for missiles, players and the position-reset table alike, so a change there
 * alters all three. Most builders are independent, but the second half of
 * computePlayfieldMaskTable reads what its first half wrote. Every builder overwrites its whole
 * table, so running one again gives the same contents.
 */
#include <cstring>

#include "Assert.hxx"
#include "TIA.hxx"

// Every shape the TIA can draw, built once per construction. A mask row has 320 slots: the
// pattern of an object at position 0 in slots 0-159, repeated in 160-319, so that an object
// at position p reads 160 slots from slot 160 - (p & 0xFC) of the row for p & 3.

alignas(4) uInt8 TIA::ourBallMaskTable[4][4][320];
// Indexed by shift, NUSIZ mode, size and slot. A read starts at slot 160 - (p & 0xFC), a multiple
// of 4, and rows are 320 bytes long, so with this alignment it begins on a 4-byte boundary.
alignas(4) uInt8 TIA::ourMissileMaskTable[4][8][4][320];
// Indexed by shift, suppress flag, NUSIZ mode and slot. Entries are graphics bit masks rather than
// 0 or 1.
alignas(4) uInt8 TIA::ourPlayerMaskTable[4][2][8][320];
alignas(4) uInt8 TIA::ourDisabledMaskTable[640];
// First index 0 is the repeated right half, 1 the mirrored one; the second is the pixel. Each
// entry has exactly one of bits 0-19 set.
uInt32 TIA::ourPlayfieldTable[2][160];
// Indexed by repeated or mirrored, byte of the 20-bit playfield, and that byte's value. Bit q of
// an entry stands for pixels 4q to 4q + 3.
uInt64 TIA::ourPlayfieldQuadTable[2][3][256];
uInt8 TIA::ourPlayerReflectTable[256];
// The index is a set of six object bits; the value has one bit for each overlapping pair.
uInt16 TIA::ourCollisionTable[64];
// Indexed by NUSIZ mode, old position and new position; entries are -1, 0 or 1.
Int8 TIA::ourPlayerPositionResetWhenTable[8][160][160];

// Position change per HMOVE, by the CPU cycle of the HMOVE within the line (rows) and the
// motion nibble as written (columns). Early HMOVEs get the full motion, late ones extra left
// motion, and those in the middle of the line none.
const Int8 TIA::ourCompleteMotionTable[76][16] = {
    {0, -1, -2, -3, -4, -5, -6, -7, 8, 7, 6, 5, 4, 3, 2, 1},               //  0
    {0, -1, -2, -3, -4, -5, -6, -7, 8, 7, 6, 5, 4, 3, 2, 1},               //  1
    {0, -1, -2, -3, -4, -5, -6, -7, 8, 7, 6, 5, 4, 3, 2, 1},               //  2
    {0, -1, -2, -3, -4, -5, -6, -7, 8, 7, 6, 5, 4, 3, 2, 1},               //  3
    {0, -1, -2, -3, -4, -5, -6, -6, 8, 7, 6, 5, 4, 3, 2, 1},               //  4
    {0, -1, -2, -3, -4, -5, -5, -5, 8, 7, 6, 5, 4, 3, 2, 1},               //  5
    {0, -1, -2, -3, -4, -5, -5, -5, 8, 7, 6, 5, 4, 3, 2, 1},               //  6
    {0, -1, -2, -3, -4, -4, -4, -4, 8, 7, 6, 5, 4, 3, 2, 1},               //  7
    {0, -1, -2, -3, -3, -3, -3, -3, 8, 7, 6, 5, 4, 3, 2, 1},               //  8
    {0, -1, -2, -2, -2, -2, -2, -2, 8, 7, 6, 5, 4, 3, 2, 1},               //  9
    {0, -1, -2, -2, -2, -2, -2, -2, 8, 7, 6, 5, 4, 3, 2, 1},               // 10
    {0, -1, -1, -1, -1, -1, -1, -1, 8, 7, 6, 5, 4, 3, 2, 1},               // 11
    {0, 0, 0, 0, 0, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1},                      // 12
    {1, 1, 1, 1, 1, 1, 1, 1, 8, 7, 6, 5, 4, 3, 2, 1},                      // 13
    {1, 1, 1, 1, 1, 1, 1, 1, 8, 7, 6, 5, 4, 3, 2, 1},                      // 14
    {2, 2, 2, 2, 2, 2, 2, 2, 8, 7, 6, 5, 4, 3, 2, 2},                      // 15
    {3, 3, 3, 3, 3, 3, 3, 3, 8, 7, 6, 5, 4, 3, 3, 3},                      // 16
    {4, 4, 4, 4, 4, 4, 4, 4, 8, 7, 6, 5, 4, 4, 4, 4},                      // 17
    {4, 4, 4, 4, 4, 4, 4, 4, 8, 7, 6, 5, 4, 4, 4, 4},                      // 18
    {5, 5, 5, 5, 5, 5, 5, 5, 8, 7, 6, 5, 5, 5, 5, 5},                      // 19
    {6, 6, 6, 6, 6, 6, 6, 6, 8, 7, 6, 6, 6, 6, 6, 6},                      // 20
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 21
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 22
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 23
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 24
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 25
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 26
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 27
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 28
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 29
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 30
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 31
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 32
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 33
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 34
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 35
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 36
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 37
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 38
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 39
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 40
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 41
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 42
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 43
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 44
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 45
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 46
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 47
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 48
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 49
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 50
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 51
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 52
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 53
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 54
    {0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0},                     // 55
    {0, 0, 0, 0, 0, 0, -1, -2, 0, 0, 0, 0, 0, 0, 0, 0},                    // 56
    {0, 0, 0, 0, 0, -1, -2, -3, 0, 0, 0, 0, 0, 0, 0, 0},                   // 57
    {0, 0, 0, 0, 0, -1, -2, -3, 0, 0, 0, 0, 0, 0, 0, 0},                   // 58
    {0, 0, 0, 0, -1, -2, -3, -4, 0, 0, 0, 0, 0, 0, 0, 0},                  // 59
    {0, 0, 0, -1, -2, -3, -4, -5, 0, 0, 0, 0, 0, 0, 0, 0},                 // 60
    {0, 0, -1, -2, -3, -4, -5, -6, 0, 0, 0, 0, 0, 0, 0, 0},                // 61
    {0, 0, -1, -2, -3, -4, -5, -6, 0, 0, 0, 0, 0, 0, 0, 0},                // 62
    {0, -1, -2, -3, -4, -5, -6, -7, 0, 0, 0, 0, 0, 0, 0, 0},               // 63
    {-1, -2, -3, -4, -5, -6, -7, -8, 0, 0, 0, 0, 0, 0, 0, 0},              // 64
    {-2, -3, -4, -5, -6, -7, -8, -9, 0, 0, 0, 0, 0, 0, 0, -1},             // 65
    {-2, -3, -4, -5, -6, -7, -8, -9, 0, 0, 0, 0, 0, 0, 0, -1},             // 66
    {-3, -4, -5, -6, -7, -8, -9, -10, 0, 0, 0, 0, 0, 0, -1, -2},           // 67
    {-4, -5, -6, -7, -8, -9, -10, -11, 0, 0, 0, 0, 0, -1, -2, -3},         // 68
    {-5, -6, -7, -8, -9, -10, -11, -12, 0, 0, 0, 0, -1, -2, -3, -4},       // 69
    {-5, -6, -7, -8, -9, -10, -11, -12, 0, 0, 0, 0, -1, -2, -3, -4},       // 70
    {-6, -7, -8, -9, -10, -11, -12, -13, 0, 0, 0, -1, -2, -3, -4, -5},     // 71
    {-7, -8, -9, -10, -11, -12, -13, -14, 0, 0, -1, -2, -3, -4, -5, -6},   // 72
    {-8, -9, -10, -11, -12, -13, -14, -15, 0, -1, -2, -3, -4, -5, -6, -7}, // 73
    {-8, -9, -10, -11, -12, -13, -14, -15, 0, -1, -2, -3, -4, -5, -6, -7}, // 74
    {0, -1, -2, -3, -4, -5, -6, -7, 8, 7, 6, 5, 4, 3, 2, 1},               // 75
};

namespace {

constexpr const char* kFile = "emucore/TIA";

// Offsets are in pixels from the object's position. Only the first count entries are meaningful;
// the rest are zero and would look like another copy at offset 0.
struct CopyPattern {
  uInt32 count;
  uInt32 offsets[3];
};

// Copies by NUSIZ bits 2-0 (modes 5 and 7 are single stretched players).
constexpr CopyPattern kCopies[8] = {{1, {0}},     {2, {0, 16}}, {2, {0, 32}},     {3, {0, 16, 32}},
                                    {2, {0, 64}}, {1, {0}},     {3, {0, 32, 64}}, {1, {0}}};

// Width in pixels of one player copy. Callers also compare the result with 8 to tell normal modes
// from stretched ones.
constexpr uInt32 playerWidth(uInt32 nusiz) {
  return nusiz == 5 ? 16 : nusiz == 7 ? 32 : 8;
}

// Completes a row built in slots 0-159 of shift 0: repeats it in 160-319 and makes the rows
// shifted right by 1, 2 and 3 slots (stride is the distance between consecutive shifts).
void completeRows(uInt8* row0, uInt32 stride) {
  // The repeat has to be in place before the shifts, because they read slots up to 319 of row0.
  std::memcpy(row0 + 160, row0, 160);
  // Adding 320 keeps the unsigned index in range: for k = 0 and a = 1 it reads slot 319, which
  // equals slot 159. An object at position 5 is read from slot 156 of shift 1, so pixel 5 gets
  // slot 161 there, which is slot 160 of row0, the first pixel of the pattern.
  for (uInt32 a = 1; a < 4; ++a)
    for (uInt32 k = 0; k < 320; ++k)
      row0[a * stride + k] = row0[(k - a + 320) % 320];
}

} // namespace

// Maps a set of enabled objects to a colour index: 0 when nothing is drawn, 1 for playfield or
// ball, 2 for player or missile 0, 3 for player or missile 1. The tests run from lowest to highest
// priority and the last match wins, so their order is the priority order.
void TIA::computePriorityTable() {
  for (uInt32 half = 0; half < 2; ++half) {
    for (uInt32 e = 0; e < 256; ++e) {
      uInt8 index = 0;
      // With this bit set, playfield and ball cover the players, and ScoreBit has no effect.
      if (e & PriorityBit) {
        if (e & (P1Bit | M1Bit)) index = 3;
        if (e & (P0Bit | M0Bit)) index = 2;
        if (e & BLBit) index = 1;
        if (e & PFBit) index = 1;
      } else {
        if (e & BLBit) index = 1;
        // In score mode the playfield takes index 2 in half 0 and 3 in half 1. It is tested after
        // the ball, so it also replaces the ball's 1 where both are present.
        if (e & PFBit) index = (e & ScoreBit) ? (half == 0 ? 2 : 3) : 1;
        if (e & (P1Bit | M1Bit)) index = 3;
        if (e & (P0Bit | M0Bit)) index = 2;
      }
      myPriorityTable[half][e] = index;
    }
  }
}

// Keeps every slot zero, so a mask read from any offset in it shows no pixel.
void TIA::computeDisabledMaskTable() {
  std::memset(ourDisabledMaskTable, 0, sizeof ourDisabledMaskTable);
}

void TIA::computeBallMaskTable() {
  std::memset(ourBallMaskTable, 0, sizeof ourBallMaskTable);
  for (uInt32 size = 0; size < 4; ++size) {
    uInt8* row = ourBallMaskTable[0][size];
    // Size 0 to 3 gives a width of 1, 2, 4 or 8 slots.
    for (uInt32 k = 0; k < (1u << size); ++k)
      row[k] = 1;
    completeRows(row, sizeof ourBallMaskTable[0]);
  }
}

void TIA::computeCollisionTable() {
  for (uInt32 i = 0; i < 64; ++i) {
    uInt16 bits = 0;
    // All bits of a pair's mask must be present; a plain nonzero test would report a collision for
    // one object alone. The 15 results occupy bits 0-14.
    for (uInt32 b = 0; b < 15; ++b)
      if ((i & kCollisionPairs[b]) == kCollisionPairs[b]) bits |= static_cast<uInt16>(1u << b);
    ourCollisionTable[i] = bits;
  }
}

void TIA::computeMissileMaskTable() {
  std::memset(ourMissileMaskTable, 0, sizeof ourMissileMaskTable);
  for (uInt32 nusiz = 0; nusiz < 8; ++nusiz) {
    for (uInt32 size = 0; size < 4; ++size) {
      uInt8* row = ourMissileMaskTable[0][nusiz][size];
      const CopyPattern& copies = kCopies[nusiz];
      // NUSIZ 3 with size 2 sets slots 0-3, 16-19 and 32-35. Modes 5 and 7 stretch players only,
      // so a missile there is a single copy of its normal width.
      for (uInt32 c = 0; c < copies.count; ++c)
        for (uInt32 t = 0; t < (1u << size); ++t)
          row[(copies.offsets[c] + t) % 160] = 1;
      completeRows(row, sizeof ourMissileMaskTable[0]);
    }
  }
}

// Stores in each slot the graphics bit shown there, bit 7 leftmost, so ANDing a slot with the
// player's graphics byte tells whether that pixel is lit.
void TIA::computePlayerMaskTable() {
  std::memset(ourPlayerMaskTable, 0, sizeof ourPlayerMaskTable);
  for (uInt32 suppress = 0; suppress < 2; ++suppress) {
    for (uInt32 nusiz = 0; nusiz < 8; ++nusiz) {
      uInt8* row = ourPlayerMaskTable[0][suppress][nusiz];
      const uInt32 width = playerWidth(nusiz);
      if (width == 8) {
        const CopyPattern& copies = kCopies[nusiz];
        // Starting at suppress drops the first copy: NUSIZ 3 then keeps only slots 16-23 and
        // 32-39, and a single-copy mode leaves the row empty.
        for (uInt32 c = suppress; c < copies.count; ++c)
          for (uInt32 t = 0; t < 8; ++t)
            row[(copies.offsets[c] + t) % 160] = 0x80 >> t;
      } else if (!suppress) {
        // Stretched players start one pixel late; a reset inside one blanks it for the line.
        const uInt32 stretch = width / 8;
        // Each graphics bit covers stretch slots. For NUSIZ 5, slots 1-2 hold 0x80, 3-4 hold 0x40,
        // and 15-16 hold 0x01; for NUSIZ 7, slots 1-4 hold 0x80.
        for (uInt32 x = 1; x <= width; ++x)
          row[x] = static_cast<uInt8>(0x80 >> ((x - 1) / stretch));
      }
      completeRows(row, sizeof ourPlayerMaskTable[0]);
    }
  }
}

// Classifies a new position against the copies drawn from the old one: -1 in the first four pixels
// from a copy's start, 1 in the following pixels for the width of the player, 0 elsewhere.
void TIA::computePlayerPositionResetWhenTable() {
  std::memset(ourPlayerPositionResetWhenTable, 0, sizeof ourPlayerPositionResetWhenTable);
  for (uInt32 nusiz = 0; nusiz < 8; ++nusiz) {
    // Stretched modes use the single-copy entry, which has the same contents as entries 5 and 7.
    const CopyPattern& copies = kCopies[playerWidth(nusiz) == 8 ? nusiz : 0];
    const uInt32 width = playerWidth(nusiz);
    for (uInt32 old = 0; old < 160; ++old) {
      Int8* row = ourPlayerPositionResetWhenTable[nusiz][old];
      for (uInt32 c = 0; c < copies.count; ++c) {
        const uInt32 start = old + copies.offsets[c];
        // Positions wrap at the end of the line. With NUSIZ 0 and old position 158, entries 158,
        // 159, 0 and 1 become -1, and 2-9 become 1.
        for (uInt32 t = 0; t < 4; ++t)
          row[(start + t) % 160] = -1;
        for (uInt32 t = 0; t < width; ++t)
          row[(start + 4 + t) % 160] = 1;
      }
      // Each copy should contribute four -1 entries and 8, 16 or 32 entries of 1; NUSIZ 3 gives 12
      // and 24. Copies lie at least 16 pixels apart and a normal one marks 12, so none overwrites
      // another's marks. New spacings or widths must keep that true.
      uInt32 s1 = 0, s2 = 0;
      for (uInt32 x = 0; x < 160; ++x) {
        s1 += row[x] == -1;
        s2 += row[x] == 1;
      }
      require((s1 % 4 == 0) && (s2 % 8 == 0), kFile, "TIA::computePlayerPositionResetWhenTable",
              "(s1 % 4 == 0) && (s2 % 8 == 0)");
    }
  }
}

// Reverses the bit order of a graphics byte, moving bit n to bit 7 - n: 0x01 becomes 0x80 and 0xC0
// becomes 0x03.
void TIA::computePlayerReflectTable() {
  for (uInt32 g = 0; g < 256; ++g) {
    uInt8 reflected = 0;
    for (uInt32 bit = 0; bit < 8; ++bit)
      if (g & (1u << bit)) reflected |= static_cast<uInt8>(0x80 >> bit);
    ourPlayerReflectTable[g] = reflected;
  }
}

void TIA::computePlayfieldMaskTable() {
  // PF holds PF0 bits 7-4 in bits 0-3, PF1 in bits 4-11 (bit 7 first) and PF2 in 12-19.
  // Each playfield bit covers four pixels.
  for (uInt32 x = 0; x < 160; ++x) {
    const uInt32 half = x % 80;
    // Gives the bit number for a pixel in normal order. PF1 runs backwards: half 16-19 is bit 11
    // and 44-47 is bit 4, after which PF2 goes from 12 up to 19.
    const uInt32 left = half < 16   ? half / 4
                        : half < 48 ? 11 - (half - 16) / 4
                                    : 12 + (half - 48) / 4;
    // The left half is the same in both tables. The mirrored right half retraces it from the
    // centre: pixel 80 uses bit 19 like pixel 79, pixel 112 uses bit 4, and pixel 159 ends on bit
    // 0.
    uInt32 mirrored = left;
    if (x >= 80)
      mirrored = x < 112 ? 19 - (x - 80) / 4 : x < 144 ? 4 + (x - 112) / 4 : 3 - (x - 144) / 4;
    ourPlayfieldTable[0][x] = 1u << left;
    ourPlayfieldTable[1][x] = 1u << mirrored;
  }
  // Splitting the playfield into three bytes keeps the tables at 256 entries; ORing the three
  // lookups gives the whole line as 40 bits. For part 0 and value 1, the repeated table sets quads
  // 0 and 20, the mirrored one 0 and 39. In part 2 the upper four bits of value match nothing, as
  // the playfield ends at bit 19.
  for (uInt32 table = 0; table < 2; ++table)
    for (uInt32 part = 0; part < 3; ++part)
      for (uInt32 value = 0; value < 256; ++value) {
        uInt64 quads = 0;
        // One sample per quad is enough because its four pixels share a playfield bit. The flag
        // must be shifted as 64 bits, since quad reaches 39.
        for (uInt32 quad = 0; quad < 40; ++quad)
          if (ourPlayfieldTable[table][4 * quad] & (value << (8 * part)))
            quads |= uInt64(1) << quad;
        ourPlayfieldQuadTable[table][part][value] = quads;
      }
}
