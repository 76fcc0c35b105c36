/*
 * Checks how the current game's name is taken from a path, and how that name ties save slots and a
 * comment file to the game. `set_game_name` comes first in each test, since the slot paths are
 * built from the name and the call also rescans the files on disk into `slot_table`. `FreshHome`
 * gives each test its own working directory, so the relative `./save` and `txt` paths start out
 * empty. The last test carries a saved state from one emulator instance to another.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Console.hxx"
#include "FrontendFixture.hxx"
#include "MD5.hxx"
#include "MediaSrc.hxx"
#include "bridges.hxx"
#include "menus/menu.hxx"
#include "screen/draw.hxx"
#include "shared/TestDevices.hxx"

namespace {

void touch(const std::string& path) {
  std::ofstream(path) << "x";
}

// Only a bare file name loses its slot prefix and digit, in either case: `sav_a_b_5` gives `a_b`,
// while `roms/sav_Pong_9` stays whole.
TEST(GameName, ComesFromTheFileNameAndKeepsASlotFilesGame) {
  struct Case {
    const char* path;
    const char* name;
  } cases[] = {
      {"./roms/Pitfall", "Pitfall"},     {"sav_Pong_3", "Pong"},   {"SAV_Pong_0", "Pong"},
      {"roms/sav_Pong_9", "sav_Pong_9"}, {"sav_Pong", "sav_Pong"}, {"", "default"},
      {"roms/sub/", "default"},          {"sav_a_b_5", "a_b"},
  };
  FreshHome home;
  for (const Case& c : cases) {
    set_game_name(c.path);
    EXPECT_STREQ(game_name, c.name) << c.path;
  }
  set_game_name("Pitfall");
  EXPECT_EQ(slot_state_path(4), "./save/sav_Pitfall_4.sta");
  EXPECT_EQ(slot_picture_path(0), "./save/sav_Pitfall_0.png");
}

TEST(GameName, ScansTheSlotsAndTheComment) {
  FreshHome home;
  touch("save/sav_Pong_2.sta");
  touch("txt/Pong.txt");
  set_game_name("roms/Pong");
  for (int slot = 0; slot < kSlotCount; ++slot)
    EXPECT_EQ(slot_table[slot].used, slot == 2) << slot;
  EXPECT_GT(slot_table[2].saved_at, 0);
  EXPECT_EQ(comment_exists, 1);
  // A game without files must clear what the scan for the previous one found.
  set_game_name("roms/Other");
  EXPECT_EQ(slot_table[2].used, 0);
  EXPECT_EQ(comment_exists, 0);
}

TEST(Slots, DeletingASlotRemovesItsStateAndItsPicture) {
  FreshHome home;
  set_game_name("Game");
  for (int slot = 0; slot < kSlotCount; ++slot) {
    touch(slot_state_path(slot));
    touch(slot_picture_path(slot));
  }
  for (int slot = 0; slot < kSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    // The files were made after the first call, so the table learns of them only from this rescan.
    set_game_name("Game");
    EXPECT_EQ(delete_slot(slot), 0);
    EXPECT_FALSE(file_exists(slot_state_path(slot)));
    EXPECT_FALSE(file_exists(slot_picture_path(slot)));
    EXPECT_EQ(slot_table[slot].used, 0);
    EXPECT_EQ(slot_table[slot].has_thumbnail, 0);
    // Lower slots were already deleted by earlier passes.
    for (int other = slot + 1; other < kSlotCount; ++other)
      EXPECT_TRUE(file_exists(slot_picture_path(other))) << other;
  }
  EXPECT_NE(delete_slot(3), 0); // empty
  EXPECT_EQ(delete_slot(5), 1);
  EXPECT_EQ(load_slot(5), 1);
  EXPECT_EQ(save_slot(5), 1);
}

// A slot saved mid-game, the program started again and the slot loaded: the game goes on
// exactly as it would have.
class SlotRoundTrip : public testing::Test {
protected:
  void SetUp() override { open_test_screen(); }

  struct Run {
    Run() {
      emu_set_hub(&startUp.hub);
      startUp.hub.buildFrameBuffer();
      startUp.hub.buildSound();
      EXPECT_EQ(emu_load_rom(rom_path("default").c_str()), 1);
    }
    // Detaches the hub before `startUp`, which owns it, is destroyed.
    ~Run() { emu_set_hub(nullptr); }
    // Only the last frame's pixels are hashed, not every frame run.
    std::string framesThenDigest(int frames) {
      for (int i = 0; i < frames; ++i)
        emu_run_frame();
      const MediaSource& picture = startUp.hub.console().mediaSource();
      return MD5(picture.currentFrame(), picture.width() * picture.height());
    }
    StartUp<PlatformHub> startUp;
  };
};

TEST_F(SlotRoundTrip, TheGameGoesOnWithTheSameFrames) {
  FreshHome home;
  std::string expected;
  {
    Run first;
    set_game_name("roms/default");
    first.framesThenDigest(90);
    ASSERT_EQ(save_slot(1), 0);
    EXPECT_EQ(slot_table[1].used, 1);
    expected = first.framesThenDigest(60);
  }
  Run second;
  set_game_name("roms/default");
  EXPECT_EQ(slot_table[1].used, 1);
  // Puts this machine at frame 10, not 90, so the digests of frame 150 should agree only if
  // loading restores the state.
  second.framesThenDigest(10);
  ASSERT_EQ(load_slot(1), 0);
  EXPECT_EQ(second.framesThenDigest(60), expected);
}

} // namespace
