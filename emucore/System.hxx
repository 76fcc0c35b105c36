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
  // The hot path's tables have an entry per 64 bytes whatever the page size (the console's
  // pages are that size; pages are never smaller), so its index is a shift by a constant.
  static constexpr uInt32 kDirectShift = 6;
  static constexpr uInt32 kDirectEntries = 1u << (16 - kDirectShift);

  // The hot path's tables, per 64 bytes of the 64 KB (each bus page repeated in every mirror,
  // so an access needs no masking): for reads and for writes a pointer to the word holding the
  // page's direct pointer minus the page's first address (or its window's in that mirror), so
  // that the full address indexes it, null when the device answers; and the device. One block:
  // an access finds its device at a constant distance from its direct entry, by the same index.
  struct HotTables {
    const std::uintptr_t* peeks[kDirectEntries];
    const std::uintptr_t* pokes[kDirectEntries];
    Device* devices[kDirectEntries];
  };

  System(uInt16 n, uInt16 m);
  ~System();
  System(const System&) = delete;
  System& operator=(const System&) = delete;

  void attach(Device* device);
  void attach(M6502* cpu);
  void attach(TIA* tia);

  PageAccess getPageAccess(uInt16 page) const;
  void setPageAccess(uInt16 page, const PageAccess& access);
  // The pages of [firstPage, endPage) as one run: reads of the run's address a from
  // peekBase[a - first], writes to pokeBase[a - first], a null base sending them to the device.
  // Mapping the same run again with other bases (a bank select) moves the run's window: a
  // store per mirror and base, not a rewrite of its pages.
  void mapPages(uInt16 firstPage, uInt16 endPage, const PageAccess& access);

  uInt8 peek(uInt16 address) {
    const std::uintptr_t* const direct = myHot.peeks[uInt32{address} >> kDirectShift];
    if (!direct) return peekDevice(address);
    const uInt8 result = *reinterpret_cast<const uInt8*>(*direct + address);
    myDataBus = result;
    return result;
  }

  void poke(uInt16 address, uInt8 value) {
    const std::uintptr_t* const direct = myHot.pokes[uInt32{address} >> kDirectShift];
    if (!direct) return pokeDevice(address, value);
    *reinterpret_cast<uInt8*>(*direct + address) = value;
    myDataBus = value;
  }

  // The device's side of an access, for a caller that has found the address not direct.
  uInt8 peekDevice(uInt16 address) {
    const uInt8 result = deviceOf(address)->peek(address);
    myDataBus = result;
    return result;
  }
  void pokeDevice(uInt16 address, uInt8 value) {
    deviceOf(address)->poke(address, value);
    myDataBus = value;
  }

  // The hot path's tables for a caller that keeps their address in a local. They never move;
  // their entries change only inside device accesses.
  const HotTables& hotTables() const { return myHot; }

  // The device answering an address (the one of its page, whether or not the page is direct).
  Device& deviceAt(uInt16 address) const { return *deviceOf(address); }

  bool peekDirect(uInt16 address, uInt8& value) const;
  bool pokeDirect(uInt16 address, uInt8 value);

  void rebaseCycles();
  void reset();

  uInt32 cycles() const { return myCycles; }
  void incrementCycles(uInt32 amount) { myCycles += amount; }
  // The clock and the data bus as words, for the CPU's running loop.
  uInt32& clockWord() { return myCycles; }
  uInt32& dataBusWord() { return myDataBus; }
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
  // A run of pages whose direct pointers move together: its entries point at the window's
  // words (one per mirror), so a bank select rewrites those words only.
  struct Window {
    uInt32 firstPage = 0, endPage = 0;
    bool peeks = false, pokes = false;
    // Pages still pointing at the window; a window no page uses is free.
    uInt32 pagesInUse = 0;
  };
  static constexpr uInt32 kWindows = 8;
  static constexpr uInt8 kNoWindow = 0xFF;

  // No lookup cache: on this bus consecutive accesses rarely repeat an address, and checking
  // and refilling a cache costs more than the shift and index it would save.
  Device* deviceOf(uInt16 address) const { return myHot.devices[uInt32{address} >> kDirectShift]; }
  uInt8* baseOf(const std::uintptr_t* direct, uInt16 page) const;
  void setEntries(uInt16 page, const PageAccess& access, uInt8 window);
  void moveWindow(uInt32 window, const PageAccess& access);
  uInt8 claimWindow(uInt16 firstPage, uInt16 endPage, const PageAccess& access);

  bool savePieces(Serializer& out);
  bool loadPieces(Deserializer& in);

  // Words, so that the bus's arithmetic on them needs no widening.
  uInt32 myBusMask;
  uInt32 myPageShiftBits;
  uInt32 myInPageMask;
  uInt32 myNumberOfPages;
  uInt32 myMirrors;
  // Hot entries per page.
  uInt32 myDirectShiftInPage;
  // The words the running loop writes at every access, near the start of the object, where
  // a short offset reaches them (an ARM load or store reaches 4 KB).
  uInt32 myCycles = 0;
  // A byte, kept in a word: a byte store may alias any object, so after one the compiler
  // would reload the CPU's fields at every bus access.
  uInt32 myDataBus = 0;
  // The words of pages mapped one by one, per entry.
  std::vector<std::uintptr_t> myOwnPeeks;
  std::vector<std::uintptr_t> myOwnPokes;
  // The words of the windows, per window and mirror (allocated with the first window).
  std::vector<std::uintptr_t> myWindowPeeks;
  std::vector<std::uintptr_t> myWindowPokes;
  Window myWindows[kWindows];
  // Per bus page, the window it belongs to or kNoWindow.
  std::vector<uInt8> myPageWindows;
  Device* myDevices[kMaxDevices];
  uInt32 myNumberOfDevices = 0;
  M6502* myCpu = nullptr;
  TIA* myTia = nullptr;
  NullDevice myNullDevice;
  // A member, not a block of its own: the running loop reaches it from the bus's address.
  // Last: its size would put every member after it out of a short offset's reach.
  HotTables myHot{};
};

#endif
