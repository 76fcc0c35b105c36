#ifndef TIA_HXX
#define TIA_HXX

#include <cstddef>
#include <utility>

#include "Device.hxx"
#include "MediaSrc.hxx"
#include "bspf.hxx"

class Console;
class Settings;
class Sound;

// The television interface adaptor. Pages with address bits 12 and 7 clear belong to it.
// Writes (address & 0x3F):
//   00 VSYNC   01 VBLANK  02 WSYNC   03 RSYNC   04 NUSIZ0  05 NUSIZ1  06 COLUP0  07 COLUP1
//   08 COLUPF  09 COLUBK  0A CTRLPF  0B REFP0   0C REFP1   0D PF0     0E PF1     0F PF2
//   10 RESP0   11 RESP1   12 RESM0   13 RESM1   14 RESBL   15-1A AUDC0/1 AUDF0/1 AUDV0/1
//   1B GRP0    1C GRP1    1D ENAM0   1E ENAM1   1F ENABL   20-24 HMP0 HMP1 HMM0 HMM1 HMBL
//   25 VDELP0  26 VDELP1  27 VDELBL  28 RESMP0  29 RESMP1  2A HMOVE   2B HMCLR   2C CXCLR
// Reads (address & 0x0F): 0-7 collision latches CXM0P..CXPPMM, 8-B dumped ports INPT0-3,
// C-D fire latches INPT4-5; bits 5-0 of every read are whatever was last on the data bus.
//
// Time is counted in colour clocks, 3 per CPU cycle and 228 per scanline (68 of horizontal
// blank, then 160 pixels). The picture is drawn lazily up to the beam whenever a register
// access needs it, a scanline piece at a time, from tables built in the constructor.
class TIA : public Device, public MediaSource {
public:
  using Int64 = std::int64_t;
  static constexpr uInt32 kFrameBytes = 160 * 300;
  static constexpr uInt64 kEveryByte = 0x0101010101010101u;

  // Object bits of myActiveObjects and of the collision and priority tables.
  enum ObjectBit : uInt8 {
    P0Bit = 0x01,
    M0Bit = 0x02,
    P1Bit = 0x04,
    M1Bit = 0x08,
    BLBit = 0x10,
    PFBit = 0x20,
    ScoreBit = 0x40,
    PriorityBit = 0x80
  };
  // The two objects that set each collision latch bit, by bit number.
  static constexpr uInt8 kCollisionPairs[15] = {
      M0Bit | P1Bit, M0Bit | P0Bit, M1Bit | P0Bit, M1Bit | P1Bit, P0Bit | PFBit,
      P0Bit | BLBit, P1Bit | PFBit, P1Bit | BLBit, M0Bit | PFBit, M0Bit | BLBit,
      M1Bit | PFBit, M1Bit | BLBit, BLBit | PFBit, P0Bit | P1Bit, M0Bit | M1Bit};

  TIA(Console& console, Settings& settings);
  ~TIA() override;

  const char* name() const override { return "TIA"; }
  void reset() override;
  void onCyclesReset() override;
  void install(System& system) override;
  bool save(Serializer& out) override;
  bool load(Deserializer& in) override;
  uInt8 peek(uInt16 address) override;
  void poke(uInt16 address, uInt8 value) override;

  void update() override;
  // As update, the CPU stopped after at most this many instructions: a frame cut short goes on at
  // the next call, as one whose program runs past an update does.
  void updateFor(uInt32 instructions);
  const uInt8* currentFrame() const override { return myDrawFrame; }
  const uInt8* previousFrame() const override { return myDoneFrame; }
  const uInt32* palette() const override;
  uInt32 height() const override { return myHeight; }
  uInt32 width() const override { return myWidth; }
  uInt32 scanlines() const override;
  void setSound(Sound& sound) override { mySound = &sound; }

  // Object switches: 0 player 0, 1 player 1, 2 missile 0, 3 missile 1, 4 ball, 5 playfield.
  // A switch takes effect at the next write of the object's register.
  void setAllObjectsEnabled(bool enabled);
  bool toggleObject(uInt32 index);

  // Takes the window, the format, the scanline limit and colour loss from the game record again,
  // as a reset does, without resetting; the window applies from the next frame on.
  void applyRecord() { applyWindow(); }

  uInt32 framesDone() const { return myFramesDone; }
  uInt32 linesLastFrame() const { return myLinesLastFrame; }
  uInt32 xStart() const { return myXStart; }
  uInt32 yStart() const { return myYStart; }
  uInt32 displayHeight() const { return myDisplayHeight; }

