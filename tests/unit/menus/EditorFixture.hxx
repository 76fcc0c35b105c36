/*
 * Gives editor and viewer tests a run of their own on disk and a known starting state. The suite
 * brings SDL and the surfaces up once, while each test gets a new directory and becomes its
 * working directory, so relative paths such as "./txt/default.txt" stay inside it. TearDown goes
 * back to the old directory and deletes the test's one.
 */
#ifndef EDITOR_FIXTURE_HXX
#define EDITOR_FIXTURE_HXX

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include "hardware/clock.hxx"
#include "input/buttons.hxx"
#include "input/osk.hxx"
#include "menus/editor.hxx"
#include "screen/surfaces.hxx"
#include "shared/PadInput.hxx"

// Each test runs in a fresh home directory of its own with a test screen, no button held and
// an editor document that belongs to no file.
class EditorTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(create_surfaces(1), 1);
  }
  static void TearDownTestSuite() { SDL_Quit(); }

  void SetUp() override {
    // With a null buffer getcwd allocates the result, so it is copied and then freed here.
    char* old = getcwd(nullptr, 0);
    ASSERT_NE(old, nullptr);
    myOldDir = old;
    std::free(old);
    // mkdtemp replaces the six X's in place, so after the call pattern holds the real directory
    // name.
    std::string pattern = testing::TempDir() + "tiabox_editor_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    myHome = pattern;
    ASSERT_EQ(chdir(myHome.c_str()), 0);
    std::filesystem::create_directory("txt");
    TestClock::stepPerRead = 0;
    TestClock::limit = TestClock::ms + 3600 * 1000;
    set_clock(&TestClock::clock);
    drain_events();
    clear_held_buttons();
    osk_visible = false;
    editor_load("");
  }
  void TearDown() override {
    // The step out comes before remove_all, so the process is not left in a deleted directory.
    set_clock(nullptr);
    ASSERT_EQ(chdir(myOldDir.c_str()), 0);
    std::filesystem::remove_all(myHome);
  }

  static void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool exists(const std::string& path) { return std::filesystem::exists(path); }

private:
  std::string myOldDir;
  std::string myHome;
};

#endif
