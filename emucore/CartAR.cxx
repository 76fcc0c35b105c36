#include "CartAR.hxx"

#include <algorithm>
#include <cstring>
#include <iostream>

#include "Assert.hxx"
#include "M6502.hxx"
#include "Serializer.hxx"
#include "System.hxx"

namespace {
constexpr uInt32 kPageSize = 256;
constexpr uInt32 kPagesPerLoad = 32;
constexpr uInt32 kDataSize = kPagesPerLoad * kPageSize;
constexpr uInt32 kMaxLoads = 255;
constexpr uInt8 kChecksum = 0x55;
constexpr uInt32 kBankSize = 2048;
constexpr uInt16 kTrap = 0x1850;
constexpr uInt16 kConfigure = 0x1FF8;
// The data written to RAM lands this many distinct bus accesses after the latch.
constexpr uInt32 kWriteDelay = 5;

// Header bytes of a load.
constexpr int kStartLow = 0;
constexpr int kStartHigh = 1;
constexpr int kStartConfig = 2;
constexpr int kPageCount = 3;
constexpr int kLoadNumber = 5;
constexpr int kDestinations = 16;
constexpr int kPageChecks = 64;

// Offsets into the memory shown in the lower and upper window halves, per configuration
// bits 2-4.
constexpr uInt32 kRom = 3 * kBankSize;
constexpr uInt32 kWindows[8][2] = {
    {2 * kBankSize, kRom},
    {0, kRom},
    {2 * kBankSize, 0},
    {0, 2 * kBankSize},
    {2 * kBankSize, kRom},
    {1 * kBankSize, kRom},
    {2 * kBankSize, 1 * kBankSize},
    {1 * kBankSize, 2 * kBankSize},
};

// The boot program at $F800. It stands in for the real boot ROM: instead of reading the tape
// it fetches the opcode at $F850, where the cartridge brings the requested load in.
constexpr uInt8 kBootProgram[] = {
    // Multi-load entry: the game stores the load number at $FA and jumps here.
    0xA5, 0xFA,       // F800 LDA $FA
    0x85, 0x80,       // F802 STA $80
    0x4C, 0x18, 0xF8, // F804 JMP $F818
    0xFF, 0xFF, 0xFF, // unused
    // Reset: clear zero page.
    0x78,             // F80A SEI
    0xD8,             // F80B CLD
    0xA0, 0x00,       // F80C LDY #$00
    0xA2, 0x00,       // F80E LDX #$00
    0x94, 0x00,       // F810 STY $00,X
    0xE8,             // F812 INX
    0xD0, 0xFB,       // F813 BNE $F810
    0x4C, 0x50, 0xF8, // F815 JMP $F850
    // Select RAM bank 0 below the ROM with writes on, then clear bank 0's last page
    // through the latch (each write lands on the fifth distinct access after $F000).
    0xA2, 0x00,       // F818 LDX #$00
    0xBD, 0x06, 0xF0, // F81A LDA $F006,X
    0xAD, 0xF8, 0xFF, // F81D LDA $FFF8
    0xA2, 0x00,       // F820 LDX #$00
    0xAD, 0x00, 0xF0, // F822 LDA $F000
    0xEA,             // F825 NOP
    0xBD, 0x00, 0xF7, // F826 LDA $F700,X
    0xCA,             // F829 DEX
    0xD0, 0xF6,       // F82A BNE $F822
    0x4C, 0x50, 0xF8, // F82C JMP $F850
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, // unused
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, // unused
    0xFF, // unused
    // Fetching this opcode is the trap that brings the load in. Copy the start-up code
    // from $F91D to $FA-$FD.
    0xA2, 0x03,       // F850 LDX #$03
    0xBC, 0x1D, 0xF9, // F852 LDY $F91D,X
    0x94, 0xFA,       // F855 STY $FA,X
    0xCA,             // F857 DEX
    0x10, 0xF8,       // F858 BPL $F852
    // Clear the TIA and the work RAM, keeping $80 and the start address at $FE/$FF.
    0xA0, 0x00, // F85A LDY #$00
    0xA2, 0x28, // F85C LDX #$28
    0x94, 0x04, // F85E STY NUSIZ0,X
    0xCA,       // F860 DEX
    0x10, 0xFB, // F861 BPL $F85E
    0xA2, 0x1C, // F863 LDX #$1C
    0x94, 0x81, // F865 STY $81,X
    0xCA,       // F867 DEX
    0x10, 0xFB, // F868 BPL $F865
    // Silence the TIA and set up a playfield and a tone.
    0xA9, 0x00, // F86A LDA #$00
    0x85, 0x1B, // F86C STA GRP0
    0x85, 0x1C, // F86E STA GRP1
    0x85, 0x1D, // F870 STA ENAM0
    0x85, 0x1E, // F872 STA ENAM1
    0x85, 0x1F, // F874 STA ENABL
    0x85, 0x19, // F876 STA AUDV0
    0x85, 0x1A, // F878 STA AUDV1
    0x85, 0x08, // F87A STA COLUPF
    0x85, 0x01, // F87C STA VBLANK
    0xA9, 0x10, // F87E LDA #$10
    0x85, 0x21, // F880 STA HMP1
    0x85, 0x02, // F882 STA WSYNC
    0xA2, 0x07, // F884 LDX #$07
    0xCA,       // F886 DEX
    0xCA,       // F887 DEX
    0xD0, 0xFD, // F888 BNE $F887
    0xA9, 0x00, // F88A LDA #$00
    0x85, 0x20, // F88C STA HMP0
    0x85, 0x10, // F88E STA RESP0
    0x85, 0x11, // F890 STA RESP1
    0x85, 0x02, // F892 STA WSYNC
    0x85, 0x2A, // F894 STA HMOVE
    0xA9, 0x05, // F896 LDA #$05
    0x85, 0x0A, // F898 STA CTRLPF
    0xA9, 0xFF, // F89A LDA #$FF
    0x85, 0x0D, // F89C STA PF0
    0x85, 0x0E, // F89E STA PF1
    0x85, 0x0F, // F8A0 STA PF2
    0x85, 0x84, // F8A2 STA $84
    0x85, 0x85, // F8A4 STA $85
    0xA9, 0xF0, // F8A6 LDA #$F0
    0x85, 0x83, // F8A8 STA $83
    0xA9, 0x74, // F8AA LDA #$74
    0x85, 0x09, // F8AC STA COLUBK
    0xA9, 0x0C, // F8AE LDA #$0C
    0x85, 0x15, // F8B0 STA AUDC0
    0xA9, 0x1F, // F8B2 LDA #$1F
    0x85, 0x17, // F8B4 STA AUDF0
    0x85, 0x82, // F8B6 STA $82
    0xA9, 0x07, // F8B8 LDA #$07
    0x85, 0x19, // F8BA STA AUDV0
    // A short playfield animation: nine frames per step while the tone falls.
    0xA2, 0x08, // F8BC LDX #$08
    0xA0, 0x00, // F8BE LDY #$00
    0x85, 0x02, // F8C0 STA WSYNC
    0x88,       // F8C2 DEY
    0xD0, 0xFB, // F8C3 BNE $F8C0
    0x85, 0x02, // F8C5 STA WSYNC
    0x85, 0x02, // F8C7 STA WSYNC
    0xA9, 0x02, // F8C9 LDA #$02
    0x85, 0x02, // F8CB STA WSYNC
    0x85, 0x00, // F8CD STA VSYNC
    0x85, 0x02, // F8CF STA WSYNC
    0x85, 0x02, // F8D1 STA WSYNC
    0x85, 0x02, // F8D3 STA WSYNC
    0xA9, 0x00, // F8D5 LDA #$00
    0x85, 0x00, // F8D7 STA VSYNC
    0xCA,       // F8D9 DEX
    0x10, 0xE4, // F8DA BPL $F8C0
    0x06, 0x83, // F8DC ASL $83
    0x66, 0x84, // F8DE ROR $84
    0x26, 0x85, // F8E0 ROL $85
    0xA5, 0x83, // F8E2 LDA $83
    0x85, 0x0D, // F8E4 STA PF0
    0xA5, 0x84, // F8E6 LDA $84
    0x85, 0x0E, // F8E8 STA PF1
    0xA5, 0x85, // F8EA LDA $85
    0x85, 0x0F, // F8EC STA PF2
    0xA6, 0x82, // F8EE LDX $82
    0xCA,       // F8F0 DEX
    0x86, 0x82, // F8F1 STX $82
    0x86, 0x17, // F8F3 STX AUDF0
    0xE0, 0x0A, // F8F5 CPX #$0A
    0xD0, 0xC3, // F8F7 BNE $F8BC
    // Blank the screen, stop the tone, clear the work RAM again.
    0xA9, 0x02, // F8F9 LDA #$02
    0x85, 0x01, // F8FB STA VBLANK
    0xA2, 0x1C, // F8FD LDX #$1C
    0xA0, 0x00, // F8FF LDY #$00
    0x84, 0x19, // F901 STY AUDV0
    0x84, 0x09, // F903 STY COLUBK
    0x94, 0x81, // F905 STY $81,X
    0xCA,       // F907 DEX
    0x10, 0xFB, // F908 BPL $F905
    // Latch the configuration from $80, then run the copied code: CMP $FFF8 applies it and
    // JMP ($FE) starts the game.
    0xA6, 0x80,       // F90A LDX $80
    0xDD, 0x00, 0xF0, // F90C CMP $F000,X
    0xA5, 0x80,       // F90F LDA $80
    0x45, 0xFE,       // F911 EOR $FE
    0x45, 0xFF,       // F913 EOR $FF
    0xA2, 0xFF,       // F915 LDX #$FF
    0xA0, 0x00,       // F917 LDY #$00
    0x9A,             // F919 TXS
    0x4C, 0xFA, 0x00, // F91A JMP $00FA
    // Copied to $FA-$FD: CMP $FFF8, then JMP through $FE/$FF.
    0xCD, 0xF8, 0xFF, 0x4C, // F91D
};
constexpr uInt16 kBootVector = 0xF80A;
constexpr uInt8 kBootFill = 0x02;

uInt8 sum(const uInt8* bytes, uInt32 count) {
  uInt32 total = 0;
  for (uInt32 i = 0; i < count; ++i)
    total += bytes[i];
  return static_cast<uInt8>(total);
}
} // namespace