  // Draws every segment with the per-pixel rule instead of the dedicated loops, and catches
  // up at every register write instead of leaving writes that change no pending pixel for
  // later; both ways give the same bytes and collisions, which the tests check.
  void useReferenceDrawing(bool reference) {
    myGeneralLoopOnly = reference;
    myCatchUpEveryWrite = reference;
  }

private:
  static constexpr uInt32 kClocksPerLine = 228;
  static constexpr uInt32 kHBlankClocks = 68;
  // An HMOVE up to this CPU cycle of a line stretches that line's horizontal blank.
  static constexpr uInt32 kLastStretchingHmoveCycle = 20;
  static constexpr Int32 kNoVsyncPending = 0x7FFFFFFF;

  // Clock values: 3 per CPU cycle, kept in 64 bits until they are stored.
  Int64 clock() const;
  uInt32 clockInLine(Int64 clock) const;
  static Int32 toStamp(Int64 clock);
  static Int32 rebased(Int32 stamp, Int64 amount);
  void setFrameStartClock(Int32 clock);
  void applyWindow();

  void startFrame();
  void dimUnfinishedFrame();
  void endFrame();
  void reportProgramFrame();
  void stopCpu();

  // Catch-up drawing up to the given clock.
  void updateFrame(Int64 clock);
  uInt8* drawClocks(uInt32& from, uInt32& n);
  void drawClocksWithHmoveBar(uInt32 from, uInt32 n);
  void endScanline();
  void applyMissile0Quirk();
  void relocateFramePointer();

  // Segment drawing (TIADraw.cxx): n pixels from pixel x at myFrameWritePos.
  using Loop = void (TIA::*)(uInt8* out, uInt32 x, uInt32 n);
  // The table holds plain functions: calling one costs less than calling a member pointer.
  using SegmentLoop = void (*)(TIA& tia, uInt8* out, uInt32 x, uInt32 n);
  template <Loop kLoop> static void callLoop(TIA& tia, uInt8* out, uInt32 x, uInt32 n);
  void drawSegment(uInt32 x, uInt32 n);
  void drawGeneral(uInt8* out, uInt32 x, uInt32 n);
  template <uInt8 kObjects> void drawGroups(uInt8* out, uInt32 x, uInt32 n);
  void drawBackground(uInt8* out, uInt32 x, uInt32 n);
  void drawPlayfield(uInt8* out, uInt32 x, uInt32 n);
  void drawScorePlayfield(uInt8* out, uInt32 x, uInt32 n);
  uInt64 playfieldQuads() const;
  void drawPlayfieldRun(uInt8* out, uInt32 x, uInt32 n, uInt32 left, uInt32 right) const;
  template <std::size_t... kIndex> static void computeGroupLoops(std::index_sequence<kIndex...>);
  static void computeSegmentLoops();

