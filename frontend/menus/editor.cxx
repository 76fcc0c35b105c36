#include "menus/editor.hxx"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "files/key_file.hxx"
#include "hardware/clock.hxx"
#include "input/buttons.hxx"
#include "input/osk.hxx"
#include "menus/help.hxx"
#include "menus/menu.hxx"
#include "screen/draw.hxx"

namespace {

// One physical line of the file holds at most this many characters, read or written.
constexpr size_t kMaxPiece = kEditorMaxLineLength - 1;
// More than the fullest document (50,000 lines of 53 characters and a CR LF) ever takes, so that
// only junk past it (lines ended by a CR and then endless) goes unread.
constexpr size_t kMaxDocumentBytes = 8 << 20;
constexpr int kWrap = int(kEditorWrapColumn);
constexpr int kScrollBack = 17; // columns kept in view left of the cursor
constexpr uInt32 kRepeatDelayMs = 300, kRepeatMs = 10, kRedrawMs = 150, kBlinkMs = 500;
constexpr int kCursorHeight = 10;
constexpr int kMessageX = 108, kMessageY = 115;
constexpr uInt32 kMessageMs = 1000;

using Document = EditorDocument;

bool is_break(char c) {
  return c == ' ' || c == '\t' || c == 11 || c == 12;
}

bool before(TextPosition a, TextPosition b) {
  return a.line != b.line ? a.line < b.line : a.column < b.column;
}

int line_count(const Document& d) {
  return int(d.lines.size());
}

EditorLine& current(Document& d) {
  return d.lines[size_t(d.cursor.line)];
}

int length_of(const Document& d, int line) {
  return int(d.lines[size_t(line)].text.size());
}

void cap_length(std::string& text) {
  if (text.size() > kEditorMaxLineLength) text.resize(kEditorMaxLineLength);
}

// A paragraph's lines, and where the character at a given offset of its text lands.
struct Wrapped {
  std::vector<EditorLine> lines;
  TextPosition at;
};

// Breaks at the last break character up to column 53 (at 53 when there is none); the break
// characters there are dropped.
Wrapped wrap_paragraph(const std::string& text, int at) {
  Wrapped out;
  size_t start = 0;
  const auto place = [&](size_t next, size_t length) {
    const int line = int(out.lines.size()) - 1;
    if (at >= int(start) && at < int(next)) out.at = {line, std::min(at - int(start), int(length))};
  };
  while (text.size() - start > kEditorWrapColumn) {
    size_t cut = start + kEditorWrapColumn;
    while (cut > start && !is_break(text[cut]))
      --cut;
    size_t next = cut;
    if (cut == start)
      cut = next = start + kEditorWrapColumn;
    else
      while (next < text.size() && is_break(text[next]))
        ++next;
    out.lines.push_back({text.substr(start, cut - start), true});
    place(next, cut - start);
    start = next;
  }
  out.lines.push_back({text.substr(start), false});
  if (at >= int(start))
    out.at = {int(out.lines.size()) - 1, std::min(at, int(text.size())) - int(start)};
  return out;
}

void limit_lines(Document& d) {
  if (d.lines.size() > kEditorMaxLines) d.lines.resize(kEditorMaxLines);
}

// The paragraph holding the cursor (its lines joined by continuation flags) is joined with one
// space between lines and wrapped again, the cursor kept on its character.
void reformat(Document& d) {
  int first = d.cursor.line, last = d.cursor.line;
  while (first > 0 && d.lines[size_t(first - 1)].continued)
    --first;
  while (last + 1 < line_count(d) && d.lines[size_t(last)].continued)
    ++last;
  std::string text;
  int at = 0;
  for (int line = first; line <= last; ++line) {
    if (line > first) text += ' ';
    if (line == d.cursor.line)
      at = int(text.size()) + std::min(d.cursor.column, length_of(d, line));
    text += d.lines[size_t(line)].text;
  }
  Wrapped wrapped = wrap_paragraph(text, at);
  const auto from = d.lines.begin() + first;
  d.lines.erase(from, d.lines.begin() + last + 1);
  d.lines.insert(d.lines.begin() + first, wrapped.lines.begin(), wrapped.lines.end());
  d.cursor = {first + wrapped.at.line, wrapped.at.column};
  limit_lines(d);
}

void changed(Document& d) {
  d.modified = true;
  reformat(d);
}

// A piece as read becomes a paragraph: TAB stays, other control codes become spaces.
void append_paragraph(Document& d, std::string piece) {
  for (char& c : piece)
    if (static_cast<unsigned char>(c) < 32 && c != '\t') c = ' ';
  const Wrapped wrapped = wrap_paragraph(piece, -1);
  d.lines.insert(d.lines.end(), wrapped.lines.begin(), wrapped.lines.end());
  limit_lines(d);
}

// --- moves -------------------------------------------------------------------------------

void set_column(Document& d, int column) {
  d.cursor.column = column;
  d.goal = column;
  d.at_line_end = false;
}

void go_to_line(Document& d, int line) {
  d.cursor.line = std::clamp(line, 0, line_count(d) - 1);
  const int length = length_of(d, d.cursor.line);
  d.cursor.column = d.at_line_end ? length : std::min(d.goal, length);
}

void move_left(Document& d) {
  if (d.cursor.column > 0) return set_column(d, d.cursor.column - 1);
  if (d.cursor.line == 0) return;
  --d.cursor.line;
  set_column(d, length_of(d, d.cursor.line));
}

void move_right(Document& d) {
  if (d.cursor.column < length_of(d, d.cursor.line)) return set_column(d, d.cursor.column + 1);
  if (d.cursor.line + 1 >= line_count(d)) return;
  ++d.cursor.line;
  set_column(d, 0);
}

void word_right(Document& d) {
  const std::string& text = current(d).text;
  int column = d.cursor.column;
  if (column >= int(text.size())) return move_right(d);
  while (column < int(text.size()) && !is_break(text[size_t(column)]))
    ++column;
  while (column < int(text.size()) && is_break(text[size_t(column)]))
    ++column;
  set_column(d, column);
}

void word_left(Document& d) {
  const std::string& text = current(d).text;
  int column = std::min(d.cursor.column, int(text.size()));
  if (column == 0) return move_left(d);
  while (column > 0 && is_break(text[size_t(column - 1)]))
    --column;
  while (column > 0 && !is_break(text[size_t(column - 1)]))
    --column;
  set_column(d, column);
}

void to_first_line(Document& d) {
  d.cursor.line = 0;
  set_column(d, 0);
}

void to_last_line(Document& d) {
  d.cursor.line = line_count(d) - 1;
  set_column(d, 0);
}

void to_line_end(Document& d) {
  set_column(d, length_of(d, d.cursor.line));
  d.at_line_end = true;
}

// --- edits -------------------------------------------------------------------------------

void insert_text(Document& d, const std::string& text) {
  std::string& line = current(d).text;
  if (size_t(d.cursor.column) > line.size()) line.resize(size_t(d.cursor.column), ' ');
  line.insert(size_t(d.cursor.column), text);
  cap_length(line);
  set_column(d, std::min(d.cursor.column + int(text.size()), int(line.size())));
  changed(d);
}

// The line after `line` is appended to it; the cursor goes to the join point.
void join_next(Document& d, int line) {
  EditorLine& first = d.lines[size_t(line)];
  const EditorLine second = d.lines[size_t(line) + 1];
  d.cursor = {line, int(first.text.size())};
  first.text += second.text;
  cap_length(first.text);
  first.continued = second.continued;
  d.lines.erase(d.lines.begin() + line + 1);
  set_column(d, std::min(d.cursor.column, int(first.text.size())));
  changed(d);
}

std::pair<TextPosition, TextPosition> selection_ends(const Document& d) {
  TextPosition start = d.anchor, end = d.cursor;
  if (before(end, start)) std::swap(start, end);
  const int last = line_count(d) - 1;
  start.line = std::min(start.line, last);
  end.line = std::min(end.line, last);
  return {start, end};
}

// The characters at both ends belong to the selection.
void delete_selection(Document& d) {
  const auto [start, end] = selection_ends(d);
  d.selecting = false;
  const std::string& last = d.lines[size_t(end.line)].text;
  const std::string tail = last.substr(std::min(size_t(end.column) + 1, last.size()));
  const bool continued = d.lines[size_t(end.line)].continued;
  EditorLine& first = d.lines[size_t(start.line)];
  first.text = first.text.substr(0, std::min(size_t(start.column), first.text.size())) + tail;
  cap_length(first.text);
  first.continued = continued;
  d.lines.erase(d.lines.begin() + start.line + 1, d.lines.begin() + end.line + 1);
  d.cursor.line = start.line;
  set_column(d, std::min(start.column, int(first.text.size())));
  changed(d);
}

void backspace(Document& d) {
  if (d.selecting) return delete_selection(d);
  if (d.cursor.column == 0) {
    if (d.cursor.line > 0) join_next(d, d.cursor.line - 1);
    return;
  }
  std::string& line = current(d).text;
  const int column = std::min(d.cursor.column, int(line.size()));
  line.erase(size_t(column - 1), 1);
  set_column(d, column - 1);
  changed(d);
}

void delete_forward(Document& d) {
  if (d.selecting) return delete_selection(d);
  std::string& line = current(d).text;
  if (d.cursor.column < int(line.size())) {
    line.erase(size_t(d.cursor.column), 1);
    return changed(d);
  }
  if (d.cursor.line + 1 < line_count(d)) join_next(d, d.cursor.line);
}

void new_line(Document& d) {
  if (d.lines.size() >= kEditorMaxLines) return;
  EditorLine& line = current(d);
  const size_t column = std::min(size_t(d.cursor.column), line.text.size());
  const EditorLine rest = {line.text.substr(column), line.continued};
  line.text.resize(column);
  line.continued = false;
  d.lines.insert(d.lines.begin() + d.cursor.line + 1, rest);
  ++d.cursor.line;
  set_column(d, 0);
  changed(d);
}

void insert_space(Document& d) {
  insert_text(d, " ");
}

// An empty paragraph of its own.
void clear_line(Document& d) {
  current(d) = EditorLine();
  if (d.cursor.line > 0) d.lines[size_t(d.cursor.line - 1)].continued = false;
  set_column(d, 0);
  d.selecting = false;
  changed(d);
}

void toggle_selection(Document& d) {
  d.selecting = !d.selecting;
  d.anchor = d.cursor;
}

void copy_selection(Document& d) {
  if (!d.selecting) return;
  const auto [start, end] = selection_ends(d);
  d.clipboard.clear();
  for (int line = start.line; line <= end.line; ++line) {
    const std::string& text = d.lines[size_t(line)].text;
    const size_t from = std::min(size_t(line == start.line ? start.column : 0), text.size());
    const size_t to =
        line == end.line ? std::min(size_t(end.column) + 1, text.size()) : text.size();
    d.clipboard.push_back(text.substr(from, to > from ? to - from : 0));
  }
  d.selecting = false;
}

void cut_selection(Document& d) {
  if (d.selecting) delete_selection(d);
}

// The first fragment goes into the line at the cursor, the last one before the rest of it,
// those between become lines of their own (as many as the document has room for).
void paste(Document& d) {
  if (d.clipboard.empty()) return;
  EditorLine& line = current(d);
  const size_t column = std::min(size_t(d.cursor.column), line.text.size());
  const EditorLine rest = {line.text.substr(column), line.continued};
  const size_t room = kEditorMaxLines - d.lines.size();
  const size_t extra = std::min(d.clipboard.size() - 1, room);
  line.text.resize(column);
  if (extra == 0) {
    line.text += d.clipboard.front();
    set_column(d, int(line.text.size()));
    line.text += rest.text;
    cap_length(line.text);
    return changed(d);
  }
  line.text += d.clipboard.front();
  cap_length(line.text);
  line.continued = false;
  const int at = d.cursor.line;
  for (size_t k = 1; k < extra; ++k)
    d.lines.insert(d.lines.begin() + at + int(k), {d.clipboard[k], false});
  const std::string& lastFragment = d.clipboard[extra];
  EditorLine last = {lastFragment + rest.text, rest.continued};
  cap_length(last.text);
  d.lines.insert(d.lines.begin() + at + int(extra), last);
  d.cursor.line = at + int(extra);
  set_column(d, int(std::min(lastFragment.size(), last.text.size())));
  changed(d);
}

void page_up(Document& d) {
  go_to_line(d, d.cursor.line - kEditorRows);
}

void page_down(Document& d) {
  go_to_line(d, d.cursor.line + kEditorRows);
}

void line_up(Document& d) {
  go_to_line(d, d.cursor.line - 1);
}

void line_down(Document& d) {
  go_to_line(d, d.cursor.line + 1);
}

void line_start(Document& d) {
  set_column(d, 0);
}

void show_keyboard(Document&) {
  place_keyboard(0, 0);
  osk_visible = true;
}

void quit_without_saving(Document&) {
  quit_program(0);
}

// First match wins: every listed button must be held. The first also holds while the keyboard
// is shown, which START has opened on the way to the chord.
struct Binding {
  uInt32 buttons;
  void (*action)(Document&); // null: leave the editor
};
const Binding kBindings[] = {
    {kButtonStart | kButtonL | kButtonR, quit_without_saving},
    {kButtonStart, show_keyboard},
    {kButtonR | kButtonUp, page_up},
    {kButtonR | kButtonDown, page_down},
    {kButtonR | kButtonRight, word_right},
    {kButtonR | kButtonLeft, word_left},
    {kButtonR | kButtonSelect, toggle_selection},
    {kButtonR | kButtonY, copy_selection},
    {kButtonR | kButtonX, cut_selection},
    {kButtonR | kButtonB, paste},
    {kButtonR | kButtonA, reformat},
    {kButtonL | kButtonUp, to_first_line},
    {kButtonL | kButtonY, to_first_line},
    {kButtonL | kButtonDown, to_last_line},
    {kButtonL | kButtonX, to_last_line},
    {kButtonL | kButtonRight, to_line_end},
    {kButtonL | kButtonB, to_line_end},
    {kButtonL | kButtonLeft, line_start},
    {kButtonL | kButtonA, line_start},
    {kButtonUp, line_up},
    {kButtonDown, line_down},
    {kButtonLeft, move_left},
    {kButtonRight, move_right},
    {kButtonY, backspace},
    {kButtonA, delete_forward},
    {kButtonB, insert_space},
    {kButtonX, new_line},
    {kButtonSelect, nullptr},
};

// The cursor stays in the text and on the screen; a selection's moving end follows it.
void keep_in_view(Document& d) {
  d.cursor.line = std::clamp(d.cursor.line, 0, line_count(d) - 1);
  d.cursor.column = std::clamp(d.cursor.column, 0, length_of(d, d.cursor.line));
  d.top = std::clamp(d.top, d.cursor.line - (kEditorRows - 1), d.cursor.line);
  if (d.cursor.column - d.left >= kWrap) d.left = d.cursor.column - (kWrap - 1);
  if (d.cursor.column < d.left) d.left = std::max(0, d.cursor.column - kScrollBack);
  d.redraw = true;
}

bool selected(const Document& d, int line, int column) {
  if (!d.selecting) return false;
  const auto [start, end] = selection_ends(d);
  const TextPosition here = {line, column};
  return !before(here, start) && !before(end, here);
}

void draw_row(const Document& d, int row, uInt16 colour) {
  const int line = d.top + row;
  const std::string& text = d.lines[size_t(line)].text;
  for (int k = 0; k < kWrap && d.left + k < int(text.size()); ++k) {
    const auto code = static_cast<unsigned char>(text[size_t(d.left + k)]);
    const uInt8 glyph = code == '\t' ? 1 : code < 32 ? ' ' : code;
    draw_glyph(1 + 6 * k, 10 * row, colour, 0, glyph, true, selected(d, line, d.left + k));
  }
}

void blink(Document& d, uInt32 ms) {
  if (ms - d.blink_ms < kBlinkMs) return;
  d.blink_ms = ms;
  d.cursor_shown = !d.cursor_shown;
  d.redraw = true;
}

void keyboard_press(Document& d, uInt32 state) {
  const int result = osk_input(state);
  if (result == kOskMenuButton || result == kOskKeyboardButton) {
    wait_release();
    osk_visible = false;
    d.redraw = true;
  } else if (result != kOskNothing) {
    editor_type(result);
  }
}

// Each line ends with CR LF, or with one space where word wrap broke it. The last line always
// ends with CR LF and nothing follows, so reading the file gives the same lines back (a last
// empty line included). A physical line keeps within 2047 characters: a wrap break that would
// pass that ends the line instead, so no line is split on reading.
bool write_lines(std::FILE* out, const Document& d) {
  size_t physical = 0;
  for (size_t i = 0; i < d.lines.size(); ++i) {
    const std::string& text = d.lines[i].text;
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) return false;
    physical += text.size();
    const bool last = i + 1 == d.lines.size();
    const bool soft =
        !last && d.lines[i].continued && physical + 1 + d.lines[i + 1].text.size() <= kMaxPiece;
    if (std::fputs(soft ? " " : "\r\n", out) < 0) return false;
    physical = soft ? physical + 1 : 0;
  }
  return true;
}

} // namespace

