#ifndef CARTDPC_HXX
#define CARTDPC_HXX

#include "Cart.hxx"
#include "bspf.hxx"

// The display processor chip cartridge: 8 KB of program ROM switched like "F8" and 2 KB of
// display ROM that the CPU reads only through eight data fetchers.
//   0x1000-0x103F  read registers: fetcher = A2-A0, function = A5-A3
//                  (0 random number or music amplitude, 1 display byte, 2 display byte AND
//                  flag, 7 flag; 3-6 read 0)
//   0x1040-0x107F  write registers: 0 top, 1 bottom, 2 counter low, 3 counter high and music
//                  mode, 6 random reset
//   0x1FF8/0x1FF9  select program bank 0/1 (read or write)
// Images from 10240 to 10495 bytes are accepted: program ROM, display ROM and an unused tail.
class CartridgeDPC : public Cartridge {
public:
  static constexpr uInt32 kProgramSize = 8192;
  static constexpr uInt32 kDisplaySize = 2048;
  static constexpr uInt32 kMinImageSize = kProgramSize + kDisplaySize;
  static constexpr uInt32 kMaxImageSize = 10495;

  // False, with an "ERROR: " line on the standard error stream, for an image this scheme
  // cannot hold; the creation path checks it before constructing.
  static bool acceptsSize(uInt32 size);

  // Never reads past the image's end: bytes an undersized image lacks stay 0.
  CartridgeDPC(const uInt8* image, uInt32 size);

  const char* name() const override { return "CartridgeDPC"; }
  void reset() override;
  void onCyclesReset() override;
  void install(System& system) override;
  uInt8 peek(uInt16 address) override;
  void poke(uInt16 address, uInt8 value) override;

  void selectBank(uInt16 bank) override;
  int currentBank() override { return myBank; }
  int numberOfBanks() override { return 2; }
  bool patchRom(uInt16 address, uInt8 value) override;
  uInt8* romImage(int& size) override;

private:
  static constexpr int kFetchers = 8;
  static constexpr int kMusicFetchers = 3;
  static constexpr int kFirstMusicFetcher = 5;

  void clockRandom();
  void updateFlag(int fetcher);
  void clockMusic();
  void stepMusic(int fetcher, uInt64 steps);
  uInt8 musicAmplitude();
  bool inMusicMode(int fetcher) const;
  void savePiece(Serializer& out) override;
  bool loadPiece(Deserializer& in) override;

  uInt16 myBank = 1;
  uInt8 myProgramRom[kProgramSize] = {};
  uInt8 myDisplayRom[kDisplaySize] = {};
  uInt8 myImageBuffer[kMaxImageSize] = {};
  uInt8 myTopRegs[kFetchers] = {};
  uInt8 myBottomRegs[kFetchers] = {};
  uInt16 myFetchCounters[kFetchers] = {};
  uInt8 myFetchFlags[kFetchers] = {};
  bool myMusicEnabled[kMusicFetchers] = {};
  uInt8 myRandomReg = 1;
  uInt32 myLastMusicCycle = 0;
  double myClockFraction = 0.0;
};

#endif
