// The on-screen keyboard: its state, character pages, skin images and the handler that presses
// the 2600's console switches from it during play.
#include "input/osk.hxx"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "files/files.hxx"
#include "input/buttons.hxx"
#include "input/keys.hxx"
#include "screen/draw.hxx"
#include "screen/surfaces.hxx"

bool osk_visible = false;

namespace {

constexpr int kPages = kOskPages;
constexpr int kOverlaySize = 150, kCellPitch = 43, kCellSize = 64;
constexpr uInt32 kPadBits = kButtonUp | kButtonRight | kButtonDown | kButtonLeft;
constexpr uInt32 kFaceBits = kButtonY | kButtonA | kButtonX | kButtonB;
// Face order of the character table.
constexpr uInt32 kFaceOrder[kOskFaces] = {kButtonY, kButtonA, kButtonX, kButtonB};
struct SwitchKey {
  int code;
  int id;
};
constexpr SwitchKey kSwitchKeys[] = {{23, kIdLDiffA}, {24, kIdLDiffB}, {25, kIdRDiffA},
                                     {26, kIdRDiffB}, {28, kIdSelect}, {29, kIdReset}};

// Per page: the whole keyboard, the whole keyboard while a direction is held, the nine
// highlighted cells.
enum SkinImage { kWhole, kWholeMoving, kHighlights, kImagesPerPage };
constexpr const char* kImageNames[kPages][kImagesPerPage] = {
    {"/keys.png", "/keys_t.png", "/keys_s.png"},
    {"/keys_c.png", "/keys_c_t.png", "/keys_s_c.png"},
    {"/nums.png", "/nums_t.png", "/nums_s.png"},
    {"/nums_c.png", "/nums_c_t.png", "/nums_s_c.png"},
};
constexpr const char* kGraphicsDir = "./graphics/";
constexpr size_t kMaxSkins = 128;

struct Keyboard {
  int column = 1, row = 1;
  int shift = 0, mode = 0;
  uInt32 held = 0; // buttons other than R and the pad down at the last call
  bool dirty = false;
  int x = 0, y = 0;
};
Keyboard theKeyboard;

std::vector<std::string> theSkins;
int theSkinIndex = 0;
SDL_Surface* theImages[kPages][kImagesPerPage] = {};

constexpr uInt32 kSwitchHoldUs = 300000;
// Button readings per frame: each takes at most one event, and every state reaches the keyboard,
// so a quick tap is never lost between two frames.
constexpr int kReadsPerFrame = 2;
// A console switch pressed from the keyboard, released once it has been held long enough.
int thePendingId = -1;
uInt32 thePendingSince = 0;

int page() {
  return (theKeyboard.shift + 2 * theKeyboard.mode) % kPages;
}

// Sets the field, and dirty when it changes.
void update(int& field, int value) {
  if (field != value) theKeyboard.dirty = true;
  field = value;
}

int face_character(uInt32 state) {
  int face = 0;
  while (!(state & kFaceOrder[face]))
    ++face;
  return osk_characters[page()][theKeyboard.column + 3 * theKeyboard.row][face];
}

int pressed_result(uInt32 state) {
  if (state & kFaceBits) return face_character(state);
  if (state & kButtonL) {
    theKeyboard.mode ^= 1;
    theKeyboard.dirty = true;
    return kOskNothing;
  }
  if (state & kButtonSelect) return kOskMenuButton;
  if (state & kButtonStart) return kOskKeyboardButton;
  return kOskNothing;
}

constexpr const char* kNoSkin = "No keyboard skin could be loaded !";
constexpr int kNoSkinY = 115;

// The keyboard is optional: without a skin the program goes on and the keyboard only says so.
bool theSkinMissing = false;

void report_no_skin(const char* format, const char* text) {
  theSkinMissing = true;
  std::printf(format, text);
  std::fflush(stdout);
}

void build_skin_list() {
  // The listing starts with "..", which is no skin; nor is a file (an archive is listed too).
  const std::vector<FileEntry> entries = scan_directory(kGraphicsDir, kFileNone);
  for (size_t i = 1; i < entries.size() && theSkins.size() < kMaxSkins; ++i)
    if (entries[i].directory) theSkins.push_back(entries[i].name);
  if (theSkins.empty()) report_no_skin("no keyboard skin in %s directory !\n", kGraphicsDir);
  for (size_t i = 0; i < theSkins.size(); ++i)
    if (strcasecmp(theSkins[i].c_str(), "default/") == 0) theSkinIndex = static_cast<int>(i);
}

void free_images() {
  for (auto& images : theImages)
    for (SDL_Surface*& image : images) {
      SDL_FreeSurface(image);
      image = nullptr;
    }
}

void load_images() {
  if (theSkins.empty()) return;
  theSkinMissing = false;
  for (int p = 0; p < kPages; ++p)
    for (int i = 0; i < kImagesPerPage; ++i) {
      const std::string path = kGraphicsDir + theSkins[theSkinIndex] + kImageNames[p][i];
      theImages[p][i] = load_image(path.c_str());
      if (theImages[p][i] == nullptr) {
        free_images();
        report_no_skin("can't load image %s\n", path.c_str());
        return;
      }
    }
}

void blit(SDL_Surface* image, int sx, int sy, int size, int x, int y) {
  SDL_Rect source = {static_cast<Sint16>(sx), static_cast<Sint16>(sy), static_cast<Uint16>(size),
                     static_cast<Uint16>(size)};
  SDL_Rect target = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  SDL_BlitSurface(image, &source, screen_surface, &target);
}

void release_switch() {
  if (thePendingId < 0) return;
  send_event(thePendingId, false);
  thePendingId = -1;
}

// A switch still held goes up first.
void press_switch(int id, uInt32 now) {
  release_switch();
  send_event(id, true);
  thePendingId = id;
  thePendingSince = now;
}

} // namespace

