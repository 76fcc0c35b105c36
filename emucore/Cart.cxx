#include "Cart.hxx"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <exception>
#include <iostream>
#include <iterator>

#include "Deserializer.hxx"
#include "Props.hxx"
#include "Random.hxx"
#include "Serializer.hxx"

#include "Cart2K.hxx"
#include "Cart3E.hxx"
#include "Cart3F.hxx"
#include "Cart4K.hxx"
#include "CartAR.hxx"
#include "CartCV.hxx"
#include "CartDPC.hxx"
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

namespace {

template <class Scheme> Cartridge* make(const uInt8* image, uInt32 size) {
  return new Scheme(image, size);
}

// Schemes that hold images of a limited range of sizes say so (with an "ERROR: " line).
template <class Scheme> Cartridge* makeChecked(const uInt8* image, uInt32 size) {
  return Scheme::acceptsSize(size) ? new Scheme(image, size) : nullptr;
}

struct Scheme {
  const char* type;
  Cartridge* (*create)(const uInt8* image, uInt32 size);
};

// In the order the types are compared; one line per type.
// clang-format off
constexpr Scheme kSchemes[] = {
    {"2K", make<Cartridge2K>},
    {"3E", makeChecked<Cartridge3E>},
    {"3F", makeChecked<Cartridge3F>},
    {"4K", make<Cartridge4K>},
    {"AR", make<CartridgeAR>},
    {"DPC", makeChecked<CartridgeDPC>},
    {"E0", make<CartridgeE0>},
    {"E7", make<CartridgeE7>},
    {"F4", make<CartridgeF4>},
    {"F4SC", make<CartridgeF4SC>},
    {"F6", make<CartridgeF6>},
    {"F6SC", make<CartridgeF6SC>},
    {"F8", make<CartridgeF8>},
    {"F8SC", make<CartridgeF8SC>},
    {"FASC", make<CartridgeFASC>},
    {"FE", make<CartridgeFE>},
    {"MC", makeChecked<CartridgeMC>},
    {"MB", make<CartridgeMB>},
    {"CV", makeChecked<CartridgeCV>},
    {"UA", make<CartridgeUA>},
};
// clang-format on

constexpr uInt32 kSuperchargerLoad = 8448;

// The image's first n bytes equal its next n; an image too short for both halves never matches.
bool halvesEqual(const uInt8* image, uInt32 size, uInt32 n) {
  return size >= 2 * n && std::memcmp(image, image + n, n) == 0;
}

// Bytes 1 to 255 all equal byte 0: the RAM-port area of an "SC" image, filled with one value.
bool firstPageUniform(const uInt8* image, uInt32 size) {
  if (size < 256) return false;
  for (uInt32 i = 1; i < 256; ++i)
    if (image[i] != image[0]) return false;
  return true;
}

// The zero-page stores of A, X and Y (STA, STX, STY), the forms that select a 3F or 3E bank.
bool isZeroPageStore(uInt8 opcode) {
  return opcode == 0x85 || opcode == 0x86 || opcode == 0x84;
}

bool moreThanTwoStores(const uInt8* image, uInt32 size, uInt8 zeroPageAddress) {
  int count = 0;
  for (uInt32 i = 1; i < size; ++i)
    if (isZeroPageStore(image[i - 1]) && image[i] == zeroPageAddress) ++count;
  return count > 2;
}

// Opcodes that read their absolute operand, plain or indexed: LDA, LDX, LDY, BIT, CMP, CPX, CPY
// and the undocumented NOP that programs use to touch a hot spot.
bool readsAbsolute(uInt8 opcode) {
  static constexpr uInt8 kReads[] = {0xAD, 0xBD, 0xB9, 0xAE, 0xBE, 0xAC, 0xBC,
                                     0x2C, 0xCD, 0xDD, 0xD9, 0xEC, 0xCC, 0x0C};
  return std::find(std::begin(kReads), std::end(kReads), opcode) != std::end(kReads);
}

// Opcodes that write their absolute operand: STA (plain, X- and Y-indexed), STX, STY.
bool writesAbsolute(uInt8 opcode) {
  return opcode == 0x8D || opcode == 0x9D || opcode == 0x99 || opcode == 0x8E || opcode == 0x8C;
}

// Calls visit(address, isWrite) for every three bytes that read as an absolute access, at every
// offset: the image is not disassembled, so data can match too, which the thresholds allow for.
template <class Visit> void forEachAccess(const uInt8* image, uInt32 size, Visit visit) {
  for (uInt32 i = 0; i + 2 < size; ++i) {
    const bool write = writesAbsolute(image[i]);
    if (write || readsAbsolute(image[i]))
      visit(static_cast<uInt16>(image[i + 1] | image[i + 2] << 8), write);
  }
}

// The offset within the cartridge window of an address in any of its mirrors (A12 set; the CPU's
// A13 to A15 are not on the bus), or -1 outside it.
int windowOffset(uInt16 address) {
  return (address & 0x1000) ? address & 0xFFF : -1;
}

// Some access to window offsets first to last, in any mirror.
bool accessesWindow(const uInt8* image, uInt32 size, int first, int last) {
  bool seen = false;
  forEachAccess(image, size, [&](uInt16 address, bool) {
    const int offset = windowOffset(address);
    seen = seen || (offset >= first && offset <= last);
  });
  return seen;
}

// Some access whose 13-bit bus address is the given one.
bool accessesBusAddress(const uInt8* image, uInt32 size, uInt16 busAddress) {
  bool seen = false;
  forEachAccess(image, size,
                [&](uInt16 address, bool) { seen = seen || (address & 0x1FFF) == busAddress; });
  return seen;
}

// A JMP or JSR (absolute) at every offset, as forEachAccess finds loads and stores.
template <class Visit> void forEachJump(const uInt8* image, uInt32 size, Visit visit) {
  for (uInt32 i = 0; i + 2 < size; ++i)
    if (image[i] == 0x4C || image[i] == 0x20)
      visit(i, image[i], static_cast<uInt16>(image[i + 1] | image[i + 2] << 8));
}

// Code that switches banks through the hot spots at window offsets first to last: an access to
// one, or execution that reaches one, since the fetch of an opcode or operand there switches as
// any read does. Execution shows as a JMP or JSR, or a 4 KB bank's reset vector, whose target is
// a hot spot or one of the three bytes before the first (an instruction is at most three bytes, so
// the code there runs onto it at once: a JMP at 0xFF6 takes its high byte from 0xFF8). Targets
// further down would need the code followed; data matching this is as rare as a hot-spot access.
bool reachesHotSpots(const uInt8* image, uInt32 size, int first, int last) {
  const auto onOrBefore = [&](uInt16 target) {
    const int offset = windowOffset(target);
    return offset >= first - 3 && offset <= last;
  };
  bool seen = accessesWindow(image, size, first, last);
  forEachJump(image, size,
              [&](uInt32, uInt8, uInt16 target) { seen = seen || onOrBefore(target); });
  for (uInt32 vector = 0xFFC; vector + 1 < size; vector += 4096)
    seen = seen || onOrBefore(static_cast<uInt16>(image[vector] | image[vector + 1] << 8));
  return seen;
}

std::string typeBySize(const uInt8* image, uInt32 size) {
  const bool is3F = Cartridge::looksLike3F(image, size);
  if (size % kSuperchargerLoad == 0) return "AR";
  if (size == 2048 || halvesEqual(image, size, 2048)) return "2K";
  if (size == 4096 || halvesEqual(image, size, 4096)) return "4K";
  if (size == 8192 || halvesEqual(image, size, 8192)) return is3F ? "3F" : "F8";
  if (size == 10240 || size == 10495) return "DPC";
  if (size == 12288) return "FASC";
  if (size == 32768) return firstPageUniform(image, size) ? "F4SC" : is3F ? "3F" : "F4";
  if (size == 65536) return is3F ? "3F" : "MB";
  if (size == 131072) return is3F ? "3F" : "MC";
  return firstPageUniform(image, size) ? "F6SC" : is3F ? "3F" : "F6";
}

// The 8 KB schemes that the size rule takes for F8. Tried from the narrowest evidence to the
// broadest, so that where two probes hold the more specific scheme wins: UA (two fixed addresses
// outside the window), E0 (hot spots of two segments), FE (calls across its two address ranges),
// then F8SC, which is F8 with RAM and whose sign (blank pages written through) is the weakest.
std::string eightKType(const uInt8* image, uInt32 size) {
  if (Cartridge::looksLikeUA(image, size)) return "UA";
  if (Cartridge::looksLikeE0(image, size)) return "E0";
  if (Cartridge::looksLikeFE(image, size)) return "FE";
  if (Cartridge::looksLikeF8SC(image, size) || Cartridge::looksLikeSC(image, size)) return "F8SC";
  return "F8";
}

// E7's hot-spot accesses outweigh the F6SC fill, which an E7 image's blank first page shows as
// well; the RAM's use names F6SC where the first page is not blank.
std::string sixteenKType(const std::string& type, const uInt8* image, uInt32 size) {
  if (Cartridge::looksLikeE7(image, size)) return "E7";
  return type == "F6" && Cartridge::looksLikeSC(image, size) ? "F6SC" : type;
}

// The schemes that only the content tells: each is tried only where the size rules gave the type
// its images would otherwise get, so every image its probe does not match keeps that type.
std::string typeByContent(const std::string& type, const uInt8* image, uInt32 size) {
  if (type == "F8") return eightKType(image, std::min<uInt32>(size, 8192));
  if ((type == "F6" || type == "F6SC") && size == 16384) return sixteenKType(type, image, size);
  if (type == "F4" && Cartridge::looksLikeSC(image, size)) return "F4SC";
  const bool cvSize = (type == "2K" && size == 2048) || (type == "4K" && size == 4096);
  if (cvSize && Cartridge::looksLikeCV(image, size)) return "CV";
  return type;
}

} // namespace

