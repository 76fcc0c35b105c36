/*
 * Checks how the Supercharger cartridge switches its window, takes loads from a tape image, writes
 * to its RAM through reads, and saves and restores its state. Tape builds the images; ArBus drives
 * the cartridge by plain peeks and pokes, while LatchRun runs code on a CPU, because delayed
 * writes depend on the CPU's count of distinct accesses. The order of reads matters throughout: a
 * read in 0xF000-0xF0FF latches its low address byte, and a later read of 0xFFF8 makes that the
 * configuration. A load is requested by its number at 0x80 and a read of 0xF850 while the ROM is
 * in the upper half.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CartAR.hxx"
#include "CartDPC.hxx"
#include "CartF8.hxx"
#include "Machine.hxx"
#include "Props.hxx"
#include "Tape.hxx"

namespace {

// The cartridge on a bus with the RIOT's RAM and no CPU: the trap and the configuration
// work by address alone.
struct ArBus {
  explicit ArBus(const std::vector<uInt8>& image)
      : system(13, 6), riot(new RiotRam), cart(new CartridgeAR(image.data(), image.size())) {
    system.attach(riot);
    system.attach(cart);
    system.reset();
  }
  // Latches the value and applies it as the configuration.
  void configure(uInt8 value) {
    // The value travels in the address: 0x14 is latched by reading 0xF014. A uInt8 keeps the
    // address within the latching page.
    system.peek(0xF000 + value);
    system.peek(0xFFF8);
  }
  // Brings in the load with the given number through the trap; the ROM must be shown above.
  uInt8 trap(uInt8 load) {
    system.poke(0x80, load);
    return system.peek(0xF850);
  }
  std::string capturedTrap(uInt8 load) {
    testing::internal::CaptureStderr();
    trap(load);
    return testing::internal::GetCapturedStderr();
  }
  // A RAM byte of a bank, read through the lower half.
  uInt8 bankByte(uInt32 bank, uInt32 offset) {
    // Changes the configuration and leaves it changed, with the ROM above and writes off. A test
    // that needs another layout must configure it after calling this or pageFilled.
    const uInt8 layouts[3] = {0x04, 0x14, 0x00}; // bank 0, 1, 2 below the ROM
    configure(layouts[bank]);
    return system.peek(static_cast<uInt16>(0xF000 + offset));
  }
  // Every byte of a bank's page holds the value.
  bool pageFilled(uInt32 bank, uInt32 page, uInt8 value) {
    for (uInt32 i = 0; i < 256; ++i)
      if (bankByte(bank, page * 256 + i) != value) return false;
    return true;
  }

  System system;
  RiotRam* riot;
  CartridgeAR* cart;
};

// One page per RAM bank page, each filled with 0x40 + bank * 8 + page.
std::vector<Tape::Page> markedBanks() {
  std::vector<Tape::Page> pages;
  // The map byte has the bank in bits 0-1 and the page from bit 2 up. Bank 1, page 3 has map byte
  // 0x0D and is filled with 0x4B. The 24 fills run from 0x40 to 0x57 without a repeat, so one byte
  // identifies its page.
  for (uInt8 bank = 0; bank < 3; ++bank)
    for (uInt8 page = 0; page < 8; ++page)
      pages.push_back({static_cast<uInt8>(page << 2 | bank), Tape::filled(0x40 + bank * 8 + page)});
  return pages;
}

TEST(CartridgeAR, ConfigurationChoosesTheWindowHalves) {
  Tape tape;
  tape.addLoad(0, 0xF000, 0, markedBanks());
  ArBus bus(tape.image);
  // Taken while the configuration after reset shows the ROM above, to serve as the reference for
  // each layout marked -1.
  const uInt8 romByte = bus.system.peek(0xF900);
  bus.trap(0);

  // Page 1 of each half: the lower half's byte, then the upper half's (-1 for the ROM).
  const struct {
    // The index is the configuration without its two low bits, which do not move the window. For
    // 0x1F it is 7, so bank 1 is below and bank 2 above: 0xF100 reads 0x40 + 8 + 1 = 0x49 and
    // 0xF900 reads 0x51.
    int lower, upper;
  } layouts[8] = {{2, -1}, {0, -1}, {2, 0}, {0, 2}, {2, -1}, {1, -1}, {2, 1}, {1, 2}};
  for (uInt8 config = 0; config < 32; ++config) {
    SCOPED_TRACE(static_cast<int>(config));
    bus.configure(config);
    EXPECT_EQ(bus.cart->currentBank(), config);
    const auto& layout = layouts[config >> 2];
    EXPECT_EQ(bus.system.peek(0xF100), 0x40 + layout.lower * 8 + 1);
    const uInt8 upper =
        layout.upper < 0 ? romByte : static_cast<uInt8>(0x40 + layout.upper * 8 + 1);
    EXPECT_EQ(bus.system.peek(0xF900), upper);
  }
}

TEST(CartridgeAR, ResetStartsTheBootProgram) {
  Tape tape;
  tape.addLoad(0, 0xF000, 0, markedBanks());
  Machine machine(new CartridgeAR(tape.image.data(), tape.image.size()));
  EXPECT_EQ(machine.cpu->PC, 0xF80A);
  EXPECT_EQ(machine.cart->currentBank(), 0);
  // The low byte comes first, and the shift binds before the or: 0x0A | 0xF8 << 8 is 0xF80A.
  EXPECT_EQ(machine.system.peek(0xFFFC) | machine.system.peek(0xFFFD) << 8, 0xF80A);
  EXPECT_EQ(machine.system.peek(0xFFFE) | machine.system.peek(0xFFFF) << 8, 0xF80A);
}

TEST(CartridgeAR, TrapBringsInTheNamedLoad) {
  Tape tape;
  // Load 7 comes first on the tape, so asking for 3 must search by number and not by position.
  tape.addLoad(7, 0x1234, 0x11, {{0x00, Tape::filled(0x70)}});
  // A map byte with bank 3 means the page is skipped; the others land in page 2 of bank 1, page 7
  // of bank 2 and page 5 of bank 0.
  std::vector<Tape::Page> pages = {{0x01 | 2 << 2, Tape::filled(0xA1)},
                                   {0x03 | 1 << 2, Tape::filled(0xEE)},
                                   {0x02 | 7 << 2, Tape::filled(0xA2)},
                                   {0x00 | 5 << 2, Tape::filled(0xA3)}};
  tape.addLoad(3, 0xF9AB, 0x0C, pages);
  ArBus bus(tape.image);
  bus.system.poke(0xFE, 0x99);
  EXPECT_EQ(bus.trap(3), 0xA2) << "the boot ROM's byte at 0x050";
  // The trap leaves the load's start address 0xF9AB at 0xFE and 0xFF, low byte first, and its
  // configuration byte at 0x80, over the load number.
  EXPECT_EQ(bus.system.peek(0xFE), 0xAB);
  EXPECT_EQ(bus.system.peek(0xFF), 0xF9);
  EXPECT_EQ(bus.system.peek(0x80), 0x0C);

  const struct {
    uInt32 bank, offset;
    uInt8 value;
  } landed[] = {{1, 2 * 256, 0xA1}, {2, 7 * 256 + 255, 0xA2}, {0, 5 * 256, 0xA3}};
  for (const auto& l : landed)
    EXPECT_EQ(bus.bankByte(l.bank, l.offset), l.value);
  EXPECT_TRUE(bus.pageFilled(1, 2, 0xA1));
  // Looks in all 24 pages, since a skipped page could have landed in a bank other than the one its
  // map byte suggests.
  for (uInt32 bank = 0; bank < 3; ++bank)
    for (uInt32 page = 0; page < 8; ++page)
      EXPECT_FALSE(bus.pageFilled(bank, page, 0xEE)) << "skipped page landed in bank " << bank;
}

TEST(CartridgeAR, TrapOnlyWhileTheRomIsShownAbove) {
  Tape tape;
  tape.addLoad(0, 0xF000, 0, {{0x00 | 2 << 2, Tape::filled(0x5A)}});
  ArBus bus(tape.image);
  // RAM starts random: the byte the trap address shows with RAM bank 0 above.
  const uInt8 ramByte = bus.bankByte(0, 0x050);
  // Must follow bankByte, which put the ROM back above. With bank 0 in the upper half, 0xF850 is
  // the same RAM byte that was read at offset 0x050.
  bus.configure(0x08); // RAM bank 0 above
  bus.system.poke(0x80, 0);
  bus.system.poke(0xFE, 0x11);
  EXPECT_EQ(bus.system.peek(0xF850), ramByte);
  // A load would have stored 0x00 here, the low byte of its start address 0xF000.
  EXPECT_EQ(bus.system.peek(0xFE), 0x11);
}

TEST(CartridgeAR, DamagedTapesWarnOrReportAndStillLoad) {
  const std::string headerWarning = "WARNING: The Supercharger header checksum is invalid...\n";
  const std::string pageWarning = "WARNING: Some Supercharger page checksums are invalid...\n";
  const std::string missing = "ERROR: Supercharger load is missing from ROM image...\n";
  const std::vector<Tape::Page> pages = {{0x00, Tape::filled(0x31)}, {0x04, Tape::filled(0x32)}};
  const struct {
    const char* what;
    // A load is 32 pages of 256 bytes followed by its header at 8192. Offset 17 lies in page 0,
    // 8192 + 4 is the header's check byte and 8192 + 65 the check byte of page 1.
    int flipped; // image offset within the load whose byte is changed, or -1
    uInt8 asked;
    std::string message;
    bool loaded;
  } cases[] = {
      {"sound tape", -1, 0, "", true},
      {"header check byte", 8192 + 4, 0, headerWarning, true},
      {"page 0 byte", 17, 0, pageWarning, true},
      {"page check of page 1", 8192 + 65, 0, pageWarning, true},
      {"absent load", -1, 9, missing, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Tape tape;
    tape.addLoad(0, 0xF000, 0, pages);
    if (c.flipped >= 0) tape.image[c.flipped] ^= 0x01;
    // Both pages damaged still give one page warning.
    if (c.message == pageWarning) tape.image[300] ^= 0x10;
    ArBus bus(tape.image);
    bus.system.poke(0xFE, 0x77);
    EXPECT_EQ(bus.capturedTrap(c.asked), c.message);
    // Damage only warns, so the start address still arrives; with the absent load the marker 0x77
    // stays.
    EXPECT_EQ(bus.system.peek(0xFE), c.loaded ? 0x00 : 0x77);
    // The damaged byte is brought in as it is, so page 0 is not uniform when byte 17 was flipped.
    EXPECT_EQ(bus.pageFilled(0, 0, 0x31), c.loaded && c.flipped != 17);
    // Reads bytes 0 and 1 of page 1, which avoids image offset 300, byte 44 of that page, changed
    // in the page-warning cases.
    EXPECT_EQ(bus.bankByte(0, 257) == 0x32 && bus.bankByte(0, 256) == 0x32, c.loaded);
  }
}

TEST(CartridgeAR, HeaderAskingForMorePagesThanALoadHoldsBringsIn32) {
  Tape tape;
  tape.addLoad(0, 0xF000, 0, markedBanks());
  uInt8* header = &tape.image[Tape::kHeader];
  // Byte 3 is the number of pages and byte 4 the check that brings the first eight bytes to a sum
  // of 0x55. It is zeroed before summing so its old value does not count.
  header[3] = 200;
  header[4] = 0;
  header[4] = static_cast<uInt8>(0x55 - Tape::sum(header, 8));
  // Pages 24-31 are skipped with sound checks; a 33rd page (the header itself) would go to
  // bank 0, page 0.
  for (int p = 24; p < 32; ++p) {
    header[16 + p] = 0x03;
    // A page's bytes, map byte and check byte add up to 0x55. These pages add nothing of their
    // own, so the check for map byte 0x03 is 0x52.
    header[64 + p] = 0x55 - 0x03;
  }
  header[16 + 32] = 0x00;
  std::unique_ptr<uInt8[]> exact(new uInt8[tape.image.size()]);
  std::copy(tape.image.begin(), tape.image.end(), exact.get());
  CartridgeAR* cart = new CartridgeAR(exact.get(), static_cast<uInt32>(tape.image.size()));
  // Freed before the first access, so the cartridge must work from its own copy of the image.
  exact.reset();

  System system(13, 6);
  RiotRam* riot = new RiotRam;
  system.attach(riot);
  system.attach(cart);
  system.reset();
  system.poke(0x80, 0);
  testing::internal::CaptureStderr();
  system.peek(0xF850);
  // No warning means that the header and all 32 pages passed their checks despite the count of
  // 200.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  system.peek(0xF004);
  system.peek(0xFFF8);
  // With bank 0 below, byte 1 of each page must still be its mark, 0x40 to 0x47. A 33rd page would
  // have overwritten the first.
  for (uInt16 offset = 0; offset < 0x800; offset += 0x100)
    EXPECT_EQ(system.peek(0xF000 + offset + 1), 0x40 + (offset >> 8)) << offset;
}

TEST(CartridgeAR, ShortAndUnevenImagesKeepWholeLoadsOnly) {
  const struct {
    uInt32 size;
    // Whole loads of 8448 bytes are kept and the rest is dropped: 8447 gives none and 8448 + 5000
    // gives one.
    int loads;
  } cases[] = {{0, 0}, {100, 0}, {8447, 0}, {8448, 1}, {8448 + 5000, 1}, {3 * 8448, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    Tape tape;
    for (int i = 0; i < 3; ++i)
      tape.addLoad(static_cast<uInt8>(i), 0xF000, 0, {});
    // At least one byte is allocated, so the cartridge gets a real pointer even with size 0.
    std::unique_ptr<uInt8[]> exact(new uInt8[c.size ? c.size : 1]);
    std::copy(tape.image.begin(), tape.image.begin() + c.size, exact.get());
    CartridgeAR cart(exact.get(), c.size);
    exact.reset();
    int size = -1;
    cart.romImage(size);
    EXPECT_EQ(size, c.loads * static_cast<int>(CartridgeAR::kLoadSize));
  }

  // An image without loads still makes a working cartridge, whose trap reports the load as
  // missing.
  ArBus empty({});
  EXPECT_EQ(empty.capturedTrap(0), "ERROR: Supercharger load is missing from ROM image...\n");
}

// Runs code from the RIOT's RAM, so only the code's own data accesses reach the cartridge.
struct LatchRun {
  // RIOT RAM starts at address 0x80, so index 0x10 is address 0x0090. The configuration is applied
  // before the CPU runs. Execution goes on until PC leaves the code, so the code must run straight
  // through; with empty code nothing executes.
  explicit LatchRun(const std::vector<uInt8>& code, uInt8 config) : machine(makeCart()) {
    for (size_t i = 0; i < code.size(); ++i)
      machine.riot->ram[0x10 + i] = code[i];
    machine.system.peek(0xF000 + config);
    machine.system.peek(0xFFF8);
    machine.cpu->PC = 0x0090;
    while (machine.cpu->PC < 0x90 + code.size())
      machine.cpu->execute(1);
  }
  static CartridgeAR* makeCart() {
    Tape tape;
    tape.addLoad(0, 0xF000, 0, {});
    // The tape is destroyed on return, so the cartridge may not keep a pointer into its image.
    return new CartridgeAR(tape.image.data(), tape.image.size());
  }
  uInt8 read(uInt16 address) { return machine.system.peek(address); }

  Machine machine;
};

// Counting starts after the latching read. In the first case the NOP and the next LDA touch
// 0x0093, 0x0094, 0x0095 and 0x0096, so 0xF123 is the fifth access and receives 0xAB. The NOP's
// dummy read of 0x0094 repeats as the next fetch and counts once. Without the NOP, 0xF123 is the
// fourth and stays as it was.
TEST(CartridgeAR, LatchedByteLandsOnTheFifthDistinctAccess) {
  const uInt8 nop = 0xEA, lda = 0xAD;
  const struct {
    const char* what;
    std::vector<uInt8> code;
    uInt8 config;
    uInt16 address;
    uInt8 value; // expected at the address afterwards
  } cases[] = {
      {"fifth access writes", {lda, 0xAB, 0xF0, nop, lda, 0x23, 0xF1}, 0x06, 0xF123, 0xAB},
      {"fourth access does not", {lda, 0xAB, 0xF0, lda, 0x23, 0xF1}, 0x06, 0xF123, 0x00},
      {"writes off", {lda, 0xAB, 0xF0, nop, lda, 0x23, 0xF1}, 0x04, 0xF123, 0x00},
      {"pending latch is not replaced",
       {lda, 0xAB, 0xF0, nop, lda, 0x50, 0xF0},
       0x06,
       0xF050,
       0xAB},
      {"fifth access to the RIOT, then a fresh latch",
       {lda, 0xAB, 0xF0, nop, lda, 0x80, 0x00, lda, 0xCD, 0xF0, nop, lda, 0x24, 0xF1},
       0x06,
       0xF124,
       0xCD},
      {"nothing lands after a RIOT fifth access",
       {lda, 0xAB, 0xF0, nop, lda, 0x80, 0x00, lda, 0x23, 0xF1},
       0x06,
       0xF123,
       0x00},
      {"upper half shows the ROM", {lda, 0xAB, 0xF0, nop, lda, 0x23, 0xF9}, 0x06, 0xF923, 0x00},
      {"upper half RAM bank 0", {lda, 0xAB, 0xF0, nop, lda, 0x23, 0xF9}, 0x0A, 0xF923, 0xAB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LatchRun run(c.code, c.config);
    uInt8 expected = c.value;
    // A value of 0x00 in the table stands for "unchanged", so no case can expect a written zero.
    // Comparing with a second cartridge works only because both start with the same RAM contents.
    if (expected == 0x00) {
      // Unchanged: the byte a fresh cartridge holds there.
      LatchRun fresh({}, c.config);
      expected = fresh.read(c.address);
    }
    EXPECT_EQ(run.read(c.address), expected);
  }
}

TEST(CartridgeAR, WritesOffRelatchesAndConfigureTakesTheLastLatch) {
  const uInt8 nop = 0xEA, lda = 0xAD;
  // With writes off every access to 0xF000-0xF0FF latches, so 0xFFF8 applies 0x50.
  LatchRun off({lda, 0xAB, 0xF0, nop, lda, 0x50, 0xF0, lda, 0xF8, 0xFF}, 0x04);
  // The configuration keeps the low five bits of the latched byte: 0x50 & 0x1F = 0x10.
  EXPECT_EQ(off.machine.cart->currentBank(), 0x10);
  // With writes on the pending 0xAB stays and becomes the configuration.
  LatchRun on({lda, 0x0F, 0xF0, lda, 0x50, 0xF0, lda, 0xF8, 0xFF}, 0x06);
  // The read of 0xF050 is the fourth distinct access after the latch, so it neither stores nor
  // latches anew. The fifth is the opcode fetch at 0x0096 in the RIOT, and the latched 0x0F is
  // still the value that 0xFFF8 applies.
  EXPECT_EQ(on.machine.cart->currentBank(), 0x0F);
}

TEST(CartridgeAR, Configuration1FWritesWithRomOffAndBanks1And2) {
  Tape tape;
  tape.addLoad(0, 0xF000, 0, markedBanks());
  ArBus bus(tape.image);
  bus.trap(0);
  bus.configure(0x1F);
  EXPECT_EQ(bus.cart->currentBank(), 0x1F);
  // Bank 1 is below and bank 2 above, so page 3 reads 0x4B at 0xF300 and 0x53 at 0xFB00.
  EXPECT_EQ(bus.system.peek(0xF300), 0x40 + 8 + 3);
  EXPECT_EQ(bus.system.peek(0xFB00), 0x40 + 16 + 3);
  // Writes are on: a latch from a CPU-less bus never times out, and no access is its fifth.
  bus.system.peek(0xF0AB);
  // If this read counted as the fifth access, 0xAB would replace the mark.
  EXPECT_EQ(bus.system.peek(0xF300), 0x40 + 8 + 3);
}

std::vector<uInt8> smallTape() {
  Tape tape;
  tape.addLoad(0, 0xF123, 0x0A, markedBanks());
  tape.addLoad(1, 0xF456, 0x04, {{0x00, Tape::filled(0x99)}});
  return tape.image;
}

TEST(CartridgeAR, StatePieceRoundTrips) {
  ArBus bus(smallTape());
  bus.trap(1);
  bus.configure(0x0A);
  // Leaves a latch pending with writes on, so the piece is saved in the middle of a delayed write.
  bus.system.peek(0xF0C4);
  const std::string saved = savedPiece(*bus.cart);

  ArBus other(smallTape());
  ASSERT_TRUE(loadPiece(*other.cart, saved));
  EXPECT_EQ(savedPiece(*other.cart), saved);
  // The first and last byte of each half of the window.
  for (const uInt16 address : {0xF000, 0xF7FF, 0xF800, 0xFFFF})
    EXPECT_EQ(other.system.peek(address), bus.system.peek(address)) << address;
}

// A piece written field by field, with one field changed by the case.
struct ArPiece {
  // The defaults describe a valid piece for smallTape's two loads. Each half of the window is 2048
  // bytes, so 6144 is the highest offset that fits into 8192 bytes of memory.
  Int32 windowCount = 2, window0 = 0x1000, window1 = 6144, memoryCount = 8192, headerCount = 256,
        tapeCount = 2 * 8448, loadCount = 2;
  std::string bytes(int cut = 0) const {
    Serializer out;
    out.openBuffer();
    out.putString("CartridgeAR");
    out.putInt(windowCount);
    const Int32 windows[2] = {window0, window1};
    // The count is written as given, but at most two windows follow; a negative count writes none.
    for (Int32 i = 0; i < windowCount && i < 2; ++i)
      out.putInt(windows[i]);
    for (const Int32 count : {memoryCount, headerCount, tapeCount}) {
      out.putInt(count);
      // The limit lies above the 16897 elements of the largest widened count, so such a piece
      // really carries its extra element.
      for (Int32 i = 0; i < count && i < 20000; ++i)
        out.putInt(0x33);
    }
    out.putInt(loadCount);
    out.putBool(true);
    out.putBool(true);
    out.putInt(0);
    out.putInt(0);
    out.putInt(0);
    out.putBool(false);
    return out.data().substr(0, out.data().size() - cut);
  }
};

TEST(CartridgeAR, DamagedOrForeignPiecesAreRefusedAndChangeNothing) {
  std::vector<std::string> pieces;
  ArPiece piece;
  Int32 ArPiece::*const fields[] = {&ArPiece::windowCount, &ArPiece::memoryCount,
                                    &ArPiece::headerCount, &ArPiece::tapeCount};
  for (const auto field : fields) {
    ArPiece wide = piece;
    wide.*field += 1;
    pieces.push_back(wide.bytes());
    ArPiece negative = piece;
    negative.*field = -1;
    pieces.push_back(negative.bytes());
  }
  // 6145 is one past the last valid offset, and -2048 is a whole half below zero.
  for (const Int32 window : {6145, 8192, 100000, -2048}) {
    ArPiece bad = piece;
    bad.window1 = window;
    pieces.push_back(bad.bytes());
  }
  ArPiece moreLoads = piece;
  // The image still holds two loads, so this count contradicts it.
  moreLoads.loadCount = 3;
  pieces.push_back(moreLoads.bytes());
  pieces.push_back(piece.bytes(4));
  {
    const std::vector<uInt8> image = std::vector<uInt8>(CartridgeDPC::kMinImageSize);
    CartridgeDPC dpc(image.data(), image.size());
    pieces.push_back(savedPiece(dpc));
    CartridgeF8 f8(image.data(), 8192);
    pieces.push_back(savedPiece(f8));
  }

  for (size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE(i);
    ArBus bus(smallTape());
    // Moves the cartridge away from its configuration after reset, so that a refused load that
    // resets the window would show.
    bus.configure(0x0A);
    const std::string before = savedPiece(*bus.cart);
    EXPECT_FALSE(loadPiece(*bus.cart, pieces[i]));
    EXPECT_EQ(savedPiece(*bus.cart), before);
  }

  ArBus bus(smallTape());
  // The unchanged piece is accepted, so the refusals above come from the one thing altered in
  // each.
  EXPECT_TRUE(loadPiece(*bus.cart, piece.bytes()));
  EXPECT_EQ(bus.system.peek(0xF900), 0x33);

  // And a Supercharger piece is no DPC piece.
  const std::vector<uInt8> image(CartridgeDPC::kMinImageSize);
  CartridgeDPC dpc(image.data(), image.size());
  EXPECT_FALSE(loadPiece(dpc, savedPiece(*bus.cart)));
}

TEST(CartridgeAR, CreatedForTapeSizedImagesAndByName) {
  const std::vector<uInt8> image = smallTape();
  for (const std::string type : {"AR", "AUTO-DETECT"}) {
    Properties properties;
    properties.set(Properties::Cartridge_Type, type);
    std::unique_ptr<Cartridge> cart(
        Cartridge::makeCartridge(image.data(), image.size(), properties));
    ASSERT_NE(cart, nullptr);
    EXPECT_STREQ(cart->name(), "CartridgeAR");
    // One bank for each of the 32 configurations, the same number that currentBank reports.
    EXPECT_EQ(cart->numberOfBanks(), 32);
    EXPECT_FALSE(cart->patchRom(0xF000, 1));
  }
}

} // namespace
