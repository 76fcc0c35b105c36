// Scaffolding until the drawing lands; the owner of draw.cxx deletes this file.
#include "draw.hxx"
#include <cstdlib>
const uInt8* font_glyphs = nullptr;
// Usable cell sizes even though there are no glyphs, so layout sums built on them still work.
int font_width = 6, font_height = 10;
void select_font_6x10() {}
// Every entry is null, as is default_thumbnail's result, so callers have no picture to draw from.
SDL_Surface* slot_thumbnails[kSlotCount] = {};
SDL_Surface* preview_surface = nullptr;
SDL_Surface* default_thumbnail() { return nullptr; }
int screenshot_counter = 0;
int window_scale = 2;
// The surfaces are really created here, at window_scale, and screen_flip really presents; the
// drawing calls between them leave the pixels alone.
int video_init() { SDL_Init(SDL_INIT_VIDEO); return create_surfaces(window_scale); }
void screen_flip() { present_screen(); }
void screen_clear(uInt16) {}
void blit_clear(uInt16) {}
uInt16 map_rgb(int, int, int) { return 0; }
void draw_box(int, int, int, int, uInt16, int) {}
void draw_glyph(int, int, uInt16, uInt16, uInt8, bool, bool) {}
void draw_text(int, int, const char*, uInt16) {}
void draw_text_opaque(int, int, const char*, uInt16, uInt16) {}
void print_text(int, int, const char*, uInt16) {}
void restore_box(int, int, int, int) {}
void blit_at(int, int, SDL_Surface*) {}
void draw_main_backdrop() {}
void draw_help_backdrop() {}
void clear_both_pages() {}
// 0 is also what the real loader returns for a picture it couldn't load.
int load_png_into(SDL_Surface*, const char*) { return 0; }
int save_thumbnail(SDL_Surface*, const char*) { return 0; }
int save_screenshot() { return 0; }
void quit_program(int status) { std::exit(status); }
