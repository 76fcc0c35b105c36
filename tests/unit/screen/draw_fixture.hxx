#ifndef DRAW_FIXTURE_HXX
#define DRAW_FIXTURE_HXX

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "app/startup.hxx"
#include "screen/draw.hxx"
#include "shared/DefaultSkin.hxx"

// Every test draws on the real surfaces, made once by video_init under the dummy driver.
class Screen : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!screen_surface) {
      with_default_skin([] { ASSERT_EQ(video_init(), 1); });
    }
  }

  static SDL_Surface* makeSurface(int width, int height) {
    const SDL_PixelFormat* f = screen_surface->format;
    return SDL_CreateRGBSurface(0, width, height, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, 0);
  }

  static uInt16& at(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uInt16*>(static_cast<uInt8*>(s->pixels) + y * s->pitch)[x];
  }

  static void fill(SDL_Surface* s, const std::function<uInt16(int, int)>& colour) {
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        at(s, x, y) = colour(x, y);
  }

  // Any 16-bit value survives a trip through an 8-bit RGB file.
  static uInt16 pattern(int x, int y) { return static_cast<uInt16>(x * 37 + y * 1031 + 5); }
};

// The test's own working directory, since the front end's home directory is ".".
class InTempDir {
public:
  InTempDir() {
    if (!getcwd(myOld, sizeof myOld)) myOld[0] = 0;
    char name[] = "/tmp/tiabox_draw_XXXXXX";
    EXPECT_NE(mkdtemp(name), nullptr);
    myDir = name;
    EXPECT_EQ(chdir(name), 0);
  }
  ~InTempDir() {
    EXPECT_EQ(chdir(myOld), 0);
    std::filesystem::remove_all(myDir);
  }
  InTempDir(const InTempDir&) = delete;
  InTempDir& operator=(const InTempDir&) = delete;

private:
  char myOld[PATH_MAX];
  std::string myDir;
};

#endif
