/*
 * Checks save_png by what it leaves on disk: the pixels written, the surfaces and paths refused,
 * and the state of the path after a failed write. The picture is read back through libpng itself,
 * so the expected bytes do not depend on the project's own reader. The failure tests get real
 * errors from the system, through a full device and a file size limit.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <csignal>
#include <cstdio>
#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "bspf.hxx"
#include "screen/png.hxx"
#include "shared/SaveFolder.hxx"

namespace {

TEST(SavePng, WritesRgbOfEverySixteenBitPixel) {
  SDL_Surface* surface = SDL_CreateRGBSurface(0, 3, 2, 16, 0xF800, 0x07E0, 0x001F, 0);
  ASSERT_NE(surface, nullptr);
  const uInt16 pixels[2][3] = {{0xF800, 0x07E0, 0x001F}, {0xFFFF, 0x0000, 0x8410}};
  // Rows are found through pitch, which is in bytes, because SDL may pad them: three pixels take 6
  // bytes, yet the next row can start later.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      reinterpret_cast<uInt16*>(static_cast<uInt8*>(surface->pixels) + y * surface->pitch)[x] =
          pixels[y][x];
  const char* path = "save_png_test.png";
  ASSERT_EQ(save_png(surface, path), 1);

  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path));
  EXPECT_EQ(image.width, 3u);
  EXPECT_EQ(image.height, 2u);
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  // Each channel is shifted left with its low bits left at zero, so full red is 31 * 8 = 248, not
  // 255. The fields of 0x8410 are 16, 32 and 16, giving 16 * 8, 32 * 4 and 16 * 8, all 128.
  const std::vector<png_byte> expected = {248, 0,   0,   0, 252, 0, 0,   0,   248,
                                          248, 252, 248, 0, 0,   0, 128, 128, 128};
  EXPECT_EQ(rgb, expected);
  std::remove(path);
  SDL_FreeSurface(surface);
}

TEST(SavePng, RefusesWhatItCannotWrite) {
  SDL_Surface* surface = SDL_CreateRGBSurface(0, 4, 4, 16, 0xF800, 0x07E0, 0x001F, 0);
  SDL_Surface* deep = SDL_CreateRGBSurface(0, 4, 4, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  EXPECT_EQ(save_png(surface, "no-such-directory/shot.png"), 0);
  EXPECT_EQ(save_png(deep, "deep.png"), 0);
  EXPECT_EQ(std::fopen("deep.png", "rb"), nullptr);
  SDL_FreeSurface(surface);
  SDL_FreeSurface(deep);
}

// A failed write removes the partial picture, but never a path that names something else.
TEST(SavePng, FailedWriteToADeviceLeavesThePathInPlace) {
  SDL_Surface* surface = SDL_CreateRGBSurface(0, 64, 64, 16, 0xF800, 0x07E0, 0x001F, 0);
  const char* path = "save_png_full.png";
  std::remove(path);
  ASSERT_EQ(symlink("/dev/full", path), 0);
  EXPECT_EQ(save_png(surface, path), 0);
  // lstat looks at the link itself, so this fails if the link was removed, whatever its target
  // does.
  struct stat link = {};
  EXPECT_EQ(lstat(path, &link), 0);
  std::remove(path);
  SDL_FreeSurface(surface);
}

// Wherever the disk fills up, the picture saved before stays whole.
TEST(SavePng, AFailedWriteKeepsThePreviousPicture) {
  SDL_Surface* surface = SDL_CreateRGBSurface(0, 64, 64, 16, 0xF800, 0x07E0, 0x001F, 0);
  ASSERT_NE(surface, nullptr);
  // An irregular pattern compresses badly, which keeps the picture larger than the highest limit
  // below, 400 bytes.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      reinterpret_cast<uInt16*>(static_cast<uInt8*>(surface->pixels) + y * surface->pitch)[x] =
          static_cast<uInt16>((x * 37 + y * 101) ^ (x * y * 2654435761u));
  for (rlim_t limit : {0, 8, 60, 400}) {
    SCOPED_TRACE(limit);
    SaveFolder folder;
    folder.write("shot.png", "the previous picture", 0640);
    // The limit is set in a child because an unprivileged process cannot raise its hard limit
    // again, and the later cases need to write files.
    const int saved = runInChild(
        [limit] {
          std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of killing us
          const rlimit size = {limit, limit};
          return setrlimit(RLIMIT_FSIZE, &size) == 0;
        },
        [&] { return save_png(surface, folder.file("shot.png").c_str()) == 1; });
    ASSERT_GE(saved, 0) << "cannot limit the size of a written file";
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(folder.read("shot.png"), "the previous picture");
    EXPECT_EQ(folder.mode("shot.png"), 0640u);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"shot.png"});
  }
  SDL_FreeSurface(surface);
}

} // namespace
