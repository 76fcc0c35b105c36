// PNG pictures: thumbnails read back into slot surfaces, thumbnails of the running game and
// screenshots.
#include <SDL_image.h>
#include <csetjmp>
#include <cstdio>
#include <png.h>
#include <string>
#include <sys/stat.h>

#include <string>

#include "FileReader.hxx"
#include "bridges.hxx"
#include "files/key_file.hxx"
#include "screen/draw.hxx"
#include "screen/png.hxx"

namespace {

// Numbers run from 0 to 9; both the counter and the search for the newest file depend on this
// bound.
constexpr int kScreenshotNumbers = 10;

// Where red, green and blue lie in a decoded pixel of each colour type (blue first after the
// BGR transform); other types are drawn black.
struct Layout {
  int colourType;
  int bytes;
  int red, green, blue;
};
// Grey types use one byte for all three colours; alpha counts towards the pixel size but is never
// read. Palette pictures need no entry because the expand transform turns them into RGB.
constexpr Layout kLayouts[] = {
    {PNG_COLOR_TYPE_GRAY, 1, 0, 0, 0},
    {PNG_COLOR_TYPE_RGB, 3, 2, 1, 0},
    {PNG_COLOR_TYPE_GRAY_ALPHA, 2, 0, 0, 0},
    {PNG_COLOR_TYPE_RGB_ALPHA, 4, 2, 1, 0},
};

const Layout* layout_of(int colourType) {
  for (const Layout& layout : kLayouts)
    if (layout.colourType == colourType) return &layout;
  return nullptr;
}

// Drops the low bits a channel cannot hold, then shifts it into place. In a 5-6-5 format with red
// on top, red 200 becomes 200 >> 3 = 25, then 25 << 11 = 51200.
uInt16 pack(const SDL_PixelFormat& f, const png_byte* p, const Layout& l) {
  return static_cast<uInt16>((((p[l.red] >> f.Rloss) << f.Rshift) & f.Rmask) |
                             (((p[l.green] >> f.Gloss) << f.Gshift) & f.Gmask) |
                             (((p[l.blue] >> f.Bloss) << f.Bshift) & f.Bmask));
}

// The caller must have checked that the picture fits and that the surface has 16-bit pixels.
// Surface pixels beyond the picture's size keep their old contents.
void copy_picture(SDL_Surface* surface, png_bytep* rows, int width, int height, int colourType) {
  const Layout* layout = layout_of(colourType);
  for (int y = 0; y < height; ++y) {
    uInt16* out =
        reinterpret_cast<uInt16*>(static_cast<uInt8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x)
      out[x] = layout ? pack(*surface->format, rows[y] + x * layout->bytes, *layout) : 0;
  }
}

// libpng reports errors by a long jump: nothing with a destructor may live in this frame.
bool read_picture(std::FILE* file, SDL_Surface* surface) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // A libpng error in any call below lands here again, so this one branch frees the structures for
  // both a failed set-up and a damaged picture.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  png_init_io(png, file);
  // load_png_into has already consumed the 8 signature bytes; without this call libpng would look
  // for them at the wrong place.
  png_set_sig_bytes(png, 8);
  // The transforms leave one byte per sample in blue-first order, which kLayouts relies on. The
  // colour type read afterwards is the transformed one.
  png_read_png(png, info,
               PNG_TRANSFORM_STRIP_16 | PNG_TRANSFORM_PACKING | PNG_TRANSFORM_EXPAND |
                   PNG_TRANSFORM_BGR,
               nullptr);
  const int width = static_cast<int>(png_get_image_width(png, info));
  const int height = static_cast<int>(png_get_image_height(png, info));
  const bool fits = width <= surface->w && height <= surface->h;
  // The rows belong to the libpng structures, so they are copied before those are destroyed.
  if (fits)
    copy_picture(surface, png_get_rows(png, info), width, height, png_get_color_type(png, info));
  png_destroy_read_struct(&png, &info, nullptr);
  return fits;
}

} // namespace

int load_png_into(SDL_Surface* surface, const char* path) {
  if (!surface || surface->format->BytesPerPixel != 2) return 0;
  // libpng reads no further than a picture that fits the surface.
  std::FILE* file = FileReader::openStream(path);
  if (!file) return 0;
  png_byte signature[8];
  // The order matters: the signature is compared only after all 8 bytes arrived, and read_picture
  // expects the file to stand just behind them. Its error jumps end inside it, so the file is
  // closed here in every case.
  const bool loaded = std::fread(signature, 1, sizeof signature, file) == sizeof signature &&
                      png_sig_cmp(signature, 0, sizeof signature) == 0 &&
                      read_picture(file, surface);
  std::fclose(file);
  return loaded ? 1 : 0;
}

SDL_Surface* load_image(const char* path) {
  // The menu pictures and skins are a few kilobytes; SDL_image would open the path itself and
  // wait on a FIFO.
  constexpr size_t kMaxImageFile = 4 << 20;
  std::string bytes;
  if (!FileReader::readAll(path, kMaxImageFile, bytes)) return nullptr;
  // The size limit keeps the cast to int in range. The final 1 makes SDL_image free the stream,
  // and bytes outlives the decoding. The caller owns the new surface.
  return IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
}

// The frame is drawn first so the blit surface is current. Every second pixel of every second row
// is taken: thumbnail pixel (139, 99) comes from (278, 198). Pixels are copied raw, so both
// surfaces need the same 16-bit format.
int save_thumbnail(SDL_Surface* thumbnail, const char* path) {
  emu_draw_frame();
  for (int y = 0; y < kThumbHeight; ++y) {
    uInt16* out =
        reinterpret_cast<uInt16*>(static_cast<uInt8*>(thumbnail->pixels) + y * thumbnail->pitch);
    const uInt16* in = blit_pixel_address(0, 2 * y);
    for (int x = 0; x < kThumbWidth; ++x)
      out[x] = in[2 * x];
  }
  return save_png(thumbnail, path);
}

namespace {

std::string screenshot_path(int number) {
  char path[256];
  std::snprintf(path, sizeof path, "%s/scr/screenshot_%d.png", home_dir, number);
  return path;
}

// Strict, so with equal times next_screenshot_number keeps the lower number.
bool newer(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

} // namespace

int save_screenshot() {
  const std::string path = screenshot_path(screenshot_counter);
  if (!save_png(screen_surface, path.c_str())) return 0;
  if (++screenshot_counter >= kScreenshotNumbers) screenshot_counter = 0;
  return 1;
}

// Numbers without a file are skipped. Starting at -1 makes an empty directory give 0; a newest
// number of 3 gives 4, and 9 wraps to 0.
int next_screenshot_number() {
  int newest = -1;
  timespec newestTime = {};
  for (int number = 0; number < kScreenshotNumbers; ++number) {
    struct stat info;
    if (stat(screenshot_path(number).c_str(), &info) != 0) continue;
    if (newest < 0 || newer(info.st_mtim, newestTime)) {
      newest = number;
      newestTime = info.st_mtim;
    }
  }
  return (newest + 1) % kScreenshotNumbers;
}
