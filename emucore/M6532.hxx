#ifndef M6532_HXX
#define M6532_HXX

#include "Device.hxx"
#include "bspf.hxx"

class Console;

// The RIOT: 128 bytes of RAM, the interval timer and two I/O ports. Decoded with A12 = 0, A7 = 1:
//   A9 = 0  RAM at 0x80-0xFF and mirrors (direct page pointers)
//   A9 = 1  registers at 0x280-0x29F and mirrors, by address & 7:
//     0 SWCHA  port A: joystick directions, left jack bits 7-4, right jack bits 3-0
//     1 SWACNT port A data direction (1 = output)
//     2 SWCHB  port B: console switches
//     3 SWBCNT port B data direction
//     4, 6 INTIM timer;  5, 7 TIMINT interrupt flag (bit 7)
//   writes with A2 = 1, A4 = 1 start the timer: TIM1T, TIM8T, TIM64T, T1024T by address & 3.
// The timer is never ticked: its value is computed from the cycle stamp of the last write.
class M6532 : public Device {
public:
  explicit M6532(Console& console);

  static constexpr int kRamSize = 128;

  const char* name() const override { return "M6532"; }
  void reset() override;
  void onCyclesReset() override;
  void install(System& system) override;
  bool save(Serializer& out) override;
  bool load(Deserializer& in) override;
  uInt8 peek(uInt16 address) override;
  void poke(uInt16 address, uInt8 value) override;
  uInt32 quietNonzeroReads(uInt16 address) const override;
  uInt8* getRamBlock(int& size) override {
    size = kRamSize;
    return myRam;
  }

private:
  uInt8 readPortA() const;
  void writePortA(uInt8 value) const;
  void startTimer(uInt8 value, uInt32 shift);
  uInt8 readTimer();
  uInt8 readInterruptFlag() const;
  uInt32 cyclesSinceTimerSet() const;

  Console* myConsole;
  uInt8 myRam[kRamSize];
  uInt32 myTimer;
  uInt32 myTimerShift;
  uInt32 myTimerSetCycle;
  uInt32 myIrqClearCycle;
  bool myReadSinceIrq;
  uInt8 myDDRA;
  uInt8 myDDRB;
};

#endif
