#ifndef M6502_HXX
#define M6502_HXX

#include "bspf.hxx"

class System;
class Serializer;
class Deserializer;

// The 6507 as a 6502 on the bus: registers, flags and the execution status shared by the
// cycle-exact variant (M6502High) and the table-timed one (M6502Low).
class M6502 {
public:
  explicit M6502(uInt32 systemCyclesPerProcessorCycle);
  virtual ~M6502() = default;
  M6502(const M6502&) = delete;
  M6502& operator=(const M6502&) = delete;

  // Bits of myExecStatus.
  static constexpr uInt8 kStopBit = 0x01;
  static constexpr uInt8 kFatalErrorBit = 0x02;
  static constexpr uInt8 kMaskableInterruptBit = 0x04;
  static constexpr uInt8 kNonmaskableInterruptBit = 0x08;

  virtual void install(System& system);
  virtual void reset();
  virtual void irq();
  virtual void nmi();
  virtual bool save(Serializer& out) = 0;
  virtual bool load(Deserializer& in) = 0;
  virtual const char* name() const = 0;
  // Runs up to number instructions; true when stopped or done, false on a fatal error.
  virtual bool execute(uInt32 number) = 0;

  void stop() { myExecStatus |= kStopBit; }

  uInt8 statusByte() const;
  void setStatusByte(uInt8 value);

  uInt8 A = 0, X = 0, Y = 0, SP = 0, IR = 0;
  uInt16 PC = 0;
  bool N = false, V = false, B = false, D = false, I = false, nonZero = false, C = false;

protected:
  uInt8 myExecStatus = 0;
  System* mySystem = nullptr;
  uInt32 myCycleMultiplier;
};

#endif
