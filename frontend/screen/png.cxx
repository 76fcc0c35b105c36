/*
 * Turns a two-byte-per-pixel SDL surface into a PNG file. save_png checks the format, allocates
 * one row buffer and locks the surface, then gives write_file_safely a callback that runs
 * write_png on the opened stream. write_png sends the header, then has expand_row refill the same
 * buffer for each line before libpng takes it, so one row of memory serves any height.
 */
#include "screen/png.hxx"

#include <csetjmp>
#include <cstdio>
#include <png.h>
#include <vector>

#include "bspf.hxx"
#include "files/key_file.hxx"

namespace {

// Expands one row of 16-bit pixels to R, G, B bytes with the surface's masks and shifts.
void expand_row(const SDL_PixelFormat& format, const uInt16* pixels, int width, png_byte* row) {
  for (int x = 0; x < width; ++x) {
    uInt32 p = pixels[x];
    // The loss shift moves the isolated channel to the top of the byte: with a 5-bit red, 31
    // becomes 31 << 3 = 248.
    row[3 * x] = static_cast<png_byte>(((p & format.Rmask) >> format.Rshift) << format.Rloss);
    row[3 * x + 1] = static_cast<png_byte>(((p & format.Gmask) >> format.Gshift) << format.Gloss);
    row[3 * x + 2] = static_cast<png_byte>(((p & format.Bmask) >> format.Bshift) << format.Bloss);
  }
}

// libpng reports errors by a long jump: nothing with a destructor may live in this frame.
bool write_png(std::FILE* file, SDL_Surface* surface, png_byte* row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // A libpng error further down returns here a second time with a nonzero value, so this branch
  // also frees both structures after a late failure.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, surface->w, surface->h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const uInt8* pixels = static_cast<const uInt8*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y) {
    expand_row(*surface->format, reinterpret_cast<const uInt16*>(pixels + y * surface->pitch),
               surface->w, row);
    png_write_row(png, row);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

} // namespace

int save_png(SDL_Surface* surface, const char* path) {
  if (!surface || surface->format->BytesPerPixel != 2) return 0;
  // Owned here and not in write_png, so that it is freed even after libpng's long jump.
  std::vector<png_byte> row(static_cast<size_t>(surface->w) * 3);
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  const bool written = write_file_safely(path, [&](std::FILE* file) {
                         return write_png(file, surface, row.data());
                       }) == 0;
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return written ? 1 : 0;
}
