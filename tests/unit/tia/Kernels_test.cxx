#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>

#include "TiaMachine.hxx"

// Our test kernels run as whole frames. Their pictures were checked by eye (set
// TIABOX_TIA_PICTURES to a directory to get them as PNG files); the frame digests keep them.

namespace {

// Writes the frame through the TIA's palette as a PNG, each pixel a 3 x 3 block.
void writePicture(TIA& tia, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, 3 * tia.width(), 3 * tia.height(), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const uInt32* palette = tia.palette();
    std::vector<png_byte> row(tia.width() * 9);
    for (uInt32 y = 0; y < 3 * tia.height(); ++y) {
      for (uInt32 x = 0; x < 3 * tia.width(); ++x) {
        const uInt32 rgb = palette[tia.currentFrame()[(y / 3) * tia.width() + x / 3]];
        row[3 * x] = static_cast<png_byte>(rgb >> 16);
        row[3 * x + 1] = static_cast<png_byte>(rgb >> 8);
        row[3 * x + 2] = static_cast<png_byte>(rgb);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

struct KernelCase {
  const char* rom;
  const char* format;
  uInt32 lines;
  const char* digest;
};

class KernelFrames : public ::testing::TestWithParam<KernelCase> {};

TEST_P(KernelFrames, DrawTheirPicture) {
  const KernelCase& c = GetParam();
  TiaMachine machine(readRom(c.rom), {{Properties::Display_Format, c.format}});
  for (int i = 0; i < 4; ++i)
    machine.tia().update();
  EXPECT_EQ(machine.tia().linesLastFrame(), c.lines);
  if (const char* dir = std::getenv("TIABOX_TIA_PICTURES"))
    writePicture(machine.tia(), std::string(dir) + "/" + c.rom + ".png");
  EXPECT_EQ(machine.frameDigest(), c.digest);
  // The next frame of a steady kernel is the same picture.
  machine.tia().update();
  EXPECT_EQ(machine.frameDigest(), c.digest);
}

INSTANTIATE_TEST_SUITE_P(
    Kernels, KernelFrames,
    ::testing::Values(KernelCase{"tia_ntsc", "NTSC", 262, "964b29fdfb8439fa0402c387edae33a2"},
                      KernelCase{"tia_pal", "PAL", 312, "0c04d8890e6bf4237243e9d1e04da34f"},
                      KernelCase{"tia_playfield", "NTSC", 262, "dba1e374b268a19cb9e7ca6757ba0328"},
                      KernelCase{"tia_objects", "NTSC", 262, "85b284db8e940b7fc4c1135af21217cd"},
                      KernelCase{"tia_motion", "NTSC", 262, "7f6aabaa0f35806808677a33578ddbfa"},
                      KernelCase{"tia_resets", "NTSC", 262, "d32edb14380521d6422b1c4e646d75c9"}));

// The motion kernel reads the collision registers back and stores them in RAM: exactly the
// pairs it placed on top of each other collided.
TEST(KernelCollisions, StoredByTheProgram) {
  TiaMachine machine(readRom("tia_motion"));
  for (int i = 0; i < 3; ++i)
    machine.tia().update();
  const uInt8 expected[8] = {0x00, 0x80, 0x80, 0x00, 0x00, 0x80, 0x80, 0x00};
  for (uInt16 reg = 0; reg < 8; ++reg) {
    uInt8 value = 0xFF;
    ASSERT_TRUE(machine.system().peekDirect(static_cast<uInt16>(0x80 + reg), value));
    EXPECT_EQ(value, expected[reg]) << "register " << reg;
  }
}

} // namespace
