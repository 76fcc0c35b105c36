/*
 * Checks the text editor at three levels: text loaded into the document and compared as wrapped
 * lines, single button states or keyboard codes fed straight to it, and whole sessions driven by
 * queued pad chords. The document is shared state that outlives a session, so tests reload it with
 * editor_load or rely on it being kept. Saved results are read back as raw bytes from the test's
 * own directory.
 */
#include <algorithm>
#include <vector>

#include "EditorFixture.hxx"
#include "JoysetFixture.hxx"
#include "menus/menu.hxx"

namespace {

// Relative to the directory that the fixture changes into. It is also the comment file of the game
// name "default", which set_game_name("") selects, so the editor and the main menu meet on the
// same file.
const std::string kPath = "./txt/default.txt";

std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i)
    out += text;
  return out;
}

// The document's lines joined by '|', a line broken by word wrap marked with a trailing '~'.
std::string layout() {
  std::string out;
  for (const EditorLine& line : editor_document().lines)
    out += (out.empty() ? "" : "|") + line.text + (line.continued ? "~" : "");
  return out;
}

TextPosition cursor() {
  return editor_document().cursor;
}

class Editor : public EditorTest {
protected:
  // editor_load reads the file again and replaces the document, whereas a session through
  // text_editor keeps the document when the path is the same.
  void open_text(const std::string& bytes) {
    write_file(kPath, bytes);
    editor_load(kPath.c_str());
  }
  // The goal is the column that vertical moves aim for. It is set along with the cursor, or UP and
  // DOWN would aim for a column left by an earlier move.
  void place(int line, int column) {
    editor_document().cursor = {line, column};
    editor_document().goal = column;
  }
  // The editor from the main menu's point of view: opened, fed, left with the menu button.
  void edit(const std::vector<std::vector<int>>& chords) {
    run_screen([] { text_editor(kPath.c_str()); }, chords);
  }
};

// A break at a space uses that space up: 50 x's and two spaces give a line of 51 characters, the
// second space being the break. Without a space the cut falls at 53, so 120 letters become 53, 53
// and 14. The control code case is split into two literals so that the c is not read as part of
// the hex escape, and its length of 9 keeps the zero byte inside the string.
TEST_F(Editor, FilesOpenAsWrappedParagraphs) {
  const std::string a53(53, 'a');
  struct Case {
    const char* what;
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"a line without spaces", std::string(120, 'a') + "\n",
       a53 + "~|" + a53 + "~|" + std::string(14, 'a')},
      {"a break character before column 53", std::string(50, 'x') + "  " + std::string(10, 'y'),
       std::string(50, 'x') + " ~|" + std::string(10, 'y')},
      {"CR LF and LF lines", "one two\r\nthree\n\nfour", "one two|three||four"},
      {"TAB kept, other control codes as spaces",
       std::string("a\tb\x01"
                   "c\0d\r\n",
                   9),
       "a\tb c d"},
      {"a line ends at its first CR", "cut\rdropped\nnext\r\n", "cut|next"},
      {"an empty last line", "text\r\n\r\n", "text|"},
      {"an empty file", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open_text(c.bytes);
    EXPECT_EQ(layout(), c.shown);
    EXPECT_FALSE(editor_document().modified);
  }
}

// Each piece becomes a paragraph of its own, so a line that is not continued marks the end of one.
// At 53 columns a piece of 2047 shows as 38 full lines and one of 33. The total of 5003 is the
// 5000 letters plus "end", which proves that no character is lost at a cut.
TEST_F(Editor, LinesLongerThanAPieceAreSplitNeverCut) {
  open_text(std::string(5000, 'w') + "\r\nend\r\n");
  size_t characters = 0, breaks = 0;
  for (const EditorLine& line : editor_document().lines) {
    EXPECT_LE(line.text.size(), kEditorWrapColumn);
    characters += line.text.size();
    breaks += line.continued ? 0 : 1;
  }
  EXPECT_EQ(characters, 5003u);
  EXPECT_EQ(breaks, 4u) << "pieces of 2047, 2047 and 906 characters, then \"end\"";
  EXPECT_EQ(editor_document().lines.back().text, "end");
}

