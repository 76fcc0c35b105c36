#ifndef SYSTEM_HXX
#define SYSTEM_HXX

#include <cstdint>
#include <string>
#include <vector>

#include "Device.hxx"
#include "NullDevice.hxx"
#include "bspf.hxx"

class M6502;
class TIA;
class Serializer;
class Deserializer;

// The address bus: 2^n addresses in pages of 2^m bytes (the console uses 13 and 6). Each page
// record serves reads and writes through direct pointers or through its device.
class System {
public:
  struct PageAccess {
    uInt8* peekBase;
    uInt8* pokeBase;
    Device* device;
  };

  static constexpr uInt32 kMaxDevices = 100;

  System(uInt16 n, uInt16 m);
  ~System();
  System(const System&) = delete;
  System& operator=(const System&) = delete;

  void attach(Device* device);
  void attach(M6502* cpu);
  void attach(TIA* tia);

  const PageAccess& getPageAccess(uInt16 page) const;
  void setPageAccess(uInt16 page, const PageAccess& access);

  uInt8 peek(uInt16 address) {
    const std::uintptr_t direct = myDirectPeeks[uInt32{address} >> myPageShiftBits];
    const uInt8 result = direct ? *reinterpret_cast<const uInt8*>(direct + address)
                                : lookUp(address).device->peek(address);
    myDataBus = result;
    return result;
  }

  void poke(uInt16 address, uInt8 value) {
    const std::uintptr_t direct = myDirectPokes[uInt32{address} >> myPageShiftBits];
    if (direct)
      *reinterpret_cast<uInt8*>(direct + address) = value;
    else
      lookUp(address).device->poke(address, value);
    myDataBus = value;
  }

  // The device answering an address (the one of its page, whether or not the page is direct).
  Device& deviceAt(uInt16 address) const { return *lookUp(address).device; }

  bool peekDirect(uInt16 address, uInt8& value) const;
  bool pokeDirect(uInt16 address, uInt8 value);

  void rebaseCycles();
  void reset();

  uInt32 cycles() const { return myCycles; }
  void incrementCycles(uInt32 amount) { myCycles += amount; }
  uInt8 getDataBus() const { return static_cast<uInt8>(myDataBus); }
  M6502* getCpu() const { return myCpu; }
  TIA* getTia() const { return myTia; }

  uInt16 busMask() const { return static_cast<uInt16>(myBusMask); }
  uInt16 pageShift() const { return static_cast<uInt16>(myPageShiftBits); }
  uInt16 inPageMask() const { return static_cast<uInt16>(myInPageMask); }
  uInt16 numberOfPages() const { return static_cast<uInt16>(myNumberOfPages); }

  // The bus's own piece of a saved state.
  bool save(Serializer& out);
  bool load(Deserializer& in);

  // The whole machine. A failed load leaves the machine exactly as it was.
  bool saveState(const std::string& md5, Serializer& out);
  bool loadState(const std::string& md5, Deserializer& in);

private:
  // No lookup cache: on this bus consecutive accesses rarely repeat an address, and checking
  // and refilling a cache costs more than the shift and index it would save. The table covers
  // all 64 KB, each bus page repeated in every mirror, so an access needs no masking.
  const PageAccess& lookUp(uInt16 address) const {
    return myPages[uInt32{address} >> myPageShiftBits];
  }

  bool savePieces(Serializer& out);
  bool loadPieces(Deserializer& in);

  // Words, so that the bus's arithmetic on them needs no widening.
  uInt32 myBusMask;
  uInt32 myPageShiftBits;
  uInt32 myInPageMask;
  uInt32 myNumberOfPages;
  // Bus page p at entries p, p + myNumberOfPages, ...: 2^(16 - m) entries in all.
  std::vector<PageAccess> myPages;
  // The hot path's view of myPages: per entry, its direct pointer minus the entry's first
  // address, so that the full address indexes it (no masking, one word per entry), or 0 when
  // the device answers.
  std::vector<std::uintptr_t> myDirectPeeks;
  std::vector<std::uintptr_t> myDirectPokes;
  Device* myDevices[kMaxDevices];
  uInt32 myNumberOfDevices = 0;
  M6502* myCpu = nullptr;
  TIA* myTia = nullptr;
  uInt32 myCycles = 0;
  NullDevice myNullDevice;
  // A byte, kept in a word: a byte store may alias any object, so after one the compiler
  // would reload the CPU's fields at every bus access.
  uInt32 myDataBus = 0;
};

#endif