Cartridge* Cartridge::makeCartridge(const uInt8* image, uInt32 size, const Properties& properties) {
  std::string type = properties.get(Properties::Cartridge_Type);
  if (type == "AUTO-DETECT") type = guessType(image, size);
  for (const Scheme& scheme : kSchemes)
    if (type == scheme.type) return scheme.create(image, size);
  std::cerr << "ERROR: Invalid cartridge type " << type << " ..." << std::endl;
  return nullptr;
}

std::string Cartridge::guessType(const uInt8* image, uInt32 size) {
  const std::string type = typeBySize(image, size);
  if (type == "3F") return looksLike3E(image, size) ? "3E" : type;
  return typeByContent(type, image, size);
}

bool Cartridge::looksLike3F(const uInt8* image, uInt32 size) {
  return moreThanTwoStores(image, size, 0x3F);
}

bool Cartridge::looksLike3E(const uInt8* image, uInt32 size) {
  return moreThanTwoStores(image, size, 0x3E);
}

// Hot spots of at least two of the three switchable segments (0xFE0-0xFE7, 0xFE8-0xFEF,
// 0xFF0-0xFF7), and none of F8's: a game switches its segments independently, while one segment's
// range alone can be a table lying there or another scheme's hot spot (MB's 0xFF0, F4's 0xFF4).
bool Cartridge::looksLikeE0(const uInt8* image, uInt32 size) {
  bool segment[3] = {false, false, false};
  forEachAccess(image, size, [&](uInt16 address, bool) {
    const int offset = windowOffset(address);
    if (offset >= 0xFE0 && offset <= 0xFF7) segment[(offset - 0xFE0) >> 3] = true;
  });
  return segment[0] + segment[1] + segment[2] >= 2 && !accessesWindow(image, size, 0xFF8, 0xFF9);
}

