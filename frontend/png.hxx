#ifndef PNG_HXX
#define PNG_HXX

#include <SDL.h>

// Writes a 16-bit surface as an 8-bit RGB PNG file; 1 when the whole file was written, else 0
// (a partly written file is removed).
int save_png(SDL_Surface* surface, const char* path);

#endif
