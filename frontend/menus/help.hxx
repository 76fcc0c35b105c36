#ifndef HELP_HXX
#define HELP_HXX

#include <string>
#include <vector>

#include "FileReader.hxx"

// The help viewer: "./help.txt" in a scrollable full-screen list, read once per run.

constexpr size_t kHelpMaxLines = 4096;
constexpr size_t kHelpPieceLength = 511;
constexpr int kHelpRows = 24;

// The text shown, each line at most 511 characters without CR or LF.
extern std::vector<std::string> help_lines;
// The first line shown; 0 after loading, kept between visits.
extern int help_top;

// Reads "./help.txt" (a regular file, at most its first megabyte), or sets the single line "no help
// file found !" when it cannot be opened.
void load_help_file();
// Shows the help text until the menu button; returns 1. Loads it while nothing was read yet.
int help_viewer();

// The next piece of a text line: at most `most` characters; the line ends at its first CR (the
// rest up to the LF is dropped). A line of exactly `most` characters gives one piece, not an
// extra empty one. False at the end of the file or of the reader's bound.
bool read_line_piece(FileReader& in, std::string& piece, size_t most);

#endif
