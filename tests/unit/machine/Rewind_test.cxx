#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Console.hxx"
#include "Event.hxx"
#include "MD5.hxx"
#include "MediaSrc.hxx"
#include "Props.hxx"
#include "RewindBuffer.hxx"
#include "Runner.hxx"
#include "Serializer.hxx"
#include "Settings.hxx"
#include "System.hxx"
#include "TestHub.hxx"
#include "dpcar/Tape.hxx"

namespace {

// The Supercharger program on a tape as its own test lays it out: load 1 first, then load 0.
std::vector<uInt8> superchargerTape() {
  const std::vector<uInt8> program = readRom("ar_multiload");
  auto page = [&program](int n) {
    return std::vector<uInt8>(program.begin() + n * 256, program.begin() + (n + 1) * 256);
  };
  Tape tape;
  tape.addLoad(1, 0xF100, 0x08,
               {{0x06, page(1)}, {0x0D, page(2)}, {0x03 | 3 << 2, Tape::filled(0xEE)}});
  tape.addLoad(0, 0xF100, 0x06, {{0x04, page(0)}});
  return tape.image;
}

struct Program {
  const char* rom;
  const char* type;
};

// Our programs of every kind the rewind tests run: each scheme's own test program (which ends
// by waiting, so the RIOT timer and the frames the TIA closes still move), the demo and the F8
// kernel, which draw moving pictures and read the joystick.
const Program kPrograms[] = {
    {"bank_2k", "2K"},      {"bank_4k", "4K"}, {"bank_f8", "F8"},    {"bank_f6sc", "F6SC"},
    {"bank_e0", "E0"},      {"bank_fe", "FE"}, {"bank_3f", "3F"},    {"dpc_fetchers", "DPC"},
    {"ar_multiload", "AR"}, {"default", "4K"}, {"machine_f8", "F8"},
};

std::vector<uInt8> imageOf(const Program& program) {
  return std::string(program.type) == "AR" ? superchargerTape() : readRom(program.rom);
}

// A console on its own, with the named sound output's piece in its states.
template <class SoundOutput = NamedSound> class Machine {
public:
  explicit Machine(const Program& program) : mySettings(myHub), myEvent(nullptr) {
    const std::vector<uInt8> image = imageOf(program);
    Properties properties;
    properties.set(Properties::Cartridge_Type, program.type);
    properties.set(Properties::Cartridge_MD5, MD5(image.data(), uInt32(image.size())));
    properties.set(Properties::Display_Format, "NTSC");
    myConsole = std::make_unique<Console>(image.data(), uInt32(image.size()), properties,
                                          mySettings, myEvent, mySound);
    myConsole->system().reset();
  }

  Console& console() { return *myConsole; }
  Event& event() { return myEvent; }

  // The player's input for a frame: the stick and the fire button in patterns of their own,
  // and SELECT now and then (the demo steps its background).
  void setInput(uInt32 frame) {
    myEvent.set(Event::LeftJoyFire, (frame / 7) % 2);
    myEvent.set(Event::LeftJoyRight, (frame / 23) % 3 == 0);
    myEvent.set(Event::LeftJoyUp, (frame / 17) % 2);
    myEvent.set(Event::SwitchSelect, frame % 97 < 3);
  }
  // Played forward, kept in the buffer when one is given.
  void play(uInt32 frame, RewindBuffer* buffer = nullptr) {
    setInput(frame);
    if (buffer) buffer->record(*myConsole, myEvent);
    myConsole->mediaSource().update();
  }

  std::string picture() {
    const MediaSource& source = myConsole->mediaSource();
    return MD5(source.currentFrame(), source.width() * source.height());
  }
  // The whole machine, as a saved state has it.
  std::string state() {
    Serializer out;
    out.openBuffer();
    myConsole->system().saveState("", out);
    return MD5(reinterpret_cast<const uInt8*>(out.data().data()), uInt32(out.data().size()));
  }

private:
  QuietHub myHub;
  Settings mySettings;
  Event myEvent;
  SoundOutput mySound;
  std::unique_ptr<Console> myConsole;
};

struct Frame {
  std::string picture;
  std::string state;
};

std::vector<Frame> straightRun(const Program& program, uInt32 frames) {
  Machine<> machine(program);
  std::vector<Frame> run;
  for (uInt32 frame = 0; frame < frames; ++frame) {
    machine.play(frame);
    run.push_back({machine.picture(), machine.state()});
  }
  return run;
}

constexpr uInt32 kPlayed = 600, kHeld = 200, kAfter = 200;

// 600 frames played, the rewind input held for 200 (100 steps of 2 frames, each showing the
// frame its state produced, under the input it had), then play goes on with the straight run's
// input: every picture and machine state matches the straight run's at the same frame.
TEST(Rewind, GoingBackShowsTheStraightRunsFramesAndPlayGoesOnAsItDid) {
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.rom);
    const std::vector<Frame> straight = straightRun(program, kPlayed + kAfter);
    Machine<> machine(program);
    RewindBuffer buffer;
    for (uInt32 frame = 0; frame < kPlayed; ++frame) {
      machine.play(frame, &buffer);
      ASSERT_EQ(machine.picture(), straight[frame].picture)
          << "keeping states changed frame " << frame;
    }
    ASSERT_EQ(buffer.states(), kPlayed / RewindBuffer::kInterval);
    uInt32 shown = kPlayed;
    for (uInt32 held = 0; held < kHeld; ++held) {
      machine.setInput(kPlayed + 1000 + held); // the player's input now, not the frame's
      if (!buffer.rewindFrame(machine.console(), machine.event())) continue;
      shown -= RewindBuffer::kInterval;
      ASSERT_EQ(machine.picture(), straight[shown].picture) << "frame " << shown;
      ASSERT_EQ(machine.state(), straight[shown].state) << "frame " << shown;
    }
    ASSERT_EQ(shown, kPlayed - kHeld);
    for (uInt32 frame = shown + 1; frame < shown + kAfter; ++frame) {
      machine.play(frame, &buffer);
      ASSERT_EQ(machine.picture(), straight[frame].picture) << "frame " << frame;
      ASSERT_EQ(machine.state(), straight[frame].state) << "frame " << frame;
    }
  }
}

