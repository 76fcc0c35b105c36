#ifndef WEB_SDL_HXX
#define WEB_SDL_HXX

// Force-included into the web build's C++. Emscripten's SDL 1.2 makes every surface a 32-bit
// canvas, while the program draws RGB565 straight into its surfaces' pixels; so surfaces live
// in memory here in the format asked for, and only the video surface's flip reaches the canvas.
// Its SDL also answers every SDL_WasInit with 1, which would keep the sound from opening, and
// has no SDL_image: pictures are read with libpng. The page's cartridges come in here too.

#include <SDL.h>
#include <SDL_image.h>

int web_init(Uint32 flags);
int web_init_subsystem(Uint32 flags);
Uint32 web_was_init(Uint32 flags);
void web_quit_subsystem(Uint32 flags);
void web_quit();

SDL_Surface* web_set_video_mode(int width, int height, int bitsPerPixel, Uint32 flags);
SDL_Surface* web_get_video_surface();
SDL_Surface* web_create_rgb_surface(Uint32 flags, int width, int height, int depth, Uint32 rmask,
                                    Uint32 gmask, Uint32 bmask, Uint32 amask);
void web_free_surface(SDL_Surface* surface);
int web_lock_surface(SDL_Surface* surface);
void web_unlock_surface(SDL_Surface* surface);
int web_fill_rect(SDL_Surface* surface, SDL_Rect* rect, Uint32 colour);
int web_blit(SDL_Surface* source, SDL_Rect* sourceRect, SDL_Surface* target, SDL_Rect* targetRect);
Uint32 web_map_rgb(const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b);
void web_get_rgb(Uint32 pixel, const SDL_PixelFormat* format, Uint8* r, Uint8* g, Uint8* b);
int web_flip(SDL_Surface* surface);
void web_update_rect(SDL_Surface* surface, Sint32 x, Sint32 y, Sint32 w, Sint32 h);
SDL_Surface* web_load_png(const char* path);

// A cartridge the page has put into the home's roms/ (its file picker, or a file dropped on
// it): whether one waits, and its path, taken once (null when none waits). web_page.cxx.
bool web_cartridge_offered();
const char* web_take_cartridge();

#ifndef WEB_SDL_LAYER
#define SDL_Init web_init
#define SDL_InitSubSystem web_init_subsystem
#define SDL_WasInit web_was_init
#define SDL_QuitSubSystem web_quit_subsystem
#define SDL_Quit web_quit
#define SDL_SetVideoMode web_set_video_mode
#define SDL_GetVideoSurface web_get_video_surface
#define SDL_CreateRGBSurface web_create_rgb_surface
#define SDL_FreeSurface web_free_surface
#define SDL_LockSurface web_lock_surface
#define SDL_UnlockSurface web_unlock_surface
#define SDL_FillRect web_fill_rect
#define SDL_UpperBlit web_blit
#define SDL_MapRGB web_map_rgb
#define SDL_GetRGB web_get_rgb
#define SDL_Flip web_flip
#define SDL_UpdateRect web_update_rect
#define IMG_Load web_load_png
#endif

#endif
