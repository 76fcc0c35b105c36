/*
 * Routes addresses to memory or devices, keeps the clock, and saves and loads the whole machine.
 * setPageAccess and mapPages fill the hot tables through setEntries, and peek and poke index those
 * tables. An entry points at a word holding a biased pointer, not at memory itself, so a run
 * mapped as a window can switch banks by changing a few words. A saved state's pieces keep one
 * order: bus, CPU, then devices as attached.
 */
#include "System.hxx"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <exception>
#include <iostream>

#include "Assert.hxx"
#include "Deserializer.hxx"
#include "M6502.hxx"
#include "Serializer.hxx"
#include "TIA.hxx"

namespace {
constexpr const char* kFile = "emucore/System";

// The geometry is checked before any mask is computed from it: the bus mask is the first
// member initialised, and a shift by 32 or more would be undefined.
uInt16 checkedBusBits(uInt16 n, uInt16 m) {
  require(System::kDirectShift <= m && m <= n && n <= 16, kFile, "System::System(uInt16, uInt16)",
          "(kDirectShift <= m) && (m <= n) && (n <= 16)");
  return n;
}

// One stage of a load: an exception is a failure, noted so that it is reported once.
template <class Stage> bool loadStage(Stage stage, bool& threw) {
  try {
    return stage();
  } catch (const std::exception&) {
    threw = true;
    return false;
  }
}

// A direct pointer as the hot path keeps it, before the bias by each entry's first address;
// memory is never mapped below 64 KB, so a biased pointer cannot be 0, the mark of a device page.
std::uintptr_t directBase(const uInt8* base) {
  const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(base);
  require(base == nullptr || value > 0xFFFF, kFile,
          "System::setPageAccess(uInt16, const PageAccess&)", "direct memory above 64 KB");
  return value;
}
} // namespace

// With the console's 13 and 6 this gives bus mask 0x1FFF, in-page mask 0x3F, 128 pages, 8 mirrors
// in the 64 KB and one hot entry per page.
System::System(uInt16 n, uInt16 m)
    : myBusMask(static_cast<uInt16>((1u << checkedBusBits(n, m)) - 1)), myPageShiftBits(m),
      myInPageMask(static_cast<uInt16>((1u << m) - 1)),
      myNumberOfPages(static_cast<uInt16>(1u << (n - m))), myMirrors(1u << (16 - n)),
      myDirectShiftInPage(m - kDirectShift) {
  myNullDevice.install(*this);
  const std::size_t entries = std::size_t{1} << (16 - m);
  std::fill(std::begin(myHot.devices), std::end(myHot.devices), &myNullDevice);
  myOwnPeeks.assign(entries, 0);
  myOwnPokes.assign(entries, 0);
  myPageWindows.assign(myNumberOfPages, kNoWindow);
}

System::~System() {
  // The bus owns what is attached. The TIA is in this list too, so myTia needs no delete of its
  // own.
  for (uInt32 i = 0; i < myNumberOfDevices; ++i)
    delete myDevices[i];
  delete myCpu;
}

void System::attach(Device* device) {
  require(myNumberOfDevices < kMaxDevices, kFile, "System::attach(Device*)",
          "myNumberOfDevices < 100");
  // Listed before install, because TIA::install calls rebaseCycles, which tells each listed
  // device, the new one included, to shift its stamps.
  myDevices[myNumberOfDevices++] = device;
  device->install(*this);
}

void System::attach(M6502* cpu) {
  myCpu = cpu;
  cpu->install(*this);
}

void System::attach(TIA* tia) {
  myTia = tia;
  // The cast picks the Device overload; without it this would call itself without end.
  attach(static_cast<Device*>(tia));
}

// Undoes the bias by adding the page's first address. For a page in a window the result is the
// run's base plus the page's offset in the run.
uInt8* System::baseOf(const std::uintptr_t* direct, uInt16 page) const {
  return direct ? reinterpret_cast<uInt8*>(*direct + (std::uintptr_t{page} << myPageShiftBits))
                : nullptr;
}

System::PageAccess System::getPageAccess(uInt16 page) const {
  require(page < myNumberOfPages, kFile, "System::getPageAccess(uInt16)", "page < myNumberOfPages");
  const std::size_t entry = std::size_t{page} << myDirectShiftInPage;
  return {baseOf(myHot.peeks[entry], page), baseOf(myHot.pokes[entry], page),
          myHot.devices[entry]};
}

void System::setPageAccess(uInt16 page, const PageAccess& access) {
  require(page < myNumberOfPages, kFile, "System::setPageAccess(uInt16, const PageAccess&)",
          "page < myNumberOfPages");
  require(access.device != nullptr, kFile, "System::setPageAccess(uInt16, const PageAccess&)",
          "access.device != 0");
  // The page leaves any window it was in, so a later mapPages of that run finds a page missing and
  // cannot just move the window.
  setEntries(page, access, kNoWindow);
}