CartridgeAR::CartridgeAR(const uInt8* image, uInt32 size)
    : myLoadCount(static_cast<uInt8>(std::min(size / kLoadSize, kMaxLoads))) {
  myTape.assign(image, image + myLoadCount * kLoadSize);
  randomize(myMemory, kRamSize);
  buildBootRom();
}

void CartridgeAR::buildBootRom() {
  uInt8* rom = myMemory + kRomOffset;
  std::fill(rom, rom + kBankSize, kBootFill);
  std::copy(std::begin(kBootProgram), std::end(kBootProgram), rom);
  for (uInt32 vector = 0x7FC; vector < 0x800; vector += 2) {
    rom[vector] = kBootVector & 0xFF;
    rom[vector + 1] = kBootVector >> 8;
  }
}

void CartridgeAR::reset() {
  myRomPowered = true;
  myPowerCycle = mySystem->cycles();
  myHoldPending = false;
  myWritesOn = false;
  myHoldValue = 0;
  myHoldAccessCount = 0;
  configure(0);
}

void CartridgeAR::onCyclesReset() {
  myPowerCycle -= mySystem->cycles();
}

void CartridgeAR::install(System& system) {
  mySystem = &system;
  myProcessor = system.getCpu();
  require(onPageBoundary(0x1000), "emucore/CartAR", "CartridgeAR::install(System&)",
          "(0x1000 & mask) == 0");
  mapPages(0x1000, 0x2000, nullptr, nullptr);
  configure(0);
}

