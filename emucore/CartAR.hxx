#ifndef CARTAR_HXX
#define CARTAR_HXX

#include <vector>

#include "Cart.hxx"
#include "bspf.hxx"

class M6502;

// The Supercharger: 6 KB of RAM in three 2 KB banks and a 2 KB boot ROM, loaded from tape.
//   0x1000-0x17FF  RAM bank 0, 1 or 2
//   0x1800-0x1FFF  the boot ROM or a RAM bank
//   0x1000-0x10FF  (and mirrors) reading latches the address's low byte as the data to write;
//                  the write lands on the fifth distinct bus access after the latch
//   0x1FF8         applies the latched byte as the configuration
//   0x1850         reading it with the ROM shown brings in the load named at 0x0080
// The tape is a sequence of 8448-byte loads: 32 pages of 256 bytes, then a 256-byte header.
class CartridgeAR : public Cartridge {
public:
  static constexpr uInt32 kLoadSize = 8448;

  // A trailing partial load is ignored; at most 255 loads are kept.
  CartridgeAR(const uInt8* image, uInt32 size);

  const char* name() const override { return "CartridgeAR"; }
  void reset() override;
  void onCyclesReset() override;
  void install(System& system) override;
  uInt8 peek(uInt16 address) override;
  void poke(uInt16 address, uInt8 value) override;

  void selectBank(uInt16 bank) override { configure(static_cast<uInt8>(bank)); }
  int currentBank() override { return myConfig; }
  int numberOfBanks() override { return 32; }
  uInt8* romImage(int& size) override;

private:
  static constexpr uInt32 kRamSize = 6144;
  static constexpr uInt32 kRomOffset = kRamSize;
  static constexpr uInt32 kMemorySize = 8192;
  static constexpr uInt32 kHeaderSize = 256;

  void buildBootRom();
  void configure(uInt8 value);
  void access(uInt16 address);
  uInt32 distinctAccesses() const;
  void bringIn(uInt8 load);
  void copyPages(const uInt8* load);
  void savePiece(Serializer& out) override;
  bool loadPiece(Deserializer& in) override;

  M6502* myProcessor = nullptr;
  uInt32 myWindowOffset[2] = {};
  uInt8 myMemory[kMemorySize] = {};
  uInt8 myLoadHeader[kHeaderSize] = {};
  std::vector<uInt8> myTape;
  uInt8 myLoadCount = 0;
  bool myWritesOn = false;
  bool myRomPowered = true;
  uInt32 myPowerCycle = 0;
  uInt8 myHoldValue = 0;
  uInt32 myHoldAccessCount = 0;
  bool myHoldPending = false;
  uInt16 myConfig = 0;
};

#endif
