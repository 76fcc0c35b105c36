/*
 * Keeps SDL surfaces in plain memory and copies only the video surface to the browser's canvas.
 * web_set_video_mode pairs a 16-bit video surface from make_surface with a 32-bit canvas, and
 * web_flip translates one into the other through a colour table before giving the browser its
 * turn. Without a canvas, drawing still happens in memory and a flip shows nothing. The SDL_ calls
 * made here reach the library only while WEB_SDL_LAYER is defined; otherwise the header's macros
 * would turn web_init's SDL_Init into a call to itself.
 */
#include "web_sdl.hxx"

#include <emscripten.h>
#include <png.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A surface with its format and pixels in one allocation owner.
struct WebSurface {
  // surface.format points at the neighbouring field and userdata back at the whole object, so it
  // must not be copied or moved once make_surface has filled it.
  SDL_Surface surface = {};
  SDL_PixelFormat format = {};
  std::vector<Uint8> pixels;
};

// Emscripten's C library starts with the file mode mask 0777, so every file the program makes
// (through SafeFile's mask-honouring mode) would get mode 0 and could not be read back.
const mode_t thePreviousMask = umask(022);

Uint32 theInitFlags = 0;
bool theSdlStarted = false;
SDL_Surface* theVideo = nullptr;
SDL_Surface* theCanvas = nullptr;
// RGB565 to the canvas's bytes R, G, B, A (a little-endian word 0xAABBGGRR).
std::unique_ptr<Uint32[]> theCanvasColours;

// Under node (the headless runner) there is no canvas, and no ASYNCIFY to yield with.
EM_JS(int, has_canvas, (), { return Module['canvas'] ? 1 : 0; });

bool on_page() {
  return has_canvas() != 0;
}

void describe_channel(Uint32 mask, Uint8& shift, Uint8& loss) {
  shift = 0;
  loss = 8;
  // An absent channel keeps a loss of 8, so web_map_rgb shifts its value down to nothing.
  if (mask == 0) return;
  while (!(mask >> shift & 1)) ++shift;
  // Each mask bit reduces the loss by one: 0x07E0 has shift 5 and six bits, giving loss 2.
  for (Uint32 bits = mask >> shift; bits & 1; bits >>= 1) --loss;
}

SDL_Surface* make_surface(int width, int height, int depth, Uint32 rmask, Uint32 gmask,
                          Uint32 bmask) {
  if (width <= 0 || height <= 0 || (depth != 16 && depth != 24 && depth != 32)) {
    SDL_SetError("unsupported surface %d x %d x %d", width, height, depth);
    return nullptr;
  }
  auto* made = new WebSurface;
  SDL_PixelFormat& f = made->format;
  f.BitsPerPixel = static_cast<Uint8>(depth);
  f.BytesPerPixel = static_cast<Uint8>(depth / 8);
  f.Rmask = rmask;
  f.Gmask = gmask;
  f.Bmask = bmask;
  describe_channel(rmask, f.Rshift, f.Rloss);
  describe_channel(gmask, f.Gshift, f.Gloss);
  describe_channel(bmask, f.Bshift, f.Bloss);
  f.Aloss = 8;
  SDL_Surface& s = made->surface;
  s.format = &f;
  s.w = width;
  s.h = height;
  // Rows carry no padding: 320 pixels at 16 bits make exactly 640 bytes, the pitch create_surfaces
  // insists on, and show_on_canvas walks the pixels as one run.
  s.pitch = width * f.BytesPerPixel;
  made->pixels.assign(static_cast<size_t>(s.pitch) * height, 0);
  s.pixels = made->pixels.data();
  s.userdata = made;
  s.clip_rect = {0, 0, width, height};
  s.refcount = 1;
  return &s;
}

Uint8 widen(Uint32 value, Uint8 loss) {
  // The top bits are repeated in the empty low ones so that full intensity stays full: a 5-bit 31
  // gives 248 + 7 = 255, a 6-bit 63 gives 252 + 3 = 255.
  return static_cast<Uint8>((value << loss) + (value >> (8 - (loss << 1))));
}

Uint32 read_pixel(const Uint8* p, int bytes) {
  switch (bytes) {
  case 2:
    return *reinterpret_cast<const Uint16*>(p);
  case 3:
    return p[0] | p[1] << 8 | p[2] << 16;
  default:
    return *reinterpret_cast<const Uint32*>(p);
  }
}

void write_pixel(Uint8* p, int bytes, Uint32 value) {
  switch (bytes) {
  case 2:
    *reinterpret_cast<Uint16*>(p) = static_cast<Uint16>(value);
    break;
  case 3:
    p[0] = static_cast<Uint8>(value);
    p[1] = static_cast<Uint8>(value >> 8);
    p[2] = static_cast<Uint8>(value >> 16);
    break;
  default:
    *reinterpret_cast<Uint32*>(p) = value;
  }
}

