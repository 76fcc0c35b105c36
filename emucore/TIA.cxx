#include "TIA.hxx"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <utility>

#include "Console.hxx"
#include "ConsolePalettes.hxx"
#include "Control.hxx"
#include "Deserializer.hxx"
#include "M6502.hxx"
#include "Props.hxx"
#include "Serializer.hxx"
#include "Settings.hxx"
#include "Sound.hxx"
#include "System.hxx"

namespace {

// Stale stamps (an HMOVE or a paddle release long ago) are held here across rebases: far
// enough in the past that no comparison with a current clock can match, near enough that
// the difference fits 32 bits.
constexpr Int32 kStampFloor = -(1 << 30);
// A frame the program never ends is closed after this many CPU cycles, so the beam clock
// (3 per cycle) stays well inside 32 bits however long the program runs.
constexpr uInt32 kMaxFrameCycles = 1u << 28;
// The most instructions one update runs: a program that never ends its frame hands control back
// after them, its frame left unfinished.
constexpr uInt32 kInstructionsPerUpdate = 25000;
// Scanlines past this first display line are never drawn in any format.
constexpr long kMaxYStart = 512;

// A colour word of the state file (four pixels) for all eight bytes of a colour.
uInt64 everyPixel(uInt32 word) {
  return (uInt64(word) << 32) | word;
}

long numberProperty(const Properties& properties, Properties::PropertyType key) {
  return std::strtol(properties.get(key).c_str(), nullptr, 10);
}

} // namespace