  // Register writes: one handler per register (address & 0x3F).
  using Write = void (TIA::*)(uInt32 reg, Int64 clock, uInt8 value);
  // The table holds plain functions: calling one costs less than calling a member pointer. The
  // value comes before the clock, so that it stays in the register poke received it in.
  using WriteHandler = void (*)(TIA& tia, uInt32 reg, uInt8 value, Int64 clock);
  template <Write kWrite> static void call(TIA& tia, uInt32 reg, uInt8 value, Int64 clock);
  Int64 effectClock(Int64 at) const;
  void catchUp(Int64 target, bool unseen);
  void deferTo(Int64 target);
  // unchanged: the write changes nothing that is drawn.
  void catchUpUnlessBlank(uInt32 reg, Int64 clock, bool unchanged = false);
  [[gnu::always_inline]] bool blankUntil(Int64 target) const;
  [[gnu::always_inline]] bool playfieldUnseen(uInt32 reg, Int64 target) const;
  void writeNothing(uInt32 reg, Int64 clock, uInt8 value);
  void writeVsync(uInt32 reg, Int64 clock, uInt8 value);
  void writeVblank(uInt32 reg, Int64 clock, uInt8 value);
  void writeWsync(uInt32 reg, Int64 clock, uInt8 value);
  void writeNusiz(uInt32 reg, Int64 clock, uInt8 value);
  uInt64 colorWord(uInt8 value) const;
  template <uInt32 kIndex> void writeColor(uInt32 reg, Int64 clock, uInt8 value);
  bool colorUnseen(uInt8 objects, Int64 target) const;
  bool objectsUnseen(uInt8 objects, Int64 target) const;
  bool objectsShown(uInt8 objects, uInt32 from, uInt32 to) const;
  void writeCtrlpf(uInt32 reg, Int64 clock, uInt8 value);
  void writeRefp(uInt32 reg, Int64 clock, uInt8 value);
  static void setReflection(bool& reflect, uInt8& shown, uInt8 value);
  uInt32 playfieldWith(uInt32 reg, uInt8 value) const;
  template <uInt32 kReg> void writePlayfield(uInt32 reg, Int64 clock, uInt8 value);
  [[gnu::noinline]] void setPlayfieldAfterDrawing(Int64 target, uInt32 playfield, uInt8 objects);
  void setPlayfield(uInt32 playfield, uInt8 objects);
  void writeResp(uInt32 reg, Int64 clock, uInt8 value);
  uInt32 resetClock(Int64 clock, uInt32 inLine) const;
  void resetPlayer(Int64 clock, Int16& position, uInt8 nusiz, const uInt8*& mask);
  void writeResmOrResbl(uInt32 reg, Int64 clock, uInt8 value);
  void writeSound(uInt32 reg, Int64 clock, uInt8 value);
  void writeGrp0(uInt32 reg, Int64 clock, uInt8 value);
  void writeGrp1(uInt32 reg, Int64 clock, uInt8 value);
  void writeEnable(uInt32 reg, Int64 clock, uInt8 value);
  void writeMotion(uInt32 reg, Int64 clock, uInt8 value);
  void writeVerticalDelay(uInt32 reg, Int64 clock, uInt8 value);
  void writeMissileLock(uInt32 reg, Int64 clock, uInt8 value);
  void writeHmove(uInt32 reg, Int64 clock, uInt8 value);
  void writeHmclr(uInt32 reg, Int64 clock, uInt8 value);
  void writeCxclr(uInt32 reg, Int64 clock, uInt8 value);
  struct ShownGraphics {
    uInt8 grp0, grp1, objects;
  };
  [[gnu::always_inline]] void updateGraphics();
  [[gnu::always_inline]] void showGraphics(uInt32 reg, Int64 clock, uInt8 objects);
  ShownGraphics shownGraphics(uInt8 objects) const;
  void setShownGraphics(const ShownGraphics& shown);
  void updateMissileBits();
  void updateBallBit();
  void setObjectBit(uInt8 bit, bool on);
  uInt8 withObjectBit(uInt8 bit, bool on) const;

  // Current mask rows for an object at a position.
  static const uInt8* ballMask(Int16 position, uInt8 ctrlpf);
  static const uInt8* missileMask(Int16 position, uInt8 nusiz, uInt32 size);
  static const uInt8* playerMask(Int16 position, bool suppressed, uInt8 nusiz);
  void recomputeMasks();

  // Register reads.
  uInt8 collisionBits(uInt32 reg) const;
  uInt8 dumpedInputPort(Int32 resistance) const;

  void loadFields(Deserializer& in);
  bool fieldsValid() const;

  // Tables (TIATables.cxx).
  void computePriorityTable();
  static void computeSharedTables();
  static void computeDisabledMaskTable();
  static void computeBallMaskTable();
  static void computeCollisionTable();
  static void computeMissileMaskTable();
  static void computePlayerMaskTable();
  static void computePlayerPositionResetWhenTable();
  static void computePlayerReflectTable();
  static void computePlayfieldMaskTable();

  // Word-aligned: drawing reads mask rows a word at a time.
  alignas(4) static uInt8 ourBallMaskTable[4][4][320];
  alignas(4) static uInt8 ourMissileMaskTable[4][8][4][320];
  alignas(4) static uInt8 ourPlayerMaskTable[4][2][8][320];
  alignas(4) static uInt8 ourDisabledMaskTable[640];
  static uInt32 ourPlayfieldTable[2][160];
  // For each mask table, each byte of PF (bits 0-7, 8-15, 16-19) and each value of that byte:
  // bit k set where pixels 4k to 4k + 3 show a set bit of the byte.
  static uInt64 ourPlayfieldQuadTable[2][3][256];
  static uInt8 ourPlayerReflectTable[256];
  static uInt16 ourCollisionTable[64];
  static Int8 ourPlayerPositionResetWhenTable[8][160][160];
  static const Int8 ourCompleteMotionTable[76][16];
  static const uInt8 ourPokeDelayTable[64];
  static const WriteHandler ourWriteHandlers[64];
  // Drawing loop by myActiveObjects | myPriorityScoreBits.
  static SegmentLoop ourSegmentLoops[256];

  // Links.
  Console& myConsole;
  Settings& mySettings;
  Sound* mySound = nullptr;