// Going back further than the buffer holds stops at its oldest state, which stays shown. (The
// states start after a few frames: the first frame after power-on leaves part of the picture as
// the frame before it had it.)
TEST(Rewind, TheOldestStateIsHeldWhenTheBufferRunsOut) {
  const Program demo{"default", "4K"};
  constexpr uInt32 kFirst = 10, kLast = 50;
  const std::vector<Frame> straight = straightRun(demo, kLast + 10);
  Machine<> machine(demo);
  RewindBuffer buffer;
  for (uInt32 frame = 0; frame < kLast; ++frame)
    machine.play(frame, frame < kFirst ? nullptr : &buffer);
  uInt32 steps = 0;
  for (uInt32 held = 0; held < 100; ++held)
    steps += buffer.rewindFrame(machine.console(), machine.event());
  EXPECT_EQ(steps, (kLast - kFirst) / RewindBuffer::kInterval);
  EXPECT_EQ(machine.picture(), straight[kFirst].picture);
  EXPECT_EQ(machine.state(), straight[kFirst].state);
  EXPECT_EQ(buffer.states(), 1u);
  // Playing on from there keeps states again, on the straight run's schedule.
  for (uInt32 frame = kFirst + 1; frame < kFirst + 10; ++frame)
    machine.play(frame, &buffer);
  EXPECT_EQ(buffer.states(), 5u);
  EXPECT_EQ(machine.picture(), straight[kFirst + 9].picture);
}

// A long run never holds more than the cap: the oldest states go, the newest ones reach back
// as far as the cap allows, and going back ends exactly at the oldest one kept.
TEST(Rewind, MemoryStaysUnderTheCapAndTheOldestStatesGo) {
  const Program kernel{"machine_f8", "F8"};
  constexpr uInt32 kFrames = 3000;
  const std::vector<Frame> straight = straightRun(kernel, kFrames);
  constexpr std::size_t kCap = 64 * 1024;
  Machine<> machine(kernel);
  RewindBuffer buffer(kCap);
  std::size_t most = 0;
  for (uInt32 frame = 0; frame < kFrames; ++frame) {
    machine.play(frame, &buffer);
    ASSERT_LE(buffer.bytes(), kCap) << "frame " << frame;
    most = std::max(most, buffer.states());
  }
  const std::size_t states = buffer.states();
  ASSERT_LT(states, kFrames / RewindBuffer::kInterval) << "nothing was dropped";
  EXPECT_GE(states + 2, most) << "the buffer keeps filling up to the cap";
  uInt32 steps = 0;
  for (uInt32 held = 0; held < RewindBuffer::kInterval * (states + 2); ++held)
    steps += buffer.rewindFrame(machine.console(), machine.event());
  EXPECT_EQ(steps, states);
  const uInt32 oldest = kFrames - RewindBuffer::kInterval * uInt32(states);
  EXPECT_EQ(machine.picture(), straight[oldest].picture) << "oldest kept frame " << oldest;
  EXPECT_EQ(machine.state(), straight[oldest].state);
}

