/*
 * Tests loading and saving of PNG pictures, mostly by round trips through files in a scratch
 * directory. A test fills a surface with a fill colour or a position-dependent pattern, saves or
 * loads a file, then compares pixels one by one. Pictures that the program's own writer does not
 * produce are built through libpng directly or by cutting a good file short. The last tests follow
 * the screenshot counter, a global that each test depending on its value sets first.
 */
#include <csetjmp>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <png.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "draw_fixture.hxx"
#include "screen/png.hxx"

namespace {

// The pattern never gives this value within 140 x 100, so a target pixel still holding it was not
// written by a load.
constexpr uInt16 kFill = 0x1234;

// A one-row PNG of any colour type, for the types save_png never writes.
bool writeRow(const char* path, int width, int colourType, int depth, const png_byte* row,
              const png_color* palette, int colours) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // With no error handlers given, libpng reports a failure by jumping back here with a non-zero
  // result, so the cleanup for all later calls sits in this one branch.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, 1, depth, colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The palette belongs to the header chunks, so it has to be set before png_write_info writes
  // them.
  if (palette) png_set_PLTE(png, info, palette, colours);
  png_write_info(png, info);
  png_write_row(png, row);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only at the close, so its result decides success.
  return std::fclose(file) == 0;
}

class Pictures : public Screen {
protected:
  void SetUp() override {
    myTarget = makeSurface(kThumbWidth, kThumbHeight);
    clearTarget();
  }
  void TearDown() override { SDL_FreeSurface(myTarget); }

  // Saves a width x height picture of the pattern to the path.
  static void savePattern(int width, int height, const char* path) {
    SDL_Surface* picture = makeSurface(width, height);
    fill(picture, pattern);
    ASSERT_EQ(save_png(picture, path), 1);
    SDL_FreeSurface(picture);
  }

  void clearTarget() {
    fill(myTarget, [](int, int) { return kFill; });
  }

  // Counts the pixels a load left alone, which also catches writes outside the picture's own area.
  int untouched() const {
    int count = 0;
    for (int y = 0; y < myTarget->h; ++y)
      for (int x = 0; x < myTarget->w; ++x)
        count += at(myTarget, x, y) == kFill;
    return count;
  }

  // Built before SetUp and destroyed after TearDown, so the relative file names of every test land
  // in a fresh directory.
  InTempDir myDir;
  SDL_Surface* myTarget = nullptr;
};