Uint8* pixel_at(SDL_Surface* s, int x, int y) {
  return static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
}

// Clips a w x h area at (x, y) to the surface; false when nothing is left.
bool clip(const SDL_Surface* s, int& x, int& y, int& w, int& h, int& skipX, int& skipY) {
  // The skips tell the caller how much was cut off at the left and top: x = -5 with w = 20 gives
  // skipX 5, x 0 and w 15.
  skipX = std::max(0, -x);
  skipY = std::max(0, -y);
  x += skipX;
  y += skipY;
  w = std::min(w - skipX, s->w - x);
  h = std::min(h - skipY, s->h - y);
  return w > 0 && h > 0;
}

void build_canvas_colours() {
  // One entry per 16-bit value makes a flip a plain lookup; 0xF800, full red, maps to 0xFF0000FF.
  theCanvasColours.reset(new Uint32[65536]);
  for (Uint32 v = 0; v < 65536; ++v)
    theCanvasColours[v] = 0xFF000000u | Uint32(widen(v & 31, 3)) << 16 |
                          Uint32(widen(v >> 5 & 63, 2)) << 8 | widen(v >> 11, 3);
}

void show_on_canvas() {
  if (!theCanvas || !theVideo) return;
  SDL_LockSurface(theCanvas);
  const Uint16* in = static_cast<const Uint16*>(theVideo->pixels);
  Uint32* out = static_cast<Uint32*>(theCanvas->pixels);
  const int count = theVideo->w * theVideo->h;
  for (int i = 0; i < count; ++i) out[i] = theCanvasColours[in[i]];
  SDL_UnlockSurface(theCanvas);
}

// Every blocking loop of the program draws or sleeps; a flip hands the browser its turn.
void yield_to_page() {
  if (theCanvas) emscripten_sleep(0);
}

} // namespace

int web_init(Uint32 flags) {
  theInitFlags |= flags;
  // SDL_Init is called once per process; later calls, including those after web_quit, only add
  // flags and report success.
  if (theSdlStarted) return 0;
  theSdlStarted = true;
  return SDL_Init(flags);
}

int web_init_subsystem(Uint32 flags) {
  return web_init(flags);
}

Uint32 web_was_init(Uint32 flags) {
  return theInitFlags & flags;
}

void web_quit_subsystem(Uint32 flags) {
  theInitFlags &= ~flags;
}

// Emscripten's SDL_Quit only prints that it is ignored.
void web_quit() {
  theInitFlags = 0;
}

SDL_Surface* web_set_video_mode(int width, int height, int bitsPerPixel, Uint32 flags) {
  if (bitsPerPixel != 16) {
    SDL_SetError("only a 16-bit screen is drawn");
    return nullptr;
  }
  if (on_page()) {
    theCanvas = SDL_SetVideoMode(width, height, 32, flags);
    if (!theCanvas) return nullptr;
    if (!theCanvasColours) build_canvas_colours();
  }
  // The old video surface is freed on each mode change, so pointers kept from an earlier call are
  // invalid afterwards.
  web_free_surface(theVideo);
  theVideo = make_surface(width, height, 16, 0xF800, 0x07E0, 0x001F);
  return theVideo;
}

SDL_Surface* web_get_video_surface() {
  return theVideo;
}

SDL_Surface* web_create_rgb_surface(Uint32, int width, int height, int depth, Uint32 rmask,
                                    Uint32 gmask, Uint32 bmask, Uint32) {
  return make_surface(width, height, depth, rmask, gmask, bmask);
}

void web_free_surface(SDL_Surface* surface) {
  if (!surface) return;
  // Forgotten before the delete, so that a later flip or mode change cannot reach freed pixels.
  if (surface == theVideo) theVideo = nullptr;
  delete static_cast<WebSurface*>(surface->userdata);
}

int web_lock_surface(SDL_Surface*) {
  // The pixels already lie in ordinary memory, so locking has nothing to do.
  return 0;
}

void web_unlock_surface(SDL_Surface*) {}

int web_fill_rect(SDL_Surface* surface, SDL_Rect* rect, Uint32 colour) {
  if (!surface) return -1;
  int x = rect ? rect->x : 0, y = rect ? rect->y : 0;
  int w = rect ? rect->w : surface->w, h = rect ? rect->h : surface->h;
  int skipX, skipY;
  if (!clip(surface, x, y, w, h, skipX, skipY)) return 0;
  const int bytes = surface->format->BytesPerPixel;
  for (int row = y; row < y + h; ++row)
    for (int k = x; k < x + w; ++k)
      write_pixel(pixel_at(surface, k, row), bytes, colour);
  return 0;
}

