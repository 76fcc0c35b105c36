#ifndef M6502LOW_HXX
#define M6502LOW_HXX

#include "M6502.hxx"
#include "M6502Bus.hxx"

// The table-timed 6502: an instruction's base cycles from the cycle table are added right
// after its opcode fetch, plus 1 for a taken branch (1 more across a page) and 1 for an
// indexed read whose index carries into the high byte. Only the accesses an instruction needs
// are made, with the stack's dummy reads of JSR, RTS, RTI, PLA and PLP.
class M6502Low : public M6502 {
public:
  explicit M6502Low(uInt32 systemCyclesPerProcessorCycle);

  bool save(Serializer& out) override;
  bool load(Deserializer& in) override;
  const char* name() const override { return "M6502Low"; }
  bool execute(uInt32 number) override;

private:
  // The processor while instructions run: a copy of the registers that stays in locals, the
  // bus and the clock. The access counts stay in the CPU object, where the Supercharger reads
  // them during an access.
  struct Core : M6502Registers, Bus {
    explicit Core(M6502Low& cpu)
        : M6502Registers(cpu), Bus(cpu, *cpu.mySystem), myCpu(cpu),
          myCycleMultiplier(cpu.myCycleMultiplier) {}

    uInt8 peek(uInt16 address) {
      countAccess(address);
      return busRead(address);
    }
    void poke(uInt16 address, uInt8 value) {
      countAccess(address);
      busWrite(address, value);
    }

    void fetchOpcode() {
      IR = peek(PC++);
      myCycles += myCpu.myCycleTable[IR];
    }
    // Its fetches are plain reads: one copy of the dispatch serves.
    bool codeIsDirect() const { return true; }
    void addPenaltyCycle() { myCycles += myCycleMultiplier; }

    uInt16 fetchWord() {
      const uInt8 low = peek(PC++);
      return static_cast<uInt16>(low | peek(PC++) << 8);
    }
    uInt16 indexed(uInt16 base, uInt8 index, bool write) {
      const uInt16 address = static_cast<uInt16>(base + index);
      if (!write && ((address ^ base) & 0xFF00)) addPenaltyCycle();
      return address;
    }
    uInt16 zeroPagePointer(uInt8 pointer) {
      const uInt8 low = peek(pointer);
      return static_cast<uInt16>(low | peek(static_cast<uInt8>(pointer + 1)) << 8);
    }

    uInt16 address(Immediate, bool) { return PC++; }
    uInt16 address(ZeroPage, bool) { return peek(PC++); }
    uInt16 address(ZeroPageX, bool) { return static_cast<uInt8>(peek(PC++) + X); }
    uInt16 address(ZeroPageY, bool) { return static_cast<uInt8>(peek(PC++) + Y); }
    uInt16 address(Absolute, bool) { return fetchWord(); }
    uInt16 address(AbsoluteX, bool write) { return indexed(fetchWord(), X, write); }
    uInt16 address(AbsoluteY, bool write) { return indexed(fetchWord(), Y, write); }
    uInt16 address(IndirectX, bool) { return zeroPagePointer(static_cast<uInt8>(peek(PC++) + X)); }
    uInt16 address(IndirectY, bool write) { return indexed(zeroPagePointer(peek(PC++)), Y, write); }
    // The pointer's high byte comes from the same page: $10FF reads $10FF and $1000.
    uInt16 address(Indirect, bool) {
      const uInt16 pointer = fetchWord();
      const uInt8 low = peek(pointer);
      return static_cast<uInt16>(low | peek((pointer & 0xFF00) | ((pointer + 1) & 0x00FF)) << 8);
    }

    template <class Mode, auto F> void read(Mode mode, Operation<F>) {
      (this->*F)(peek(address(mode, false)));
    }
    template <class Mode, auto F> void write(Mode mode, Operation<F>) {
      const uInt16 target = address(mode, true);
      poke(target, (this->*F)(target));
    }
    template <class Mode, auto F> void modify(Mode mode, Operation<F>) {
      const uInt16 target = address(mode, true);
      poke(target, (this->*F)(peek(target)));
    }
    template <auto F> void modify(Accumulator, Operation<F>) { A = (this->*F)(A); }
    template <auto F> void implied(Operation<F>) { (this->*F)(); }
    template <auto F> void push(Operation<F>) { poke(0x0100 | SP--, (this->*F)()); }
    template <auto F> void pull(Operation<F>) {
      peek(0x0100 | SP);
      (this->*F)(peek(0x0100 | ++SP));
    }
    template <class Mode> void jump(Mode mode) { PC = address(mode, false); }
    void branch(bool taken);
    void jsr();
    void rts();
    void rti();
    void brk();
    // A halting opcode stops the processor until reset; its table cycles still count.
    void halt() { myCpu.request(kFatalErrorBit); }

    M6502Low& myCpu;
    const uInt32 myCycleMultiplier;
  };
};

#endif
