#ifndef CARTMC_HXX
#define CARTMC_HXX

#include <vector>

#include "Cart.hxx"

// Up to 128 KB of ROM and 32 KB of RAM in 1 KB blocks, shown in four 1 KB slots of the window.
// Writes to 0x003C-0x003F set the slots' block registers (bit 7 set: ROM block & 0x7F, clear:
// RAM block & 0x3F, written through the slot's lower 512 bytes and read through its upper 512)
// and still reach the TIA, whose reads of that page are passed on to it. An access to the reset
// vector (0x1FFC/0x1FFD) forces the image's last 1 KB into slot 3 until an access to
// 0x1000-0x1BFF. Every window access goes through peek/poke.
class CartridgeMC : public Cartridge {
public:
  static constexpr uInt32 kRomSize = 131072;
  static constexpr uInt32 kRamSize = 32768;

  // Images above 128 KB are refused with an "ERROR: " line.
  static bool acceptsSize(uInt32 size);

  // The image fills the end of the ROM (its last 1 KB is block 127); the rest is zero.
  CartridgeMC(const uInt8* image, uInt32 size);

  const char* name() const override { return "CartridgeMC"; }
  void reset() override {}
  void install(System& system) override;
  uInt8 peek(uInt16 address) override;
  void poke(uInt16 address, uInt8 value) override;
  uInt8* getRamBlock(int& size) override;

  uInt8* romImage(int& size) override;

protected:
  void savePiece(Serializer& out) override;
  bool loadPiece(Deserializer& in) override;

private:
  static constexpr int kSlots = 4;
  // At power-on every slot shows ROM block 127, the block that starts the program.
  static constexpr uInt8 kPowerOnBlock = 0xFF;

  void lockSlot3(uInt16 address);
  // The byte of the RAM block that a slot shows, or null for a ROM block or the forced slot 3.
  uInt8* ramByte(uInt16 address);

  uInt8 myBlockRegs[kSlots] = {kPowerOnBlock, kPowerOnBlock, kPowerOnBlock, kPowerOnBlock};
  bool mySlot3Forced = false;
  std::vector<uInt8> myCartRam;
  std::vector<uInt8> myRom;
  System::PageAccess mySavedPageAccess = {nullptr, nullptr, nullptr};
};

#endif