void CartridgeAR::configure(uInt8 value) {
  myConfig = value & 0x1F;
  myRomPowered = (value & 0x01) == 0;
  if (myRomPowered) myPowerCycle = mySystem->cycles();
  myWritesOn = (value & 0x02) != 0;
  const uInt32* window = kWindows[(value >> 2) & 7];
  myWindowOffset[0] = window[0];
  myWindowOffset[1] = window[1];
}

// Without a CPU on the bus (a bare test bus) no access is ever the fifth after a latch.
uInt32 CartridgeAR::distinctAccesses() const {
  return myProcessor ? myProcessor->distinctAccesses() : 0;
}

uInt8 CartridgeAR::peek(uInt16 address) {
  if ((address & 0x1FFF) == kTrap && myWindowOffset[1] == kRom) {
    bringIn(mySystem->peek(0x80));
    return myMemory[kRom + (kTrap & 0x7FF)];
  }
  access(address);
  return myMemory[myWindowOffset[(address >> 11) & 1] + (address & 0x7FF)];
}

void CartridgeAR::poke(uInt16 address, uInt8) {
  access(address);
}

// The cartridge sees no data lines: every access, read or write, acts by its address alone.
void CartridgeAR::access(uInt16 address) {
  const uInt32 count = distinctAccesses();
  if (myHoldPending && count - myHoldAccessCount > kWriteDelay) myHoldPending = false;

  if ((address & 0x0F00) == 0 && !(myWritesOn && myHoldPending)) {
    myHoldValue = static_cast<uInt8>(address);
    myHoldAccessCount = count;
    myHoldPending = true;
  } else if ((address & 0x1FFF) == kConfigure) {
    myHoldPending = false;
    configure(myHoldValue);
  } else if (myWritesOn && myHoldPending && count - myHoldAccessCount == kWriteDelay) {
    const uInt32 offset = myWindowOffset[(address >> 11) & 1];
    if (offset != kRom) myMemory[offset + (address & 0x7FF)] = myHoldValue;
    myHoldPending = false;
  }
}

