// The editor's file reader: arbitrary bytes opened as a comment and saved; the saved file read
// back and saved again must give the same bytes, and no line may pass the length limits.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzSupport.hxx"
#include "menus/editor.hxx"

namespace {

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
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
