#ifndef FRONTEND_FIXTURE_HXX
#define FRONTEND_FIXTURE_HXX

#include <SDL.h>
#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "hardware/clock.hxx"
#include "screen/surfaces.hxx"
#include "shared/DefaultSkin.hxx"

// A clock that moves only when read or slept on: every read is one millisecond later.
struct FakeClock {
  static inline uInt32 now = 1000;
  static inline uInt32 reads = 0;
  static uInt32 ticks() {
    ++reads;
    return now++;
  }
  static void sleep(uInt32 msecs) { now += msecs; }
  static void install() {
    static const Clock clock = {ticks, sleep};
    now = 1000;
    reads = 0;
    set_clock(&clock);
  }
};

// A fresh home directory with the program's folders, made the working directory for the test.
class FreshHome {
public:
  FreshHome() {
    char pattern[] = "/tmp/tiabox_home_XXXXXX";
    EXPECT_NE(mkdtemp(pattern), nullptr);
    myDir = pattern;
    char cwd[PATH_MAX];
    EXPECT_NE(getcwd(cwd, sizeof cwd), nullptr);
    myOldDir = cwd;
    for (const char* folder : {"roms", "save", "scr", "set", "kbd", "joy", "cht", "txt"})
      mkdir((myDir + "/" + folder).c_str(), 0755);
    install_default_skin(myDir);
    EXPECT_EQ(chdir(myDir.c_str()), 0);
  }
  ~FreshHome() {
    EXPECT_EQ(chdir(myOldDir.c_str()), 0);
    EXPECT_EQ(std::system(("rm -rf '" + myDir + "'").c_str()), 0);
  }
  FreshHome(const FreshHome&) = delete;
  FreshHome& operator=(const FreshHome&) = delete;

  const std::string& dir() const { return myDir; }

private:
  std::string myDir, myOldDir;
};

inline bool file_exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// SDL's dummy video with the front end's surfaces at scale 1.
inline void open_test_screen() {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  ASSERT_EQ(create_surfaces(1), 1);
}

inline void push_key(SDLKey key, bool down) {
  SDL_Event event = {};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  ASSERT_EQ(SDL_PushEvent(&event), 0);
}

inline std::string rom_path(const std::string& name) {
  return std::string(TIABOX_ROM_DIR) + "/" + name + ".bin";
}

#endif