int osk_input(uInt32 state) {
  if (theSkinMissing) {
    // As with a skin, the press that opened the keyboard counts only once let go.
    const int result = theKeyboard.held        ? kOskNothing
                       : state & kButtonSelect ? kOskMenuButton
                       : state & kButtonStart  ? kOskKeyboardButton
                                               : kOskNothing;
    theKeyboard.held = state & ~(kButtonR | kPadBits);
    return result;
  }
  update(theKeyboard.column, 1 - !!(state & kButtonLeft) + !!(state & kButtonRight));
  update(theKeyboard.row, 1 - !!(state & kButtonUp) + !!(state & kButtonDown));
  update(theKeyboard.shift, !!(state & kButtonR));
  const int result = theKeyboard.held ? kOskNothing : pressed_result(state);
  theKeyboard.held = state & ~(kButtonR | kPadBits);
  return result;
}

void show_keyboard(uInt32 state) {
  osk_visible = true;
  theKeyboard.held = state & ~(kButtonR | kPadBits);
}

void hide_keyboard() {
  osk_visible = false;
}

void reset_keyboard() {
  const int x = theKeyboard.x, y = theKeyboard.y;
  theKeyboard = Keyboard{};
  theKeyboard.x = x;
  theKeyboard.y = y;
  osk_visible = false;
  thePendingId = -1;
}

bool keyboard_dirty() {
  return theKeyboard.dirty;
}

void draw_keyboard() {
  if (theSkinMissing) {
    const int width = 6 * static_cast<int>(std::strlen(kNoSkin));
    print_text((kScreenWidth - width) / 2, kNoSkinY, kNoSkin, map_rgb(255, 0, 0));
    theKeyboard.dirty = false;
    return;
  }
  SDL_Surface* const* images = theImages[page()];
  const int column = theKeyboard.column, row = theKeyboard.row;
  const bool centred = column == 1 && row == 1;
  blit(images[centred ? kWhole : kWholeMoving], 0, 0, kOverlaySize, theKeyboard.x, theKeyboard.y);
  blit(images[kHighlights], kCellSize * column, kCellSize * row, kCellSize,
       theKeyboard.x + kCellPitch * column, theKeyboard.y + kCellPitch * row);
  theKeyboard.dirty = false;
}

void place_keyboard(int dx, int dy) {
  theKeyboard.x = kScreenWidth + dx - kOverlaySize;
  theKeyboard.y = kScreenHeight + dy - kOverlaySize;
}

void load_keyboard_skin() {
  if (theSkins.empty()) build_skin_list();
  if (theImages[0][0] == nullptr) load_images();
}

bool keyboard_skin_missing() {
  return theSkinMissing;
}

void change_keyboard_skin() {
  free_images();
  load_images();
}

const std::vector<std::string>& keyboard_skins() {
  return theSkins;
}

int keyboard_skin_index() {
  return theSkinIndex;
}

void set_keyboard_skin_index(int index) {
  theSkinIndex = index;
}

int keyboard_in_game() {
  uInt32 state = 0, now = 0;
  if (!osk_visible) {
    read_buttons(state, now);
    show_keyboard(state);
  }
  for (int reading = 0; reading < kReadsPerFrame && osk_visible; ++reading) {
    read_buttons(state, now);
    if (thePendingId >= 0 && now - thePendingSince > kSwitchHoldUs) release_switch();
    const int result = osk_input(state);
    if (result == kOskKeyboardButton || result == kOskMenuButton) {
      release_switch();
      hide_keyboard();
      if (result == kOskMenuButton) return kOskMenuButton;
      wait_release();
    } else if (char_to_id(result) >= 0) {
      press_switch(char_to_id(result), now);
    }
  }
  return kOskNothing;
}

int char_to_id(int code) {
  for (const SwitchKey& key : kSwitchKeys)
    if (key.code == code) return key.id;
  return -1;
}
