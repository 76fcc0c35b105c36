/*
 * Drives the DPC cartridge with bus reads and writes and compares the answers with the image it
 * was built from. DpcBus puts one cartridge on its own System, so no counter, flag or random
 * number passes from one bus to the next. Register reads have side effects on counters, flags and
 * the random number, so the order and number of peeks matter. Music counts move instead with the
 * cycles added through incrementCycles. The state tests load a saved string into a second
 * cartridge and compare the two, or check that a damaged piece changes nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "CartDPC.hxx"
#include "CartF8.hxx"
#include "Deserializer.hxx"
#include "Props.hxx"
#include "Serializer.hxx"
#include "System.hxx"

namespace {

// A 10240-byte image whose program banks and display bytes are all told apart.
std::vector<uInt8> makeImage(uInt32 size = CartridgeDPC::kMinImageSize) {
  // Because 7 is odd, the 256 bytes of a page all differ. The same offset one bank later differs
  // by 16 * 13 = 208 before the XOR: byte 0 is 0x5A and byte 4096 is 0x8A, so a read from the
  // wrong bank shows up.
  std::vector<uInt8> image(size);
  for (uInt32 i = 0; i < size; ++i)
    image[i] = static_cast<uInt8>((i * 7 + (i >> 8) * 13) ^ 0x5A);
  return image;
}

struct DpcBus {
  explicit DpcBus(const std::vector<uInt8>& bytes = makeImage())
      : image(bytes), system(13, 6), cart(new CartridgeDPC(image.data(), image.size())) {
    system.attach(cart);
    system.reset();
  }
  // Display data is stored backwards: counter 0 is the last of the 2048 bytes and counter 0x7FF
  // the first. The counter must not exceed 0x7FF, or the index falls back into the program banks.
  uInt8 display(uInt32 counter) const { return image[CartridgeDPC::kProgramSize + 2047 - counter]; }
  // Bit 4 of the high byte is the music switch of fetchers 5 to 7, so a counter below 0x800 also
  // leaves those fetchers in plain counting mode.
  void setCounter(int fetcher, uInt16 counter) {
    system.poke(0x1050 + fetcher, counter & 0xFF);
    system.poke(0x1058 + fetcher, static_cast<uInt8>(counter >> 8));
  }
  // The cartridge's whole saved state as one string, so two states can be compared with == and the
  // result can be fed straight to a Deserializer.
  std::string state() {
    Serializer out;
    out.openBuffer();
    EXPECT_TRUE(cart->save(out));
    return out.data();
  }

  // Must stay declared before cart: members are initialised in this order, and the cartridge is
  // built from image.data().
  std::vector<uInt8> image;
  System system;
  CartridgeDPC* cart;
};

TEST(CartridgeDPC, ProgramBanksSwitchByHotSpots) {
  DpcBus bus;
  EXPECT_EQ(bus.cart->currentBank(), 1);
  EXPECT_EQ(bus.system.peek(0x1080), bus.image[4096 + 0x080]);
  EXPECT_EQ(bus.system.peek(0x1FFC), bus.image[4096 + 0xFFC]);

  struct Case {
    bool write;
    uInt16 address;
    int bank;
  };
  // Each case starts in the bank the one before it left. The bus decodes 13 address bits, so
  // 0xFFF9 and 0x3FF8 act as 0x1FF9 and 0x1FF8. The last two cases touch the neighbours 0x1FFA and
  // 0x1FF7, which must leave bank 1 in place.
  const Case cases[] = {{false, 0x1FF8, 0}, {false, 0xFFF9, 1}, {true, 0x3FF8, 0},
                        {true, 0x1FF9, 1},  {true, 0x1FFA, 1},  {false, 0x1FF7, 1}};
  // A hot spot switches before the byte is fetched: the first case reads 0x1FF8 while bank 1 is in
  // and expects bank 0's byte 0xFF8.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    if (c.write)
      bus.system.poke(c.address, 0);
    else
      EXPECT_EQ(bus.system.peek(c.address), bus.image[c.bank * 4096 + (c.address & 0xFFF)]);
    EXPECT_EQ(bus.cart->currentBank(), c.bank);
    EXPECT_EQ(bus.system.peek(0x1234), bus.image[c.bank * 4096 + 0x234]);
    // Pages are 64 bytes. The one at 0x1F80 is plain ROM and can be served without calling the
    // cartridge, but its direct mapping has to follow the bank switch.
    uInt8 direct = 0;
    EXPECT_TRUE(bus.system.peekDirect(0x1F80, direct));
    EXPECT_EQ(direct, bus.image[c.bank * 4096 + 0xF80]);
  }
  // The register page and the page from 0x1FC0, which holds the hot spots, must refuse direct
  // reads, since a read there has to reach the cartridge to take effect.
  uInt8 unused = 0;
  EXPECT_FALSE(bus.system.peekDirect(0x1000, unused));
  EXPECT_FALSE(bus.system.peekDirect(0x1FC0, unused));
}

TEST(CartridgeDPC, DisplayFetcherCountsDownAndWindowsItsFlag) {
  DpcBus bus;
  bus.system.poke(0x1040, 0x10);
  bus.system.poke(0x1050, 0x00);
  bus.system.poke(0x1058, 0x00);
  // The byte is taken before the counter moves, so the first read shows counter 0, and counting
  // down from 0 wraps to 0x7FF.
  EXPECT_EQ(bus.system.peek(0x1008), bus.display(0));
  EXPECT_EQ(bus.system.peek(0x1008), bus.display(0x7FF));
  EXPECT_EQ(bus.system.peek(0x1008), bus.display(0x7FE));

  // Reads of the masked function from counter 0x7FD down: the flag is up from 0x710 (the top)
  // and down again at 0x700 (the bottom, 0).
  for (uInt32 counter = 0x7FD; counter >= 0x6F0; --counter) {
    SCOPED_TRACE(counter);
    // The flag is updated before the byte is masked: 0x710 already shows its byte and 0x700
    // already reads 0. Below that, at 0x6FF, the low byte is above the bottom again, yet the flag
    // stays down because the top has not been met a second time.
    const bool flag = counter <= 0x710 && counter > 0x700;
    EXPECT_EQ(bus.system.peek(0x1010), flag ? bus.display(counter) : 0);
  }
}

TEST(CartridgeDPC, RandomRegisterClocksOnReadsAndWrites) {
  DpcBus bus;
  // Each value is the one before shifted left, with a new bit at the bottom and the ninth bit
  // dropped: 16 gives 33, and 132 gives 264, of which 8 remains. The addresses rotate through
  // 0x1000 to 0x1003, which all read the same register.
  const uInt8 sequence[] = {2, 4, 8, 16, 33, 66, 132, 8, 16, 33};
  for (uInt16 i = 0; i < sizeof sequence; ++i)
    EXPECT_EQ(bus.system.peek(0x1000 + (i & 3)), sequence[i]) << i;

  // Any write here restarts the sequence, so the next read gives 2 again. The two writes after it
  // clock the register unseen through 4 and 8, which is why the last read gives 16.
  bus.system.poke(0x1070, 0);
  EXPECT_EQ(bus.system.peek(0x1001), 2);
  bus.system.poke(0x1FF9, 0);
  bus.system.poke(0x1234, 0);
  EXPECT_EQ(bus.system.peek(0x1002), 16);
}

TEST(CartridgeDPC, MusicModeHoldsTheCounter) {
  DpcBus bus;
  bus.system.poke(0x1045, 0x30);
  bus.system.poke(0x105D, 0x10);
  // In music mode a write to the low byte loads the top instead of the written value, so 0x99 is
  // ignored and the count becomes 0x030. The mode therefore has to be set first. No cycles are
  // added, so the reads below find the count unmoved.
  bus.system.poke(0x1055, 0x99);
  const uInt8 held = bus.display(0x030);
  EXPECT_EQ(bus.system.peek(0x100D), held);
  EXPECT_EQ(bus.system.peek(0x103D), 0xFF);
  EXPECT_EQ(bus.system.peek(0x100D), held);

  // Music off again: the counter moves and the low byte is the written value.
  bus.system.poke(0x105D, 0x01);
  bus.system.poke(0x1055, 0x99);
  EXPECT_EQ(bus.system.peek(0x100D), bus.display(0x199));
  EXPECT_EQ(bus.system.peek(0x100D), bus.display(0x198));
}

TEST(CartridgeDPC, MusicAmplitudeFollowsTheFlagsOfEnabledChannels) {
  // The first eight cases give index 0 to 7 in order. In the last two, flags are up on channels
  // whose music is off, and those must not be heard.
  struct Case {
    bool music[3];
    bool flag[3];
  };
  const Case cases[] = {
      {{true, true, true}, {false, false, false}}, {{true, true, true}, {true, false, false}},
      {{true, true, true}, {false, true, false}},  {{true, true, true}, {true, true, false}},
      {{true, true, true}, {false, false, true}},  {{true, false, true}, {true, false, true}},
      {{true, true, true}, {false, true, true}},   {{true, true, true}, {true, true, true}},
      {{false, true, false}, {true, true, true}},  {{false, false, false}, {true, true, true}},
  };
  // Indexed by a bit per sounding channel. The channels add 4, 5 and 6, so channels 0 and 2
  // together, index 5, give 10. All eight sums differ.
  const uInt8 levels[8] = {0, 4, 5, 9, 6, 10, 11, 15};
  for (const Case& c : cases) {
    DpcBus bus;
    int index = 0;
    for (int channel = 0; channel < 3; ++channel) {
      const int fetcher = 5 + channel;
      bus.system.poke(0x1040 + fetcher, 0x20);
      bus.system.poke(0x1058 + fetcher, c.music[channel] ? 0x10 : 0x00);
      // Top and written value are both 0x20, so the count stands at the top whether or not music
      // mode is on.
      bus.system.poke(0x1050 + fetcher, 0x20);
      // Reading the masked function is what raises the flag. Where the case wants it down the read
      // is left out, and the new bus starts with it down.
      if (c.flag[channel]) {
        EXPECT_EQ(bus.system.peek(0x1038 + fetcher), 0xFF);
      }
      if (c.flag[channel] && c.music[channel]) index |= 1 << channel;
    }
    // Fetcher 4's read updates only fetcher 4's flag.
    EXPECT_EQ(bus.system.peek(0x1004), levels[index]) << index;
    EXPECT_EQ(bus.system.peek(0x1004), levels[index]) << index;
  }
}

// Puts a music fetcher in music mode with its count's low byte at the top and reads its flag
// there, so the flag is up.
void startNote(DpcBus& bus, int fetcher, uInt8 top, uInt8 bottom) {
  // The top has to be written before the low byte, because in music mode that last write copies
  // the top into the count. 0x13 is the music bit plus 3 for the count's high bits, so display
  // reads come from 0x300 upwards.
  bus.system.poke(0x1040 + fetcher, top);
  bus.system.poke(0x1048 + fetcher, bottom);
  bus.system.poke(0x1058 + fetcher, 0x13);
  bus.system.poke(0x1050 + fetcher, 0x00);
  EXPECT_EQ(bus.system.peek(0x1038 + fetcher), 0xFF);
}

// The music counters step at 20000 Hz, one step per 59.66 CPU cycles, parts of a step carried
// from read to read. From the top T the low byte runs T, T-1 .. 0, T again; the flag is up
// above the bottom B.
TEST(CartridgeDPC, MusicCountersStepWithTime) {
  struct Case {
    int channel;
    uInt8 top, bottom;
    uInt32 stepCycles, steps;
    uInt8 low; // of the count after steps * stepCycles cycles
    bool flag;
  };
  const Case cases[] = {
      {0, 32, 16, 596, 1, 23, true},       // 9.99 steps
      {0, 32, 16, 597, 1, 22, true},       // 10.01 steps
      {1, 32, 16, 954, 1, 17, true},       // 15.99 steps
      {1, 32, 16, 955, 1, 16, false},      // at the bottom
      {2, 32, 16, 1968, 1, 0, false},      // 32.99 steps
      {2, 32, 16, 1969, 1, 32, true},      // reloaded from the top
      {0, 32, 16, 30, 20, 22, true},       // 10.06 steps in reads half a step apart
      {1, 32, 16, 59, 34, 32, true},       // 33.6 steps in reads 0.99 steps apart
      {2, 32, 16, 1193182, 1, 30, true},   // one second: 20000 = 606 * 33 + 2 steps
      {0, 32, 16, 11931820, 1, 12, false}, // ten seconds: 200000 = 6060 * 33 + 20 steps
      {1, 64, 63, 120, 1, 62, false},      // 2.01 steps, past the bottom
      {2, 16, 128, 5000, 1, 1, true},      // 83.8 = 4 * 17 + 15 steps; the bottom never met
  };
  const uInt8 levels[3] = {4, 5, 6};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "channel " << c.channel << " cycles " << c.stepCycles);
    DpcBus bus;
    const int fetcher = 5 + c.channel;
    startNote(bus, fetcher, c.top, c.bottom);
    // Reading inside the loop tests the carried fractions: 20 reads of 30 cycles make 600 cycles,
    // or 10 whole steps, and 32 goes down to 22. If each read dropped its part step, the count
    // would never leave 32.
    for (uInt32 n = 0; n < c.steps; ++n) {
      bus.system.incrementCycles(c.stepCycles);
      bus.system.peek(0x1038 + fetcher);
    }
    // Several steps may be caught up in one read, and a bottom passed on the way must still lower
    // the flag: from 64, two steps reach 62 across the bottom at 63.
    EXPECT_EQ(bus.system.peek(0x1038 + fetcher), c.flag ? 0xFF : 0x00);
    EXPECT_EQ(bus.system.peek(0x1008 + fetcher), bus.display(0x300 | c.low));
    // The other two channels are not in music mode, so the amplitude is this channel's level
    // alone.
    EXPECT_EQ(bus.system.peek(0x1004), c.flag ? levels[c.channel] : 0);
  }
}

// Three notes saved mid-way, between two steps, go on as they would have.
TEST(CartridgeDPC, MusicContinuesAcrossStateSaveAndLoad) {
  const uInt8 tops[3] = {40, 23, 97}, bottoms[3] = {20, 3, 50};
  DpcBus bus;
  for (int channel = 0; channel < 3; ++channel)
    startNote(bus, 5 + channel, tops[channel], bottoms[channel]);
  bus.system.incrementCycles(1000); // 16.76 steps
  bus.system.peek(0x1004);
  // About 0.42 of a step that no read has accounted for yet, on top of the 0.76 left over by the
  // read above. The saved state has to cover both, or the copy would drift.
  bus.system.incrementCycles(25);
  const std::string saved = bus.state();

  DpcBus other;
  // The piece holds the cartridge's state, not the system's cycle count, so the second bus is
  // first brought to the same time.
  other.system.incrementCycles(bus.system.cycles());
  Deserializer in(saved);
  ASSERT_TRUE(other.cart->load(in));
  std::set<int> amplitudes;
  // Each round is 0.62 of a step, so no step is skipped. The 400 rounds cover about 248 steps,
  // more than two periods of the slowest note, which repeats every 98.
  for (int n = 0; n < 400; ++n) {
    SCOPED_TRACE(n);
    bus.system.incrementCycles(37);
    other.system.incrementCycles(37);
    const uInt8 amplitude = bus.system.peek(0x1004);
    ASSERT_EQ(other.system.peek(0x1004), amplitude);
    amplitudes.insert(amplitude);
    for (int fetcher = 5; fetcher < 8; ++fetcher)
      ASSERT_EQ(other.system.peek(0x1008 + fetcher), bus.system.peek(0x1008 + fetcher));
  }
  EXPECT_EQ(amplitudes.size(), 8u); // every mix of the three square waves is heard
}

TEST(CartridgeDPC, UnusedFunctionsReadZeroAndStillCount) {
  DpcBus bus;
  for (uInt16 address = 0x1018; address < 0x1038; ++address) {
    SCOPED_TRACE(address);
    // Functions 3 to 6 are tried with all eight fetchers. The low three address bits pick the
    // fetcher.
    const int fetcher = address & 7;
    bus.setCounter(fetcher, 0x345);
    EXPECT_EQ(bus.system.peek(address), 0);
    EXPECT_EQ(bus.system.peek(0x1008 + fetcher), bus.display(0x344));
  }
}

TEST(CartridgeDPC, PatchRomAndRomImage) {
  DpcBus bus;
  // The address is cut to an offset in the current bank, here bank 1, so the same offset in bank 0
  // must keep its byte.
  EXPECT_TRUE(bus.cart->patchRom(0xF123, 0xEE));
  EXPECT_EQ(bus.system.peek(0x1123), 0xEE);
  bus.system.peek(0x1FF8);
  EXPECT_EQ(bus.system.peek(0x1123), bus.image[0x123]);

  int size = 0;
  const uInt8* rom = bus.cart->romImage(size);
  ASSERT_EQ(size, static_cast<int>(CartridgeDPC::kMaxImageSize));
  std::vector<uInt8> expected = bus.image;
  expected[4096 + 0x123] = 0xEE;
  EXPECT_EQ(std::vector<uInt8>(rom, rom + expected.size()), expected);
  EXPECT_EQ(std::vector<uInt8>(rom + expected.size(), rom + size),
            std::vector<uInt8>(size - expected.size(), 0));
}

TEST(CartridgeDPC, ImageSizesOutsideTheChipAreRefused) {
  const struct {
    uInt32 size;
    bool accepted;
  } cases[] = {{0, false},    {8192, false}, {10239, false}, {10240, true},
               {10300, true}, {10495, true}, {10496, false}, {65536, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    testing::internal::CaptureStderr();
    EXPECT_EQ(CartridgeDPC::acceptsSize(c.size), c.accepted);
    const std::string error = testing::internal::GetCapturedStderr();
    // rfind from position 0 can match only at the start, so this tests for the prefix. An error
    // has to appear exactly when the size is refused.
    EXPECT_EQ(error.rfind("ERROR: ", 0) == 0, !c.accepted) << error;
  }
}

TEST(CartridgeDPC, CreationRefusesImagesOfWrongSize) {
  for (const std::string type : {"DPC", "AUTO-DETECT"}) {
    Properties properties;
    properties.set(Properties::Cartridge_Type, type);
    for (const uInt32 size : {10240u, 10495u}) {
      const std::vector<uInt8> image = makeImage(size);
      std::unique_ptr<Cartridge> cart(Cartridge::makeCartridge(image.data(), size, properties));
      ASSERT_NE(cart, nullptr) << type << size;
      EXPECT_STREQ(cart->name(), "CartridgeDPC");
    }
  }
  Properties properties;
  properties.set(Properties::Cartridge_Type, "DPC");
  for (const uInt32 size : {0u, 2048u, 10239u, 10496u}) {
    const std::vector<uInt8> image = makeImage(size);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Cartridge::makeCartridge(image.data(), size, properties), nullptr) << size;
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("ERROR: ", 0), 0u) << size;
  }
}

// The constructor copies no more than the image holds, whatever size it is given.
TEST(CartridgeDPC, ShortAndLongImagesAreNeverReadPastTheirEnd) {
  for (const uInt32 size : {0u, 5000u, 9000u, 10240u, 10495u, 20000u}) {
    SCOPED_TRACE(size);
    std::vector<uInt8> image = makeImage(size);
    // The heap block is exactly as long as the size passed, so a memory checker would catch a read
    // beyond it. Size 0 still gets one byte to give a real pointer.
    std::unique_ptr<uInt8[]> exact(new uInt8[size ? size : 1]);
    std::copy(image.begin(), image.end(), exact.get());
    CartridgeDPC cart(exact.get(), size);
    int romSize = 0;
    const uInt8* rom = cart.romImage(romSize);
    for (uInt32 i = 0; i < CartridgeDPC::kMinImageSize; ++i)
      ASSERT_EQ(rom[i], i < size ? image[i] : 0) << i;
  }
}

TEST(CartridgeDPC, StatePieceRoundTrips) {
  DpcBus bus;
  // Gives each kind of state a value of its own: fetcher 1's top, bottom and counter, fetcher 6's
  // music mode, the random number and the bank.
  bus.system.poke(0x1041, 0x22);
  bus.system.poke(0x1049, 0x11);
  bus.setCounter(1, 0x523);
  bus.system.poke(0x105E, 0x13);
  bus.system.peek(0x1000);
  bus.system.peek(0x1FF8);
  const std::string saved = bus.state();

  DpcBus other;
  Deserializer in(saved);
  ASSERT_TRUE(other.cart->load(in));
  EXPECT_EQ(other.cart->currentBank(), 0);
  // Program reads can bypass the cartridge, so load must also map the restored bank's pages. This
  // comes before the state comparison and must not alter the state.
  EXPECT_EQ(other.system.peek(0x1400), other.image[0x400]);
  EXPECT_EQ(other.state(), saved);
  for (const uInt16 address : {0x1009, 0x1039, 0x1000, 0x1004, 0x100E})
    EXPECT_EQ(other.system.peek(address), bus.system.peek(address)) << address;
}

// Builds a DPC piece whose array counts are the given ones.
std::string pieceWithCounts(const int (&counts)[5], int bank = 0) {
  Serializer out;
  out.openBuffer();
  out.putString("CartridgeDPC");
  out.putInt(bank);
  // Four counted integer arrays, then a counted array of booleans. The valid counts are 8, 8, 8, 8
  // and 3. A count of -1 is written with no elements after it.
  for (int a = 0; a < 4; ++a) {
    out.putInt(counts[a]);
    for (int i = 0; i < counts[a]; ++i)
      out.putInt(0x77);
  }
  out.putInt(counts[4]);
  for (int i = 0; i < counts[4]; ++i)
    out.putBool(true);
  out.putInt(5);
  out.putInt(1000);
  out.putInt(0);
  return out.data();
}

TEST(CartridgeDPC, DamagedOrForeignPiecesAreRefusedAndChangeNothing) {
  std::vector<std::string> pieces;
  pieces.push_back(pieceWithCounts({9, 8, 8, 8, 3}));
  pieces.push_back(pieceWithCounts({8, 8, 8, 8, 4}));
  pieces.push_back(pieceWithCounts({8, 8, 8, 1000000, 3}));
  pieces.push_back(pieceWithCounts({8, -1, 8, 8, 3}));
  const std::string good = pieceWithCounts({8, 8, 8, 8, 3});
  // Everything before the cut is valid, so load can only refuse this piece without side effects if
  // it reads to the end before storing anything.
  pieces.push_back(good.substr(0, good.size() - 4));
  pieces.push_back(pieceWithCounts({8, 8, 8, 8, 3}, 2));
  {
    const std::vector<uInt8> image(8192);
    CartridgeF8 f8(image.data(), image.size());
    Serializer out;
    out.openBuffer();
    ASSERT_TRUE(f8.save(out));
    pieces.push_back(out.data());
  }

  for (const std::string& piece : pieces) {
    DpcBus bus;
    // Leaves the reset state, so a refused load that merely reset the cartridge would be noticed.
    bus.system.peek(0x1FF8);
    const std::string before = bus.state();
    Deserializer in(piece);
    EXPECT_FALSE(bus.cart->load(in));
    EXPECT_EQ(bus.state(), before);
  }

  // The undamaged piece must load, which shows that the refusals above come from the damage and
  // not from the way pieces are built.
  DpcBus bus;
  Deserializer in(good);
  EXPECT_TRUE(bus.cart->load(in));
}

} // namespace
