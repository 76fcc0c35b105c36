/*
 * Keeps a 320 x 240 drawing surface apart from the window when the window is scaled.
 * create_surfaces must succeed before the pixel address functions are used, since they dereference
 * the surfaces unchecked. Callers draw through those addresses, and present_screen then enlarges
 * the picture if needed and flips the window. At scale 1 the screen and the window are one
 * surface, so nothing is copied.
 */
#include "screen/surfaces.hxx"

namespace {

constexpr int kPitchBytes = kScreenWidth * 2;

SDL_Surface* theWindow = nullptr;
int theScale = 1;

SDL_Surface* surface_like(const SDL_PixelFormat* format, int width, int height) {
  return SDL_CreateRGBSurface(0, width, height, format->BitsPerPixel, format->Rmask, format->Gmask,
                              format->Bmask, 0);
}

// Each screen pixel becomes a scale x scale block of the window.
void enlarge_into_window() {
  if (SDL_MUSTLOCK(theWindow)) SDL_LockSurface(theWindow);
  const int windowPitch = theWindow->pitch / 2;
  for (int y = 0; y < kScreenHeight; ++y) {
    const uInt16* in = screen_pixel_address(0, y);
    uInt16* out = static_cast<uInt16*>(theWindow->pixels) + y * theScale * windowPitch;
    for (int x = 0; x < kScreenWidth; ++x)
      for (int k = 0; k < theScale; ++k)
        out[x * theScale + k] = in[x];
    // The first row is already widened, so the others are copies of it: at scale 3, screen row 2
    // fills window row 6 and is copied to rows 7 and 8.
    for (int k = 1; k < theScale; ++k)
      SDL_memcpy(out + k * windowPitch, out, static_cast<size_t>(kScreenWidth) * theScale * 2);
  }
  if (SDL_MUSTLOCK(theWindow)) SDL_UnlockSurface(theWindow);
}

} // namespace

int create_surfaces(int scale) {
  if (scale < 1 || scale > kMaxWindowScale) return 0;
  theScale = scale;
  theWindow = SDL_SetVideoMode(kScreenWidth * scale, kScreenHeight * scale, 16, 0);
  if (!theWindow || theWindow->format->BytesPerPixel != 2) return 0;
  if (scale == 1) {
    screen_surface = theWindow;
  } else if (!screen_surface || screen_surface == theWindow) {
    // A separate screen from an earlier call is kept; one that is still the window itself is
    // replaced, or drawing would bypass the enlargement.
    screen_surface = surface_like(theWindow->format, kScreenWidth, kScreenHeight);
  }
  if (!screen_surface || screen_surface->pitch != kPitchBytes) return 0;
  if (!blit_surface) blit_surface = surface_like(screen_surface->format, kBlitWidth, kBlitHeight);
  if (!blit_surface || blit_surface->pitch != kPitchBytes) return 0;
  SDL_ShowCursor(0);
  return 1;
}

void present_screen() {
  if (!theWindow) return;
  if (screen_surface != theWindow) enlarge_into_window();
  SDL_Flip(theWindow);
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
