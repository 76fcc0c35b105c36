#ifndef SURFACES_HXX
#define SURFACES_HXX

#include <SDL.h>

#include "bspf.hxx"

// The front end's 320 x 240 screen at 16 bits, and the off-screen surface of 320 x 300 in the
// same format into which pictures are rendered for thumbnails. Both have a pitch of 320 pixels.
// On the handheld the screen is the SDL video surface; a desktop window scaled by a whole
// factor gets a screen of its own that each flip enlarges into the window.
constexpr int kScreenWidth = 320, kScreenHeight = 240;
constexpr int kBlitWidth = 320, kBlitHeight = 300;
constexpr int kMaxWindowScale = 6;

// Header-only, so the frame buffer draws on the screen without linking the front end.
inline SDL_Surface* screen_surface = nullptr;
inline SDL_Surface* blit_surface = nullptr;

// Sets the video mode (the window scale times 320 x 240) and creates the screen and blit
// surfaces (SDL video must be running); 1 on success, 0 when any cannot be made or lacks the
// 320-pixel pitch drawing relies on.
int create_surfaces(int scale = 1);
// Shows the screen: SDL_Flip, after enlarging it into a scaled window.
void present_screen();

uInt16* screen_pixel_address(int x, int y);
uInt16* blit_pixel_address(int x, int y);
int blit_pitch();

#endif