// Saving joins wrapped lines with a space, as a wrap normally takes one out. This paragraph has no
// spaces, so its pieces of 53, 53 and 14 letters gain two when written. That is why a visit
// without a change must leave the file alone.
TEST_F(Editor, ALongLineIsWrittenBackAsOneLineOnlyAfterAChange) {
  const std::string line = std::string(40, 'a') + std::string(40, 'b') + std::string(40, 'c');
  write_file(kPath, line + "\n");
  edit({{kPadL, kPadDown}, {kPadL, kPadRight}, {kPadSelect}});
  EXPECT_EQ(read_file(kPath), line + "\n") << "not written without a change";

  // The first session left the cursor at the end of the last line, and the document is still
  // loaded, so the Z lands after the last c.
  editor_type('Z');
  edit({{kPadSelect}});
  EXPECT_EQ(read_file(kPath),
            line.substr(0, 53) + " " + line.substr(53, 53) + " " + line.substr(106) + "Z\r\n");
  EXPECT_EQ(comment_exists, 1);
}

// The fifty characters of "word " ten times and "abc" fill 53 columns exactly. The d makes 54, so
// the break moves back to the space at column 49 and the cursor follows its word to column 4 of
// the next line. In the wrapped paragraph, 48 x's and " yyyy" also make 53. The Q pushes yyyy
// down, and code 9, the backspace, lets it come back up.
TEST_F(Editor, TypingPastColumn53MovesTheLastWordDown) {
  struct Case {
    const char* what;
    std::string text;
    TextPosition at;
    std::string typed;
    std::string shown;
    TextPosition after;
  } cases[] = {
      {"a letter after a full line",
       repeat("word ", 10) + "abc",
       {0, 53},
       "d",
       repeat("word ", 9) + "word~|abcd",
       {1, 4}},
      {"a line without spaces",
       std::string(53, 'a'),
       {0, 53},
       "bc",
       std::string(53, 'a') + "~|bc",
       {1, 2}},
      {"a space after a full line",
       std::string(53, 'a'),
       {0, 53},
       " ",
       std::string(53, 'a') + "~|",
       {1, 0}},
      {"at the start of a wrapped paragraph",
       std::string(48, 'x') + " yyyy zz",
       {0, 0},
       "Q",
       "Q" + std::string(48, 'x') + "~|yyyy zz",
       {0, 1}},
      {"a deletion pulls the word back up",
       std::string(48, 'x') + " yyyy zz",
       {0, 0},
       "Q\x09",
       std::string(48, 'x') + " yyyy~|zz",
       {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open_text(c.text);
    place(c.at.line, c.at.column);
    for (char code : c.typed)
      editor_type(code);
    EXPECT_EQ(layout(), c.shown);
    EXPECT_EQ(cursor().line, c.after.line);
    EXPECT_EQ(cursor().column, c.after.column);
    EXPECT_TRUE(editor_document().modified);
  }
}

// Each case places the cursor, feeds button states one by one and compares text and cursor.
// Selections include the character under the cursor at both ends: from column 1, two steps right
// copy "bcd", three characters. A page is 24 lines, so paging goes from 0 to 24 and from 26 to 2.
// The goal column survives a short line: from column 5 the cursor stops at 2 on "ab" and returns
// to 5 below it.
TEST_F(Editor, ButtonsMoveAndEdit) {
  constexpr uInt32 R = kButtonR, L = kButtonL;
  const std::string thirty = repeat("line\n", 30);
  const std::string thirtyShown = repeat("line|", 29) + "line";
  struct Case {
    const char* what;
    std::string text;
    TextPosition at;
    std::vector<uInt32> states;
    std::string shown;
    TextPosition after;
  } cases[] = {
      {"Y at column 0 joins the line to the one above",
       "ab\ncd",
       {1, 0},
       {kButtonY},
       "abcd",
       {0, 2}},
      {"Y deletes the character before the cursor", "abc", {0, 2}, {kButtonY}, "ac", {0, 1}},
      {"Y on the first column of the text does nothing", "ab", {0, 0}, {kButtonY}, "ab", {0, 0}},
      {"A deletes the character under the cursor", "abc", {0, 1}, {kButtonA}, "ac", {0, 1}},
      {"A at the end joins the next line", "ab\ncd", {0, 2}, {kButtonA}, "abcd", {0, 2}},
      {"X splits the line", "abcd", {0, 2}, {kButtonX}, "ab|cd", {1, 0}},
      {"B inserts a space", "ab", {0, 1}, {kButtonB}, "a b", {0, 2}},
      {"LEFT from column 0 goes to the end above",
       "ab\ncd",
       {1, 0},
       {kButtonLeft},
       "ab|cd",
       {0, 2}},
      {"RIGHT from the end goes to the next start",
       "ab\ncd",
       {0, 2},
       {kButtonRight},
       "ab|cd",
       {1, 0}},
      {"DOWN keeps the goal column",
       "abcdef\nab\nabcdef",
       {0, 0},
       {kButtonRight, kButtonRight, kButtonRight, kButtonRight, kButtonRight, kButtonDown,
        kButtonDown},
       "abcdef|ab|abcdef",
       {2, 5}},
      {"after L + RIGHT vertical moves keep to line ends",
       "abc\nabcdef\nab",
       {0, 0},
       {L | kButtonRight, kButtonDown, kButtonDown},
       "abc|abcdef|ab",
       {2, 2}},
      {"L + DOWN and L + UP", "ab\ncd\nef", {1, 1}, {L | kButtonDown}, "ab|cd|ef", {2, 0}},
      {"L + Y to the first line", "ab\ncd\nef", {2, 1}, {L | kButtonY}, "ab|cd|ef", {0, 0}},
      {"L + A to column 0", "abcd", {0, 3}, {L | kButtonA}, "abcd", {0, 0}},
      {"R + RIGHT past the word and its spaces",
       "one two  three",
       {0, 1},
       {R | kButtonRight},
       "one two  three",
       {0, 4}},
      {"R + RIGHT twice",
       "one two  three",
       {0, 1},
       {R | kButtonRight, R | kButtonRight},
       "one two  three",
       {0, 9}},
      {"R + LEFT to the previous word's start",
       "one two  three",
       {0, 9},
       {R | kButtonLeft},
       "one two  three",
       {0, 4}},
      {"R + DOWN pages down", thirty, {0, 0}, {R | kButtonDown}, thirtyShown, {24, 0}},
      {"R + UP pages up", thirty, {26, 0}, {R | kButtonUp}, thirtyShown, {2, 0}},
      {"copy and paste within a line",
       "abcdef",
       {0, 1},
       {R | kButtonSelect, kButtonRight, kButtonRight, R | kButtonY, L | kButtonRight,
        R | kButtonB},
       "abcdefbcd",
       {0, 9}},
      {"copy over two lines, paste at a line start",
       "abc\ndef",
       {0, 1},
       {R | kButtonSelect, kButtonDown, R | kButtonY, L | kButtonDown, R | kButtonB},
       "abc|bc|dedef",
       {2, 2}},
      {"R + X deletes the selection, both ends included",
       "abc\ndef\nghi",
       {0, 1},
       {R | kButtonSelect, kButtonDown, kButtonDown, R | kButtonX},
       "ai",
       {0, 1}},
      {"Y deletes the selection",
       "abcdef",
       {0, 1},
       {R | kButtonSelect, kButtonRight, kButtonY},
       "adef",
       {0, 1}},
      {"R + menu button twice ends the selection",
       "abcdef",
       {0, 1},
       {R | kButtonSelect, kButtonRight, R | kButtonSelect, kButtonY},
       "acdef",
       {0, 1}},
      {"paste with an empty clipboard does nothing", "ab", {0, 1}, {R | kButtonB}, "ab", {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open_text(c.text);
    // The clipboard belongs to the document, so it is emptied for each case. The last case needs
    // it empty although earlier ones have copied text.
    editor_document().clipboard.clear();
    place(c.at.line, c.at.column);
    for (uInt32 state : c.states)
      EXPECT_FALSE(editor_press(state));
    EXPECT_EQ(layout(), c.shown);
    EXPECT_EQ(cursor().line, c.after.line);
    EXPECT_EQ(cursor().column, c.after.column);
  }
}

// The cursor starts between c and d on the second line, so backspace takes the c and a new line
// splits the two. Codes from 32 up to a byte's range are inserted as characters, and 256 lies just
// past that range. The expected text with \xE9 is split before the d, which would otherwise count
// as another hex digit.
TEST_F(Editor, KeyboardCodes) {
  struct Case {
    const char* what;
    std::vector<int> codes;
    std::string shown;
    TextPosition after;
  } cases[] = {
      {"characters from 32 up, Latin-1 included",
       {'x', 0xE9},
       "ab|cx\xE9"
       "d",
       {1, 3}},
      {"9 is backspace", {9}, "ab|d", {1, 0}},
      {"10 is a new line", {10}, "ab|c|d", {2, 0}},
      {"14 inserts a TAB", {14}, "ab|c\td", {1, 2}},
      {"17 clears the line", {17}, "ab|", {1, 0}},
      {"18 goes to the first line", {18}, "ab|cd", {0, 0}},
      {"other codes are ignored", {3, 5, 27, 256}, "ab|cd", {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open_text("ab\ncd");
    place(1, 1);
    for (int code : c.codes)
      editor_type(code);
    EXPECT_EQ(layout(), c.shown);
    EXPECT_EQ(cursor().line, c.after.line);
    EXPECT_EQ(cursor().column, c.after.column);
  }
}

TEST_F(Editor, TheViewFollowsTheCursor) {
  open_text(repeat("line\n", 40) + std::string(50, 'x') + " " + std::string(40, 'y'));
  EditorDocument& d = editor_document();
  for (int i = 0; i < 30; ++i)
    editor_press(kButtonDown);
  EXPECT_EQ(d.top, 30 - (kEditorRows - 1));
  editor_press(kButtonL | kButtonUp);
  EXPECT_EQ(d.top, 0);
  d.lines[0].text = std::string(100, 'w'); // wider than the screen, as a joined line can be
  editor_press(kButtonL | kButtonRight);
  // The cursor stands after the last character, at column 100. Showing it in the last of the 53
  // screen columns, number 52, puts the left edge at 48.
  EXPECT_EQ(d.left, 100 - 52);
  editor_press(kButtonR | kButtonLeft);
  EXPECT_EQ(d.left, 0) << "the column left of the view, minus 17, not below 0";
}

// Saving must reach a fixed point: loading what was saved and saving it again gives the same
// bytes. Line ends come out as CR LF whatever they were, and a last line without one gets it. The
// long paragraph breaks at its own spaces, so joining its lines restores it exactly.
TEST_F(Editor, SavedBytesReadBackToTheSameBytes) {
  const std::string words = repeat("many words ", 12);
  struct Case {
    const char* what;
    std::string bytes;
    std::string saved;
  } cases[] = {
      {"one line", "a\r\n", "a\r\n"},
      {"an empty last line stays one", "a\r\n\r\n", "a\r\n\r\n"},
      {"empty lines first", "\r\n\r\nx\r\n", "\r\n\r\nx\r\n"},
      {"a TAB", "one\ttab\r\n", "one\ttab\r\n"},
      {"LF line ends", "p\nq\n", "p\r\nq\r\n"},
      {"no line end at the end", "p", "p\r\n"},
      {"a long paragraph", words + "\r\n", words + "\r\n"},
      {"a line longer than a piece", std::string(3000, 'w'), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open_text(c.bytes);
    save_document();
    const std::string first = read_file(kPath);
    // An empty expected value means that the exact bytes are not compared. The 3000 letters gain
    // spaces at their wraps, so that case checks just the stable second save and the line length.
    if (!c.saved.empty()) {
      EXPECT_EQ(first, c.saved);
    }
    editor_load(kPath.c_str());
    save_document();
    EXPECT_EQ(read_file(kPath), first);
    // The count starts again after each LF and includes the CR before it.
    size_t longest = 0, run = 0;
    for (char ch : first) {
      run = ch == '\n' ? 0 : run + 1;
      longest = std::max(longest, run);
    }
    EXPECT_LE(longest, kEditorMaxLineLength) << "a physical line of at most 2047 and its CR";
  }
}

TEST_F(Editor, DeletingEverythingRemovesTheCommentAndTheMenuOffersANewOne) {
  write_file(kPath, "hello\r\nworld\r\n");
  set_game_name("");
  ASSERT_EQ(comment_exists, 1);
  TestClock::stepPerRead = 100;      // the menu takes a press again after 150 ms
  // Inside the editor the selection starts at the first character, L with DOWN and L with RIGHT
  // carry it to the end of the text, and R with X deletes it. Leaving then saves an empty
  // document, which removes the file instead of writing an empty one.
  run_screen(main_menu, {{kPadDown}, // from "Load Rom" to the comment
                         {kPadX},
                         {kPadR, kPadSelect},
                         {kPadL, kPadDown},
                         {kPadL, kPadRight},
                         {kPadR, kPadX},
                         {kPadSelect},
                         {kPadA}});
  EXPECT_FALSE(exists(kPath));
  EXPECT_EQ(comment_exists, 0);
  EXPECT_EQ(layout(), "");
}

TEST_F(Editor, ReopeningTheSameFileKeepsTheCursor) {
  write_file(kPath, "first\r\nsecond\r\n");
  edit({{kPadDown}, {kPadRight}, {kPadRight}, {kPadSelect}});
  ASSERT_EQ(cursor().line, 1);
  ASSERT_EQ(cursor().column, 2);
  // The file changes behind the editor's back. The second session finds the same path already
  // loaded and does not read it again, so the old text and cursor remain, and as the document is
  // unmodified the new file is not overwritten.
  write_file(kPath, "changed on the card\r\n");
  edit({{kPadSelect}});
  EXPECT_EQ(cursor().line, 1);
  EXPECT_EQ(cursor().column, 2);
  EXPECT_EQ(layout(), "first|second");
  EXPECT_EQ(read_file(kPath), "changed on the card\r\n") << "nothing changed, nothing written";
}

// The keyboard gives a face button's character once per press, so it must see the releases:
// START that opened it, then each press, both after a previous use that ended on a held key.
TEST_F(Editor, TheOnScreenKeyboardTypesEveryPress) {
  reset_keyboard();
  EXPECT_EQ(osk_input(kButtonStart), kOskKeyboardButton) << "a use elsewhere, closed by START";
  // A alone types m, and with UP and LEFT held it types a, so the two single presses of A must
  // give two m's.
  edit({{kPadStart}, {kPadA}, {kPadA}, {kPadUp, kPadLeft, kPadA}, {kPadSelect}, {kPadSelect}});
  EXPECT_FALSE(osk_visible);
  EXPECT_EQ(read_file(kPath), "mma\r\n");
}

TEST_F(Editor, StartLAndRLeaveTheProgramWithoutSaving) {
  write_file(kPath, "kept\r\n");
  editor_open(kPath.c_str());
  editor_type('x');
  // The statement runs in a child process, so the exit does not end the test program. The
  // directory is shared between the two, so the file read afterwards shows whether the child wrote
  // to it.
  EXPECT_EXIT(
      {
        push(kPadB, false);
        push(kPadStart, true);
        push(kPadL, true);
        push(kPadR, true);
        text_editor(kPath.c_str());
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(read_file(kPath), "kept\r\n");
}

TEST_F(Editor, AFailedWriteLeavesTheOldFile) {
  write_file(kPath, "old\r\n");
  editor_load(kPath.c_str());
  editor_type('x');
  // Pointing the loaded document at a folder that does not exist makes the write fail. The save
  // must neither create that folder nor set comment_exists, which is cleared first so that a
  // change would show.
  editor_document().path = "./missing/default.txt";
  comment_exists = 0;
  EXPECT_FALSE(save_document());
  EXPECT_FALSE(exists("./missing"));
  EXPECT_EQ(read_file(kPath), "old\r\n");
  EXPECT_EQ(comment_exists, 0);
  // Still to be saved: leaving the editor again tries again.
  EXPECT_TRUE(editor_document().modified);
}

// Leaving the editor with a comment that cannot be written says so on the screen.
TEST_F(Editor, LeavingWithAFailedSaveSaysSo) {
  const char* const path = "./missing/default.txt";
  editor_load(path);
  editor_type('x');
  select_font_6x10(); // as video_init chooses it, for the screen to be read back
  // This clock copies the screen at each sleep when it differs from the last copy, so the message
  // can still be found after the editor has returned.
  set_clock(&ScreenCopy::clock);
  ScreenCopy::screens.clear();
  run_screen([path] { text_editor(path); }, {{kPadSelect}});
  EXPECT_TRUE(ScreenCopy::ever_shown(108, 115, "Can't save file !", map_rgb(255, 0, 0)));
  EXPECT_TRUE(editor_document().modified);
}

} // namespace
