#ifndef HARDWARE_WINDOW_HXX
#define HARDWARE_WINDOW_HXX

#include <memory>
#include <vector>

#include "bspf.hxx"

// The Pollux chip's I/O registers: 64 KB from physical 0xC0000000. Addresses passed to a
// window are physical; accesses are naturally aligned.
class RegisterWindow {
public:
  static constexpr uInt32 kBase = 0xC0000000;
  static constexpr uInt32 kSize = 0x10000;

  RegisterWindow() = default;
  virtual ~RegisterWindow() = default;
  RegisterWindow(const RegisterWindow&) = delete;
  RegisterWindow& operator=(const RegisterWindow&) = delete;

  virtual uInt32 read32(uInt32 address) = 0;
  virtual void write32(uInt32 address, uInt32 value) = 0;
  virtual uInt16 read16(uInt32 address) = 0;
  virtual void write16(uInt32 address, uInt16 value) = 0;
};

// Plain memory standing in for the registers, used on every machine but the handheld.
// The clock generator's change-request bit (bit 15 of 0xC000F07C) reads back as done.
class MemoryRegisterWindow : public RegisterWindow {
public:
  struct Write {
    uInt32 address;
    uInt32 value;
    int bits;
    bool operator==(const Write& other) const {
      return address == other.address && value == other.value && bits == other.bits;
    }
  };

  uInt32 read32(uInt32 address) override;
  void write32(uInt32 address, uInt32 value) override;
  uInt16 read16(uInt32 address) override;
  void write16(uInt32 address, uInt16 value) override;

  // Every write in order, as the program issued it.
  const std::vector<Write>& writes() const { return myWrites; }
  void clearWrites() { myWrites.clear(); }

private:
  uInt8* at(uInt32 address, uInt32 width);

  uInt8 myBytes[kSize] = {};
  std::vector<Write> myWrites;
};

// The window for this build and machine. The handheld build maps the real registers when
// it runs on the handheld and returns null, after one message, when that fails; every other
// build returns a MemoryRegisterWindow.
std::unique_ptr<RegisterWindow> open_register_window();

#endif
