/*
 * Sets a 16-bit video mode whose surface is drawn on directly, makes a matching off-screen surface
 * once, and turns coordinates into pixel addresses in both.
 */
#include "surfaces.hxx"

SDL_Surface* screen_surface = nullptr;
SDL_Surface* blit_surface = nullptr;

namespace {

constexpr int kPitchBytes = kScreenWidth * 2;

} // namespace

int create_surfaces() {
  screen_surface = SDL_SetVideoMode(kScreenWidth, kScreenHeight, 16, 0);
  // The address functions step a fixed 320 pixels per row, so a padded pitch is refused: pixel (5,
  // 2) is at 2 * 320 + 5 = 645.
  if (!screen_surface || screen_surface->pitch != kPitchBytes) return 0;
  const SDL_PixelFormat* format = screen_surface->format;
  if (!blit_surface) {
    blit_surface = SDL_CreateRGBSurface(0, kBlitWidth, kBlitHeight, format->BitsPerPixel,
                                        format->Rmask, format->Gmask, format->Bmask, 0);
  }
  if (!blit_surface || blit_surface->pitch != kPitchBytes) return 0;
  SDL_ShowCursor(0);
  return 1;
}

uInt16* screen_pixel_address(int x, int y) {
  return static_cast<uInt16*>(screen_surface->pixels) + y * kScreenWidth + x;
}

uInt16* blit_pixel_address(int x, int y) {
  return static_cast<uInt16*>(blit_surface->pixels) + y * kBlitWidth + x;
}

int blit_pitch() {
  return kBlitWidth;
}