// Colour clocks by which a write's effect trails the write, by register.
const uInt8 TIA::ourPokeDelayTable[64] = {
    0, 1, 0, 0, 8, 8, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, // VSYNC .. PF2
    0, 0, 8, 8, 8, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, // RESP0 .. ENABL
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // HMP0 .. 2F
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

TIA::TIA(Console& console, Settings& settings) : myConsole(console), mySettings(settings) {
  myDrawFrame = new uInt8[kFrameBytes];
  myDoneFrame = new uInt8[kFrameBytes];
  std::memset(myDrawFrame, 0, kFrameBytes);
  std::memset(myDoneFrame, 0, kFrameBytes);
  myFrameWritePos = myDrawFrame;

  computePriorityTable();
  computeSharedTables();
  recomputeMasks();
}

// The shared tables depend on nothing but the hardware: built by the first TIA of the process
// (a function-local static, so also safe for consoles built on several threads).
void TIA::computeSharedTables() {
  static const bool built = [] {
    computeDisabledMaskTable();
    computeBallMaskTable();
    computeCollisionTable();
    computeMissileMaskTable();
    computePlayerMaskTable();
    computePlayerPositionResetWhenTable();
    computePlayerReflectTable();
    computePlayfieldMaskTable();
    computeSegmentLoops();
    return true;
  }();
  (void)built;
}

TIA::~TIA() {
  delete[] myDrawFrame;
  delete[] myDoneFrame;
}

TIA::Int64 TIA::clock() const {
  return 3 * static_cast<Int64>(mySystem->cycles());
}

uInt32 TIA::clockInLine(Int64 clock) const {
  const Int64 inLine = (clock - myFrameStartClock) % kClocksPerLine;
  return static_cast<uInt32>(inLine < 0 ? inLine + kClocksPerLine : inLine);
}

Int32 TIA::toStamp(Int64 clock) {
  return static_cast<Int32>(std::clamp<Int64>(clock, kStampFloor, kNoVsyncPending - 1));
}

Int32 TIA::rebased(Int32 stamp, Int64 amount) {
  return static_cast<Int32>(std::max<Int64>(stamp - amount, kStampFloor));
}

// Writes compare with the frame's start cycle and limit clock; they are kept with the start.
void TIA::setFrameStartClock(Int32 clock) {
  myFrameStartClock = clock;
  myFrameStartCycle = static_cast<uInt32>(clock / 3);
  myFrameLimitClock = clock + myFrameLimitClocks;
}

void TIA::reset() {
  if (mySound) mySound->reset();
  std::memset(myDrawFrame, 0, kFrameBytes);
  std::memset(myDoneFrame, 0, kFrameBytes);
  applyWindow();

  const Int32 c = toStamp(clock());
  setFrameStartClock(c);
  myDisplayStartClock = toStamp(Int64(c) + myDisplayStartOffset);
  myDisplayStopClock = toStamp(Int64(c) + myDisplayStopOffset);
  myDrawnToClock = c;
  myDeferredClock = kStampFloor;
  myClocksLeftInLine = kClocksPerLine;
  myFrameWritePos = myDrawFrame;
  myLinesLastFrame = myLinesThisFrame = 0;
  myLinesSinceVsync = 0;
  myFrameEndedByVsync = false;
  myVsyncEndClock = kNoVsyncPending;

  myActiveObjects = myVSYNC = myVBLANK = myNUSIZ0 = myNUSIZ1 = 0;
  myPriorityScoreBits = 0;
  std::fill(std::begin(myColor), std::end(myColor), 0);
  myCTRLPF = 0;
  myREFP0 = myREFP1 = false;
  myPF = 0;
  myGRP0 = myGRP1 = myDGRP0 = myDGRP1 = 0;
  myENAM0 = myENAM1 = myENABL = myDENABL = false;
  myShownGRP0 = myShownGRP1 = 0;
  myHMP0 = myHMP1 = myHMM0 = myHMM1 = myHMBL = 0;
  myVDELP0 = myVDELP1 = myVDELBL = myRESMP0 = myRESMP1 = false;
  myCollisionBits = 0;
  myPOSP0 = myPOSP1 = myPOSM0 = myPOSM1 = myPOSBL = 0;
  myHmoveClock = 0;
  myHmoveBarPending = false;
  myM0QuirkEnabled = false;
  myM0QuirkCounter = 0;
  myDumpActive = false;
  myDumpReleaseCycle = 0;
  recomputeMasks();
  myPFReflected = 0;
  setAllObjectsEnabled(true);
}

// The window comes from the game record. Values that would reach outside the frame arrays
// are clamped: the x window falls back to 0/160 unless 0 <= XStart, 0 < Width and
// XStart + Width <= 160; YStart is kept within 0 to 512; the drawn height is at most what
// fits (rows - 1) x Width + (160 - XStart) <= 48000 bytes, and the reported height at most
// 48000 / Width rows.
void TIA::applyWindow() {
  const Properties& properties = myConsole.properties();
  long xStart = numberProperty(properties, Properties::Display_XStart);
  long width = numberProperty(properties, Properties::Display_Width);
  if (xStart < 0 || width <= 0 || xStart > 160 || width > 160 || xStart + width > 160) {
    xStart = 0;
    width = 160;
  }
  myXStart = static_cast<uInt32>(xStart);
  myWidth = static_cast<uInt32>(width);

  const long yStart =
      std::clamp(numberProperty(properties, Properties::Display_YStart), 0L, kMaxYStart);
  const long height = numberProperty(properties, Properties::Display_Height);
  const long drawable = (long(kFrameBytes) - (160 - xStart)) / width + 1;
  myDisplayYStart = myYStart = static_cast<uInt32>(yStart);
  myDisplayHeight = static_cast<uInt32>(std::clamp(height, 0L, drawable));
  myHeight = static_cast<uInt32>(std::min(std::max(height, 190L), long(kFrameBytes) / width));
  myDisplayStartOffset = kClocksPerLine * myDisplayYStart;
  myDisplayStopOffset = myDisplayStartOffset + kClocksPerLine * myDisplayHeight;

  myHmoveBarsAllowed = properties.get(Properties::Emulation_HmoveBlanks) == "YES";
  const bool pal = properties.get(Properties::Display_Format) == "PAL";
  myColorLossMode = pal;
  myFrameLimitClocks = Int64(pal ? 343 : 291) * kClocksPerLine;
  setFrameStartClock(myFrameStartClock);
}

void TIA::install(System& system) {
  mySystem = &system;
  system.rebaseCycles();
  const uInt16 shift = system.pageShift();
  for (uInt32 address = 0; address < 0x2000; address += (1u << shift))
    if ((address & 0x1080) == 0)
      system.setPageAccess(static_cast<uInt16>(address >> shift), {nullptr, nullptr, this});
}

// Every stamp moves back by the elapsed clocks; "none pending" stays so, and stamps far in
// the past stop at the floor, where they still compare as long gone.
void TIA::onCyclesReset() {
  const uInt32 cycles = mySystem->cycles();
  if (mySound) mySound->adjustCycles(-static_cast<Int32>(cycles));
  const Int64 clocks = 3 * static_cast<Int64>(cycles);
  myDumpReleaseCycle = rebased(myDumpReleaseCycle, cycles);
  myHmoveClock = rebased(myHmoveClock, clocks);
  setFrameStartClock(rebased(myFrameStartClock, clocks));
  myDisplayStartClock = rebased(myDisplayStartClock, clocks);
  myDisplayStopClock = rebased(myDisplayStopClock, clocks);
  myDrawnToClock = rebased(myDrawnToClock, clocks);
  myDeferredClock = rebased(myDeferredClock, clocks);
  if (myVsyncEndClock != kNoVsyncPending) myVsyncEndClock = rebased(myVsyncEndClock, clocks);
}

uInt32 TIA::scanlines() const {
  const Int64 lines = (clock() - myFrameStartClock) / kClocksPerLine;
  return static_cast<uInt32>(std::clamp<Int64>(lines, 0, 0xFFFFFFFF));
}

const uInt32* TIA::palette() const {
  return paletteTable(paletteFamily(mySettings.getString("palette")),
                      myConsole.properties().get(Properties::Display_Format) == "PAL");
}

void TIA::setAllObjectsEnabled(bool enabled) {
  std::fill(std::begin(myObjectEnabled), std::end(myObjectEnabled), enabled);
}

bool TIA::toggleObject(uInt32 index) {
  if (index >= 6) return false;
  const bool previous = myObjectEnabled[index];
  myObjectEnabled[index] = !previous;
  return previous;
}

//////////////////////////////////////////////////////////////////////////////////////////////
// Frame life cycle

void TIA::update() {
  updateFor(kInstructionsPerUpdate);
}

void TIA::updateFor(uInt32 instructions) {
  if (myFrameUnfinished && mySystem->cycles() >= kMaxFrameCycles) myFrameUnfinished = false;
  if (!myFrameUnfinished) startFrame();

  myFrameUnfinished = true;
  if (M6502* cpu = mySystem->getCpu()) cpu->execute(instructions);
  updateFrame(myDeferredClock);
  myLinesThisFrame = scanlines();

  if (myFrameUnfinished) {
    if (!myFrameDimmed) dimUnfinishedFrame();
  } else {
    myLinesLastFrame = myLinesThisFrame;
    ++myFramesDone;
    myFrameDimmed = false;
    reportProgramFrame();
  }
}

// The console learns each frame as the program makes it, from VSYNC to VSYNC: on NTSC timing the
// scanline limit cuts a longer frame in pieces, whose lines are added up here.
void TIA::reportProgramFrame() {
  myLinesSinceVsync = std::min<uInt32>(myLinesSinceVsync, 0xFFFF) + myLinesThisFrame;
  if (!myFrameEndedByVsync) return;
  const uInt32 lines = myLinesSinceVsync;
  myLinesSinceVsync = 0;
  myConsole.programFrameDone(lines);
}

void TIA::startFrame() {
  std::swap(myDrawFrame, myDoneFrame);
  const Int32 k = static_cast<Int32>(clockInLine(clock()));
  mySystem->rebaseCycles();
  setFrameStartClock(-k);
  myDisplayStartClock = -k + static_cast<Int32>(myDisplayStartOffset);
  myDisplayStopClock = -k + static_cast<Int32>(myDisplayStopOffset);
  myDrawnToClock = myDisplayStartClock;
  myDeferredClock = kStampFloor;
  myClocksLeftInLine = kClocksPerLine;
  myFrameWritePos = myDrawFrame;
  myFrameEndedByVsync = false;

  // PAL colour loss: bit 0 of every colour follows the parity of the last frame's lines.
  if (myColorLossMode) {
    for (uInt64& color : myColor)
      color = (myLinesLastFrame & 1) ? (color | kEveryByte) : (color & ~kEveryByte);
  }
  myFrameDimmed = false;
}

// Greys what an unfinished frame has not drawn yet, from the drawing position to the end of
// the window: the beam may have run far below the window (a program stuck with no TIA write
// draws nothing more), leaving an older frame's picture there.
void TIA::dimUnfinishedFrame() {
  uInt8* const end = myDrawFrame + std::min(myDisplayHeight * myWidth, kFrameBytes);
  for (uInt8* pixel = myFrameWritePos; pixel < end; ++pixel)
    *pixel = static_cast<uInt8>((*pixel & 0x0F) >> 1);
  myFrameDimmed = true;
}

void TIA::endFrame() {
  stopCpu();
  myFrameUnfinished = false;
}

void TIA::stopCpu() {
  if (M6502* cpu = mySystem->getCpu()) cpu->stop();
}

//////////////////////////////////////////////////////////////////////////////////////////////
// Catch-up drawing

void TIA::updateFrame(Int64 clock) {
  if (clock < myDisplayStartClock || myDrawnToClock >= myDisplayStopClock ||
      myDrawnToClock >= clock)
    return;
  const Int32 target = static_cast<Int32>(std::min<Int64>(clock, myDisplayStopClock));
  // Lines above the window are never drawn (after a reset inside a frame the drawing
  // position still lies at the frame's start).
  if (myDrawnToClock < myDisplayStartClock) {
    myDrawnToClock = myDisplayStartClock;
    myClocksLeftInLine = kClocksPerLine;
    myFrameWritePos = myDrawFrame;
  }
  Int32 drawn = myDrawnToClock;
  while (drawn < target) {
    const uInt32 left = static_cast<uInt32>(myClocksLeftInLine);
    const uInt32 n = std::min(left, static_cast<uInt32>(target - drawn));
    drawn += static_cast<Int32>(n);
    uInt32 from = kClocksPerLine - left, shown = n;
    if (myHmoveBarPending)
      drawClocksWithHmoveBar(from, shown);
    else
      drawClocks(from, shown);
    if (n == left) {
      myClocksLeftInLine = kClocksPerLine;
      endScanline();
    } else {
      myClocksLeftInLine = static_cast<Int32>(left - n);
    }
  }
  myDrawnToClock = drawn;
}

// In the catch-up's file, so that the catch-up calls the segment's loop directly.
inline void TIA::drawSegment(uInt32 x, uInt32 n) {
  uInt8* const out = myFrameWritePos;
  myFrameWritePos += n;
  if (myVBLANK & 0x02)
    std::memset(out, 0, n);
  else if (myGeneralLoopOnly)
    drawGeneral(out, x, n);
  else
    ourSegmentLoops[myActiveObjects | myPriorityScoreBits](*this, out, x, n);
}

// Draws the pixels of n clocks of the line from clock from; returns where they start in the
// frame, and through from and n the part of them that shows pixels.
inline uInt8* TIA::drawClocks(uInt32& from, uInt32& n) {
  const uInt32 start = kHBlankClocks + myXStart;
  if (from < start) {
    const uInt32 skip = std::min(start - from, n);
    from += skip;
    n -= skip;
  }
  uInt8* const segment = myFrameWritePos;
  // Never past the frame array, whatever the window.
  const uInt32 room = static_cast<uInt32>(myDrawFrame + kFrameBytes - segment);
  if (n > 0) drawSegment(from - kHBlankClocks, std::min(n, room));
  return segment;
}

// HMOVE blank: pixels 0-7 of the line are black.
void TIA::drawClocksWithHmoveBar(uInt32 from, uInt32 n) {
  uInt8* const segment = drawClocks(from, n);
  const uInt32 start = kHBlankClocks + myXStart;
  if (start < 76 && from < 76) {
    const uInt32 room = static_cast<uInt32>(myDrawFrame + kFrameBytes - segment);
    std::memset(segment, 0, std::min(76 - std::max(from, start), room));
    if (n + from >= 76) myHmoveBarPending = false;
  }
}

void TIA::endScanline() {
  const uInt32 back = 160 - myWidth - myXStart;
  if (static_cast<uInt32>(myFrameWritePos - myDrawFrame) >= back) myFrameWritePos -= back;
  myPFReflected = myCTRLPF & 1;
  if (myPlayerMasksStale) {
    myCurrentP0Mask = playerMask(myPOSP0, false, myNUSIZ0);
    myCurrentP1Mask = playerMask(myPOSP1, false, myNUSIZ1);
    myPlayerMasksStale = false;
  }
  if (myM0QuirkEnabled) applyMissile0Quirk();
}

// After an HMM0 write exactly 21 cycles after HMOVE, missile 0 keeps moving and changes shape
// line by line in a cycle of four.
void TIA::applyMissile0Quirk() {
  static const Int16 moves[4] = {18, 33, 0, 17};
  myM0QuirkCounter = (myM0QuirkCounter + 1) & 3;
  myPOSM0 = static_cast<Int16>(myPOSM0 - moves[myM0QuirkCounter]);
  if (myPOSM0 < 0) myPOSM0 = static_cast<Int16>(myPOSM0 + 160);
  const uInt32 size = (myNUSIZ0 & 0x30) >> 4;
  if (myM0QuirkCounter == 1)
    myCurrentM0Mask = missileMask(myPOSM0, myNUSIZ0, size | 1);
  else if (myM0QuirkCounter == 2)
    myCurrentM0Mask = ourDisabledMaskTable;
  else
    myCurrentM0Mask = missileMask(myPOSM0, myNUSIZ0, size);
}

// Puts the write position where the drawn-to clock says it is (after a state load).
void TIA::relocateFramePointer() {
  myFrameWritePos = myDrawFrame;
  if (myDrawnToClock <= myDisplayStartClock) return;
  const Int64 drawn =
      std::min<Int64>(Int64(myDrawnToClock), myDisplayStopClock) - myDisplayStartClock;
  const uInt32 row = static_cast<uInt32>(drawn / kClocksPerLine);
  const uInt32 inLine = static_cast<uInt32>(drawn % kClocksPerLine);
  const uInt32 start = kHBlankClocks + myXStart;
  const uInt32 offset = row * myWidth + (inLine > start ? inLine - start : 0);
  myFrameWritePos += std::min(offset, kFrameBytes);
  myClocksLeftInLine = static_cast<Int32>(kClocksPerLine - inLine);
}

//////////////////////////////////////////////////////////////////////////////////////////////
// Masks

const uInt8* TIA::ballMask(Int16 position, uInt8 ctrlpf) {
  return &ourBallMaskTable[position & 3][(ctrlpf & 0x30) >> 4][160 - (position & 0xFC)];
}

const uInt8* TIA::missileMask(Int16 position, uInt8 nusiz, uInt32 size) {
  return &ourMissileMaskTable[position & 3][nusiz & 7][size][160 - (position & 0xFC)];
}

const uInt8* TIA::playerMask(Int16 position, bool suppressed, uInt8 nusiz) {
  return &ourPlayerMaskTable[position & 3][suppressed][nusiz & 7][160 - (position & 0xFC)];
}

void TIA::recomputeMasks() {
  myCurrentBLMask = ballMask(myPOSBL, myCTRLPF);
  myCurrentM0Mask = missileMask(myPOSM0, myNUSIZ0, (myNUSIZ0 & 0x30) >> 4);
  myCurrentM1Mask = missileMask(myPOSM1, myNUSIZ1, (myNUSIZ1 & 0x30) >> 4);
  myCurrentP0Mask = playerMask(myPOSP0, false, myNUSIZ0);
  myCurrentP1Mask = playerMask(myPOSP1, false, myNUSIZ1);
}

//////////////////////////////////////////////////////////////////////////////////////////////
// Register writes

// One handler per register: each draws only what its own write could change before taking the
// value, so the common writes (WSYNC, sound, an unchanged colour) cost next to nothing.
const TIA::WriteHandler TIA::ourWriteHandlers[64] = {
    // 00 VSYNC .. 07 COLUP1
    &call<&TIA::writeVsync>, &call<&TIA::writeVblank>, &call<&TIA::writeWsync>,
    &call<&TIA::writeNothing>, &call<&TIA::writeNusiz>, &call<&TIA::writeNusiz>,
    &call<&TIA::writeColor<2>>, &call<&TIA::writeColor<3>>,
    // 08 COLUPF .. 0F PF2
    &call<&TIA::writeColor<1>>, &call<&TIA::writeColor<0>>, &call<&TIA::writeCtrlpf>,
    &call<&TIA::writeRefp>, &call<&TIA::writeRefp>, &call<&TIA::writePlayfield<0x0D>>,
    &call<&TIA::writePlayfield<0x0E>>, &call<&TIA::writePlayfield<0x0F>>,
    // 10 RESP0 .. 17 AUDF0
    &call<&TIA::writeResp>, &call<&TIA::writeResp>, &call<&TIA::writeResmOrResbl>,
    &call<&TIA::writeResmOrResbl>, &call<&TIA::writeResmOrResbl>, &call<&TIA::writeSound>,
    &call<&TIA::writeSound>, &call<&TIA::writeSound>,
    // 18 AUDF1 .. 1F ENABL
    &call<&TIA::writeSound>, &call<&TIA::writeSound>, &call<&TIA::writeSound>,
    &call<&TIA::writeGrp0>, &call<&TIA::writeGrp1>, &call<&TIA::writeEnable>,
    &call<&TIA::writeEnable>, &call<&TIA::writeEnable>,
    // 20 HMP0 .. 27 VDELBL
    &call<&TIA::writeMotion>, &call<&TIA::writeMotion>, &call<&TIA::writeMotion>,
    &call<&TIA::writeMotion>, &call<&TIA::writeMotion>, &call<&TIA::writeVerticalDelay>,
    &call<&TIA::writeVerticalDelay>, &call<&TIA::writeVerticalDelay>,
    // 28 RESMP0 .. 2F
    &call<&TIA::writeMissileLock>, &call<&TIA::writeMissileLock>, &call<&TIA::writeHmove>,
    &call<&TIA::writeHmclr>, &call<&TIA::writeCxclr>, &call<&TIA::writeNothing>,
    &call<&TIA::writeNothing>, &call<&TIA::writeNothing>,
    // 30 .. 3F
    &call<&TIA::writeNothing>, &call<&TIA::writeNothing>, &call<&TIA::writeNothing>,
    &call<&TIA::writeNothing>, &call<&TIA::writeNothing>, &call<&TIA::writeNothing>,
    &call<&TIA::writeNothing>, &call<&TIA::writeNothing>, &call<&TIA::writeNothing>,
    &call<&TIA::writeNothing>, &call<&TIA::writeNothing>, &call<&TIA::writeNothing>,
    &call<&TIA::writeNothing>, &call<&TIA::writeNothing>, &call<&TIA::writeNothing>,
    &call<&TIA::writeNothing>};

void TIA::poke(uInt16 address, uInt8 value) {
  const uInt32 reg = address & 0x3F;
  const Int64 c = clock();
  if (c >= myFrameLimitClock) endFrame();
  ourWriteHandlers[reg](*this, reg, value, c);
}

template <TIA::Write kWrite> void TIA::call(TIA& tia, uInt32 reg, uInt8 value, Int64 clock) {
  (tia.*kWrite)(reg, clock, value);
}

// A write never takes effect before the clock an earlier write left for later drawing.
inline TIA::Int64 TIA::effectClock(Int64 at) const {
  return std::max(at, Int64(myDeferredClock));
}

// A write that changes none of the pixels from the drawn-to clock up to the target leaves
// them for later; they are then drawn after the write as well.
inline void TIA::catchUp(Int64 target, bool unseen) {
  if (unseen && !myCatchUpEveryWrite)
    deferTo(target);
  else
    updateFrame(target);
}

inline void TIA::deferTo(Int64 target) {
  // The target is never below the deferred clock, so only the top needs the stamp's clamp.
  myDeferredClock = static_cast<Int32>(std::min<Int64>(target, kNoVsyncPending - 1));
}

inline void TIA::catchUpUnlessBlank(uInt32 reg, Int64 c, bool unchanged) {
  const Int64 target = effectClock(c + ourPokeDelayTable[reg]);
  catchUp(target, unchanged || blankUntil(target));
}

// True when the pending clocks all lie in the part of the line being drawn that shows no
// pixel, before the line's end, which takes the masks from the registers.
inline bool TIA::blankUntil(Int64 target) const {
  if (myDrawnToClock < myDisplayStartClock || myDrawnToClock >= myDisplayStopClock) return false;
  const Int64 pending = target - myDrawnToClock;
  const uInt32 from = kClocksPerLine - static_cast<uInt32>(myClocksLeftInLine);
  return pending < myClocksLeftInLine && from + pending <= kHBlankClocks + myXStart;
}

// RSYNC and the unused addresses do nothing.
void TIA::writeNothing(uInt32, Int64 c, uInt8) {
  catchUp(effectClock(c), true);
}

// The frame ends when VSYNC is cleared at least a full scanline after it was set.
void TIA::writeVsync(uInt32 reg, Int64 c, uInt8 value) {
  catchUpUnlessBlank(reg, c);
  myVSYNC = value;
  if (value & 0x02) {
    myVsyncEndClock = toStamp(c + kClocksPerLine);
  } else if (c >= myVsyncEndClock) {
    myVsyncEndClock = kNoVsyncPending;
    myFrameEndedByVsync = true;
    endFrame();
  }
}

void TIA::writeVblank(uInt32 reg, Int64 c, uInt8 value) {
  catchUpUnlessBlank(reg, c);
  if (!(myVBLANK & 0x80) && (value & 0x80)) {
    myDumpActive = true;
  } else if ((myVBLANK & 0x80) && !(value & 0x80)) {
    myDumpActive = false;
    myDumpReleaseCycle = toStamp(mySystem->cycles());
  }
  myVBLANK = value;
}

// Holds the CPU until the start of the next scanline.
void TIA::writeWsync(uInt32, Int64 c, uInt8) {
  catchUp(effectClock(c), true);
  const uInt32 n = mySystem->cycles() - myFrameStartCycle;
  if (n % 76 != 0) mySystem->incrementCycles(76 - n % 76);
}

void TIA::writeNusiz(uInt32 reg, Int64 c, uInt8 value) {
  catchUpUnlessBlank(reg, c);
  if (reg == 0x04) {
    myNUSIZ0 = value;
    myCurrentP0Mask = playerMask(myPOSP0, false, myNUSIZ0);
    myCurrentM0Mask = missileMask(myPOSM0, myNUSIZ0, (myNUSIZ0 & 0x30) >> 4);
  } else {
    myNUSIZ1 = value;
    myCurrentP1Mask = playerMask(myPOSP1, false, myNUSIZ1);
    myCurrentM1Mask = missileMask(myPOSM1, myNUSIZ1, (myNUSIZ1 & 0x30) >> 4);
  }
}

namespace {

// For each playfield register, without and with reflection, and each clock of the line: how
// many clocks from there on pass before the register shows, up to the line's end.
struct PlayfieldUnseenRuns {
  // By clock, then reflection, so that the pair sits together.
  uInt8 clocks[3][228][2];
};

constexpr PlayfieldUnseenRuns computePlayfieldUnseenRuns() {
  // The clocks at which each register shows, [first, end) on the left and on the right half
  // (pixel 0 is clock 68).
  constexpr uInt8 kShownClocks[3][2][2][2] = {
      {{{68, 84}, {148, 164}}, {{68, 84}, {212, 228}}},      // PF0
      {{{84, 116}, {164, 196}}, {{84, 116}, {180, 212}}},    // PF1
      {{{116, 148}, {196, 228}}, {{116, 148}, {148, 180}}}}; // PF2
  PlayfieldUnseenRuns runs{};
  for (int reg = 0; reg < 3; ++reg)
    for (int reflected = 0; reflected < 2; ++reflected)
      for (int from = 0; from < 228; ++from) {
        int shows = 228;
        for (const auto& span : kShownClocks[reg][reflected])
          if (from < span[1]) shows = std::min(shows, std::max(from, int(span[0])));
        runs.clocks[reg][from][reflected] = static_cast<uInt8>(shows - from);
      }
  return runs;
}

constexpr PlayfieldUnseenRuns kPlayfieldUnseenRuns = computePlayfieldUnseenRuns();

} // namespace

// True when the pending pixels all lie in the line being drawn and none of them shows the
// written playfield register. The run up to the register never passes the line's end, so
// one comparison with it also keeps the pixels in the line; pending clocks before the drawn
// clock (none) pass it as well.
inline bool TIA::playfieldUnseen(uInt32 reg, Int64 target) const {
  if (myDrawnToClock >= myDisplayStopClock) return true;
  if (myDrawnToClock < myDisplayStartClock) return target < myDisplayStartClock;
  const uInt32 reflected = myPFReflected;
  const uInt32 from = kClocksPerLine - static_cast<uInt32>(myClocksLeftInLine);
  return target - myDrawnToClock <= kPlayfieldUnseenRuns.clocks[reg - 0x0D][from][reflected];
}

uInt64 TIA::colorWord(uInt8 value) const {
  uInt64 color = value & 0xFE;
  if (myColorLossMode) color |= myLinesLastFrame & 1;
  return color * kEveryByte;
}

// The objects whose pixels take each colour outside score mode: none for the background and the
// playfield (which cover too much to be worth a look).
constexpr uInt8 kColoredObjects[4] = {0, 0, TIA::P0Bit | TIA::M0Bit, TIA::P1Bit | TIA::M1Bit};

// A colour written again changes no pixel, nor does a player's colour where neither the player
// nor its missile shows.
template <uInt32 kIndex> void TIA::writeColor(uInt32, Int64 c, uInt8 value) {
  const uInt64 color = colorWord(value);
  const Int64 target = effectClock(c);
  catchUp(target, color == myColor[kIndex] || colorUnseen(kColoredObjects[kIndex], target));
  myColor[kIndex] = color;
}

// In score mode the playfield takes the players' colours as well.
inline bool TIA::colorUnseen(uInt8 objects, Int64 target) const {
  return objects != 0 && (myPriorityScoreBits & ScoreBit) == 0 &&
         objectsUnseen(objects & myActiveObjects, target);
}

// True when the pending clocks all lie in the line being drawn and none of their pixels shows
// one of the objects.
bool TIA::objectsUnseen(uInt8 objects, Int64 target) const {
  if (myDrawnToClock < myDisplayStartClock || myDrawnToClock >= myDisplayStopClock) return false;
  const Int64 pending = target - myDrawnToClock;
  if (pending >= myClocksLeftInLine) return false;
  const uInt32 from = kClocksPerLine - static_cast<uInt32>(myClocksLeftInLine);
  const uInt32 to = from + static_cast<uInt32>(std::max<Int64>(pending, 0));
  if (objects == 0 || to <= kHBlankClocks) return true;
  return !objectsShown(objects, std::max(from, kHBlankClocks) - kHBlankClocks, to - kHBlankClocks);
}

void TIA::writeCtrlpf(uInt32 reg, Int64 c, uInt8 value) {
  catchUpUnlessBlank(reg, c);
  myCTRLPF = value;
  myPriorityScoreBits = static_cast<uInt8>((value & 0x06) << 5);
  if (clockInLine(c) < 147) myPFReflected = value & 1;
  myCurrentBLMask = ballMask(myPOSBL, myCTRLPF);
}

void TIA::writeRefp(uInt32 reg, Int64 c, uInt8 value) {
  catchUpUnlessBlank(reg, c);
  if (reg == 0x0B)
    setReflection(myREFP0, myShownGRP0, value);
  else
    setReflection(myREFP1, myShownGRP1, value);
}

void TIA::setReflection(bool& reflect, uInt8& shown, uInt8 value) {
  const bool on = value & 0x08;
  if (on == reflect) return;
  reflect = on;
  shown = ourPlayerReflectTable[shown];
}

uInt32 TIA::playfieldWith(uInt32 reg, uInt8 value) const {
  if (reg == 0x0D) return (myPF & 0xFFFF0) | (value >> 4);
  if (reg == 0x0E) return (myPF & 0xFF00F) | (uInt32(value) << 4);
  return (myPF & 0x00FFF) | (uInt32(value) << 12);
}

// The playfield's delay goes by the CPU cycle in the line modulo 4; lines and frames start on
// whole CPU cycles and a line has 76 of them, so the cycles since the frame's start give it.
// A clock is 3 times its cycle and 3 is -1 modulo 4, so the clock gives the cycle without a
// look at the system: the table goes by minus the cycle.
template <uInt32 kReg> void TIA::writePlayfield(uInt32, Int64 c, uInt8 value) {
  static constexpr uInt8 kPlayfieldDelay[4] = {4, 3, 2, 5};
  const Int64 target = effectClock(c + kPlayfieldDelay[(c + myFrameStartCycle) & 3]);
  const uInt32 playfield = playfieldWith(kReg, value);
  const uInt8 objects = withObjectBit(PFBit, myObjectEnabled[5] && playfield != 0);
  // A change of the playfield's object bit changes every pending pixel's loop.
  if (myCatchUpEveryWrite ||
      (playfield != myPF && (objects != myActiveObjects || !playfieldUnseen(kReg, target))))
    return setPlayfieldAfterDrawing(target, playfield, objects);
  deferTo(target);
  setPlayfield(playfield, objects);
}

// Apart, so that the common write, which draws nothing, needs no stack frame.
void TIA::setPlayfieldAfterDrawing(Int64 target, uInt32 playfield, uInt8 objects) {
  updateFrame(target);
  setPlayfield(playfield, objects);
}

inline void TIA::setPlayfield(uInt32 playfield, uInt8 objects) {
  myPF = playfield;
  myActiveObjects = objects;
}

void TIA::writeResp(uInt32 reg, Int64 c, uInt8) {
  catchUpUnlessBlank(reg, c);
  if (reg == 0x10)
    resetPlayer(c, myPOSP0, myNUSIZ0, myCurrentP0Mask);
  else
    resetPlayer(c, myPOSP1, myNUSIZ1, myCurrentP1Mask);
}

// The clock of the line a position reset counts from. An HMOVE early in the line stretches
// the horizontal blank by 8 clocks, to clock 76, and while the blank lasts the position
// counters get no clock but the HMOVE's extra ones: a reset in the 8 extra clocks holds its
// counter until the blank ends, so it counts from clock 74 as one in the plain blank counts
// from clock 66 (a player lands at 11 instead of 3; a missile or the ball, whose graphics
// start a clock sooner, at 10 instead of 2). From clock 74 on a reset lands as in the line.
inline uInt32 TIA::resetClock(Int64 c, uInt32 h) const {
  constexpr uInt32 kHeldUntil = kHBlankClocks + 6;
  if (h < kHBlankClocks || h >= kHeldUntil) return h;
  const Int64 hmoveInLine = Int64(h) - (c - myHmoveClock);
  const bool stretched = hmoveInLine >= 0 && hmoveInLine / 3 <= kLastStretchingHmoveCycle;
  return stretched ? kHeldUntil : h;
}

// A reset inside a displayed copy lets the copy finish drawing before the player moves; the
// first copy at the new position is then not drawn on this line.
void TIA::resetPlayer(Int64 c, Int16& position, uInt8 nusiz, const uInt8*& mask) {
  const uInt32 h = clockInLine(c);
  const Int16 x = static_cast<Int16>(h < kHBlankClocks ? 3 : (resetClock(c, h) - 63) % 160);
  const Int8 when = ourPlayerPositionResetWhenTable[nusiz & 7][position][x];
  if (when == 1) updateFrame(c + 11);
  position = x;
  mask = playerMask(x, when != -1, nusiz);
  if (when != -1) myPlayerMasksStale = true;
}

// Resets a few clocks after an HMOVE land at odd places (RESM0 60 clocks after, and so on).
void TIA::writeResmOrResbl(uInt32 reg, Int64 c, uInt8) {
  catchUpUnlessBlank(reg, c);
  const uInt32 h = clockInLine(c);
  Int16 x = static_cast<Int16>(h < kHBlankClocks ? 2 : (resetClock(c, h) - 64) % 160);
  const Int64 e = c - myHmoveClock;
  if (reg == 0x12) {
    // 60 clocks after the HMOVE, the HMOVE's extra clocks (4 clocks apart, up to 15) can still
    // be arriving and move the reset missile on; a game shows it at 8. HMM0 = 0 gives 8 of
    // them, long over by then.
    if (e == 60 && h == 69 && myHMM0 != 0) x = 8;
    myPOSM0 = x;
    myCurrentM0Mask = missileMask(x, myNUSIZ0, (myNUSIZ0 & 0x30) >> 4);
  } else if (reg == 0x13) {
    if (e == 9 && h == 18) x = 3;
    myPOSM1 = x;
    myCurrentM1Mask = missileMask(x, myNUSIZ1, (myNUSIZ1 & 0x30) >> 4);
  } else {
    if (e == 54 && h == 60)
      x = 10;
    else if (e == 9 && h == 18)
      x = 3;
    else if (e == 21 && h == 30)
      x = 6;
    else if (e == 18 && h == 27)
      x = 5;
    myPOSBL = x;
    myCurrentBLMask = ballMask(x, myCTRLPF);
  }
}

// The sound registers change no pixel.
void TIA::writeSound(uInt32 reg, Int64 c, uInt8 value) {
  catchUp(effectClock(c), true);
  switch (reg) {
  case 0x15:
    myAUDC0 = value & 0x0F;
    break;
  case 0x16:
    myAUDC1 = value & 0x0F;
    break;
  case 0x17:
    myAUDF0 = value & 0x1F;
    break;
  case 0x18:
    myAUDF1 = value & 0x1F;
    break;
  case 0x19:
    myAUDV0 = value & 0x0F;
    break;
  default:
    myAUDV1 = value & 0x0F;
    break;
  }
  if (mySound)
    mySound->set(static_cast<uInt16>(reg), value, static_cast<Int32>(mySystem->cycles()));
}

// The raw graphics registers are never drawn from, so they take the value before the catch-up.
// Inline, so that the handler table reaches it without a jump through a stub.
inline void TIA::writeGrp0(uInt32 reg, Int64 c, uInt8 value) {
  myGRP0 = myObjectEnabled[0] ? value : 0;
  myDGRP1 = myGRP1;
  showGraphics(reg, c, myActiveObjects);
}

// Inline, as writeGrp0.
inline void TIA::writeGrp1(uInt32 reg, Int64 c, uInt8 value) {
  myGRP1 = myObjectEnabled[1] ? value : 0;
  myDGRP0 = myGRP0;
  myDENABL = myENABL;
  showGraphics(reg, c, withObjectBit(BLBit, myVDELBL ? myDENABL : myENABL));
}

// A graphics write that leaves what the players and the ball show as it was (most often a zero
// written again) changes no pending pixel.
inline void TIA::showGraphics(uInt32 reg, Int64 c, uInt8 objects) {
  const ShownGraphics shown = shownGraphics(objects);
  catchUpUnlessBlank(reg, c,
                     shown.grp0 == myShownGRP0 && shown.grp1 == myShownGRP1 &&
                         shown.objects == myActiveObjects);
  setShownGraphics(shown);
}

void TIA::writeEnable(uInt32 reg, Int64 c, uInt8 value) {
  catchUpUnlessBlank(reg, c);
  const bool on = myObjectEnabled[reg - 0x1B] && (value & 0x02);
  if (reg == 0x1D) {
    myENAM0 = on;
    updateMissileBits();
  } else if (reg == 0x1E) {
    myENAM1 = on;
    updateMissileBits();
  } else {
    myENABL = on;
    updateBallBit();
  }
}

void TIA::writeMotion(uInt32 reg, Int64 c, uInt8 value) {
  catchUpUnlessBlank(reg, c);
  const Int8 motion = static_cast<Int8>(value >> 4);
  switch (reg) {
  case 0x20:
    myHMP0 = motion;
    break;
  case 0x21:
    myHMP1 = motion;
    break;
  case 0x22:
    // HMM0 changed from 7 to 6 exactly 21 cycles after HMOVE sets missile 0 drifting.
    if (c - myHmoveClock == 63 && myHMM0 == 7 && motion == 6) {
      myM0QuirkEnabled = true;
      myM0QuirkCounter = 0;
    }
    myHMM0 = motion;
    break;
  case 0x23:
    myHMM1 = motion;
    break;
  default:
    myHMBL = motion;
    break;
  }
}

void TIA::writeVerticalDelay(uInt32 reg, Int64 c, uInt8 value) {
  catchUpUnlessBlank(reg, c);
  const bool on = value & 0x01;
  if (reg == 0x25) {
    myVDELP0 = on;
    updateGraphics();
  } else if (reg == 0x26) {
    myVDELP1 = on;
    updateGraphics();
  } else {
    myVDELBL = on;
    updateBallBit();
  }
}

void TIA::writeMissileLock(uInt32 reg, Int64 c, uInt8 value) {
  catchUpUnlessBlank(reg, c);
  const uInt32 missile = reg - 0x28;
  bool& locked = missile == 0 ? myRESMP0 : myRESMP1;
  if (locked && !(value & 0x02)) {
    const uInt8 nusiz = missile == 0 ? myNUSIZ0 : myNUSIZ1;
    const Int16 player = missile == 0 ? myPOSP0 : myPOSP1;
    const Int16 middle = (nusiz & 7) == 5 ? 8 : (nusiz & 7) == 7 ? 16 : 4;
    const Int16 x = static_cast<Int16>((player + middle) % 160);
    if (missile == 0) {
      myPOSM0 = x;
      myCurrentM0Mask = missileMask(x, nusiz, (nusiz & 0x30) >> 4);
    } else {
      myPOSM1 = x;
      myCurrentM1Mask = missileMask(x, nusiz, (nusiz & 0x30) >> 4);
    }
  }
  locked = value & 0x02;
  updateMissileBits();
}

void TIA::writeHmove(uInt32 reg, Int64 c, uInt8) {
  catchUpUnlessBlank(reg, c);
  const uInt32 x = clockInLine(c) / 3;
  if (myHmoveBarsAllowed && (x <= kLastStretchingHmoveCycle || x == 75)) myHmoveBarPending = true;
  const auto move = [x](Int16& position, Int8 motion) {
    Int16 moved = static_cast<Int16>(position + ourCompleteMotionTable[x][motion]);
    if (moved >= 160)
      moved = static_cast<Int16>(moved - 160);
    else if (moved < 0)
      moved = static_cast<Int16>(moved + 160);
    position = moved;
  };
  move(myPOSP0, myHMP0);
  move(myPOSP1, myHMP1);
  move(myPOSM0, myHMM0);
  move(myPOSM1, myHMM1);
  move(myPOSBL, myHMBL);
  recomputeMasks();
  myHmoveClock = toStamp(c);
  myM0QuirkEnabled = false;
}

void TIA::writeHmclr(uInt32 reg, Int64 c, uInt8) {
  catchUpUnlessBlank(reg, c);
  myHMP0 = myHMP1 = myHMM0 = myHMM1 = myHMBL = 0;
}

void TIA::writeCxclr(uInt32 reg, Int64 c, uInt8) {
  catchUpUnlessBlank(reg, c);
  myCollisionBits = 0;
}

inline void TIA::updateGraphics() {
  setShownGraphics(shownGraphics(myActiveObjects));
}

// Current graphics after vertical delay and reflection, and the objects with the player bits.
inline TIA::ShownGraphics TIA::shownGraphics(uInt8 objects) const {
  const uInt8 g0 = myVDELP0 ? myDGRP0 : myGRP0;
  const uInt8 g1 = myVDELP1 ? myDGRP1 : myGRP1;
  ShownGraphics shown;
  shown.grp0 = myREFP0 ? ourPlayerReflectTable[g0] : g0;
  shown.grp1 = myREFP1 ? ourPlayerReflectTable[g1] : g1;
  const uInt8 players =
      static_cast<uInt8>((shown.grp0 != 0 ? P0Bit : 0) | (shown.grp1 != 0 ? P1Bit : 0));
  shown.objects = static_cast<uInt8>((objects & ~(P0Bit | P1Bit)) | players);
  return shown;
}

// All three in one go: the set bits would each load and store the objects again.
inline void TIA::setShownGraphics(const ShownGraphics& shown) {
  myShownGRP0 = shown.grp0;
  myShownGRP1 = shown.grp1;
  myActiveObjects = shown.objects;
}

void TIA::updateMissileBits() {
  setObjectBit(M0Bit, myENAM0 && !myRESMP0);
  setObjectBit(M1Bit, myENAM1 && !myRESMP1);
}

void TIA::updateBallBit() {
  setObjectBit(BLBit, myVDELBL ? myDENABL : myENABL);
}

void TIA::setObjectBit(uInt8 bit, bool on) {
  myActiveObjects = withObjectBit(bit, on);
}

uInt8 TIA::withObjectBit(uInt8 bit, bool on) const {
  return static_cast<uInt8>(on ? (myActiveObjects | bit) : (myActiveObjects & ~bit));
}

//////////////////////////////////////////////////////////////////////////////////////////////
// Register reads

uInt8 TIA::peek(uInt16 address) {
  updateFrame(std::max(clock(), Int64(myDeferredClock)));
  const uInt8 noise = mySystem->getDataBus() & 0x3F;
  const uInt32 reg = address & 0x0F;
  uInt8 bits = 0;
  if (reg < 8) {
    bits = collisionBits(reg);
  } else if (reg < 12) {
    Controller& controller =
        myConsole.controller(reg < 10 ? Controller::LeftJack : Controller::RightJack);
    bits = dumpedInputPort(controller.readAnalog((reg & 1) ? Controller::Pin5 : Controller::Pin9));
  } else if (reg < 14) {
    Controller& controller =
        myConsole.controller(reg == 12 ? Controller::LeftJack : Controller::RightJack);
    bits = controller.readDigital(Controller::Pin6) ? 0x80 : 0x00;
  }
  return bits | noise;
}

// The two latches each collision register shows in bits 7 and 6 (-1 for none).
uInt8 TIA::collisionBits(uInt32 reg) const {
  static const Int8 sources[8][2] = {{0, 1}, {2, 3},   {4, 5},   {6, 7},
                                     {8, 9}, {10, 11}, {12, -1}, {13, 14}};
  uInt8 bits = 0;
  if ((myCollisionBits >> sources[reg][0]) & 1) bits |= 0x80;
  if (sources[reg][1] >= 0 && ((myCollisionBits >> sources[reg][1]) & 1)) bits |= 0x40;
  return bits;
}

// A paddle's capacitor charges through its resistance once VBLANK stops dumping it.
uInt8 TIA::dumpedInputPort(Int32 resistance) const {
  if (resistance == Controller::minimumResistance) return 0x80;
  if (resistance == Controller::maximumResistance || myDumpActive) return 0x00;
  const double needed = resistance * 1.6 * 1e-8 * 1.19e6;
  const Int64 charged = Int64(myDumpReleaseCycle) + static_cast<Int64>(needed);
  return Int64(mySystem->cycles()) > charged ? 0x80 : 0x00;
}

//////////////////////////////////////////////////////////////////////////////////////////////
// Saved state

bool TIA::save(Serializer& out) {
  updateFrame(myDeferredClock);
  try {
    out.putString(name());
    out.putInt(myFrameStartClock);
    out.putInt(myDisplayStartClock);
    out.putInt(myDisplayStopClock);
    out.putInt(myDrawnToClock);
    out.putInt(myClocksLeftInLine);
    out.putInt(static_cast<Int32>(myLinesLastFrame));
    out.putInt(static_cast<Int32>(myLinesThisFrame));
    out.putInt(myVsyncEndClock);
    out.putInt(myActiveObjects);
    out.putInt(myVSYNC);
    out.putInt(myVBLANK);
    out.putInt(myNUSIZ0);
    out.putInt(myNUSIZ1);
    out.putInt(static_cast<Int32>(myColor[2]));
    out.putInt(static_cast<Int32>(myColor[3]));
    out.putInt(static_cast<Int32>(myColor[1]));
    out.putInt(static_cast<Int32>(myColor[0]));
    out.putInt(myCTRLPF);
    out.putInt(myPriorityScoreBits);
    out.putBool(myREFP0);
    out.putBool(myREFP1);
    out.putInt(static_cast<Int32>(myPF));
    out.putInt(myGRP0);
    out.putInt(myGRP1);
    out.putInt(myDGRP0);
    out.putInt(myDGRP1);
    out.putBool(myENAM0);
    out.putBool(myENAM1);
    out.putBool(myENABL);
    out.putBool(myDENABL);
    out.putInt(myHMP0);
    out.putInt(myHMP1);
    out.putInt(myHMM0);
    out.putInt(myHMM1);
    out.putInt(myHMBL);
    out.putBool(myVDELP0);
    out.putBool(myVDELP1);
    out.putBool(myVDELBL);
    out.putBool(myRESMP0);
    out.putBool(myRESMP1);
    out.putInt(myCollisionBits);
    out.putInt(myPOSP0);
    out.putInt(myPOSP1);
    out.putInt(myPOSM0);
    out.putInt(myPOSM1);
    out.putInt(myPOSBL);
    out.putInt(myShownGRP0);
    out.putInt(myShownGRP1);
    out.putInt(myHmoveClock);
    out.putBool(myHmoveBarPending);
    out.putBool(myM0QuirkEnabled);
    out.putInt(static_cast<Int32>(myM0QuirkCounter));
    out.putBool(myDumpActive);
    out.putInt(myDumpReleaseCycle);
    return mySound ? mySound->save(out) : true;
  } catch (const std::exception&) {
    std::cerr << "Unknown error in save state for " << name() << std::endl;
    return false;
  }
}

// A piece with values that cannot be TIA state (a position outside the line, a motion value
// above 15, ...) is refused; System::loadState then puts the machine back as it was.
bool TIA::load(Deserializer& in) {
  if (in.getString() != name()) return false;
  loadFields(in);
  myPlayerMasksStale = true;
  if (in.failed() || !fieldsValid()) {
    std::cerr << "Unknown error in load state for " << name() << std::endl;
    return false;
  }
  // The frame arrays and the window are the running game's: the drawing position follows
  // the loaded clocks inside them.
  myDisplayStartClock = toStamp(Int64(myFrameStartClock) + myDisplayStartOffset);
  myDisplayStopClock = toStamp(Int64(myFrameStartClock) + myDisplayStopOffset);
  relocateFramePointer();
  myDeferredClock = kStampFloor;
  if (mySound && !mySound->load(in)) return false;
  setAllObjectsEnabled(true);
  return true;
}

void TIA::loadFields(Deserializer& in) {
  const auto u8 = [&in] { return static_cast<uInt8>(in.getInt()); };
  const auto i8 = [&in] { return static_cast<Int8>(in.getInt()); };
  const auto i16 = [&in] { return static_cast<Int16>(in.getInt()); };
  setFrameStartClock(in.getInt());
  myDisplayStartClock = in.getInt();
  myDisplayStopClock = in.getInt();
  myDrawnToClock = in.getInt();
  myClocksLeftInLine = in.getInt();
  myLinesLastFrame = static_cast<uInt32>(in.getInt());
  myLinesThisFrame = static_cast<uInt32>(in.getInt());
  myVsyncEndClock = in.getInt();
  myActiveObjects = u8();
  myVSYNC = u8();
  myVBLANK = u8();
  myNUSIZ0 = u8();
  myNUSIZ1 = u8();
  myColor[2] = everyPixel(static_cast<uInt32>(in.getInt()));
  myColor[3] = everyPixel(static_cast<uInt32>(in.getInt()));
  myColor[1] = everyPixel(static_cast<uInt32>(in.getInt()));
  myColor[0] = everyPixel(static_cast<uInt32>(in.getInt()));
  myCTRLPF = u8();
  myPriorityScoreBits = u8() & (ScoreBit | PriorityBit);
  myREFP0 = in.getBool();
  myREFP1 = in.getBool();
  myPF = static_cast<uInt32>(in.getInt()) & 0xFFFFF;
  myGRP0 = u8();
  myGRP1 = u8();
  myDGRP0 = u8();
  myDGRP1 = u8();
  myENAM0 = in.getBool();
  myENAM1 = in.getBool();
  myENABL = in.getBool();
  myDENABL = in.getBool();
  myHMP0 = i8();
  myHMP1 = i8();
  myHMM0 = i8();
  myHMM1 = i8();
  myHMBL = i8();
  myVDELP0 = in.getBool();
  myVDELP1 = in.getBool();
  myVDELBL = in.getBool();
  myRESMP0 = in.getBool();
  myRESMP1 = in.getBool();
  myCollisionBits = static_cast<uInt16>(in.getInt() & 0x7FFF);
  myPOSP0 = i16();
  myPOSP1 = i16();
  myPOSM0 = i16();
  myPOSM1 = i16();
  myPOSBL = i16();
  myShownGRP0 = u8();
  myShownGRP1 = u8();
  myHmoveClock = std::max(in.getInt(), kStampFloor);
  myHmoveBarPending = in.getBool();
  myM0QuirkEnabled = in.getBool();
  myM0QuirkCounter = static_cast<uInt32>(in.getInt());
  myDumpActive = in.getBool();
  myDumpReleaseCycle = std::max(in.getInt(), kStampFloor);
}

bool TIA::fieldsValid() const {
  const Int16 positions[5] = {myPOSP0, myPOSP1, myPOSM0, myPOSM1, myPOSBL};
  const Int8 motions[5] = {myHMP0, myHMP1, myHMM0, myHMM1, myHMBL};
  const auto inLine = [](Int16 p) { return p >= 0 && p < 160; };
  const auto nibble = [](Int8 m) { return m >= 0 && m < 16; };
  return std::all_of(std::begin(positions), std::end(positions), inLine) &&
         std::all_of(std::begin(motions), std::end(motions), nibble) && myClocksLeftInLine >= 1 &&
         myClocksLeftInLine <= Int32(kClocksPerLine) && myM0QuirkCounter < 4 &&
         mySystem->cycles() < kMaxFrameCycles;
}