EditorDocument& editor_document() {
  static EditorDocument* document = new EditorDocument();
  return *document;
}

void editor_load(const char* path) {
  Document& d = editor_document();
  std::vector<std::string> clipboard = std::move(d.clipboard);
  d = EditorDocument();
  d.clipboard = std::move(clipboard);
  d.path = path;
  FileReader in;
  if (in.open(path, kMaxDocumentBytes)) {
    std::string piece;
    while (d.lines.size() < kEditorMaxLines && read_line_piece(in, piece, kMaxPiece))
      append_paragraph(d, piece);
  }
  if (d.lines.empty()) d.lines.emplace_back();
}

void editor_open(const char* path) {
  if (editor_document().path != path) editor_load(path);
}

bool editor_press(uInt32 state) {
  Document& d = editor_document();
  if (osk_visible && (state & kBindings[0].buttons) != kBindings[0].buttons) {
    keyboard_press(d, state);
    return false;
  }
  for (const Binding& binding : kBindings) {
    if ((state & binding.buttons) != binding.buttons) continue;
    if (!binding.action) return true;
    binding.action(d);
    keep_in_view(d);
    return false;
  }
  return false;
}

void editor_type(int code) {
  Document& d = editor_document();
  if (code >= 32 && code <= 255)
    insert_text(d, std::string(1, char(code)));
  else if (code == 9)
    backspace(d);
  else if (code == 10)
    new_line(d);
  else if (code == 14)
    insert_text(d, "\t");
  else if (code == 17)
    clear_line(d);
  else if (code == 18)
    to_first_line(d);
  keep_in_view(d);
}

