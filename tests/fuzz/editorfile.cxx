// The editor's file reader: arbitrary bytes opened as a comment and saved; the saved file read
// back and saved again must give the same bytes, and no line may pass the length limits.
#include <cstdlib>
#include <string>

#include "FileReader.hxx"
#include "FuzzSupport.hxx"
#include "menus/editor.hxx"

namespace {

// The saved file in one read (a saved document is at most its 50,000 lines of 53 characters);
// none when saving an empty document removed it.
std::string contents(const std::string& path) {
  std::string bytes;
  if (!FileReader::readAll(path, 8 << 20, bytes)) bytes.clear();
  return bytes;
}

void check_lines() {
  const EditorDocument& d = editor_document();
  if (d.lines.empty() || d.lines.size() > kEditorMaxLines) std::abort();
  for (const EditorLine& line : d.lines)
    if (line.text.size() > kEditorWrapColumn) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uInt8* data, size_t size) {
  const std::string& path = writeScratch(".txt", data, size);
  editor_load(path.c_str());
  check_lines();
  save_document();
  const std::string first = contents(path);
  editor_load(path.c_str());
  check_lines();
  save_document();
  if (contents(path) != first) std::abort();
  return 0;
}
