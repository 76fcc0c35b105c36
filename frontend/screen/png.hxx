#ifndef PNG_HXX
#define PNG_HXX

#include <SDL.h>

// Writes a 16-bit surface as an 8-bit RGB PNG file, beside the path and renamed over it; 1 when
// the whole file was written, else 0 (any previous picture is kept).
int save_png(SDL_Surface* surface, const char* path);

#endif