// At the default interval and cap, a minute of play (1800 states) fits for every scheme, the
// Supercharger's 6 KB of RAM included, with nothing dropped.
TEST(Rewind, TheDefaultCapHoldsAMinuteOfEveryScheme) {
  constexpr uInt32 kMinute = 60 * 60;
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.rom);
    Machine<> machine(program);
    RewindBuffer buffer;
    for (uInt32 frame = 0; frame < kMinute; ++frame)
      machine.play(frame, &buffer);
    EXPECT_EQ(buffer.states(), kMinute / RewindBuffer::kInterval);
    EXPECT_LE(buffer.bytes(), RewindBuffer::kCapBytes);
    std::cout << "[ bytes   ] " << program.rom << " (" << program.type
              << "): " << buffer.bytes() / buffer.states() << " per state\n";
  }
}

// A sound output whose piece of a state cannot be written.
class BrokenSound : public NamedSound {
public:
  bool save(Serializer&) override { return false; }
};

// A state that cannot be made switches rewinding off with one message; the game plays on.
TEST(Rewind, AStateThatCannotBeMadeSwitchesRewindingOff) {
  Machine<BrokenSound> machine(kPrograms[0]);
  RewindBuffer buffer;
  testing::internal::CaptureStderr();
  for (uInt32 frame = 0; frame < 10; ++frame)
    machine.play(frame, &buffer);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(buffer.enabled());
  EXPECT_FALSE(buffer.failure().empty());
  EXPECT_EQ(errors, "ERROR: Rewinding is off: " + buffer.failure() + ".\n");
  EXPECT_EQ(buffer.states(), 0u);
  EXPECT_FALSE(buffer.rewindFrame(machine.console(), machine.event()));
  // Switched on again, it tries afresh.
  buffer.setEnabled(true);
  EXPECT_TRUE(buffer.failure().empty());
}

// Another TV format draws other frames from the same states: the buffer starts over.
TEST(Rewind, ChangingTheFormatEmptiesTheBuffer) {
  const Program demo{"default", "4K"};
  Machine<> machine(demo);
  RewindBuffer buffer;
  for (uInt32 frame = 0; frame < 20; ++frame)
    machine.play(frame, &buffer);
  ASSERT_EQ(buffer.states(), 10u);
  machine.console().flipFormat();
  EXPECT_FALSE(buffer.rewindFrame(machine.console(), machine.event()));
  EXPECT_EQ(buffer.states(), 0u);
  machine.play(20, &buffer);
  EXPECT_EQ(buffer.states(), 1u);
}

// The runner's Rewind input: holding it 200 frames after 600 shows frame 400, and play then
// goes on from frame 401; with rewinding off the picture only stays.
TEST(Rewind, TheRunnersRewindInputGoesBackAndPlaysOn) {
  const std::string demo = romPath("default");
  auto hash = [&](const std::string& arguments) {
    const RunResult run = runRunner("--hash " + arguments + " " + demo);
    EXPECT_EQ(run.status, 0) << arguments;
    return run.summary.count("hash") ? run.summary.at("hash") : "";
  };
  const std::string held = "--input '600-799:Rewind=1'";
  EXPECT_EQ(hash("--frames 800 " + held), hash("--frames 401"));
  EXPECT_EQ(hash("--frames 900 " + held), hash("--frames 501"));
  EXPECT_NE(hash("--frames 401"), hash("--frames 600"));
  // Without the rewind input the runner keeps no states and says nothing of them.
  const RunResult run = runRunner("--frames 600 --rewind " + demo);
  EXPECT_EQ(run.summary.at("rewind-states"), "300");
  EXPECT_EQ(runRunner("--frames 600 " + demo).summary.count("rewind-states"), 0u);
}

} // namespace
