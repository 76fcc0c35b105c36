#ifndef M6502HIGH_HXX
#define M6502HIGH_HXX

#include "M6502.hxx"
#include "M6502Bus.hxx"

// The cycle-exact 6502: every cycle of an instruction is one bus access, the dummy reads and
// writes of the NMOS chip included, and each access advances the clock by one processor cycle
// before it happens. The accesses of every addressing mode are written out once, below.
class M6502High : public M6502 {
public:
  explicit M6502High(uInt32 systemCyclesPerProcessorCycle);

  bool save(Serializer& out) override;
  bool load(Deserializer& in) override;
  const char* name() const override { return "M6502High"; }
  bool execute(uInt32 number) override;

private:
  // The processor while instructions run: a copy of the registers that stays in locals, the
  // bus and the clock. The access counts stay in the CPU object, where the Supercharger reads
  // them during an access.
  struct Core : M6502Registers, Bus {
    explicit Core(M6502High& cpu)
        : M6502Registers(cpu), Bus(cpu, *cpu.mySystem), myCpu(cpu),
          myCycleMultiplier(cpu.myCycleMultiplier) {}

    uInt8 peek(uInt16 address) {
      myCycles += myCycleMultiplier;
      countAccess(address);
      return busRead(address);
    }
    void poke(uInt16 address, uInt8 value) {
      myCycles += myCycleMultiplier;
      countAccess(address);
      busWrite(address, value);
    }

    // Accesses whose address is known to differ from the one before, or to repeat it, need
    // no comparison for the distinct count.
    uInt8 peekOther(uInt16 address) {
      myCycles += myCycleMultiplier;
      countDistinct(address);
      return busRead(address);
    }
    void pokeOther(uInt16 address, uInt8 value) {
      myCycles += myCycleMultiplier;
      countDistinct(address);
      busWrite(address, value);
    }
    void pokeAgain(uInt16 address, uInt8 value) {
      myCycles += myCycleMultiplier;
      busWrite(address, value);
    }

    // An access at the address after the previous access's cannot repeat it: it counts as
    // distinct without the comparison. The reads of the bytes after the opcode are such
    // accesses; they come before any other access of the instruction, so they can use the
    // opcode's direct base.
    uInt8 peekNext(uInt16 address) {
      myCycles += myCycleMultiplier;
      countDistinct(address);
      return busReadFollowing(address, myCodeBase);
    }

    void fetchOpcode() {
      myCycles += myCycleMultiplier;
      countAccess(PC);
      IR = busReadOpcode(PC++, myCodeBase);
    }
    uInt8 fetchOperand() { return peekNext(PC++); }
    bool codeIsDirect() const { return myCodeBase != 0; }

    // Operand fetches and effective addresses. Indexing first reads the address formed without
    // the carry into the high byte: always for writes and read-modify-writes, for reads only
    // when the index carried (then the right address is read next).
    uInt16 fetchWord() {
      const uInt8 low = fetchOperand();
      return static_cast<uInt16>(low | fetchOperand() << 8);
    }
    uInt16 indexed(uInt16 base, uInt8 index, bool write) {
      const uInt16 address = static_cast<uInt16>(base + index);
      if (write || ((address ^ base) & 0xFF00)) peek((base & 0xFF00) | (address & 0x00FF));
      return address;
    }
    uInt8 zeroPageIndexed(uInt8 index) {
      const uInt8 base = fetchOperand();
      peek(base);
      return static_cast<uInt8>(base + index);
    }
    uInt16 zeroPagePointer(uInt8 pointer) {
      const uInt8 low = peek(pointer);
      return static_cast<uInt16>(low | peekOther(static_cast<uInt8>(pointer + 1)) << 8);
    }

    uInt16 address(ZeroPage, bool) { return fetchOperand(); }
    uInt16 address(ZeroPageX, bool) { return zeroPageIndexed(X); }
    uInt16 address(ZeroPageY, bool) { return zeroPageIndexed(Y); }
    uInt16 address(Absolute, bool) { return fetchWord(); }
    uInt16 address(AbsoluteX, bool write) { return indexed(fetchWord(), X, write); }
    uInt16 address(AbsoluteY, bool write) { return indexed(fetchWord(), Y, write); }
    uInt16 address(IndirectX, bool) { return zeroPagePointer(zeroPageIndexed(X)); }
    uInt16 address(IndirectY, bool write) {
      return indexed(zeroPagePointer(fetchOperand()), Y, write);
    }
    // The pointer's high byte comes from the same page: $10FF reads $10FF and $1000.
    uInt16 address(Indirect, bool) {
      const uInt16 pointer = fetchWord();
      const uInt8 low = peek(pointer);
      return static_cast<uInt16>(low | peekOther((pointer & 0xFF00) | ((pointer + 1) & 0x00FF)) << 8);
    }

    // Instruction shapes: a mode's accesses composed with an operation. Every shape's first
    // access follows the opcode fetch.
    template <auto F> void read(Immediate, Operation<F>) { (this->*F)(fetchOperand()); }
    template <class Mode, auto F> void read(Mode mode, Operation<F>) {
      (this->*F)(peek(address(mode, false)));
    }
    template <class Mode, auto F> void write(Mode mode, Operation<F>) {
      const uInt16 target = address(mode, true);
      poke(target, (this->*F)(target));
    }
    // The old value is written back before the result.
    template <class Mode, auto F> void modify(Mode mode, Operation<F>) {
      const uInt16 target = address(mode, true);
      const uInt8 value = peek(target);
      pokeAgain(target, value);
      pokeAgain(target, (this->*F)(value));
    }
    template <auto F> void modify(Accumulator, Operation<F>) {
      peekNext(PC);
      A = (this->*F)(A);
    }
    template <auto F> void implied(Operation<F>) {
      peekNext(PC);
      (this->*F)();
    }
    template <auto F> void push(Operation<F>) {
      peekNext(PC);
      poke(0x0100 | SP--, (this->*F)());
    }
    template <auto F> void pull(Operation<F>) {
      peekNext(PC);
      peek(0x0100 | SP);
      (this->*F)(peekOther(0x0100 | ++SP));
    }
    template <class Mode> void jump(Mode mode) { PC = address(mode, false); }
    void branch(bool taken);
    void skipWaitTurns(uInt16 loop);
    void jsr();
    void rts();
    void rti();
    void brk();
    // The halting opcodes cost their opcode fetch only.
    void halt() {}

    M6502High& myCpu;
    const uInt32 myCycleMultiplier;
    // See busReadOpcode.
    std::uintptr_t myCodeBase = 0;
  };
};

#endif