void CartridgeAR::bringIn(uInt8 load) {
  for (uInt32 i = 0; i < myLoadCount; ++i) {
    const uInt8* data = &myTape[i * kLoadSize];
    if (data[kDataSize + kLoadNumber] != load) continue;

    std::memcpy(myLoadHeader, data + kDataSize, kHeaderSize);
    if (sum(myLoadHeader, 8) != kChecksum)
      std::cerr << "WARNING: The Supercharger header checksum is invalid...\n";
    copyPages(data);
    mySystem->poke(0xFE, myLoadHeader[kStartLow]);
    mySystem->poke(0xFF, myLoadHeader[kStartHigh]);
    mySystem->poke(0x80, myLoadHeader[kStartConfig]);
    return;
  }
  std::cerr << "ERROR: Supercharger load is missing from ROM image...\n";
}

// A header asking for more than the 32 pages a load holds brings in 32.
void CartridgeAR::copyPages(const uInt8* load) {
  const uInt32 pages = std::min<uInt32>(myLoadHeader[kPageCount], kPagesPerLoad);
  bool warned = false;
  for (uInt32 p = 0; p < pages; ++p) {
    const uInt8* page = load + p * kPageSize;
    const uInt8 destination = myLoadHeader[kDestinations + p];
    const uInt8 check =
        static_cast<uInt8>(sum(page, kPageSize) + destination + myLoadHeader[kPageChecks + p]);
    if (check != kChecksum && !warned) {
      std::cerr << "WARNING: Some Supercharger page checksums are invalid...\n";
      warned = true;
    }
    const uInt32 bank = destination & 3;
    if (bank == 3) continue;
    const uInt32 pageInBank = (destination >> 2) & 7;
    std::memcpy(&myMemory[(bank * 8 + pageInBank) * kPageSize], page, kPageSize);
  }
}

uInt8* CartridgeAR::romImage(int& size) {
  size = static_cast<int>(myTape.size());
  return myTape.data();
}

void CartridgeAR::savePiece(Serializer& out) {
  out.putInt(2);
  for (const uInt32 offset : myWindowOffset)
    out.putInt(static_cast<Int32>(offset));
  putBytes(out, myMemory, kMemorySize);
  putBytes(out, myLoadHeader, kHeaderSize);
  putBytes(out, myTape.data(), static_cast<uInt32>(myTape.size()));
  out.putInt(myLoadCount);
  out.putBool(myWritesOn);
  out.putBool(myRomPowered);
  out.putInt(static_cast<Int32>(myPowerCycle));
  out.putInt(myHoldValue);
  out.putInt(static_cast<Int32>(myHoldAccessCount));
  out.putBool(myHoldPending);
}

namespace {
// Only a RAM bank or the ROM can be shown in a window half.
bool isWindowOffset(uInt32 offset) {
  return offset % kBankSize == 0 && offset <= kRom;
}
} // namespace

bool CartridgeAR::loadPiece(Deserializer& in) {
  std::vector<uInt32> windows;
  std::vector<uInt8> memory, header, tape;
  if (!getValues(in, windows, 2) || !getValues(in, memory, kMemorySize) ||
      !getValues(in, header, kHeaderSize) ||
      !getValues(in, tape, static_cast<uInt32>(myTape.size())))
    return false;
  const Int32 loadCount = in.getInt();
  const bool writesOn = in.getBool();
  const bool romPowered = in.getBool();
  const uInt32 powerCycle = static_cast<uInt32>(in.getInt());
  const uInt8 holdValue = static_cast<uInt8>(in.getInt());
  const uInt32 holdAccessCount = static_cast<uInt32>(in.getInt());
  const bool holdPending = in.getBool();
  // The load count belongs to the tape this cartridge holds; another would send the trap past
  // its end.
  if (in.failed() || loadCount != myLoadCount) return false;
  for (const uInt32 offset : windows)
    if (!isWindowOffset(offset)) return false;

  std::copy(windows.begin(), windows.end(), myWindowOffset);
  std::copy(memory.begin(), memory.end(), myMemory);
  std::copy(header.begin(), header.end(), myLoadHeader);
  std::copy(tape.begin(), tape.end(), myTape.begin());
  myWritesOn = writesOn;
  myRomPowered = romPowered;
  myPowerCycle = powerCycle;
  myHoldValue = holdValue;
  myHoldAccessCount = holdAccessCount;
  myHoldPending = holdPending;
  return true;
}