// Every mirror of the page; a page of a window points at the window's words, any other at its
// own. Locals throughout: the stores below could otherwise alias the record and the tables.
void System::setEntries(uInt16 page, const PageAccess& access, uInt8 window) {
  const PageAccess entry = access;
  const std::uintptr_t peekBase = directBase(entry.peekBase);
  const std::uintptr_t pokeBase = directBase(entry.pokeBase);
  const std::uintptr_t stride = std::uintptr_t{myNumberOfPages} << myPageShiftBits;
  std::uintptr_t first = std::uintptr_t{page} << myPageShiftBits;
  const std::size_t windowWords = std::size_t{window} * myMirrors;
  for (std::size_t mirror = 0, index = page; mirror < myMirrors;
       ++mirror, index += myNumberOfPages, first += stride) {
    const std::uintptr_t* peekWord;
    const std::uintptr_t* pokeWord;
    if (window == kNoWindow) {
      // Unsigned arithmetic may wrap here, and the addition at access time wraps back. On the
      // console's bus page 0x40 starts at 0x3000 in mirror 1: its word is the base minus 0x3000,
      // so address 0x3005 reaches base + 5.
      myOwnPeeks[index] = peekBase - first;
      myOwnPokes[index] = pokeBase - first;
      peekWord = &myOwnPeeks[index];
      pokeWord = &myOwnPokes[index];
    } else {
      peekWord = &myWindowPeeks[windowWords + mirror];
      pokeWord = &myWindowPokes[windowWords + mirror];
    }
    const std::size_t firstEntry = index << myDirectShiftInPage;
    for (std::size_t e = firstEntry, end = e + (std::size_t{1} << myDirectShiftInPage); e < end;
         ++e) {
      // With a null base the word holds no usable pointer, so the entry itself must be null to
      // send the access to the device.
      myHot.peeks[e] = peekBase ? peekWord : nullptr;
      myHot.pokes[e] = pokeBase ? pokeWord : nullptr;
      myHot.devices[e] = entry.device;
    }
  }
  // Counts the page once, not once per mirror. A window whose last page goes elsewhere drops to 0
  // and can be claimed again.
  const uInt8 previous = myPageWindows[page];
  if (previous != kNoWindow) --myWindows[previous].pagesInUse;
  if (window != kNoWindow) ++myWindows[window].pagesInUse;
  myPageWindows[page] = window;
}

void System::mapPages(uInt16 firstPage, uInt16 endPage, const PageAccess& access) {
  require(firstPage <= endPage && endPage <= myNumberOfPages, kFile,
          "System::mapPages(uInt16, uInt16, const PageAccess&)",
          "(firstPage <= endPage) && (endPage <= myNumberOfPages)");
  const bool peeks = access.peekBase != nullptr, pokes = access.pokeBase != nullptr;
  for (uInt32 w = 0; w < kWindows; ++w) {
    const Window& window = myWindows[w];
    // Moving the window leaves the entries as they are, so the null marks, the device and the full
    // set of pages must already fit. The first page's device speaks for all, since one call set
    // them. The empty-run test precedes the lookup, which could otherwise pass the table's end.
    if (window.firstPage == firstPage && window.endPage == endPage && window.peeks == peeks &&
        window.pokes == pokes && window.pagesInUse == uInt32{endPage} - firstPage &&
        firstPage < endPage && myHot.devices[std::size_t{firstPage} << myDirectShiftInPage] == access.device) {
      moveWindow(w, access);
      return;
    }
  }
  const uInt8 window = (peeks || pokes) ? claimWindow(firstPage, endPage, access) : kNoWindow;
  for (uInt16 page = firstPage; page < endPage; ++page) {
    if (window == kNoWindow)
      setPageAccess(page, access);
    else
      setEntries(page, access, window);
  }
}

// A free window for the run, its words set; kNoWindow when all are in use (the pages are then
// mapped one by one).
uInt8 System::claimWindow(uInt16 firstPage, uInt16 endPage, const PageAccess& access) {
  for (uInt32 w = 0; w < kWindows; ++w) {
    if (myWindows[w].pagesInUse != 0) continue;
    if (myWindowPeeks.empty()) {
      // Sized once for all windows: hot entries hold addresses inside these vectors, and growing
      // them later would leave those dangling.
      myWindowPeeks.assign(std::size_t{kWindows} * myMirrors, 0);
      myWindowPokes.assign(std::size_t{kWindows} * myMirrors, 0);
    }
    myWindows[w] = {firstPage, endPage, access.peekBase != nullptr, access.pokeBase != nullptr, 0};
    moveWindow(w, access);
    return static_cast<uInt8>(w);
  }
  return kNoWindow;
}

