#include "Cart.hxx"

#include <cstring>
#include <exception>
#include <iostream>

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

bool moreThanTwoStores(const uInt8* image, uInt32 size, uInt8 zeroPageAddress) {
  int count = 0;
  for (uInt32 i = 1; i < size; ++i)
    if (image[i - 1] == 0x85 && image[i] == zeroPageAddress) ++count;
  return count > 2;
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
  return type == "3F" && looksLike3E(image, size) ? "3E" : type;
}

bool Cartridge::looksLike3F(const uInt8* image, uInt32 size) {
  return moreThanTwoStores(image, size, 0x3F);
}

bool Cartridge::looksLike3E(const uInt8* image, uInt32 size) {
  return moreThanTwoStores(image, size, 0x3E);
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
  const uInt32 pageSize = 1u << shift;
  for (uInt32 address = first; address < end; address += pageSize) {
    const uInt32 offset = address - first;
    mySystem->setPageAccess(
        static_cast<uInt16>(address >> shift),
        {peekBase ? peekBase + offset : nullptr, pokeBase ? pokeBase + offset : nullptr, this});
  }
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
