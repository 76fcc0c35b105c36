/*
 * Checks the help viewer's scrolling and its reading of help.txt, and that the help page shipped
 * with the program fits the screen. Each visit queues its buttons first and then runs the viewer,
 * which takes them until SELECT ends it. The loaded lines and the top line are globals that last
 * between visits, and load_help_file starts again from the top.
 */
#include <vector>

#include "EditorFixture.hxx"
#include "menus/help.hxx"
#include "screen/draw.hxx"

namespace {

// The clock moves 100 ms at every reading, so a button pressed again counts as a new press.
class Help : public EditorTest {
protected:
  // The base SetUp stops the clock's steps, so the step must be set after it.
  void SetUp() override {
    EditorTest::SetUp();
    TestClock::stepPerRead = 100;
  }
  // The whole visit is queued before the viewer runs. Without the SELECT at the end the viewer
  // would have no button to leave on.
  static void view(const std::vector<int>& buttons) {
    push(kPadB, false);
    for (int button : buttons)
      chord({button});
    chord({kPadSelect});
    help_viewer();
  }
  static std::vector<uInt16> top_row() {
    std::vector<uInt16> pixels;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        pixels.push_back(*screen_pixel_address(x, y));
    return pixels;
  }
  // The viewer's last picture has the text, padded to 53 characters, as its top row.
  static void expect_top_row(const std::string& text) {
    // The picture is read first, because print_text then draws the expected row over the same
    // pixels and the two readings are compared. The viewer's own top row is gone afterwards.
    const std::vector<uInt16> shown = top_row();
    std::string row = text;
    row.resize(53, ' ');
    print_text(0, 0, row.c_str(), map_rgb(0, 255, 255));
    EXPECT_EQ(shown, top_row()) << "top row is not \"" << text << "\"";
  }
};

// A page is 24 lines and the last line is number 29. RIGHT goes from 0 to 24, and a second one
// would reach 48, past the end, so it does nothing. Seven presses of DOWN from 24 stop at 29 after
// five.
TEST_F(Help, ScrollingAThirtyLineFile) {
  std::string text;
  for (int i = 0; i < 30; ++i)
    text += "help line " + std::to_string(i) + "\r\n";
  write_file("help.txt", text);
  struct Case {
    const char* what;
    std::vector<int> buttons;
    int top;
  } cases[] = {
      {"RIGHT pages down", {kPadRight}, 24},
      {"a second RIGHT does nothing", {kPadRight, kPadRight}, 24},
      {"then DOWN to the last line",
       {kPadRight, kPadRight, kPadDown, kPadDown, kPadDown, kPadDown, kPadDown, kPadDown, kPadDown},
       29},
      {"UP stops at the top", {kPadUp}, 0},
      {"LEFT below line 25 goes to the top", {kPadDown, kPadDown, kPadLeft}, 0},
      {"UP from a page down", {kPadRight, kPadUp}, 23},
      {"other buttons do nothing", {kPadA, kPadX, kPadB}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load_help_file();
    view(c.buttons);
    EXPECT_EQ(help_top, c.top);
    expect_top_row("help line " + std::to_string(c.top));
  }
}

TEST_F(Help, LeavingAndComingBackKeepsThePlace) {
  std::string text;
  for (int i = 0; i < 60; ++i)
    text += "line " + std::to_string(i) + "\n";
  write_file("help.txt", text);
  load_help_file();
  // This visit ends at 24 + 1 = 25. The next goes on from there to 49, and LEFT in the third takes
  // the 24 lines off again.
  view({kPadRight, kPadDown});
  view({kPadRight});
  EXPECT_EQ(help_top, 49);
  view({kPadLeft});
  EXPECT_EQ(help_top, 25);
}

// The message takes the place of the file's text as a single line, so there is nothing to scroll
// to. The file that arrives later is picked up by the viewer itself, without another call of
// load_help_file here.
TEST_F(Help, WithoutAHelpFile) {
  load_help_file();
  view({kPadRight, kPadDown});
  EXPECT_EQ(help_lines, std::vector<std::string>{"no help file found !"});
  EXPECT_EQ(help_top, 0);
  expect_top_row("no help file found !");

  write_file("help.txt", "arrived later\n");
  view({});
  EXPECT_EQ(help_lines, std::vector<std::string>{"arrived later"}) << "read on the next visit";
}

// A piece holds 511 characters, so 1200 become 511, 511 and 178. A line of exactly 511 gives one
// piece and no empty one after it, and the x behind the CR is dropped. Lines beyond kHelpMaxLines
// are left out.
TEST_F(Help, LinesAreReadInPiecesWithoutLineEnds) {
  write_file("help.txt", std::string(1200, 'h') + "\r\n" + std::string(511, 'e') + "\nlast\rx");
  load_help_file();
  EXPECT_EQ(help_lines,
            (std::vector<std::string>{std::string(511, 'h'), std::string(511, 'h'),
                                      std::string(178, 'h'), std::string(511, 'e'), "last"}));
  std::string many;
  for (int i = 0; i < 5000; ++i)
    many += "x\n";
  write_file("help.txt", many);
  load_help_file();
  EXPECT_EQ(help_lines.size(), kHelpMaxLines);
}

} // namespace

namespace {

// The page the program ships fits the 53-column screen and the viewer's line count.
TEST(HelpPage, FitsTheScreen) {
  FileReader in;
  ASSERT_TRUE(in.open(TIABOX_SOURCE_DIR "/assets/help.txt", FileReader::kTextLimit));
  std::string line;
  size_t lines = 0;
  // The limit is four times the viewer's piece length, so a line too long for the screen is
  // reported with its length instead of being cut into viewer pieces first.
  while (read_line_piece(in, line, 4 * kHelpPieceLength)) {
    ++lines;
    EXPECT_LE(line.size(), 53u) << "line " << lines << ": " << line;
  }
  EXPECT_GT(lines, size_t(kHelpRows));
  EXPECT_LE(lines, kHelpMaxLines);
}

} // namespace