  // Frame flags and buffers.
  bool myColorLossMode = false;
  bool myFrameUnfinished = false;
  uInt32 myFramesDone = 0;
  bool myFrameDimmed = false;
  uInt8* myDrawFrame = nullptr;
  uInt8* myDoneFrame = nullptr;
  uInt8* myFrameWritePos = nullptr;
  bool myGeneralLoopOnly = false;
  bool myCatchUpEveryWrite = false;

  // Window.
  uInt32 myXStart = 0, myWidth = 160, myYStart = 0, myHeight = 190;
  uInt32 myDisplayYStart = 0, myDisplayHeight = 0;
  uInt32 myDisplayStartOffset = 0, myDisplayStopOffset = 0;

  // Clocks.
  Int32 myFrameStartClock = 0;
  // Kept with the start clock by setFrameStartClock: its CPU cycle, and the clock at which a
  // frame without VSYNC ends.
  uInt32 myFrameStartCycle = 0;
  Int64 myFrameLimitClock = 263 * kClocksPerLine;
  Int32 myDisplayStartClock = 0;
  Int32 myDisplayStopClock = 0;
  Int32 myDrawnToClock = 0;
  // The clock up to which writes left the drawing for later: no later write takes effect
  // before it, and reads and the end of an update draw up to it.
  Int32 myDeferredClock = 0;
  Int32 myClocksLeftInLine = kClocksPerLine;
  uInt32 myLinesLastFrame = 0;
  uInt32 myLinesThisFrame = 0;
  // Lines of the finished frames since the program's last VSYNC, and whether the frame being
  // drawn was ended by VSYNC (rather than by the scanline limit).
  uInt32 myLinesSinceVsync = 0;
  bool myFrameEndedByVsync = false;
  // A frame without VSYNC ends this many clocks after its start (one line past the limit).
  Int64 myFrameLimitClocks = 263 * kClocksPerLine;
  Int32 myVsyncEndClock = kNoVsyncPending;

  // Object state.
  uInt8 myActiveObjects = 0;
  uInt8 myVSYNC = 0, myVBLANK = 0, myNUSIZ0 = 0, myNUSIZ1 = 0;
  uInt8 myPriorityScoreBits = 0;
  // Background, playfield, player 0, player 1; the colour byte in all eight bytes, so that
  // drawing lays eight pixels at once.
  uInt64 myColor[4] = {0, 0, 0, 0};
  uInt8 myPriorityTable[2][256] = {};
  uInt8 myCTRLPF = 0;
  bool myREFP0 = false, myREFP1 = false;
  uInt32 myPF = 0;
  uInt8 myGRP0 = 0, myGRP1 = 0, myDGRP0 = 0, myDGRP1 = 0;
  bool myENAM0 = false, myENAM1 = false, myENABL = false, myDENABL = false;
  uInt8 myShownGRP0 = 0, myShownGRP1 = 0;
  Int8 myHMP0 = 0, myHMP1 = 0, myHMM0 = 0, myHMM1 = 0, myHMBL = 0;
  bool myVDELP0 = false, myVDELP1 = false, myVDELBL = false;
  bool myRESMP0 = false, myRESMP1 = false;
  uInt16 myCollisionBits = 0;
  Int16 myPOSP0 = 0, myPOSP1 = 0, myPOSM0 = 0, myPOSM1 = 0, myPOSBL = 0;

  const uInt8* myCurrentBLMask = nullptr;
  const uInt8* myCurrentM0Mask = nullptr;
  const uInt8* myCurrentM1Mask = nullptr;
  const uInt8* myCurrentP0Mask = nullptr;
  const uInt8* myCurrentP1Mask = nullptr;
  // Set while a player mask may differ from its position's full mask (the first copy hidden
  // after a reset, or a state just loaded); the line's end then takes them afresh.
  bool myPlayerMasksStale = false;
  // The playfield mask table in use (1: reflected), by which the tables are indexed.
  uInt8 myPFReflected = 0;

  uInt8 myAUDV0 = 0, myAUDV1 = 0, myAUDC0 = 0, myAUDC1 = 0, myAUDF0 = 0, myAUDF1 = 0;

  // Paddle capacitors: held discharged while VBLANK bit 7 is set. The release is a signed
  // CPU-cycle stamp so that a release long ago stays in the past across rebases.
  Int32 myDumpReleaseCycle = 0;
  bool myDumpActive = false;

  Int32 myHmoveClock = 0;
  bool myHmoveBarPending = false;
  bool myHmoveBarsAllowed = false;

  bool myM0QuirkEnabled = false;
  uInt32 myM0QuirkCounter = 0;

  bool myObjectEnabled[6] = {true, true, true, true, true, true};
};

#endif