bool save_document() {
  Document& d = editor_document();
  if (d.lines.empty() || (d.lines.size() == 1 && d.lines[0].text.empty())) {
    d.modified = false;
    std::remove(d.path.c_str());
    comment_exists = 0;
    return true;
  }
  // Through a temporary file and a rename: a failed write leaves the old comment whole, and
  // the document stays modified, so that leaving the editor again tries again.
  if (write_file_safely(d.path.c_str(), [&d](std::FILE* out) { return write_lines(out, d); }) != 0)
    return false;
  d.modified = false;
  comment_exists = 1;
  return true;
}

void draw_editor() {
  const Document& d = editor_document();
  draw_help_backdrop();
  const uInt16 colour = map_rgb(0, 255, 255);
  for (int row = 0; row < kEditorRows && d.top + row < line_count(d); ++row)
    draw_row(d, row, colour);
  if (d.cursor_shown) {
    // The bar is 11 pixels high; on the last row it stops at the screen's edge.
    const int y = 10 * (d.cursor.line - d.top);
    draw_box(1 + 6 * (d.cursor.column - d.left), y, 0, std::min(kCursorHeight, 239 - y), colour, 0);
  }
  if (osk_visible) draw_keyboard();
  screen_flip();
}

namespace {

// Over the text, as the other saves show theirs.
void show_save_failure() {
  draw_editor();
  print_text(kMessageX, kMessageY, "Can't save file !", map_rgb(255, 0, 0));
  screen_flip();
  sleep_ms(kMessageMs);
}

} // namespace