// Either a slice select (0xFE0-0xFE7) and a RAM-block select (0xFE8-0xFEB), where one lone match
// can be data, with no access to F6's hot spots (0xFF6-0xFF9); or, for a program that selects its
// RAM blocks only through pointers or an index on 0xFFE0, at least four different slice selects
// with no sign of F6's hot spots at all, executed ones included: a 16 KB image is F6 or E7, and an
// F6 program must reach its hot spots. Four, because random bytes hold about one slice-select
// shape per 16 KB, three or more different ones in one image in eleven and four in one in
// seventy, while a program that uses its seven ROM slices selects most of them.
bool Cartridge::looksLikeE7(const uInt8* image, uInt32 size) {
  std::bitset<8> slices;
  forEachAccess(image, size, [&](uInt16 address, bool) {
    const int offset = windowOffset(address);
    if (offset >= 0xFE0 && offset <= 0xFE7) slices.set(std::size_t(offset & 7));
  });
  if (slices.none()) return false;
  if (accessesWindow(image, size, 0xFE8, 0xFEB) && !accessesWindow(image, size, 0xFF6, 0xFF9))
    return true;
  return slices.count() >= 4 && !reachesHotSpots(image, size, 0xFF6, 0xFF9);
}

// The cartridge watches the stack page: JSR pushes, and RTS pulls, the return address's high byte
// through 0x01FE, and A13 of that byte picks the bank; so a program crosses between its halves
// only by a JSR from one into the other and the RTS back. It starts in the first 4 KB, which the
// CPU sees with A13 set (0xF000-0xFFFF, the reset vector there), and reaches the second only by a
// JSR from the first half to 0xD000-0xDFFF (A13 clear): one such call, and two JSRs to
// 0xD000-0xDFFF in all, as one JSR-shaped triple can be data. An F8 program assembled at 0xD000
// makes such calls within its own 4 KB, the second half, and reaches F8's hot spots by accesses
// or by executing code on them, which FE has no use for.
bool Cartridge::looksLikeFE(const uInt8* image, uInt32 size) {
  if (size < 8192 || (image[0xFFD] & 0xF0) != 0xF0) return false;
  int calls = 0, crossing = 0;
  forEachJump(image, size, [&](uInt32 at, uInt8 opcode, uInt16 target) {
    if (opcode != 0x20 || (target & 0xF000) != 0xD000) return;
    ++calls;
    if (at < 4096) ++crossing;
  });
  return calls >= 2 && crossing >= 1 && !reachesHotSpots(image, size, 0xFF8, 0xFF9);
}

