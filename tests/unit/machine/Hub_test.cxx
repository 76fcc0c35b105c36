/*
 * Checks a hub's frame timing, how it builds and swaps consoles, and where the platform hub finds
 * its directories. The two ways to a console differ on failure: buildConsole leaves no valid
 * console behind, even if one was running, while replaceConsole keeps the running one together
 * with its path and rewind states. Failures are also told by text on stderr, which the tests
 * capture around a single call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "Console.hxx"
#include "Event.hxx"
#include "MediaSrc.hxx"
#include "RewindBuffer.hxx"
#include "OSystemPSP.hxx"
#include "Runner.hxx"
#include "TestHub.hxx"

namespace {

TEST(Hub, CreateAndFrameRate) {
  TestHub hub;
  EXPECT_TRUE(hub.create());
  EXPECT_EQ(hub.features(), "Sound ");
  // The frame time is a million microseconds divided by the rate, with the fraction dropped:
  // 1000000 / 60 gives 16666.
  const std::pair<uInt32, uInt32> rates[] = {{60, 16666}, {50, 20000}, {30, 33333}};
  for (const auto& [rate, micros] : rates) {
    hub.setFrameRate(rate);
    EXPECT_EQ(hub.frameRate(), rate);
    EXPECT_EQ(hub.frameTimeUs(), micros);
  }
}

TEST(Hub, BuildConsoleReportsEachFailure) {
  TestRun run;
  const std::string good = romPath("default");
  const std::string invalid = testFile("unknown-scheme.bin");
  writeFile(invalid, idleImage());
  const std::string empty = testFile("empty-image.bin");
  writeFile(empty, {});
  struct Case {
    std::string path;
    std::string type; // the setting "type"
    bool built;
    std::string message;
  };
  // One hub goes through the cases in order: the first needs a hub that has loaded nothing, and
  // the third reloads what the second loaded.
  const Case cases[] = {
      {"", "", false, "ERROR: Rom file not specified ...\n"},
      {good, "", true, ""},
      {"", "", true, ""}, // an empty path reloads the last image
      {testFile("missing.bin"), "", false,
       "ERROR: Couldn't open " + testFile("missing.bin") + " ...\n"},
      {empty, "", false, "ERROR: Empty cartridge image " + empty + " ...\n"},
      {invalid, "XYZ", false, "ERROR: Couldn't create console for " + invalid + " ...\n"},
  };
  for (const Case& c : cases) {
    run.settings.setString("type", c.type);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run.hub.buildConsole(c.path), c.built) << c.path;
    const std::string errors = testing::internal::GetCapturedStderr();
    if (c.message.empty())
      EXPECT_EQ(errors, "") << c.path;
    else
      EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    // Asked in this order so that console() is not called when there is none.
    EXPECT_EQ(run.hub.hasConsole() && run.hub.console().isValid(), c.built) << c.path;
  }
  // The path of the last case stays, although its build failed.
  EXPECT_EQ(run.hub.romPath(), invalid);
}

// Only a good build replaces a console that runs; any failure keeps it, its image's path and
// the states kept for going back.
TEST(Hub, ReplaceConsoleKeepsTheRunningOneWhenTheBuildFails) {
  TestRun run;
  const std::string good = romPath("default");
  const std::string empty = testFile("empty-image.bin");
  writeFile(empty, {});
  struct Case {
    std::string path;
    std::string type; // the setting "type"
  };
  const Case failures[] = {{testFile("missing.bin"), ""}, {empty, ""}, {good, "XYZ"}};
  for (const Case& c : failures) {
    SCOPED_TRACE(c.path + " " + c.type);
    run.settings.setString("type", "");
    ASSERT_TRUE(run.hub.replaceConsole(good));
    // From the second round on, two states are left from the round before, so 0 shows that a
    // successful swap empties the buffer.
    EXPECT_EQ(run.hub.rewind().states(), 0u);
    const Event input(nullptr);
    // A state is kept on every second frame, so four frames leave two.
    for (int frame = 0; frame < 4; ++frame) {
      run.hub.rewind().record(run.hub.console(), input);
      run.hub.console().mediaSource().update();
    }
    ASSERT_EQ(run.hub.rewind().states(), 2u);
    const Console* running = &run.hub.console();
    run.settings.setString("type", c.type);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(run.hub.replaceConsole(c.path));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("ERROR: "), std::string::npos);
    ASSERT_TRUE(run.hub.hasConsole());
    EXPECT_EQ(&run.hub.console(), running);
    EXPECT_TRUE(run.hub.console().isValid());
    EXPECT_EQ(run.hub.romPath(), good);
    EXPECT_EQ(run.hub.rewind().states(), 2u);
  }
  run.settings.setString("type", "");
  const Console* running = &run.hub.console();
  EXPECT_TRUE(run.hub.replaceConsole(good));
  EXPECT_NE(&run.hub.console(), running);
}

TEST(Hub, PlatformDirectoriesComeFromTheWorkingDirectory) {
  char saved[PATH_MAX];
  ASSERT_NE(getcwd(saved, sizeof(saved)), nullptr);
  {
    PlatformHub hub;
    EXPECT_EQ(hub.homeDir(), saved);
    EXPECT_EQ(hub.saveDir(), std::string(saved) + "/state");
    uInt32 width = 0, height = 0;
    hub.getScreenSize(width, height);
    EXPECT_EQ(width, 480u);
    EXPECT_EQ(height, 272u);
  }
  // A working directory longer than the 128-byte buffer leaves both empty.
  std::string deep = testFile("deep");
  mkdir(deep.c_str(), 0755);
  // Each round adds 10 characters and makes one level, as mkdir creates only the last part of a
  // path.
  while (deep.size() < 200) {
    deep += "/directory";
    mkdir(deep.c_str(), 0755);
  }
  ASSERT_EQ(chdir(deep.c_str()), 0);
  {
    PlatformHub hub;
    EXPECT_EQ(hub.homeDir(), "");
    EXPECT_EQ(hub.saveDir(), "");
  }
  // The working directory belongs to the whole process, so later tests would otherwise run in the
  // deep one.
  ASSERT_EQ(chdir(saved), 0);
}

} // namespace