int web_blit(SDL_Surface* source, SDL_Rect* sourceRect, SDL_Surface* target, SDL_Rect* targetRect) {
  if (!source || !target) return -1;
  int sx = sourceRect ? sourceRect->x : 0, sy = sourceRect ? sourceRect->y : 0;
  int w = sourceRect ? sourceRect->w : source->w, h = sourceRect ? sourceRect->h : source->h;
  int skipX, skipY;
  if (!clip(source, sx, sy, w, h, skipX, skipY)) return 0;
  // What the source lost at its left and top moves the target by the same amount. The second clip
  // then moves the source in turn, so a target x of -10 starts reading at source column 10.
  int x = (targetRect ? targetRect->x : 0) + skipX, y = (targetRect ? targetRect->y : 0) + skipY;
  if (!clip(target, x, y, w, h, skipX, skipY)) return 0;
  sx += skipX;
  sy += skipY;
  const SDL_PixelFormat* in = source->format;
  const SDL_PixelFormat* out = target->format;
  const bool same = in->BitsPerPixel == out->BitsPerPixel && in->Rmask == out->Rmask &&
                    in->Gmask == out->Gmask && in->Bmask == out->Bmask;
  for (int row = 0; row < h; ++row) {
    const Uint8* from = pixel_at(source, sx, sy + row);
    Uint8* to = pixel_at(target, x, y + row);
    if (same) {
      std::memcpy(to, from, static_cast<size_t>(w) * in->BytesPerPixel);
      continue;
    }
    for (int k = 0; k < w; ++k) {
      Uint8 r, g, b;
      web_get_rgb(read_pixel(from + k * in->BytesPerPixel, in->BytesPerPixel), in, &r, &g, &b);
      write_pixel(to + k * out->BytesPerPixel, out->BytesPerPixel, web_map_rgb(out, r, g, b));
    }
  }
  // The caller's rectangle receives the area really drawn; when clipping leaves nothing, the early
  // return leaves it unchanged.
  if (targetRect) *targetRect = {x, y, w, h};
  return 0;
}

Uint32 web_map_rgb(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b) {
  // Low bits that do not fit are dropped: in RGB565, green 128 becomes 128 >> 2 = 32, placed at
  // bit 5 as 0x0400.
  return Uint32(r >> f->Rloss) << f->Rshift | Uint32(g >> f->Gloss) << f->Gshift |
         Uint32(b >> f->Bloss) << f->Bshift;
}

void web_get_rgb(Uint32 pixel, const SDL_PixelFormat* f, Uint8* r, Uint8* g, Uint8* b) {
  *r = widen((pixel & f->Rmask) >> f->Rshift, f->Rloss);
  *g = widen((pixel & f->Gmask) >> f->Gshift, f->Gloss);
  *b = widen((pixel & f->Bmask) >> f->Bshift, f->Bloss);
}

int web_flip(SDL_Surface* surface) {
  // Flipping another surface shows nothing, but the browser still gets its turn.
  if (surface == theVideo) show_on_canvas();
  yield_to_page();
  return 0;
}

void web_update_rect(SDL_Surface* surface, Sint32, Sint32, Sint32, Sint32) {
  web_flip(surface);
}

// A PNG file as 24-bit RGB, bytes R, G, B, as SDL_image gives a true-colour picture.
SDL_Surface* web_load_png(const char* path) {
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) {
    SDL_SetError("can't read %s", path);
    return nullptr;
  }
  image.format = PNG_FORMAT_RGB;
  SDL_Surface* surface = make_surface(static_cast<int>(image.width), static_cast<int>(image.height),
                                      24, 0x0000FF, 0x00FF00, 0xFF0000);
  // Either failure ends the same way: png_image_free releases the read state, and web_free_surface
  // accepts a null surface.
  if (!surface ||
      !png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
    png_image_free(&image);
    web_free_surface(surface);
    SDL_SetError("can't decode %s", path);
    return nullptr;
  }
  return surface;
}

// Missing from emscripten's SDL. The sound device is opened for unsigned 8-bit samples.
extern "C" void SDL_MixAudio(Uint8* dst, const Uint8* src, Uint32 len, int volume) {
  for (Uint32 i = 0; i < len; ++i) {
    // 128 is silence, so only the distance from it is scaled: at volume 64 of 128, a source of 228
    // adds 50. The sum is clamped because a wrapped one would jump to the opposite extreme.
    const int mixed = dst[i] + (src[i] - 128) * volume / SDL_MIX_MAXVOLUME;
    dst[i] = static_cast<Uint8>(std::clamp(mixed, 0, 255));
  }
}

extern "C" void* SDL_memcpy(void* dst, const void* src, size_t len) {
  return std::memcpy(dst, src, len);
}