// Accesses to both 0x0220 and 0x0240: a program needs both to reach bank 1 and come back, and no
// other program reaches the TIA there with absolute addresses (zero page is shorter).
bool Cartridge::looksLikeUA(const uInt8* image, uInt32 size) {
  return accessesBusAddress(image, size, 0x0220) && accessesBusAddress(image, size, 0x0240);
}

// A store into the write port (offsets 0x400-0x7FF) to a RAM byte that a load from the read port
// (0x000-0x3FF) also reads: a program writes RAM to read it back, while a lone store may be a stray
// write and lone loads there are ordinary ROM reads of any 2K or 4K game. Only the 2 KB ROM is
// searched (a 4 KB image's first half holds the RAM's contents), and it must start the program in
// the ROM's window (offsets 0x800-0xFFF).
bool Cartridge::looksLikeCV(const uInt8* image, uInt32 size) {
  if (size != 2048 && size != 4096) return false;
  const uInt8* rom = image + size - 2048;
  if ((rom[0x7FD] & 0x18) != 0x18) return false;
  std::bitset<1024> written, read;
  forEachAccess(rom, 2048, [&](uInt16 address, bool write) {
    const int offset = windowOffset(address);
    if (write && offset >= 0x400 && offset < 0x800) written.set(std::size_t(offset & 0x3FF));
    if (!write && offset >= 0 && offset < 0x400) read.set(std::size_t(offset));
  });
  return (written & read).any();
}

// Each 4 KB bank begins with 256 bytes of one fill byte (the ROM beneath the RAM ports, never
// seen), and the program stores into the write port (offsets 0x000-0x07F) at least once: the fill
// alone is also what an F8 program whose code starts further up shows.
bool Cartridge::looksLikeF8SC(const uInt8* image, uInt32 size) {
  if (size < 8192 || !firstPageUniform(image, 4096) || !firstPageUniform(image + 4096, 4096))
    return false;
  bool stored = false;
  forEachAccess(image, size, [&](uInt16 address, bool write) {
    const int offset = windowOffset(address);
    stored = stored || (write && offset >= 0 && offset < 0x80);
  });
  return stored;
}

