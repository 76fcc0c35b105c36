// Our own 2600 programs on the console's bus, reporting what they saw in RIOT RAM.
#include <gtest/gtest.h>

#include <vector>

#include "CartAR.hxx"
#include "CartDPC.hxx"
#include "Machine.hxx"
#include "Tape.hxx"

namespace {

TEST(Programs, DpcFetchersRandomMusicAndBankSwitch) {
  const std::vector<uInt8> image = readProgram("dpc_fetchers.bin");
  ASSERT_EQ(image.size(), CartridgeDPC::kMinImageSize);
  ASSERT_TRUE(CartridgeDPC::acceptsSize(static_cast<uInt32>(image.size())));
  Machine machine(new CartridgeDPC(image.data(), static_cast<uInt32>(image.size())));
  // The program signals its end by putting 0xD0 at 0x9F. The results are read only after that, and
  // the test stops here if the marker does not come within the limit.
  ASSERT_TRUE(machine.runUntil(0x9F, 0xD0, 10000));

  const uInt8* display = image.data() + CartridgeDPC::kProgramSize;
  // The display bytes run backwards: counter 0x7FF is the first byte and counter 0 the last.
  auto shown = [display](uInt32 counter) { return display[2047 - counter]; };
  const struct {
    uInt16 address;
    uInt8 value;
    const char* what;
  } seen[] = {
      {0x80, 2, "first random number"},
      {0x81, 4, "second random number"},
      {0x82, 2, "random number after its reset"},
      {0x83, shown(0x000), "fetcher 0 at counter 0"},
      {0x84, shown(0x7FF), "fetcher 0 wrapped to 0x7FF"},
      {0x85, shown(0x7FE), "fetcher 0 at 0x7FE"},
      {0x86, shown(0x7FD), "fetcher 0 at 0x7FD"},
      {0x87, 0x00, "unused function"},
      {0x88, 0x00, "masked byte before the top"},
      {0x89, 0xFF, "flag raised at the top"},
      {0x8A, shown(0x11F), "masked byte inside the window"},
      {0x8B, 0x00, "masked byte at the bottom"},
      {0x8C, 10, "amplitude of channels 5 and 7"},
      {0x8D, image[0x10C], "bank 0's marker after the switch"},
  };
  for (const auto& s : seen)
    EXPECT_EQ(machine.ram(s.address), s.value) << s.what;
  // The cartridge starts in bank 1, so ending in bank 0 confirms the program's own switch.
  EXPECT_EQ(machine.cart->currentBank(), 0);
}

TEST(Programs, SuperchargerMultiLoad) {
  const std::vector<uInt8> program = readProgram("ar_multiload.bin");
  // Three pages of 256 bytes: page 0 becomes load 0, and pages 1 and 2 become load 1.
  ASSERT_EQ(program.size(), 768u);
  auto page = [&program](int n) {
    return std::vector<uInt8>(program.begin() + n * 256, program.begin() + (n + 1) * 256);
  };
  // Load 1 comes first on the tape: loads are found by number, not by position.
  Tape tape;
  // Destination 0x06 is bank 2, page 1, and 0x0D is bank 1, page 3. The third has bank 3, so its
  // 0xEE bytes are to be skipped. Nothing goes to bank 0, so what load 0 left there must survive.
  tape.addLoad(1, 0xF100, 0x08,
               {{0x06, page(1)}, {0x0D, page(2)}, {0x03 | 3 << 2, Tape::filled(0xEE)}});
  tape.addLoad(0, 0xF100, 0x06, {{0x04, page(0)}});
  Machine machine(new CartridgeAR(tape.image.data(), static_cast<uInt32>(tape.image.size())));

  testing::internal::CaptureStderr();
  // The result is kept and the captured text fetched before the assertion, so a failed run cannot
  // return with stderr still captured.
  const bool done = machine.runUntil(0xAF, 0xD0, 2000000);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_TRUE(done);
  const struct {
    uInt16 address;
    uInt8 value;
    const char* what;
  } seen[] = {
      {0xA0, 0xAB, "load 0 read back its latched write"},
      {0xA1, 0x5C, "load 0's marker"},
      {0xA2, 0xAB, "load 1 found load 0's byte in bank 0"},
      {0xA3, 0x08, "load 1's start configuration"},
      {0xA4, page(2)[0], "load 1's data page, first byte"},
      {0xA5, page(2)[255], "load 1's data page, last byte"},
      {0xA6, 0x3A, "load 1's marker"},
  };
  for (const auto& s : seen)
    EXPECT_EQ(machine.ram(s.address), s.value) << s.what;
  EXPECT_EQ(machine.cart->currentBank(), 0x18);
  // The sink counts every write it receives, so a high count shows that the boot animation was
  // really executed.
  EXPECT_GT(machine.tia->writes, 10000) << "the boot program's animation ran";
}

} // namespace
