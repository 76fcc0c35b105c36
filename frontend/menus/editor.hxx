#ifndef EDITOR_HXX
#define EDITOR_HXX

#include <string>
#include <vector>

#include "bspf.hxx"

// A full-screen word-wrapping text editor driven by the pad and the on-screen keyboard; it
// writes the game's comment and the shared cheat list. One document lives for the whole run.

constexpr size_t kEditorMaxLines = 50000;
constexpr size_t kEditorMaxLineLength = 2048;
constexpr size_t kEditorWrapColumn = 53;
constexpr int kEditorRows = 24;

struct TextPosition {
  int line = 0;
  int column = 0;
};

struct EditorLine {
  std::string text;
  bool continued = false; // broken by word wrap: the next line goes on with the paragraph
};

struct EditorDocument {
  std::vector<EditorLine> lines; // never empty while editing
  std::string path;
  int top = 0;  // first visible line
  int left = 0; // first visible column
  TextPosition cursor;
  int goal = 0;             // column that vertical moves aim for
  bool at_line_end = false; // after the end-of-line move, vertical moves keep to line ends
  bool selecting = false;
  TextPosition anchor;                // the selection's fixed end; the cursor is its moving end
  std::vector<std::string> clipboard; // one fragment per copied line
  bool modified = false;
  bool redraw = true;
  bool cursor_shown = true;
  uInt32 blink_ms = 0;
};

// Made on the first use.
EditorDocument& editor_document();

// Edits the file until the menu button; saves it when modified.
void text_editor(const char* path);
// Loads the file unless the document already belongs to it (then nothing changes).
void editor_open(const char* path);
// Empties the document and reads the file (a regular file, at most 8 MB of it); a missing file
// gives one empty line.
void editor_load(const char* path);
// Acts on one button state; true when the player leaves.
bool editor_press(uInt32 state);
// A code from the on-screen keyboard: 32 and above are typed, 9 backspace, 10 new line, 14 TAB,
// 17 clears the line, 18 goes to the first line; others are ignored.
void editor_type(int code);
// Writes the document (an empty one removes the file) and sets the menu's comment flag; false
// when it cannot be written (the old file kept, the document still modified). Leaving the editor
// shows "Can't save file !" then.
bool save_document();
void draw_editor();

#endif
