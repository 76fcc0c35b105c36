#ifndef SURFACES_HXX
#define SURFACES_HXX

#include <SDL.h>

#include "bspf.hxx"

// The SDL video surface, 320 x 240 at 16 bits, and the off-screen surface of 320 x 300 in the
// same format into which pictures are rendered for thumbnails. Both have a pitch of 320 pixels.
constexpr int kScreenWidth = 320, kScreenHeight = 240;
constexpr int kBlitWidth = 320, kBlitHeight = 300;

extern SDL_Surface* screen_surface;
extern SDL_Surface* blit_surface;

// Sets the video mode and creates the blit surface (SDL video must be running); 1 on
// success, 0 when either cannot be made or does not have the 320-pixel pitch drawing relies on.
int create_surfaces();

uInt16* screen_pixel_address(int x, int y);
uInt16* blit_pixel_address(int x, int y);
int blit_pitch();

#endif
