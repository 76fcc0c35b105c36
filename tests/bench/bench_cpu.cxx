// Emulated CPU cycles per second of both variants on a flat 64 KB RAM bus, running a loop with
// a mix like a game kernel's: zero-page and absolute loads and stores, indexed and indirect
// reads, read-modify-writes, compares and branches, a subroutine with decimal arithmetic.

#include <benchmark/benchmark.h>

#include <vector>

#include "M6502Low.hxx"
#include "cpu/FlatBus.hxx"

namespace {

// clang-format off
const std::vector<uInt8> kLoop = {
    0xA2, 0x00,        // F000 start: LDX #$00
    0xBD, 0x00, 0xF1,  // F002 loop:  LDA $F100,X
    0x85, 0x80,        // F005        STA $80
    0x65, 0x81,        // F007        ADC $81
    0x9D, 0x00, 0x02,  // F009        STA $0200,X
    0xE6, 0x82,        // F00C        INC $82
    0xA0, 0x03,        // F00E        LDY #$03
    0xB1, 0x84,        // F010        LDA ($84),Y
    0x0A,              // F012        ASL A
    0x45, 0x83,        // F013        EOR $83
    0x85, 0x83,        // F015        STA $83
    0xDE, 0x00, 0x03,  // F017        DEC $0300,X
    0x20, 0x40, 0xF0,  // F01A        JSR count
    0xE8,              // F01D        INX
    0xE0, 0x40,        // F01E        CPX #$40
    0xD0, 0xE0,        // F020        BNE loop
    0x4C, 0x00, 0xF0,  // F022        JMP start
};
const std::vector<uInt8> kCount = {
    0xF8,              // F040 count: SED
    0x18,              // F041        CLC
    0xA5, 0x86,        // F042        LDA $86
    0x69, 0x01,        // F044        ADC #$01
    0x85, 0x86,        // F046        STA $86
    0xD8,              // F048        CLD
    0x46, 0x87,        // F049        LSR $87
    0x24, 0x88,        // F04B        BIT $88
    0x30, 0x02,        // F04D        BMI done
    0xEA,              // F04F        NOP
    0xEA,              // F050        NOP
    0x60,              // F051 done:  RTS
};
// clang-format on

template <class Cpu> void cpuCycles(benchmark::State& state) {
  FlatMachine<Cpu> machine(false);
  System& system = machine.system;
  Cpu* cpu = machine.cpu;
  machine.place(0xF040, kCount);
  for (int i = 0; i < 256; ++i)
    machine.ram->memory[0xF100 + i] = static_cast<uInt8>(i * 7);
  machine.place(0x84, {0x00, 0x04});
  machine.place(0x88, {0x40});
  machine.load(0xF000, kLoop);

  double cycles = 0;
  for (auto _ : state) {
    system.rebaseCycles();
    cpu->execute(100000);
    cycles += system.cycles();
  }
  benchmark::DoNotOptimize(cpu->A);
  state.counters["cycles/s"] = benchmark::Counter(cycles, benchmark::Counter::kIsRate);
}

BENCHMARK_TEMPLATE(cpuCycles, M6502High);
BENCHMARK_TEMPLATE(cpuCycles, M6502Low);

} // namespace
