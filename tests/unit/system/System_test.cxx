/*
 * Checks the emulated bus, its serializers and its state saving through their public calls. Most
 * bus tests build a Bus, a 13-bit system with 64-byte pages and one ProbeDevice attached; a test
 * drives the system, then reads the probe's public fields to see which accesses reached the device
 * and with which address. Serializer tests compare raw bytes, then feed damaged input back, and
 * the file tests save and reload in temporary folders. The state tests combine both halves: they
 * save the machine into a memory buffer, change it, and check what a good, damaged or throwing
 * load leaves behind.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Deserializer.hxx"
#include "Serializer.hxx"
#include "System.hxx"
#include "shared/SaveFolder.hxx"
#include "shared/TempPath.hxx"

namespace {

// A device with one page of RAM behind peek/poke that records the addresses it sees.
class ProbeDevice : public Device {
public:
  const char* name() const override { return "Probe"; }
  void reset() override { ++resets; }
  void onCyclesReset() override { ++rebases; }
  // Claims two neighbouring pages with different access. The loop covers page 64 (0x1000) alone,
  // whose null pointers send reads and writes to peek() and poke(). Page 65 (0x1040) is read
  // straight from rom, while its null write pointer still sends writes to poke().
  void install(System& system) override {
    mySystem = &system;
    for (uInt16 page = 0x1000 >> 6; page < (0x1040 >> 6); ++page)
      system.setPageAccess(page, {nullptr, nullptr, this});
    system.setPageAccess(0x1040 >> 6, {rom, nullptr, this});
  }
  // Throws before anything is written. The name goes first because load() uses it to recognise its
  // own data.
  bool save(Serializer& out) override {
    if (throwOnSave) throw std::runtime_error("save");
    out.putString(name());
    out.putInt(value);
    return true;
  }
  // The value is assigned before the throw on purpose: a throwing load has then already changed
  // the device, so a test can tell whether the system put the old state back.
  bool load(Deserializer& in) override {
    if (in.getString() != name()) return false;
    value = in.getInt();
    if (throwOnLoad) throw std::runtime_error("load");
    return true;
  }
  uInt8 peek(uInt16 address) override {
    lastPeek = address;
    // A fixed nonzero answer, so that a read served by the device differs from the 0 of an
    // unclaimed page.
    return 0x5A;
  }
  void poke(uInt16 address, uInt8 v) override {
    lastPoke = address;
    value = v;
  }

  uInt16 lastPeek = 0, lastPoke = 0;
  Int32 value = 0;
  int resets = 0, rebases = 0;
  bool throwOnSave = false, throwOnLoad = false;
  uInt8 rom[64] = {};
};

// The system is declared first and so is built first; the probe pointer is set before the
// constructor body attaches it. Tests keep using that pointer to inspect and steer the attached
// device.
struct Bus {
  Bus() : system(13, 6), probe(new ProbeDevice) { system.attach(probe); }
  System system;
  ProbeDevice* probe;
};

TEST(System, MirrorsAndPassesUnmaskedAddress) {
  Bus bus;
  // With 13 address bits 0xF000 selects the same page as 0x1000, yet the device must be given the
  // full 0xF000.
  EXPECT_EQ(bus.system.peek(0xF000), 0x5A);
  EXPECT_EQ(bus.probe->lastPeek, 0xF000);
  EXPECT_EQ(bus.system.peek(0x1000), 0x5A);
  EXPECT_EQ(bus.probe->lastPeek, 0x1000);
  EXPECT_EQ(bus.system.getDataBus(), 0x5A);
}

TEST(System, DirectReadsDeviceWritesOnRomPage) {
  Bus bus;
  bus.probe->rom[5] = 0x77;
  EXPECT_EQ(bus.system.peek(0x1045), 0x77);
  // Offset 5 of the page is rom[5]. The write must reach poke() without altering rom, and the data
  // bus then holds the written 0x12 instead of the 0x77 read before.
  bus.system.poke(0x1045, 0x12);
  EXPECT_EQ(bus.probe->lastPoke, 0x1045);
  EXPECT_EQ(bus.probe->rom[5], 0x77);
  EXPECT_EQ(bus.system.getDataBus(), 0x12);
}

TEST(System, UnclaimedPageReadsZeroAndReports) {
  Bus bus;
  testing::internal::CaptureStderr();
  EXPECT_EQ(bus.system.peek(0x0C00), 0);
  // The report prints the address in hex but the value as a character, hence a printable one.
  bus.system.poke(0x0C01, 'A');
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "NullDevice: peek(c00)\nNullDevice: poke(c01,A)\n");
}

TEST(System, DirectAccessChecksMaskAndPointer) {
  Bus bus;
  uInt8 byte = 0;
  // 0x2080 is above 0x1FFF, the highest 13-bit address; direct access refuses it instead of
  // mirroring it down.
  EXPECT_FALSE(bus.system.peekDirect(0x2080, byte));
  EXPECT_FALSE(bus.system.peekDirect(0x1000, byte)); // device page without pointer
  // Succeeds although the page has no write pointer: the byte lands in rom[1], where both kinds of
  // read then find it.
  EXPECT_TRUE(bus.system.pokeDirect(0x1041, 0x99));
  EXPECT_TRUE(bus.system.peekDirect(0x1041, byte));
  EXPECT_EQ(byte, 0x99);
  EXPECT_EQ(bus.system.peek(0x1041), 0x99);
}

TEST(System, RebaseAndResetReachEveryDevice) {
  Bus bus;
  bus.system.incrementCycles(1234);
  bus.system.reset();
  EXPECT_EQ(bus.system.cycles(), 0u);
  // Exactly one rebase also shows that attaching the device did not cause one.
  EXPECT_EQ(bus.probe->rebases, 1);
  EXPECT_EQ(bus.probe->resets, 1);
}

TEST(System, TwoSystemsAnswerFromTheirOwnPages) {
  // Two buses alive at once: the second must never answer from the first one's page table.
  Bus first;
  first.probe->rom[0] = 1;
  EXPECT_EQ(first.system.peek(0x1040), 1);
  Bus second;
  second.probe->rom[0] = 2;
  EXPECT_EQ(second.system.peek(0x1040), 2);
  EXPECT_EQ(first.system.peek(0x1040), 1);
}

TEST(System, SixteenBitBusServesTopAddress) {
  System wide(16, 8);
  // 65536 addresses in 256-byte pages give 256 pages, and 0xFFFF is the last byte of the last one.
  // No device is attached, so the read falls to the null device.
  EXPECT_EQ(wide.numberOfPages(), 256);
  testing::internal::CaptureStderr();
  EXPECT_EQ(wide.peek(0xFFFF), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "NullDevice: peek(ffff)\n");
}

// A run mapped again with other bases (a bank select) moves its window; a page of the run
// taken over in between, or bases of another kind (RAM for ROM), must still be served right.
TEST(System, RunsMappedAgainServeTheNewBasesInEveryMirror) {
  Bus bus;
  uInt8 banks[3][128];
  // The largest value is 2 * 0x40 + 127 = 255, which just fits a byte. At a given offset the three
  // banks differ, for example 0x41, 0x81 and 0xC1 at offset 0x41, so a stale base shows up.
  for (int b = 0; b < 3; ++b)
    for (int i = 0; i < 128; ++i)
      banks[b][i] = static_cast<uInt8>(b * 0x40 + i);
  // Pages 66 and 67; end is exclusive, and the two pages together span the 128 bytes of a bank.
  const uInt16 first = 0x1080 >> 6, end = 0x1100 >> 6;
  struct Step {
    int bank;
    bool ram;     // writes reach the bank too
    bool takeOne; // before mapping, page 0x10C0 is claimed by the device alone
  };
  const Step steps[] = {{0, false, false}, {1, false, false}, {2, false, true},
                        {0, true, false},  {1, true, false},  {2, false, false}};
  for (const Step& step : steps) {
    if (step.takeOne) bus.system.setPageAccess(0x10C0 >> 6, {nullptr, nullptr, bus.probe});
    uInt8* base = banks[step.bank];
    bus.system.mapPages(first, end, {base, step.ram ? base : nullptr, bus.probe});
    // The offsets are multiples of 0x2000, which the 13-bit mask drops, so 0x10C1, 0x30C1 and
    // 0xF0C1 all mean offset 1 of page 67.
    for (uInt16 mirror : {0x0000, 0x2000, 0xE000}) {
      const uInt16 a = static_cast<uInt16>(mirror + 0x10C1);
      EXPECT_EQ(bus.system.peek(static_cast<uInt16>(mirror + 0x1080)), base[0]) << step.bank;
      EXPECT_EQ(bus.system.peek(a), base[0x41]) << step.bank;
      // Cleared so that a write going straight to RAM leaves 0 here, while a ROM page records the
      // unmasked address. The value written is the one already there, which keeps the banks intact
      // for later steps.
      bus.probe->lastPoke = 0;
      bus.system.poke(a, base[0x41]);
      EXPECT_EQ(bus.probe->lastPoke, step.ram ? 0 : a) << step.bank;
    }
    // The second page of the run must get the base advanced by one page, not the base passed in.
    EXPECT_EQ(bus.system.getPageAccess(0x10C0 >> 6).peekBase, base + 0x40);
    EXPECT_EQ(bus.system.getPageAccess(0x10C0 >> 6).pokeBase, step.ram ? base + 0x40 : nullptr);
  }
}

// EXPECT_DEATH runs its statement in a child process, so bus is unchanged from one check to the
// next.
TEST(SystemDeath, PreconditionsStopTheProgram) {
  EXPECT_DEATH(System(4, 6), "emucore/System: System::System");
  // Pages below the hot tables' 64 bytes.
  EXPECT_DEATH(System(13, 5), "emucore/System: System::System");
  // Wider than the shift can take: refused before any mask is computed from it.
  EXPECT_DEATH(System(40, 6), "emucore/System: System::System");
  Bus bus;
  // Valid pages run from 0 to 127, so 128 is the first one out of range.
  EXPECT_DEATH(bus.system.getPageAccess(128), "emucore/System: System::getPageAccess");
  EXPECT_DEATH(bus.system.setPageAccess(0, {nullptr, nullptr, nullptr}),
               "emucore/System: System::setPageAccess");
  EXPECT_DEATH(
      {
        for (int i = 0; i < 100; ++i)
          bus.system.attach(new ProbeDevice);
      },
      "emucore/System: System::attach\\(Device\\*\\)");
}

// The buffer must be opened before writing. A plain function pointer is enough because the lambdas
// passed in capture nothing.
std::string bytesOf(void (*write)(Serializer&)) {
  Serializer out;
  out.openBuffer();
  write(out);
  return out.data();
}

TEST(Serializer, Encodings) {
  // Integers take four bytes, low byte first; a string is its length in that form, then its
  // characters without a terminator, so "System" takes 4 + 6 = 10. The expected strings state
  // their length because they contain zero bytes, which would otherwise end them early.
  const struct {
    void (*write)(Serializer&);
    std::string bytes;
  } cases[] = {
      {[](Serializer& s) { s.putInt(1); }, std::string("\x01\x00\x00\x00", 4)},
      {[](Serializer& s) { s.putInt(-1); }, std::string("\xFF\xFF\xFF\xFF", 4)},
      {[](Serializer& s) { s.putString("System"); }, std::string("\x06\x00\x00\x00System", 10)},
      {[](Serializer& s) { s.putBool(true); }, std::string("\xB2\xFA\xB1\xFA", 4)},
      {[](Serializer& s) { s.putBool(false); }, std::string("\xD2\xBA\xD1\xBA", 4)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bytesOf(c.write), c.bytes);
}

TEST(Deserializer, ReadsBackAndFlagsDamage) {
  Serializer out;
  out.openBuffer();
  out.putInt(-7);
  out.putBool(true);
  out.putString("abc");
  Deserializer in(out.data());
  EXPECT_EQ(in.getInt(), -7);
  EXPECT_TRUE(in.getBool());
  EXPECT_EQ(in.getString(), "abc");
  EXPECT_FALSE(in.failed());
  // The data is used up here. The 0 returned could be a real value, so only failed() tells the two
  // apart.
  EXPECT_EQ(in.getInt(), 0);
  EXPECT_TRUE(in.failed());

  // Four bytes that match neither bool pattern read as false and set the failure flag.
  Deserializer badBool(std::string("\x01\x02\x03\x04", 4));
  EXPECT_FALSE(badBool.getBool());
  EXPECT_TRUE(badBool.failed());

  // The length claims 255 characters but two follow; the result is empty, not the partial "ab".
  Deserializer longString(std::string("\xFF\x00\x00\x00", 4) + "ab");
  EXPECT_EQ(longString.getString(), "");
  EXPECT_TRUE(longString.failed());
}

class TempDir : public testing::Test {
protected:
  std::string path(const char* leaf) { return tempPath(leaf); }
};

TEST_F(TempDir, CommitReplacesAndFailureKeepsOldFile) {
  const std::string file = path("slot.sta");
  {
    Serializer out;
    ASSERT_TRUE(out.open(file));
    out.putString("first");
    ASSERT_TRUE(out.commit());
  }
  {
    Serializer out;
    ASSERT_TRUE(out.open(file));
    // Leaving the scope without commit() must drop the new text and its temporary file.
    out.putString("second, never committed");
  }
  Deserializer in;
  ASSERT_TRUE(in.open(file));
  EXPECT_EQ(in.getString(), "first");
  std::ifstream temp(file + ".tmp");
  EXPECT_FALSE(temp.good());
  std::remove(file.c_str());
}

TEST_F(TempDir, OpenFailsOnDirectories) {
  Serializer out;
  EXPECT_FALSE(out.open(testing::TempDir()));
  EXPECT_FALSE(out.open("/nonexistent-dir/x.sta"));
  Deserializer in;
  EXPECT_FALSE(in.open(testing::TempDir()));
  EXPECT_FALSE(in.open("/nonexistent-dir/x.sta"));
}

// Saves text to path: false when the save is refused or fails.
bool saveText(const std::string& path, const char* text) {
  Serializer out;
  if (!out.open(path)) return false;
  out.putString(text);
  return out.commit();
}

std::string loadText(const std::string& path) {
  Deserializer in;
  return in.open(path) ? in.getString() : "(unreadable)";
}

TEST(SafeSave, ReplacesWithTheOldModeAndTouchesNoOtherFile) {
  const std::vector<std::string> both = {"slot.sta", "slot.sta.tmp"};
  for (mode_t mode : {0600, 0640, 0604, 0660}) {
    SCOPED_TRACE(mode);
    SaveFolder folder;
    ASSERT_TRUE(saveText(folder.file("slot.sta"), "old"));
    // Set after the first save, so the mode being tested does not depend on the umask. The trace
    // shows it in decimal: 0640 appears as 416.
    chmod(folder.file("slot.sta").c_str(), mode);
    // This file has the obvious temporary name, so the save has to work without overwriting or
    // removing it.
    folder.write("slot.sta.tmp", "unrelated", 0644);
    EXPECT_TRUE(saveText(folder.file("slot.sta"), "new"));
    EXPECT_EQ(loadText(folder.file("slot.sta")), "new");
    EXPECT_EQ(folder.mode("slot.sta"), mode);
    EXPECT_EQ(folder.read("slot.sta.tmp"), "unrelated");
    EXPECT_EQ(folder.names(), both);
  }
}

TEST(SafeSave, RefusesAnExistingTargetWeMayNotWrite) {
  for (mode_t mode : {0444, 0400, 0555}) {
    SCOPED_TRACE(mode);
    SaveFolder folder;
    ASSERT_TRUE(saveText(folder.file("slot.sta"), "old"));
    chmod(folder.file("slot.sta").c_str(), mode);
    const int saved = runUnprivileged([&] { return saveText(folder.file("slot.sta"), "new"); });
    // Root ignores permission bits, so the check means something only as another user; a negative
    // result says that was not possible.
    if (saved < 0) GTEST_SKIP() << "cannot run as a user whom permissions bind";
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(loadText(folder.file("slot.sta")), "old");
    EXPECT_EQ(folder.mode("slot.sta"), mode);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"slot.sta"});
  }
}

TEST(SystemState, RoundTripAndFailedLoadChangesNothing) {
  Bus bus;
  bus.probe->value = 42;
  bus.system.incrementCycles(500);
  Serializer out;
  out.openBuffer();
  ASSERT_TRUE(bus.system.saveState("0123", out));
  const std::string saved = out.data();

  // Both value and cycle count now differ from the saved 42 and 500, so a load that changes either
  // by mistake is noticed.
  bus.probe->value = 7;
  bus.system.incrementCycles(1);
  {
    Deserializer wrongGame(saved);
    EXPECT_FALSE(bus.system.loadState("9999", wrongGame));
    EXPECT_EQ(bus.probe->value, 7);
  }
  // Tries each prefix from 5 bytes to one byte short. Later cuts fail after part of the state has
  // been read, and even then value and cycles must be back at 7 and 501.
  for (size_t cut = 5; cut < saved.size(); ++cut) {
    Deserializer truncated(saved.substr(0, cut));
    EXPECT_FALSE(bus.system.loadState("0123", truncated)) << cut;
    EXPECT_EQ(bus.probe->value, 7) << cut;
    EXPECT_EQ(bus.system.cycles(), 501u) << cut;
  }
  Deserializer whole(saved);
  EXPECT_TRUE(bus.system.loadState("0123", whole));
  EXPECT_EQ(bus.probe->value, 42);
  EXPECT_EQ(bus.system.cycles(), 500u);
}

// An exception inside a piece, while saving, while taking the in-memory copy a load starts
// with, or while loading (the probe throws on every load, so putting the copy back throws
// too), is reported once and gives false; the machine keeps its state.
TEST(SystemState, ExceptionsInAPieceAreReportedAsFailures) {
  Bus bus;
  bus.probe->value = 42;
  Serializer out;
  out.openBuffer();
  ASSERT_TRUE(bus.system.saveState("0123", out));
  const std::string saved = out.data();
  bus.probe->value = 7;

  const struct {
    const char* name;
    bool throwOnSave, throwOnLoad, saving;
    const char* message;
  } cases[] = {
      {"save", true, false, true, "Unknown error in save state for 'System'\n"},
      {"snapshot before load", true, false, false, "Unknown error in load state for 'System'\n"},
      {"load", false, true, false, "Unknown error in load state for 'System'\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bus.probe->throwOnSave = c.throwOnSave;
    bus.probe->throwOnLoad = c.throwOnLoad;
    Serializer again;
    again.openBuffer();
    Deserializer in(saved);
    testing::internal::CaptureStderr();
    // Starts as true so that a call that throws, and so assigns nothing, also fails the check for
    // false below.
    bool result = true;
    EXPECT_NO_THROW(result = c.saving ? bus.system.saveState("0123", again)
                                      : bus.system.loadState("0123", in));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_FALSE(result);
    // In the load case the probe takes 42 and throws, then takes 7 back from the in-memory copy
    // and throws again.
    EXPECT_EQ(bus.probe->value, 7);
  }
}

} // namespace