// The 128-byte RAM of F8SC, F6SC and F4SC in use where the first page is not one fill byte: stores
// (STA, STX, STY, plain or indexed) into the write port at 0x000-0x07F whose byte a load reads
// back through the read port, 0x80 higher in the same mirror, as a program's variables do. A bank's
// first 256 bytes lie under the ports and are never executed, so what they hold is not searched.
// At least four such stores: random bytes hold such a pair in about one 32 KB image in four and
// four of them in about one in 20,000, while a program keeps dozens of variables there; a game
// that reads tables at 0x000-0x0FF has the loads and no stores.
bool Cartridge::looksLikeSC(const uInt8* image, uInt32 size) {
  std::vector<uInt16> stores;
  std::bitset<0x10000> loads;
  for (uInt32 bank = 0; bank < size; bank += 4096) {
    const uInt32 code = std::min<uInt32>(bank + 256, size);
    forEachAccess(image + code, std::min<uInt32>(bank + 4096, size) - code,
                  [&](uInt16 address, bool write) {
                    const int offset = windowOffset(address);
                    if (write && offset >= 0 && offset < 0x80) stores.push_back(address);
                    if (!write && offset >= 0x80 && offset < 0x100) loads.set(address - 0x80u);
                  });
  }
  return std::count_if(stores.begin(), stores.end(), [&](uInt16 a) { return loads[a]; }) >= 4;
}

bool Cartridge::save(Serializer& out) {
  try {
    out.putString(name());
    savePiece(out);
    return true;
  } catch (const std::exception&) {
    std::cerr << "Unknown error in save state for " << name() << std::endl;
    return false;
  }
}

bool Cartridge::load(Deserializer& in) {
  try {
    if (in.getString() != name()) return false;
    return loadPiece(in) && !in.failed();
  } catch (const std::exception&) {
    std::cerr << "Unknown error in load state for " << name() << std::endl;
    return false;
  }
}

void Cartridge::copyImage(uInt8* rom, uInt32 romSize, const uInt8* image, uInt32 size) {
  const uInt32 used = size < romSize ? size : romSize;
  if (used > 0) std::memcpy(rom, image, used);
  std::memset(rom + used, 0, romSize - used);
}

void Cartridge::mapPages(uInt16 first, uInt32 end, uInt8* peekBase, uInt8* pokeBase) {
  const uInt16 shift = mySystem->pageShift();
  mySystem->mapPages(static_cast<uInt16>(first >> shift), static_cast<uInt16>(end >> shift),
                     {peekBase, pokeBase, this});
}

uInt8 Cartridge::peekThrough(const System::PageAccess& owner, uInt16 address, uInt16 inPageMask) {
  return owner.peekBase ? owner.peekBase[address & inPageMask] : owner.device->peek(address);
}

void Cartridge::pokeThrough(const System::PageAccess& owner, uInt16 address, uInt8 value,
                            uInt16 inPageMask) {
  if (owner.pokeBase)
    owner.pokeBase[address & inPageMask] = value;
  else
    owner.device->poke(address, value);
}

void Cartridge::putBytes(Serializer& out, const uInt8* bytes, uInt32 count) {
  out.putInt(static_cast<Int32>(count));
  for (uInt32 i = 0; i < count; ++i)
    out.putInt(bytes[i]);
}

bool Cartridge::getBelow(Deserializer& in, uInt32 limit, uInt16& value) {
  const Int32 read = in.getInt();
  if (in.failed() || read < 0 || static_cast<uInt32>(read) >= limit) return false;
  value = static_cast<uInt16>(read);
  return true;
}

void Cartridge::randomize(uInt8* ram, uInt32 size) {
  RandomGenerator random;
  for (uInt32 i = 0; i < size; ++i)
    ram[i] = static_cast<uInt8>(random.next());
}
