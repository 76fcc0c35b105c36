/*
 * Gives 16-bit and 32-bit access to a 64 KB block of chip registers, either the real ones mapped
 * from physical memory or an array that logs each write. open_register_window chooses: without
 * TIABOX_HANDHELD there is just the array, while a handheld build maps the registers if the
 * machine passes its check and uses the array if not. Both kinds turn a physical address into an
 * offset from kBase after the same range and alignment test. A failed mapping yields null, not the
 * array, so the caller has to cope with having no window.
 */
#include "hardware/hardware_window.hxx"

#include <cstring>

#include "Assert.hxx"

#ifdef TIABOX_HANDHELD
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/utsname.h>
#include <unistd.h>
#endif

namespace {

// CLKMODEREG0: bit 15 requests the PLL change and stays set until it has taken effect.
constexpr uInt32 kClockChangeRegister = 0xC000F07C;
constexpr uInt32 kClockChangePending = 0x8000;

} // namespace

uInt8* MemoryRegisterWindow::at(uInt32 address, uInt32 width) {
  // Subtracting on both sides keeps the range test from wrapping. For width 4 the last offset
  // accepted is 0x10000 - 4 = 0xFFFC.
  require(address >= kBase && address - kBase <= kSize - width && address % width == 0,
          "frontend/hardware_window", "MemoryRegisterWindow::at(uInt32, uInt32)",
          "address inside the window and aligned");
  return myBytes + (address - kBase);
}

uInt32 MemoryRegisterWindow::read32(uInt32 address) {
  uInt32 value;
  std::memcpy(&value, at(address, 4), 4);
  // Masks the result and leaves the stored bytes alone. No chip is there to clear the bit, so a
  // loop polling for the end of a clock change would otherwise never finish.
  if (address == kClockChangeRegister) value &= ~kClockChangePending;
  return value;
}

void MemoryRegisterWindow::write32(uInt32 address, uInt32 value) {
  std::memcpy(at(address, 4), &value, 4);
  // The log keeps the value as issued, bit 15 included, and grows until clearWrites().
  myWrites.push_back({address, value, 32});
}

uInt16 MemoryRegisterWindow::read16(uInt32 address) {
  uInt16 value;
  std::memcpy(&value, at(address, 2), 2);
  return value;
}

void MemoryRegisterWindow::write16(uInt32 address, uInt16 value) {
  std::memcpy(at(address, 2), &value, 2);
  myWrites.push_back({address, value, 16});
}

#ifdef TIABOX_HANDHELD

namespace {

// The real registers through "/dev/mem", mapped shared so writes reach the chip.
class DevMemRegisterWindow : public RegisterWindow {
public:
  // Takes over the descriptor and the mapping; the destructor releases both, so neither may be
  // released elsewhere.
  DevMemRegisterWindow(int fd, void* base) : myFd(fd), myBase(static_cast<uInt8*>(base)) {}
  ~DevMemRegisterWindow() override {
    munmap(myBase, kSize);
    close(myFd);
  }

  uInt32 read32(uInt32 address) override { return *reg<uInt32>(address); }
  void write32(uInt32 address, uInt32 value) override { *reg<uInt32>(address) = value; }
  uInt16 read16(uInt32 address) override { return *reg<uInt16>(address); }
  void write16(uInt32 address, uInt16 value) override { *reg<uInt16>(address) = value; }

private:
  // The pointer is volatile because a register can change by itself and a store can have an
  // effect; the compiler may not drop or merge such accesses.
  template <typename T> volatile T* reg(uInt32 address) {
    require(address >= kBase && address - kBase <= kSize - sizeof(T) && address % sizeof(T) == 0,
            "frontend/hardware_window", "DevMemRegisterWindow::reg(uInt32)",
            "address inside the window and aligned");
    return reinterpret_cast<volatile T*>(myBase + (address - kBase));
  }

  int myFd;
  uInt8* myBase;
};

// A handheld build may still be started elsewhere: on a development machine, or under
// qemu-arm, whose user mode reports an ARM machine. Physical memory is only touched on an ARM
// machine that has the handheld's launcher.
bool running_on_handheld() {
  utsname info;
  // Three letters are compared, so "armv7l" passes and "x86_64" fails.
  return uname(&info) == 0 && std::strncmp(info.machine, "arm", 3) == 0 &&
         access("/usr/gp2x/gp2xmenu", X_OK) == 0;
}

std::unique_ptr<RegisterWindow> map_registers() {
  int fd = open("/dev/mem", O_RDWR | O_SYNC);
  if (fd < 0) {
    std::fprintf(stderr, "hw: cannot open /dev/mem (%s); hardware registers are left alone\n",
                 std::strerror(errno));
    return nullptr;
  }
  void* base = mmap(nullptr, RegisterWindow::kSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd,
                    static_cast<off_t>(RegisterWindow::kBase));
  if (base == MAP_FAILED) {
    std::fprintf(stderr,
                 "hw: cannot map the register window (%s); hardware registers are "
                 "left alone\n",
                 std::strerror(errno));
    // No window owns the descriptor yet. The message comes first because close may change errno.
    close(fd);
    return nullptr;
  }
  return std::make_unique<DevMemRegisterWindow>(fd, base);
}

} // namespace

std::unique_ptr<RegisterWindow> open_register_window() {
  if (running_on_handheld()) return map_registers();
  return std::make_unique<MemoryRegisterWindow>();
}

#else

std::unique_ptr<RegisterWindow> open_register_window() {
  return std::make_unique<MemoryRegisterWindow>();
}

#endif
