/*
 * Checks how cartridges save their state as a piece, a name followed by integers, and load it
 * again. The table kSchemes tells the tests how to build each scheme and how to stir it out of its
 * power-on state. A stirred cartridge is saved and its piece loaded into a second cartridge on a
 * bus of its own. Pieces that are cut short, belong to another scheme or hold numbers out of range
 * must be refused with the receiver unchanged. Further tests fix the order of the items, using
 * pieces built by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Cart2K.hxx"
#include "Cart3E.hxx"
#include "Cart3F.hxx"
#include "Cart4K.hxx"
#include "CartBus.hxx"
#include "CartCV.hxx"
#include "CartE0.hxx"
#include "CartE7.hxx"
#include "CartF4.hxx"
#include "CartF4SC.hxx"
#include "CartF6.hxx"
#include "CartF6SC.hxx"
#include "CartF8.hxx"
#include "CartF8SC.hxx"
#include "CartFASC.hxx"
#include "CartFE.hxx"
#include "CartMB.hxx"
#include "CartMC.hxx"
#include "CartUA.hxx"
#include "Random.hxx"

namespace {

// A constructor has no address that a table could store, so each instance of this template is a
// plain function with the signature Scheme::make holds.
template <class C> Cartridge* make(const uInt8* image, uInt32 size) {
  return new C(image, size);
}

struct Scheme {
  // Must equal the cartridge's own name(), which the round trip compares with it, and the string
  // its pieces begin with; schemeNamed searches by it too.
  const char* name;
  Cartridge* (*make)(const uInt8*, uInt32);
  uInt32 size;
  // Moves the cartridge away from its power-on state.
  std::function<void(CartBus&)> stir;
};

// APieceOfAnotherSchemeIsRefused loads each entry's piece into the entry after it, so neighbours
// must be different schemes. The banks and RAM bytes chosen by the banked stirs appear again as
// numbers in BankedPiecesHoldTheBankThenTheRam, and the two have to change together.
const Scheme kSchemes[] = {
    {"Cartridge2K", make<Cartridge2K>, 2048, [](CartBus&) {}},
    {"Cartridge4K", make<Cartridge4K>, 4096, [](CartBus&) {}},
    {"CartridgeFE", make<CartridgeFE>, 8192, [](CartBus&) {}},
    {"CartridgeF8", make<CartridgeF8>, 8192, [](CartBus& b) { b.read(0x1FF8); }},
    {"CartridgeF6", make<CartridgeF6>, 16384, [](CartBus& b) { b.read(0x1FF8); }},
    {"CartridgeF4", make<CartridgeF4>, 32768, [](CartBus& b) { b.read(0x1FF5); }},
    {"CartridgeMB", make<CartridgeMB>, 65536,
     [](CartBus& b) {
       // Three reads of the same hot spot end in bank 4, which the banked test expects, so the
       // loop count cannot change alone.
       for (int i = 0; i < 3; ++i)
         b.read(0x1FF0);
     }},
    {"CartridgeUA", make<CartridgeUA>, 8192, [](CartBus& b) { b.read(0x0240); }},
    {"CartridgeE0", make<CartridgeE0>, 8192,
     [](CartBus& b) {
       // Puts slices 2, 3 and 1 into segments 0, 1 and 2. Each segment has eight hot spots,
       // starting at 0x1FE0, 0x1FE8 and 0x1FF0, and the distance from the start is the slice:
       // 0x1FEB - 0x1FE8 = 3.
       b.read(0x1FE2);
       b.read(0x1FEB);
       b.read(0x1FF1);
     }},
    {"Cartridge3F", make<Cartridge3F>, 8192, [](CartBus& b) { b.write(0x003F, 2); }},
    {"CartridgeF8SC", make<CartridgeF8SC>, 8192,
     [](CartBus& b) {
       b.read(0x1FF8);
       b.write(0x1001, 0x42);
     }},
    {"CartridgeF6SC", make<CartridgeF6SC>, 16384,
     [](CartBus& b) {
       // Selects bank 3 and then writes the last of the 128 RAM bytes: the write port starts at
       // 0x1000, so 0x107F is byte 0x7F.
       b.read(0x1FF9);
       b.write(0x107F, 0x42);
     }},
    {"CartridgeF4SC", make<CartridgeF4SC>, 32768,
     [](CartBus& b) {
       b.write(0x1FF6, 0);
       b.write(0x1000, 0x42);
     }},
    {"CartridgeFASC", make<CartridgeFASC>, 12288,
     [](CartBus& b) {
       b.read(0x1FF8);
       b.write(0x10FF, 0x42);
     }},
    {"CartridgeE7", make<CartridgeE7>, 16384,
     [](CartBus& b) {
       b.read(0x1FE7);
       b.write(0x1001, 0x42);
       b.read(0x1FEA);
       b.write(0x1801, 0x43);
     }},
    {"CartridgeCV", make<CartridgeCV>, 2048, [](CartBus& b) { b.write(0x1401, 0x42); }},
    {"CartridgeMC", make<CartridgeMC>, 131072,
     [](CartBus& b) {
       b.write(0x003C, 0x01);
       b.write(0x003D, 0x85);
       b.write(0x1001, 0x42);
     }},
    {"Cartridge3E", make<Cartridge3E>, 8192,
     [](CartBus& b) {
       // RAM bank 5 has to be selected first, because 0x1401 is a RAM write port only while a RAM
       // bank is shown. The byte written is number 1 of that bank.
       b.write(0x003E, 5);
       b.write(0x1401, 0x42);
     }},
};

// Everything a loaded piece must restore: the piece itself, as written again, and what the
// direct pages show.
void expectSameState(CartBus& a, CartBus& b, const char* name) {
  EXPECT_EQ(savedPiece(*a.cart), savedPiece(*b.cart)) << name;
  EXPECT_EQ(a.cart->currentBank(), b.cart->currentBank()) << name;
  // Equal pieces prove only that the stored numbers agree. Probing every 64 bytes of the cartridge
  // window also shows whether loading mapped the pages again to match those numbers.
  for (uInt16 address = 0x1000; address < 0x2000; address += 0x40) {
    uInt8 x = 0, y = 0;
    const bool directA = a.system.peekDirect(address, x);
    EXPECT_EQ(directA, b.system.peekDirect(address, y)) << name << " " << std::hex << address;
    if (directA) {
      EXPECT_EQ(x, y) << name << " " << std::hex << address;
    }
  }
}

TEST(CartridgeState, EverySchemeRoundTrips) {
  for (const Scheme& s : kSchemes) {
    const std::vector<uInt8> image = patternImage(s.size);
    // The seed has to be set before the cartridge is built, since its RAM is filled from the
    // generator at power-on. With another seed for the target, RAM that loading failed to restore
    // would differ.
    RandomGenerator::setSeed(1);
    CartBus source(s.make(image.data(), s.size));
    EXPECT_STREQ(source.cart->name(), s.name);
    s.stir(source);
    const std::string piece = savedPiece(*source.cart);
    RandomGenerator::setSeed(2); // different power-on RAM in the receiver
    CartBus target(s.make(image.data(), s.size));
    ASSERT_TRUE(loadPiece(*target.cart, piece)) << s.name;
    expectSameState(source, target, s.name);
  }
}

TEST(CartridgeState, APieceOfAnotherSchemeIsRefused) {
  const size_t count = sizeof kSchemes / sizeof kSchemes[0];
  for (size_t i = 0; i < count; ++i) {
    const Scheme& from = kSchemes[i];
    // The modulo pairs the last entry, Cartridge3E, with the first, Cartridge2K.
    const Scheme& to = kSchemes[(i + 1) % count];
    // Both cartridges are built from one image, so it must be long enough for the larger: 65536
    // bytes when CartridgeMB meets CartridgeUA.
    const std::vector<uInt8> image = patternImage(std::max(from.size, to.size));
    CartBus source(from.make(image.data(), from.size));
    CartBus target(to.make(image.data(), to.size));
    const std::string before = savedPiece(*target.cart);
    EXPECT_FALSE(loadPiece(*target.cart, savedPiece(*source.cart))) << from.name << to.name;
    EXPECT_EQ(savedPiece(*target.cart), before);
  }
}

TEST(CartridgeState, TruncatedPiecesAreRefusedAndChangeNothing) {
  for (const Scheme& s : kSchemes) {
    const std::vector<uInt8> image = patternImage(s.size);
    CartBus source(s.make(image.data(), s.size));
    s.stir(source);
    const std::string piece = savedPiece(*source.cart);
    CartBus target(s.make(image.data(), s.size));
    const std::string before = savedPiece(*target.cart);
    if (piece == before) continue; // nothing to restore: 2K, 4K, FE
    // The cut is at the very end, so a loader that applied items while reading them would already
    // have changed the cartridge when it met the missing bytes.
    EXPECT_FALSE(loadPiece(*target.cart, piece.substr(0, piece.size() - 2))) << s.name;
    EXPECT_EQ(savedPiece(*target.cart), before) << s.name;
  }
}

// A hand-made piece: the name, then integers.
std::string piece(const char* name, const std::vector<Int32>& items, Int32 fill = -1,
                  Int32 fillCount = 0) {
  Serializer out;
  out.openBuffer();
  out.putString(name);
  for (Int32 item : items)
    out.putInt(item);
  // Stands for RAM contents behind a RAM size. {1025}, 1, 1025 gives the size 1025 and then really
  // 1025 ones, so such a piece is refused for its size and not for being too short.
  for (Int32 i = 0; i < fillCount; ++i)
    out.putInt(fill);
  return out.data();
}

// Compares by content and returns a pointer into kSchemes, or null for an unknown name, which the
// callers assert against.
const Scheme* schemeNamed(const std::string& name) {
  for (const Scheme& s : kSchemes)
    if (name == s.name) return &s;
  return nullptr;
}

// Most cases are just past a limit: bank 2 of a scheme with banks 0 and 1, slice 8 of 0 to 7, 129
// RAM bytes instead of 128. For CartridgeE0 the first item is the number of segments, 4, and the
// last segment must hold slice 7, so 6 is refused there although it is a valid slice elsewhere.
TEST(CartridgeState, CountsAndNumbersThatDoNotFitAreRefused) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"CartridgeF8", piece("CartridgeF8", {2})},
      {"CartridgeF4", piece("CartridgeF4", {8})},
      {"CartridgeF6", piece("CartridgeF6", {-1})},
      {"CartridgeMB", piece("CartridgeMB", {16})},
      {"CartridgeUA", piece("CartridgeUA", {2})},
      {"CartridgeE0", piece("CartridgeE0", {5, 0, 1, 2, 7, 3})},
      {"CartridgeE0", piece("CartridgeE0", {4, 0, 8, 2, 7})},
      {"CartridgeE0", piece("CartridgeE0", {4, 0, 1, 2, 6})},
      {"CartridgeF8SC", piece("CartridgeF8SC", {0, 129}, 1, 129)},
      {"CartridgeF8SC", piece("CartridgeF8SC", {2, 128}, 1, 128)},
      {"CartridgeFASC", piece("CartridgeFASC", {3, 256}, 1, 256)},
      {"CartridgeFASC", piece("CartridgeFASC", {0, 257}, 1, 257)},
      {"CartridgeE7", piece("CartridgeE7", {3, 0, 7, 7, 0, 2048}, 1, 2048)},
      {"CartridgeE7", piece("CartridgeE7", {2, 8, 7, 0, 2048}, 1, 2048)},
      {"CartridgeE7", piece("CartridgeE7", {2, 0, 7, 4, 2048}, 1, 2048)},
      {"CartridgeE7", piece("CartridgeE7", {2, 0, 7, 0, 2049}, 1, 2049)},
      {"CartridgeCV", piece("CartridgeCV", {1025}, 1, 1025)},
      {"CartridgeMC", piece("CartridgeMC", {5, 1, 2, 3, 4, 5, 32768}, 1, 32768)},
      {"CartridgeMC", piece("CartridgeMC", {4, 1, 2, 3, 4, 32769}, 1, 32769)},
      {"Cartridge3E", piece("Cartridge3E", {0, 32769}, 1, 32769)},
      {"Cartridge3F", piece("Cartridge3F", {0x10000})},
      {"Cartridge3F", piece("Cartridge3F", {-5})},
  };
  for (const Case& c : cases) {
    const Scheme* scheme = schemeNamed(c.name);
    ASSERT_NE(scheme, nullptr);
    const std::vector<uInt8> image = patternImage(scheme->size);
    CartBus bus(scheme->make(image.data(), scheme->size));
    const std::string before = savedPiece(*bus.cart);
    EXPECT_FALSE(loadPiece(*bus.cart, c.bytes)) << c.name;
    EXPECT_EQ(savedPiece(*bus.cart), before) << c.name;
  }
}

TEST(CartridgeState, PiecesLayOutTheirItemsInOrder) {
  const std::vector<uInt8> image = patternImage(8192);
  CartBus bus(new CartridgeE0(image.data(), 8192));
  // Segment 0 goes from its power-on slice 4 to slice 1; the others keep 5, 6 and 7. The piece is
  // the count 4 followed by these four slices.
  bus.read(0x1FE1);
  EXPECT_EQ(savedPiece(*bus.cart), piece("CartridgeE0", {4, 1, 5, 6, 7}));
  CartBus f8(new CartridgeF8(image.data(), 8192));
  EXPECT_EQ(savedPiece(*f8.cart), piece("CartridgeF8", {1}));
  // Saving E0, switching segment 0 and loading again shows the saved slice at once.
  const std::string saved = savedPiece(*bus.cart);
  // Moves segment 0 to slice 0, so that the byte at 0x1000 is image[0] until loading brings back
  // slice 1, which starts at image[1024].
  bus.read(0x1FE0);
  ASSERT_TRUE(loadPiece(*bus.cart, saved));
  uInt8 value = 0;
  ASSERT_TRUE(bus.system.peekDirect(0x1000, value));
  EXPECT_EQ(value, image[1024]);
}

// The banked pieces, item by item: the bank, then for the RAM-carrying schemes the RAM size and
// every RAM byte (the power-on values of a generator, with the byte the stir wrote).
TEST(CartridgeState, BankedPiecesHoldTheBankThenTheRam) {
  // The banks follow from the hot spots in the stirs: CartridgeF6 counts from 0x1FF6, so 0x1FF8 is
  // bank 2, and CartridgeF4 from 0x1FF4, so 0x1FF5 is bank 1. A ramSize of 0 means the piece ends
  // after the bank, and written is then not used.
  struct Case {
    const char* name;
    Int32 bank;
    Int32 ramSize;
    Int32 written; // the RAM byte the stir wrote 0x42 into
  } cases[] = {
      {"CartridgeF6", 2, 0, 0},     {"CartridgeF4", 1, 0, 0},
      {"CartridgeMB", 4, 0, 0},     {"CartridgeUA", 1, 0, 0},
      {"CartridgeF8SC", 0, 128, 1}, {"CartridgeF6SC", 3, 128, 0x7F},
      {"CartridgeF4SC", 2, 128, 0}, {"CartridgeFASC", 0, 256, 0xFF},
  };
  for (const Case& c : cases) {
    const Scheme* scheme = schemeNamed(c.name);
    ASSERT_NE(scheme, nullptr);
    const std::vector<uInt8> image = patternImage(scheme->size);
    RandomGenerator::setSeed(1);
    CartBus bus(scheme->make(image.data(), scheme->size));
    scheme->stir(bus);
    std::vector<Int32> items = {c.bank};
    if (c.ramSize > 0) {
      items.push_back(c.ramSize);
      // Setting the same seed again replays the numbers the cartridge drew for its RAM. This holds
      // only while it draws one number per byte, in order, starting with the first.
      RandomGenerator::setSeed(1);
      RandomGenerator random;
      for (Int32 i = 0; i < c.ramSize; ++i) {
        // Drawn for the overwritten byte as well; skipping it there would shift all the bytes
        // after it.
        const uInt8 powerOn = static_cast<uInt8>(random.next());
        items.push_back(i == c.written ? 0x42 : powerOn);
      }
    }
    EXPECT_EQ(savedPiece(*bus.cart), piece(c.name, items)) << c.name;
  }
}

TEST(CartridgeState, LoadingF6SCRestoresRamAndBankAtOnce) {
  const std::vector<uInt8> image = patternImage(16384);
  CartBus bus(new CartridgeF6SC(image.data(), 16384));
  std::vector<Int32> items = {3, 128};
  for (int i = 0; i < 128; ++i)
    items.push_back(i * 2);
  ASSERT_TRUE(loadPiece(*bus.cart, piece("CartridgeF6SC", items)));
  EXPECT_EQ(bus.cart->currentBank(), 3);
  // 0x1400 lies beyond the RAM ports and so shows ROM, at offset 0x400 of bank 3. The RAM is read
  // from 0x1080 on, where byte 17 was saved as 17 * 2 = 34.
  EXPECT_EQ(bus.read(0x1400), image[3 * 4096 + 0x400]);
  EXPECT_EQ(bus.read(0x1080 + 17), 34);
}

} // namespace
