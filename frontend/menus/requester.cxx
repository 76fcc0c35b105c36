// The file requester's screen and input, and its walk through the directories.
#include <algorithm>
#include <cstdio>
#include <strings.h>

#include "files/files.hxx"
#include "hardware/clock.hxx"
#include "input/buttons.hxx"
#include "input/osk.hxx"
#include "menus/menu.hxx"
#include "menus/requester.hxx"
#include "screen/draw.hxx"

int file_cursor = 0;

namespace {

constexpr int kPageStep = 10;
constexpr int kNameColumns = 28;
constexpr int kRowsAboveLeftDir = 3;

// What the selected file shows beside the list.
struct Preview {
  std::string path; // the entry it was made for
  std::string comment;
  bool thumbnail = false;
};

// Rebuilt each time the requester opens.
std::vector<NameRecord> theCommentNames;
std::vector<NameRecord> theThumbnailNames;
Preview thePreview;

int upper(int c) {
  return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

const NameRecord* find_name(const std::vector<NameRecord>& list, const std::string& name) {
  for (const NameRecord& record : list)
    if (strcasecmp(record.name.c_str(), name.c_str()) == 0) return &record;
  return nullptr;
}

// The game a file stands for: its name without directory and extension.
std::string game_of(const std::string& entry) {
  return entry.substr(0, entry.rfind('.'));
}

void update_preview(const Requester& r) {
  const std::string path = requester_path(r);
  if (!requester_on_file(r) || path == thePreview.path) return;
  thePreview = Preview{path, "", false};
  const std::string game = game_of(r.entries[r.cursor].name);
  if (const NameRecord* thumb = find_name(theThumbnailNames, game)) {
    const std::string picture = std::string(home_dir) + "/save/" + thumb->file;
    thePreview.thumbnail = load_png_into(preview_surface, picture.c_str()) == 1;
  }
  if (const NameRecord* comment = find_name(theCommentNames, game))
    thePreview.comment = comment_line(comment->file);
}

std::string row_text(const std::string& name) {
  std::string text = name.substr(0, kNameColumns);
  text.resize(kNameColumns, ' ');
  return text;
}

void draw_requester(const Requester& r) {
  draw_help_backdrop();
  const bool onFile = requester_on_file(r);
  if (onFile && !thePreview.comment.empty())
    print_text(10, 230, framed_comment(thePreview.comment).c_str(), map_rgb(255, 255, 0));
  restore_box(0, 15, 170, 200);
  if (onFile && thePreview.thumbnail) blit_at(170, 125, preview_surface);
  const int count = static_cast<int>(r.entries.size());
  for (int row = 0; row < kRequesterRows && r.top + row < count; ++row) {
    const int index = r.top + row;
    const uInt16 colour = index == r.cursor ? map_rgb(0, 255, 255) : map_rgb(128, 128, 255);
    print_text(0, 15 + 10 * row, row_text(r.entries[index].name).c_str(), colour);
  }
  if (osk_visible) {
    place_keyboard(0, -90);
    draw_keyboard();
  }
  screen_flip();
}

// R on a file: asks before removing it.
void confirm_delete(Requester& r) {
  const uInt16 red = map_rgb(255, 0, 0);
  print_text(190, 70, "Delete a file", red);
  print_text(170, 80, "press X to confirm !", red);
  screen_flip();
  wait_release();
  if (wait_buttons() & kButtonX) requester_delete(r);
  wait_release();
}

enum Outcome { kGoOn, kChosen, kCancelled };

Outcome choose(Requester& r) {
  return requester_select(r) ? kChosen : kGoOn;
}
Outcome go_up(Requester& r) {
  requester_go_up(r);
  return kGoOn;
}
Outcome cancel(Requester&) {
  return kCancelled;
}
Outcome up(Requester& r) {
  requester_move(r, -1);
  return kGoOn;
}
Outcome down(Requester& r) {
  requester_move(r, 1);
  return kGoOn;
}
Outcome page_up(Requester& r) {
  requester_move(r, -kPageStep);
  return kGoOn;
}
Outcome page_down(Requester& r) {
  requester_move(r, kPageStep);
  return kGoOn;
}
Outcome delete_file(Requester& r) {
  if (requester_on_file(r)) confirm_delete(r);
  return kGoOn;
}
Outcome show_osk(Requester&) {
  show_keyboard(kButtonStart);
  return kGoOn;
}

// The first rule that matches a state acts on it: any of the bits, or exactly them.
struct InputRule {
  uInt32 bits;
  bool exact;
  Outcome (*act)(Requester&);
};
constexpr InputRule kInputRules[] = {
    {kButtonStart, false, show_osk}, {kButtonB | kButtonX, false, choose},
    {kButtonY, false, go_up},        {kButtonA | kButtonSelect, false, cancel},
    {kButtonUp, false, up},          {kButtonDown, false, down},
    {kButtonLeft, true, page_up},    {kButtonRight, true, page_down},
    {kButtonR, false, delete_file},
};

// The keyboard's close keys wait for the buttons to be let go, so the held key does not act
// again on the list; letters jump, the space chooses as X does.
Outcome keyboard_first(Requester& r, uInt32 state) {
  const int code = osk_input(state);
  if (code == kOskMenuButton || code == kOskKeyboardButton) {
    hide_keyboard();
    wait_release();
  } else if (code == ' ') {
    return choose(r);
  } else if (code > ' ') {
    requester_jump_to_letter(r, code);
  }
  return kGoOn;
}

Outcome handle_state(Requester& r, uInt32 state) {
  if (osk_visible) return keyboard_first(r, state);
  for (const InputRule& rule : kInputRules)
    if (rule.exact ? state == rule.bits : (state & rule.bits) != 0) return rule.act(r);
  return kGoOn; // nothing held: only the redraw
}

} // namespace

void requester_rescan(Requester& r) {
  r.entries = scan_directory(r.dir, r.kind);
  r.cursor = 0;
  r.top = 0;
}

bool requester_on_file(const Requester& r) {
  return r.cursor < static_cast<int>(r.entries.size()) && !r.entries[r.cursor].directory;
}

std::string requester_path(const Requester& r) {
  if (r.cursor >= static_cast<int>(r.entries.size())) return r.dir;
  return r.dir + r.entries[r.cursor].name;
}

bool requester_select(Requester& r) {
  if (r.cursor >= static_cast<int>(r.entries.size())) return false;
  const FileEntry& entry = r.entries[r.cursor];
  if (!entry.directory) return true;
  if (entry.name == "..") {
    requester_go_up(r);
  } else {
    r.dir += entry.name;
    requester_rescan(r);
  }
  return false;
}

void requester_go_up(Requester& r) {
  if (r.dir == "./") return;
  const size_t cut = r.dir.rfind('/', r.dir.size() - 2) + 1;
  const std::string left = r.dir.substr(cut);
  r.dir.erase(cut);
  requester_rescan(r);
  const auto found = std::find_if(r.entries.begin(), r.entries.end(),
                                  [&](const FileEntry& entry) { return entry.name == left; });
  if (found == r.entries.end()) return;
  const int count = static_cast<int>(r.entries.size());
  r.cursor = static_cast<int>(found - r.entries.begin());
  r.top = std::max(0, std::min(r.cursor - kRowsAboveLeftDir, count - kRequesterRows));
}

void requester_move(Requester& r, int delta) {
  r.cursor += delta;
}

// Pressing the same letter again finds the next entry with it, then starts over at the top.
void requester_jump_to_letter(Requester& r, int letter) {
  letter = upper(letter);
  const int count = static_cast<int>(r.entries.size());
  const auto find_from = [&](int start) {
    for (int i = start; i < count; ++i)
      if (upper(static_cast<unsigned char>(r.entries[i].name[0])) == letter) return i;
    return -1;
  };
  int found = letter == r.last_letter && r.last_found >= 0 ? find_from(r.last_found + 1) : -1;
  if (found < 0) found = find_from(0);
  r.last_letter = letter;
  r.last_found = found;
  if (found >= 0) r.cursor = found;
}

void requester_delete(Requester& r) {
  std::remove(requester_path(r).c_str()); // a file that stays is still taken off the list
  r.entries.erase(r.entries.begin() + r.cursor);
}

void requester_clamp(Requester& r) {
  const int count = static_cast<int>(r.entries.size());
  r.cursor = std::max(0, std::min(r.cursor, count - 1));
  r.top = std::max(0, std::min(r.top, count - kRequesterRows));
  if (r.cursor < r.top)
    r.top = r.cursor;
  else if (r.cursor >= r.top + kRequesterRows)
    r.top = r.cursor - kRequesterRows + 1;
}

int file_requester(std::string& dir, std::string& chosen, int kind) {
  Requester r;
  r.dir = dir;
  r.kind = kind;
  requester_rescan(r);
  r.cursor = file_cursor;
  requester_clamp(r);
  theCommentNames = list_comment_names();
  theThumbnailNames = list_thumbnail_names();
  thePreview = Preview{};

  // A new state is taken at once, the same one again after the repeat time; the first
  // reading always differs, so the screen is drawn at once.
  uInt32 lastState = ~0u, lastTime = 0;
  Outcome outcome = kGoOn;
  while (outcome == kGoOn) {
    uInt32 state = 0, now = 0;
    read_buttons(state, now);
    if (state == lastState && now - lastTime <= MenuRepeat::kRepeatUs) {
      sleep_ms(1);
      continue;
    }
    lastState = state;
    lastTime = now;
    outcome = handle_state(r, state);
    requester_clamp(r);
    if (outcome != kGoOn) break;
    update_preview(r);
    draw_requester(r);
  }
  file_cursor = r.cursor;
  if (outcome == kCancelled) return 0;
  chosen = requester_path(r);
  dir = r.dir;
  return 1;
}