void System::moveWindow(uInt32 window, const PageAccess& access) {
  const std::uintptr_t peekBase = directBase(access.peekBase);
  const std::uintptr_t pokeBase = directBase(access.pokeBase);
  const std::uintptr_t stride = std::uintptr_t{myNumberOfPages} << myPageShiftBits;
  std::uintptr_t first = std::uintptr_t{myWindows[window].firstPage} << myPageShiftBits;
  std::uintptr_t* const peeks = &myWindowPeeks[std::size_t{window} * myMirrors];
  std::uintptr_t* const pokes = &myWindowPokes[std::size_t{window} * myMirrors];
  // For a run at 0x1000 on the 13-bit bus, mirror 0 gets the base minus 0x1000 and mirror 1 the
  // base minus 0x3000. The cost depends on the mirrors, not on the run's length.
  for (uInt32 mirror = 0; mirror < myMirrors; ++mirror, first += stride) {
    peeks[mirror] = peekBase - first;
    pokes[mirror] = pokeBase - first;
  }
}

bool System::peekDirect(uInt16 address, uInt8& value) const {
  // Unlike peek, this refuses mirrors above the bus: 0x3000 fails on a 13-bit bus.
  if (address > myBusMask) return false;
  const std::uintptr_t* const direct = myHot.peeks[address >> kDirectShift];
  if (!direct) return false;
  value = *reinterpret_cast<const uInt8*>(*direct + address);
  return true;
}

bool System::pokeDirect(uInt16 address, uInt8 value) {
  if (address > myBusMask) return false;
  const std::uintptr_t* const direct = myHot.peeks[address >> kDirectShift];
  if (!direct) return false;
  *reinterpret_cast<uInt8*>(*direct + address) = value;
  return true;
}

void System::rebaseCycles() {
  // Devices go first because they need the old count: TIA::onCyclesReset subtracts cycles() from
  // its stamps, which would stay ahead of a clock zeroed too early.
  for (uInt32 i = 0; i < myNumberOfDevices; ++i)
    myDevices[i]->onCyclesReset();
  myCycles = 0;
}

void System::reset() {
  // Comes before the device resets, so that TIA::reset starts its frame at clock 0.
  rebaseCycles();
  for (uInt32 i = 0; i < myNumberOfDevices; ++i)
    myDevices[i]->reset();
  if (myCpu) myCpu->reset();
}

bool System::save(Serializer& out) {
  out.putString("System");
  out.putInt(static_cast<Int32>(myCycles));
  return true;
}

bool System::load(Deserializer& in) {
  if (in.getString() != "System") return false;
  myCycles = static_cast<uInt32>(in.getInt());
  return !in.failed();
}

bool System::savePieces(Serializer& out) {
  // loadPieces reads in this same order, so changing it, or the order of attachment, makes earlier
  // states unreadable.
  if (!save(out)) return false;
  if (myCpu && !myCpu->save(out)) return false;
  for (uInt32 i = 0; i < myNumberOfDevices; ++i)
    if (!myDevices[i]->save(out)) return false;
  return true;
}

bool System::loadPieces(Deserializer& in) {
  // The clock must be in place before the devices load, as TIA::load checks cycles() against its
  // limit.
  if (!load(in)) return false;
  if (myCpu && (!myCpu->load(in) || in.failed())) return false;
  for (uInt32 i = 0; i < myNumberOfDevices; ++i)
    if (!myDevices[i]->load(in) || in.failed()) return false;
  return true;
}

bool System::saveState(const std::string& md5, Serializer& out) {
  try {
    if (!out.isOpen()) return false;
    out.putString(md5);
    return savePieces(out);
  } catch (const std::exception&) {
    std::cerr << "Unknown error in save state for 'System'" << std::endl;
    return false;
  }
}

// Every piece overwrites its device as it is read, so the machine is first saved in memory
// and put back from there when any piece fails: a failed load changes nothing.
bool System::loadState(const std::string& md5, Deserializer& in) {
  if (!in.isOpen()) return false;
  Serializer snapshot;
  snapshot.openBuffer();
  bool threw = false;
  bool loaded = false;
  // The md5 is compared before any piece is read, so another game's state is refused with the
  // machine untouched.
  if (loadStage([&] { return in.getString() == md5 && !in.failed() && savePieces(snapshot); },
                threw)) {
    loaded = loadStage([&] { return loadPieces(in); }, threw);
    if (!loaded) {
      const auto restore = [&] {
        // The snapshot holds the pieces without an md5, so it goes straight to loadPieces.
        Deserializer copy(snapshot.data());
        return loadPieces(copy);
      };
      // loaded stays false even when the restore succeeds.
      loadStage(restore, threw);
    }
  }
  if (threw) std::cerr << "Unknown error in load state for 'System'" << std::endl;
  return loaded;
}
