/*
 * Drives the emulator through the emu_ functions and checks the effects behind them, on the
 * console, the event table or the pixels of a surface. The functions act on the hub last handed to
 * emu_set_hub, so a test hands over its hub before it loads a program. Results follow two
 * conventions: emu_load_rom, emu_peek and emu_poke return 1 on success, while emu_save_state and
 * emu_load_state return 0.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>

#include "Console.hxx"
#include "Event.hxx"
#include "FrameBuffer.hxx"
#include "M6502.hxx"
#include "MD5.hxx"
#include "MediaSrc.hxx"
#include "OSystemPSP.hxx"
#include "Runner.hxx"
#include "System.hxx"
#include "TestHub.hxx"
#include "bridges.hxx"
#include "screen/surfaces.hxx"
#include "shared/SaveFolder.hxx"

namespace {

// The run's hub with a console for one of our programs, reached through the bridges.
class Bridges : public testing::Test {
protected:
  void SetUp() override {
    emu_set_hub(&run.hub);
    ASSERT_EQ(emu_load_rom(romPath("default").c_str()), 1);
  }
  // Runs before the fixture's members are destroyed, so the bridges let go of the hub while run
  // still exists.
  void TearDown() override { emu_set_hub(nullptr); }

  void frames(int n) {
    for (int i = 0; i < n; ++i)
      run.hub.console().mediaSource().update();
  }
  std::string digest() {
    const MediaSource& picture = run.hub.console().mediaSource();
    return MD5(picture.currentFrame(), picture.width() * picture.height());
  }
  std::string ram() {
    std::string bytes;
    // The 128 bytes of RAM, 0x80 to 0xFF. The counter is wider than a byte because a uInt8 would
    // wrap from 0xFF to 0 and never end the loop.
    for (uInt16 a = 0x80; a < 0x100; ++a) {
      uInt8 value = 0;
      emu_peek(a, &value);
      bytes += char(value);
    }
    return bytes;
  }

  TestRun run;
};

TEST_F(Bridges, PeekAndPokeGoThroughDirectMemoryOnly) {
  EXPECT_EQ(emu_poke(0x80, 0x5A), 1);
  uInt8 value = 0xFF;
  EXPECT_EQ(emu_peek(0x80, &value), 1);
  EXPECT_EQ(value, 0x5A);
  EXPECT_EQ(emu_peek(0x180, &value), 1); // RAM mirror
  EXPECT_EQ(value, 0x5A);
  EXPECT_EQ(emu_poke(0xF000, 1), 0); // ROM
  // Set to nonzero again so that the 0 expected below can only come from emu_peek, which clears
  // the value when it fails.
  value = 0xFF;
  EXPECT_EQ(emu_peek(0x0005, &value), 0); // TIA registers have no direct memory
  EXPECT_EQ(value, 0);
}

TEST_F(Bridges, EventsOutsideTheTableAreIgnored) {
  Event& event = *run.handler->event();
  event.clear();
  emu_set_event(Event::LeftJoyFire, 1);
  EXPECT_EQ(event.get(Event::LeftJoyFire), 1);
  // One below the first index and one past the last; the loop then shows that neither 5 landed in
  // an entry.
  emu_set_event(-1, 5);
  emu_set_event(Event::LastType, 5);
  for (int type = 0; type < Event::LastType; ++type)
    EXPECT_EQ(event.get(Event::Type(type)), type == Event::LeftJoyFire ? 1 : 0) << type;
}

TEST_F(Bridges, ResetRestartsTheProgram) {
  frames(10);
  emu_reset();
  EXPECT_EQ(run.hub.console().system().getCpu()->PC, 0xF000);
}

TEST_F(Bridges, LoadResumesFromTheSave) {
  const std::string slot = testFile("slot.sta");
  frames(30);
  ASSERT_EQ(emu_save_state(slot.c_str()), 0);
  const std::string savedRam = ram();
  frames(20);
  const std::string later = digest();
  // Spoils a RAM byte that the load has to bring back. The state dates from frame 30 and the
  // digest from frame 50, so 20 frames after the load must give the same picture.
  emu_poke(0x80, 0x12);
  ASSERT_EQ(emu_load_state(slot.c_str()), 0);
  EXPECT_EQ(ram(), savedRam);
  frames(20);
  EXPECT_EQ(digest(), later);
}

TEST_F(Bridges, FailedSaveKeepsTheOldFileAndFailedLoadChangesNothing) {
  const std::string slot = testFile("keep.sta");
  frames(5);
  ASSERT_EQ(emu_save_state(slot.c_str()), 0);
  const std::vector<uInt8> old = readFile(slot);
  ASSERT_FALSE(old.empty());

  frames(5);
  const int saved = runInChild( // a full disk: the save cannot be written beside the slot
      [] {
        // A write past the size limit raises SIGXFSZ, which would end the process; with the signal
        // ignored the write fails with an error instead, and the save can report it.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size = {16, 16};
        return setrlimit(RLIMIT_FSIZE, &size) == 0;
      },
      [&] { return emu_save_state(slot.c_str()) == 0; });
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(readFile(slot), old);

  const std::string broken = testFile("broken.sta");
  writeFile(broken, std::vector<uInt8>(old.begin(), old.begin() + long(old.size() / 2)));
  const std::string before = ram();
  EXPECT_EQ(emu_load_state(broken.c_str()), 1);
  EXPECT_EQ(emu_load_state(testFile("none.sta").c_str()), 1);
  EXPECT_EQ(ram(), before);
}

// No console at all, or one whose construction stopped early (it stays in the hub).
TEST(BridgesWithoutConsole, ReportFailure) {
  const std::pair<const char*, const char*> refusals[] = {
      {"", ""}, {"height", "300"}, {"type", "XYZ"}};
  for (const auto& [key, setting] : refusals) {
    SCOPED_TRACE(key);
    TestRun run;
    emu_set_hub(&run.hub);
    // The empty key stands for no load at all. The other two settings make emu_load_rom return 0
    // while the hub still has a console, so its mere presence must not count as success.
    if (*key) {
      run.settings.setString(key, setting);
      EXPECT_EQ(emu_load_rom(romPath("default").c_str()), 0);
      ASSERT_TRUE(run.hub.hasConsole());
    }
    uInt8 value = 0xFF;
    EXPECT_EQ(emu_peek(0x80, &value), 0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(emu_poke(0x80, 1), 0);
    EXPECT_EQ(emu_save_state(testFile("x.sta").c_str()), 1);
    EXPECT_EQ(emu_load_state(testFile("x.sta").c_str()), 1);
    emu_reset();
    emu_draw_frame();
    EXPECT_EQ(emu_load_rom(testFile("missing.bin").c_str()), 0);
    emu_set_hub(nullptr);
  }
  // The hub was taken back above, so even a good image cannot be loaded.
  EXPECT_EQ(emu_load_rom(romPath("default").c_str()), 0);
}

TEST(BridgesWithScreen, DrawFrameFillsTheBackSurface) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  ASSERT_EQ(create_surfaces(), 1);
  {
    // The inner block destroys run, with its hub and frame buffer, before SDL_Quit is called.
    StartUp<PlatformHub> run;
    run.settings.setBool("sound", false);
    ASSERT_TRUE(run.hub.buildFrameBuffer());
    run.hub.buildSound();
    emu_set_hub(&run.hub);
    ASSERT_EQ(emu_load_rom(romPath("default").c_str()), 1);
    for (int i = 0; i < 20; ++i)
      run.hub.console().mediaSource().update();

    uInt16* pixels = blit_pixel_address(0, 0);
    std::fill(pixels, pixels + kBlitWidth * kBlitHeight, 0x1234);
    emu_draw_frame(); // no back surface handed over yet
    EXPECT_EQ(pixels[0], 0x1234);

    emu_set_back_surface(pixels, blit_pitch());
    emu_draw_frame();
    const MediaSource& picture = run.hub.console().mediaSource();
    const FrameBuffer& frameBuffer = run.hub.frameBuffer();
    // Samples every 37th line and every 13th column. A picture pixel is drawn twice side by side,
    // so column 13 lands at 26 and 27. The pitch counts pixels here, since it indexes a uInt16
    // pointer.
    for (uInt32 y = 0; y < picture.height(); y += 37) {
      for (uInt32 x = 0; x < picture.width(); x += 13) {
        const uInt16 expected =
            uInt16(frameBuffer.colorMap(picture.currentFrame()[y * picture.width() + x]));
        ASSERT_EQ(pixels[y * blit_pitch() + 2 * x], expected) << x << "," << y;
        ASSERT_EQ(pixels[y * blit_pitch() + 2 * x + 1], expected) << x << "," << y;
      }
    }

    // A console refused for its size, built in place of the running one, leaves nothing to
    // draw, on either surface.
    run.settings.setString("height", "300");
    ASSERT_FALSE(run.hub.buildConsole(romPath("default")));
    uInt16* screen = screen_pixel_address(0, 0);
    std::fill(pixels, pixels + kBlitWidth * kBlitHeight, 0x1234);
    std::fill(screen, screen + kScreenWidth * kScreenHeight, 0x1234);
    emu_draw_frame();
    run.hub.frameBuffer().drawFrame();
    EXPECT_EQ(std::count(pixels, pixels + kBlitWidth * kBlitHeight, 0x1234),
              kBlitWidth * kBlitHeight);
    EXPECT_EQ(std::count(screen, screen + kScreenWidth * kScreenHeight, 0x1234),
              kScreenWidth * kScreenHeight);
    emu_set_back_surface(nullptr, 0);
    emu_set_hub(nullptr);
  }
  SDL_Quit();
}

} // namespace