void text_editor(const char* path) {
  wait_release();
  editor_open(path);
  Document& d = editor_document();
  d.redraw = true;
  uInt32 last = 0, mark = now_ms(), delay = kRepeatDelayMs, drawn = mark;
  for (;;) {
    uInt32 state = 0, now = 0;
    read_buttons(state, now);
    const uInt32 ms = now_ms();
    bool handle = false;
    if (state != last) {
      last = state;
      handle = state != 0;
      // The keyboard counts a face button once per press: it has to see the release too.
      if (!handle && osk_visible) osk_input(0);
      mark = ms;
      delay = kRepeatDelayMs;
    } else if (state && ms - mark >= delay) {
      handle = true;
      mark = ms;
      delay = kRepeatMs;
    }
    const bool keyboard_shown = osk_visible;
    if (handle && editor_press(state)) break;
    // Closing the keyboard waited until no button was held: the next press is a new one.
    if (keyboard_shown && !osk_visible) last = 0;
    blink(d, ms);
    if (d.redraw || ms - drawn >= kRedrawMs) {
      draw_editor();
      d.redraw = false;
      drawn = ms;
    } else {
      sleep_ms(1);
    }
  }
  if (d.modified && !save_document()) show_save_failure();
  wait_release();
  clear_both_pages();
}
