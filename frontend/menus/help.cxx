/*
 * Shows the help text as a page of fixed-width rows and moves through it with the pad. help_viewer
 * loads the text when no earlier visit read a line, then alternates draw_help and scroll until the
 * menu button. The two share help_top, which scroll keeps inside help_lines.
 */
#include "menus/help.hxx"

#include "input/buttons.hxx"
#include "screen/draw.hxx"

std::vector<std::string> help_lines;
int help_top = 0;

namespace {

constexpr int kColumns = 53;
constexpr size_t kPageLines = 24;

// Only lines read from the file count: without them the next visit tries again.
bool theHelpRead = false;

void skip_to_line_end(FileReader& in) {
  int c;
  do
    c = in.get();
  while (c != EOF && c != '\n');
}

void draw_help() {
  draw_help_backdrop();
  const uInt16 cyan = map_rgb(0, 255, 255);
  for (int row = 0; row < kHelpRows; ++row) {
    const size_t line = size_t(help_top) + size_t(row);
    std::string text = line < help_lines.size() ? help_lines[line] : std::string();
    // Shorter lines are filled with spaces, and longer ones are cut at column 53.
    text.resize(kColumns, ' ');
    print_text(0, 10 * row, text.c_str(), cyan);
  }
  screen_flip();
}

void scroll(uInt32 state) {
  const size_t top = size_t(help_top), count = help_lines.size();
  if (state & kButtonUp) {
    if (top > 0) --help_top;
  } else if (state & kButtonDown) {
    if (top + 1 < count) ++help_top;
  } else if (state == kButtonLeft) {
    help_top = top < kPageLines + 1 ? 0 : help_top - int(kPageLines);
  } else if (state == kButtonRight) {
    // Of 30 lines, 0 pages to 24 because 25 < 30, but from 5 the view stays, as 30 < 30 fails.
    if (top + kPageLines + 1 < count) help_top += int(kPageLines);
  }
}

} // namespace

bool read_line_piece(FileReader& in, std::string& piece, size_t most) {
  piece.clear();
  int c = in.get();
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = in.get()) {
    if (c == '\r') {
      skip_to_line_end(in);
      break;
    }
    if (piece.size() == most) {
      // The character goes back so that the next call starts with it; a line of exactly `most`
      // characters meets its LF first and never gets here.
      in.unget(c);
      break;
    }
    piece += char(c);
  }
  return true;
}

void load_help_file() {
  help_lines.clear();
  help_top = 0;
  FileReader in;
  if (!in.open("./help.txt", FileReader::kTextLimit)) {
    help_lines.push_back("no help file found !");
    theHelpRead = false;
    return;
  }
  std::string piece;
  while (help_lines.size() < kHelpMaxLines && read_line_piece(in, piece, kHelpPieceLength))
    help_lines.push_back(piece);
  theHelpRead = !help_lines.empty();
}

int help_viewer() {
  wait_release();
  if (!theHelpRead) load_help_file();
  MenuRepeat repeat;
  for (;;) {
    draw_help();
    const uInt32 state = repeat.next();
    if (state & kButtonSelect) break;
    scroll(state);
  }
  wait_release();
  return 1;
}