// The sizes step just over each limit: 141 is one column too wide and 101 one row too tall, while
// 140 x 100 still loads. A smaller picture keeps its size and lands at the top left.
TEST_F(Pictures, PictureMustFitTheSurface) {
  struct Case {
    int width, height, loaded;
  } cases[] = {
      {160, 120, 0}, {141, 50, 0}, {100, 101, 0}, {100, 50, 1}, {140, 100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    clearTarget();
    savePattern(c.width, c.height, "picture.png");
    EXPECT_EQ(load_png_into(myTarget, "picture.png"), c.loaded);
    const int covered = c.loaded ? c.width * c.height : 0;
    EXPECT_EQ(untouched(), kThumbWidth * kThumbHeight - covered);
    for (int y = 0; y < (c.loaded ? c.height : 0); ++y)
      for (int x = 0; x < c.width; ++x)
        ASSERT_EQ(at(myTarget, x, y), pattern(x, y)) << x << "," << y;
  }
}

TEST_F(Pictures, FilesThatAreNoPictureAreRefused) {
  // The signature of a PNG is 8 bytes long, so 7 bytes of a good file end inside it, while half
  // the file passes that check and fails later.
  savePattern(20, 10, "good.png");
  std::ifstream in("good.png", std::ios::binary);
  const std::string png(std::istreambuf_iterator<char>(in), {});
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"short signature", png.substr(0, 7)},
      {"text", "not a picture at all"},
      {"truncated", png.substr(0, png.size() / 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the load.
    std::ofstream("bad.png", std::ios::binary) << c.bytes;
    EXPECT_EQ(load_png_into(myTarget, "bad.png"), 0);
  }
  EXPECT_EQ(load_png_into(myTarget, "missing.png"), 0);
  // Holds for the truncated file too: a load that fails midway may not leave part of a picture
  // behind.
  EXPECT_EQ(untouched(), kThumbWidth * kThumbHeight);
}

// Alpha is dropped, not blended: the pixel with alpha 0 keeps 10, 20, 30. Of 16-bit samples the
// high byte counts, and in the 1-bit row 0x80 the top bit is the left pixel, giving white, then
// black.
TEST_F(Pictures, EveryColourTypeBecomesRgb) {
  const png_color palette[] = {{1, 2, 3}, {250, 128, 8}};
  struct Case {
    const char* name;
    int colourType, depth;
    std::vector<png_byte> row;
    int rgb[2][3];
  } cases[] = {
      {"gray", PNG_COLOR_TYPE_GRAY, 8, {0x80, 0xFF}, {{128, 128, 128}, {255, 255, 255}}},
      {"gray 1 bit", PNG_COLOR_TYPE_GRAY, 1, {0x80}, {{255, 255, 255}, {0, 0, 0}}},
      {"gray alpha",
       PNG_COLOR_TYPE_GRAY_ALPHA,
       8,
       {0x40, 0, 0xC0, 0xFF},
       {{64, 64, 64}, {192, 192, 192}}},
      {"rgb 16 bit",
       PNG_COLOR_TYPE_RGB,
       16,
       {0x12, 0, 0x56, 0, 0x9A, 0, 0xF0, 0, 0x0F, 0, 0x80, 0},
       {{0x12, 0x56, 0x9A}, {0xF0, 0x0F, 0x80}}},
      {"rgba",
       PNG_COLOR_TYPE_RGB_ALPHA,
       8,
       {10, 20, 30, 0, 200, 100, 50, 255},
       {{10, 20, 30}, {200, 100, 50}}},
      {"palette", PNG_COLOR_TYPE_PALETTE, 8, {1, 0}, {{250, 128, 8}, {1, 2, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool paletted = c.colourType == PNG_COLOR_TYPE_PALETTE;
    ASSERT_TRUE(writeRow("row.png", 2, c.colourType, c.depth, c.row.data(),
                         paletted ? palette : nullptr, 2));
    ASSERT_EQ(load_png_into(myTarget, "row.png"), 1);
    // The target holds 16-bit pixels, so the expected colour must go through the same reduction
    // before comparing.
    for (int x = 0; x < 2; ++x)
      EXPECT_EQ(at(myTarget, x, 0), map_rgb(c.rgb[x][0], c.rgb[x][1], c.rgb[x][2])) << x;
  }
}

TEST_F(Pictures, ThumbnailSamplesEveryOtherBlitPixel) {
  fill(blit_surface, pattern); // no console: rendering the frame leaves the blit surface alone
  SDL_Surface* thumbnail = slot_thumbnails[0];
  // Clears what an earlier test may have left, so matching pixels can only come from this call.
  fill(thumbnail, [](int, int) { return kFill; });
  ASSERT_EQ(save_thumbnail(thumbnail, "thumb.png"), 1);
  for (int y = 0; y < kThumbHeight; ++y)
    for (int x = 0; x < kThumbWidth; ++x)
      ASSERT_EQ(at(thumbnail, x, y), pattern(2 * x, 2 * y)) << x << "," << y;
  ASSERT_EQ(load_png_into(myTarget, "thumb.png"), 1);
  for (int y = 0; y < kThumbHeight; ++y)
    for (int x = 0; x < kThumbWidth; ++x)
      ASSERT_EQ(at(myTarget, x, y), at(thumbnail, x, y)) << x << "," << y;

  // The menu still shows the thumbnail when the file cannot be written.
  fill(thumbnail, [](int, int) { return kFill; });
  EXPECT_EQ(save_thumbnail(thumbnail, "no/such/dir/thumb.png"), 0);
  // Thumbnail pixel (3, 4) comes from blit pixel (6, 8), so the sampling took place although the
  // save failed.
  EXPECT_EQ(at(thumbnail, 3, 4), pattern(6, 8));
}

TEST_F(Pictures, ScreenshotsTakeTurnsThroughTenFiles) {
  ASSERT_EQ(mkdir("scr", 0755), 0);
  screenshot_counter = 0;
  // Each shot gets its own colour, which later tells which shot a file holds.
  auto colour = [](int shot) { return static_cast<uInt16>(0x0841 * (shot + 1)); };
  for (int shot = 0; shot < 11; ++shot) {
    screen_clear(colour(shot));
    ASSERT_EQ(save_screenshot(), 1) << shot;
  }
  EXPECT_EQ(screenshot_counter, 1);
  SDL_Surface* shot = makeSurface(320, 240);
  // Indexed by file number: the eleventh shot, number 10, went over file 0, and files 1 to 9 keep
  // their first shots.
  const int expected[] = {10, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int n = 0; n < 10; ++n) {
    const std::string path = "scr/screenshot_" + std::to_string(n) + ".png";
    ASSERT_EQ(load_png_into(shot, path.c_str()), 1) << path;
    EXPECT_EQ(at(shot, 0, 0), colour(expected[n])) << path;
    EXPECT_EQ(at(shot, 319, 239), colour(expected[n])) << path;
  }
  SDL_FreeSurface(shot);
  struct stat info;
  EXPECT_NE(stat("scr/screenshot_10.png", &info), 0);
}

// Screenshots of an earlier run are kept until the ten numbers come round again: the counter
// starts after the newest file, by modification time.
TEST_F(Pictures, TheCounterStartsAfterTheNewestScreenshot) {
  struct Case {
    std::vector<int> oldestFirst; // the files on the card, by age
    int next;
  };
  const Case cases[] = {
      {{}, 0},
      {{0, 1, 2, 3}, 4},
      {{3, 0, 1, 2}, 3}, // numbers alone do not decide
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
      {{6, 7, 8, 9, 0, 1, 2, 3, 4, 5}, 6},
      {{2}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    std::filesystem::remove_all("scr");
    ASSERT_EQ(mkdir("scr", 0755), 0);
    for (size_t age = 0; age < c.oldestFirst.size(); ++age) {
      const std::string path = "scr/screenshot_" + std::to_string(c.oldestFirst[age]) + ".png";
      std::ofstream(path) << "x";
      // The first entry is the access time, equal for all files, and the second the modification
      // time, one second later per file. Setting them by hand gives a sure order to files written
      // within moments of each other.
      const timespec when[2] = {{1000000, 0}, {1000000 + time_t(age), 500}};
      ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), when, 0), 0);
    }
    EXPECT_EQ(next_screenshot_number(), c.next);
  }
}

// A screenshot that could not be written takes no number: the next one tries the same file.
TEST_F(Pictures, ScreenshotWithoutFolderFailsAndKeepsTheCounter) {
  // The scratch directory has no "scr" folder here. Starting at 9 means a wrongly advanced counter
  // would show up as a wrap to 0.
  screenshot_counter = 9;
  EXPECT_EQ(save_screenshot(), 0);
  EXPECT_EQ(screenshot_counter, 9);
}

} // namespace
