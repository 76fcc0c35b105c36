// Single-step vectors of the NMOS 6502 (one instruction per case: registers and RAM before and
// after, and every bus cycle). The folder comes from TIABOX_CPU_VECTORS; the test skips when
// it is absent. Each case carries a tag naming where this CPU deliberately differs from the
// recorded chip; the expectation is adjusted for it as the data's README describes.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "FlatBus.hxx"
#include "M6502High.hxx"
#include "M6502Low.hxx"

namespace {

struct CpuState {
  uInt16 pc;
  uInt8 s, a, x, y, p;
  std::vector<std::pair<uInt16, uInt8>> ram;
};

struct VectorCase {
  std::string id;
  CpuState initial, final;
  std::vector<FlatRam::Access> cycles;
  std::string tag;
};

// A minimal tokenizer over one line of the data.
class LineParser {
public:
  explicit LineParser(const char* text) : myText(text) {}

  bool word(std::string& out) {
    skipSpaces();
    const char* start = myText;
    while (*myText && *myText != ' ' && *myText != '\n' && *myText != '\r')
      ++myText;
    out.assign(start, myText);
    return myText != start;
  }
  bool literal(const char* expected) {
    std::string token;
    return word(token) && token == expected;
  }
  bool number(unsigned& out, int base) {
    skipSpaces();
    char* end = nullptr;
    out = static_cast<unsigned>(std::strtoul(myText, &end, base));
    if (end == myText) return false;
    myText = end;
    return true;
  }
  bool separator(char expected) {
    if (*myText != expected) return false;
    ++myText;
    return true;
  }

private:
  void skipSpaces() {
    while (*myText == ' ')
      ++myText;
  }
  const char* myText;
};

bool parseState(LineParser& in, CpuState& state) {
  unsigned v[6], count;
  for (unsigned& field : v)
    if (!in.number(field, 16)) return false;
  if (!in.number(count, 10)) return false;
  state.pc = static_cast<uInt16>(v[0]);
  state.s = static_cast<uInt8>(v[1]);
  state.a = static_cast<uInt8>(v[2]);
  state.x = static_cast<uInt8>(v[3]);
  state.y = static_cast<uInt8>(v[4]);
  state.p = static_cast<uInt8>(v[5]);
  state.ram.clear();
  for (unsigned i = 0; i < count; ++i) {
    unsigned address, value;
    if (!in.number(address, 16) || !in.separator(':') || !in.number(value, 16)) return false;
    state.ram.emplace_back(static_cast<uInt16>(address), static_cast<uInt8>(value));
  }
  return true;
}

bool parseCase(const char* line, VectorCase& c) {
  LineParser in(line);
  if (!in.word(c.id) || !in.literal("i") || !parseState(in, c.initial) || !in.literal("f") ||
      !parseState(in, c.final) || !in.literal("c"))
    return false;
  unsigned count;
  if (!in.number(count, 10)) return false;
  c.cycles.clear();
  for (unsigned i = 0; i < count; ++i) {
    unsigned address, value;
    std::string rest;
    if (!in.number(address, 16) || !in.separator(':') || !in.number(value, 16) ||
        !in.separator(':') || !in.word(rest) || (rest != "r" && rest != "w"))
      return false;
    c.cycles.push_back({static_cast<uInt16>(address), static_cast<uInt8>(value), rest == "w"});
  }
  return in.literal("t") && in.word(c.tag);
}

std::string vectorFolder() {
  const char* folder = std::getenv("TIABOX_CPU_VECTORS");
  return folder ? folder : TIABOX_SOURCE_DIR "/../shared/testdata/cpu6502/harte";
}

bool folderPresent(const std::string& folder) {
  return std::ifstream(folder + "/00.txt").good();
}

bool readFile(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  text = bytes.str();
  return true;
}

bool isAddOrSubtract(uInt8 opcode) {
  switch (opcode) {
  case 0x61:
  case 0x65:
  case 0x69:
  case 0x6D:
  case 0x71:
  case 0x75:
  case 0x79:
  case 0x7D:
  case 0xE1:
  case 0xE5:
  case 0xE9:
  case 0xEB:
  case 0xED:
  case 0xF1:
  case 0xF5:
  case 0xF9:
  case 0xFD:
    return true;
  default:
    return false;
  }
}

bool isAbsoluteXNop(uInt8 opcode) {
  return opcode == 0x1C || opcode == 0x3C || opcode == 0x5C || opcode == 0x7C || opcode == 0xDC ||
         opcode == 0xFC;
}

// What the case should give on this CPU: the data adjusted for the case's tag.
struct Expectation {
  CpuState final;
  std::vector<FlatRam::Access> cycles;
  bool compareA = true, compareP = true;
};

Expectation expectationFor(const VectorCase& c, uInt8 opcode, const FlatRam& ram) {
  Expectation e{c.final, c.cycles};
  const std::string& tag = c.tag;
  if (tag == "brk" || tag == "plpb") {
    e.final.p |= 0x10;
  } else if (tag == "php") {
    const uInt16 pushed = static_cast<uInt16>(0x0100 + c.initial.s);
    for (auto& entry : e.final.ram)
      if (entry.first == pushed) entry.second &= ~0x10;
    for (auto& cycle : e.cycles)
      if (cycle.write && cycle.address == pushed) cycle.value &= ~0x10;
  } else if (tag == "jam") {
    e.final.pc = static_cast<uInt16>(c.initial.pc + 1);
    e.cycles.resize(1);
  } else if (tag == "dec") {
    // N and Z from the final A, V from the stated formula on the effective operand.
    uInt8 operand = 0;
    for (const auto& cycle : c.cycles)
      if (cycle.write != isAddOrSubtract(opcode)) operand = cycle.value;
    const uInt8 oldA = c.initial.a, newA = c.final.a;
    const bool v = (oldA ^ newA) & (operand ^ newA) & 0x80;
    e.final.p = static_cast<uInt8>((e.final.p & 0x3D) | (newA & 0x80) | (v ? 0x40 : 0) |
                                   (newA == 0 ? 0x02 : 0));
  } else if (tag == "decinv") {
    e.compareA = e.compareP = false;
  } else if (tag == "nopcyc") {
    const uInt16 pc = c.initial.pc;
    uInt16 address =
        static_cast<uInt16>(ram.memory[(pc + 1) & 0xFFFF] | ram.memory[(pc + 2) & 0xFFFF] << 8);
    if (isAbsoluteXNop(opcode)) address = static_cast<uInt16>(address + c.initial.x);
    e.cycles.push_back({address, ram.memory[address], false});
  }
  return e;
}

// The accesses of the table-timed CPU: the chip's list without its dummy accesses. It keeps
// the stack reads of JSR, RTS, RTI, PLA and PLP, RTS's read of the pulled address and BRK's
// read of the byte after the opcode; everything else the chip reads or writes only to pass a
// cycle it leaves out.
std::vector<FlatRam::Access> withoutDummyAccesses(const std::vector<FlatRam::Access>& cycles,
                                                  uInt8 opcode) {
  using Mode = M6502::AddressingMode;
  std::vector<bool> dummy(cycles.size(), false);
  auto mark = [&](size_t index) {
    if (index < dummy.size()) dummy[index] = true;
  };
  switch (M6502::addressingMode(opcode)) {
  case Mode::Implied: // the read of the byte after a one-byte instruction
    if (opcode != 0x00) mark(1);
    break;
  case Mode::Relative: // a taken branch's read at PC and at the old page with the new low byte
    for (size_t i = 2; i < cycles.size(); ++i)
      mark(i);
    break;
  case Mode::ZeroX:
  case Mode::ZeroY:
  case Mode::IndirectX: // the read of the zero-page address before the index is added
    mark(2);
    break;
  case Mode::AbsoluteX:
  case Mode::AbsoluteY: // the read without the carry into the high byte, when there is one
    if (cycles.size() > 4) mark(3);
    break;
  case Mode::IndirectY:
    if (cycles.size() > 5) mark(4);
    break;
  default:
    break;
  }
  // A read-modify-write writes the old value back before the result.
  for (size_t i = 0; i + 1 < cycles.size(); ++i)
    if (cycles[i].write && cycles[i + 1].write && cycles[i].address == cycles[i + 1].address)
      mark(i);
  std::vector<FlatRam::Access> kept;
  for (size_t i = 0; i < cycles.size(); ++i)
    if (!dummy[i]) kept.push_back(cycles[i]);
  return kept;
}

std::string hex(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02x", value);
  return text;
}

std::string describe(const std::vector<FlatRam::Access>& cycles) {
  std::string text;
  for (const auto& cycle : cycles)
    text += " " + hex(cycle.address) + ":" + hex(cycle.value) + (cycle.write ? ":w" : ":r");
  return "[" + text + " ]";
}

// Runs the cases of one variant and counts what was compared.
template <class Cpu> class VectorRun {
public:
  // everyCycle: one access per cycle, so the access list is also the timing.
  explicit VectorRun(bool everyCycle) : myEveryCycle(everyCycle) {}

  void runCase(const VectorCase& c) {
    FlatRam& ram = *myMachine.ram;
    Cpu& cpu = *myMachine.cpu;
    for (const auto& entry : c.initial.ram)
      ram.memory[entry.first] = entry.second;
    const uInt8 opcode = ram.memory[c.initial.pc];
    const Expectation e = expectationFor(c, opcode, ram);
    cpu.PC = c.initial.pc;
    cpu.SP = c.initial.s;
    cpu.A = c.initial.a;
    cpu.X = c.initial.x;
    cpu.Y = c.initial.y;
    cpu.setStatusByte(c.initial.p);
    ram.accesses.clear();
    const uInt32 cycles = myMachine.step();

    std::string problems;
    auto check = [&](bool same, const char* what, unsigned got, unsigned expected) {
      if (!same) problems += std::string(" ") + what + " " + hex(got) + "!=" + hex(expected);
    };
    check(cpu.PC == e.final.pc, "PC", cpu.PC, e.final.pc);
    check(cpu.SP == e.final.s, "S", cpu.SP, e.final.s);
    check(!e.compareA || cpu.A == e.final.a, "A", cpu.A, e.final.a);
    check(cpu.X == e.final.x, "X", cpu.X, e.final.x);
    check(cpu.Y == e.final.y, "Y", cpu.Y, e.final.y);
    check(!e.compareP || cpu.statusByte() == e.final.p, "P", cpu.statusByte(), e.final.p);
    for (const auto& entry : e.final.ram)
      check(ram.memory[entry.first] == entry.second, ("RAM " + hex(entry.first)).c_str(),
            ram.memory[entry.first], entry.second);
    const std::vector<FlatRam::Access> accesses =
        myEveryCycle ? e.cycles : withoutDummyAccesses(e.cycles, opcode);
    if (ram.accesses != accesses)
      problems += " accesses " + describe(ram.accesses) + " expected " + describe(accesses);
    if (!myEveryCycle)
      check(cycles == tableCycles(c, opcode, e), "cycles", cycles, tableCycles(c, opcode, e));
    record(c, opcode, problems);

    for (const auto& entry : c.final.ram)
      ram.memory[entry.first] = 0;
    for (const auto& access : ram.accesses)
      ram.memory[access.address] = 0;
  }

  void skip() { ++mySkipped; }
  void report(const char* variant) const {
    std::cout << variant << ": compared " << myCompared << " vector cases (" << myDocumented
              << " of documented opcodes, " << myCompared - myDocumented << " of undocumented; "
              << myAdjusted << " with adjusted expectations), skipped " << mySkipped << std::endl;
    for (const std::string& failure : myFailures)
      std::cout << "  " << failure << std::endl;
  }
  size_t failures() const { return myFailureCount; }
  size_t compared() const { return myCompared; }

private:
  // The table timing against the data's cycle count: LAX zp is 4 in the table (3 accesses);
  // the NOPs that the data records without their last read take their full count.
  static uInt32 tableCycles(const VectorCase& c, uInt8 opcode, const Expectation& e) {
    if (opcode == 0xA7) return 4;
    return static_cast<uInt32>(c.tag == "nopcyc" ? e.cycles.size() : c.cycles.size());
  }

  void record(const VectorCase& c, uInt8 opcode, const std::string& problems) {
    ++myCompared;
    if (std::isupper(static_cast<unsigned char>(M6502::mnemonic(opcode)[0]))) ++myDocumented;
    if (c.tag != "-") ++myAdjusted;
    if (problems.empty()) return;
    if (++myFailureCount <= 20) myFailures.push_back(c.id + " [" + c.tag + "]" + problems);
  }

  FlatMachine<Cpu> myMachine;
  bool myEveryCycle;
  size_t myCompared = 0, myDocumented = 0, myAdjusted = 0, mySkipped = 0, myFailureCount = 0;
  std::vector<std::string> myFailures;
};

// Feeds every case of every opcode file to the run; the halting cases only when wanted.
template <class Cpu> void runVectors(VectorRun<Cpu>& run, bool includeHalting) {
  const std::string folder = vectorFolder();
  VectorCase c;
  std::string text;
  for (unsigned opcode = 0; opcode < 256; ++opcode) {
    const std::string path = folder + "/" + hex(opcode) + ".txt";
    ASSERT_TRUE(readFile(path, text)) << "missing " << path;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
      if (line.empty() || line[0] == '#') continue;
      ASSERT_TRUE(parseCase(line.c_str(), c)) << "unreadable case in " << path << ": " << line;
      if (c.tag == "jam" && !includeHalting)
        run.skip();
      else
        run.runCase(c);
    }
  }
}

TEST(CpuVectors, HighMatchesEveryBusCycle) {
  if (!folderPresent(vectorFolder())) GTEST_SKIP() << "no vectors at " << vectorFolder();
  VectorRun<M6502High> run(true);
  runVectors(run, true);
  run.report("M6502High");
  EXPECT_GT(run.compared(), 0u);
  EXPECT_EQ(run.failures(), 0u);
}

// The halting opcodes are a fatal error in this variant rather than the recorded behaviour.
TEST(CpuVectors, LowMatchesRegistersRamAccessesAndCycleCounts) {
  if (!folderPresent(vectorFolder())) GTEST_SKIP() << "no vectors at " << vectorFolder();
  VectorRun<M6502Low> run(false);
  runVectors(run, false);
  run.report("M6502Low");
  EXPECT_GT(run.compared(), 0u);
  EXPECT_EQ(run.failures(), 0u);
}

} // namespace
