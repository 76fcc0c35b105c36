#include <gtest/gtest.h>

#include <cstring>

#include "TiaMachine.hxx"

namespace {

// The offset of an integer field of the TIA's piece inside a whole saved state.
size_t fieldOffset(const std::string& state, int field) {
  const std::string tag("\x03\x00\x00\x00TIA", 7);
  return state.find(tag) + tag.size() + 4 * static_cast<size_t>(field);
}

void patch(std::string& state, int field, Int32 value) {
  std::memcpy(&state[fieldOffset(state, field)], &value, 4); // little-endian hosts
}

std::string saveMachine(TiaMachine& machine) {
  Serializer out;
  out.openBuffer();
  EXPECT_TRUE(machine.system().saveState("tia", out));
  return out.data();
}

std::string digestAfterFrames(TiaMachine& machine, int frames) {
  for (int i = 0; i < frames; ++i)
    machine.tia().update();
  return machine.frameDigest();
}

// A loaded state continues exactly as the saved machine did.
TEST(TiaState, RoundTripContinuesTheSameFrames) {
  TiaMachine machine(readRom("tia_ntsc"));
  digestAfterFrames(machine, 3);
  const std::string state = saveMachine(machine);
  const std::string expected = digestAfterFrames(machine, 2);
  Deserializer in(state);
  ASSERT_TRUE(machine.system().loadState("tia", in));
  EXPECT_EQ(digestAfterFrames(machine, 2), expected);
}

struct BadField {
  int field;
  Int32 value;
};

class TiaStateRefused : public ::testing::TestWithParam<BadField> {};

// A piece whose values cannot be TIA state is refused and the machine stays as it was.
TEST_P(TiaStateRefused, LeavesTheMachineUnchanged) {
  TiaMachine machine(readRom("tia_ntsc"));
  digestAfterFrames(machine, 3);
  std::string state = saveMachine(machine);
  patch(state, GetParam().field, GetParam().value);
  const std::string before = saveMachine(machine);
  Deserializer in(state);
  EXPECT_FALSE(machine.system().loadState("tia", in));
  EXPECT_EQ(saveMachine(machine), before);
}

INSTANTIATE_TEST_SUITE_P(Fields, TiaStateRefused,
                         ::testing::Values(BadField{kPOSP0, 160}, BadField{kPOSP0, -1},
                                           BadField{4, 0}, // clocks left in the line
                                           BadField{4, 229}, BadField{30, 16}, // HMP0
                                           BadField{51, 4})); // missile-0 quirk counter

TEST(TiaState, OtherNameIsRefusedSilently) {
  TiaMachine machine(idleImage());
  Serializer out;
  out.openBuffer();
  out.putString("RIOT");
  Deserializer in(out.data());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(machine.tia().load(in));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
