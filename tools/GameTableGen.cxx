// Builds the source of the built-in game table from a tab-separated game list.
//
//   tiabox_gamedb <games.tsv> <output.cxx> <root digest>
//
// The list has a header line naming the 21 game-record keys in key order and one record per
// line. The table is an implicit binary search tree of 4095 rows (row i's children 2i + 1 and
// 2i + 2) whose levels 0 to 9 are full: the given digest is placed at row 0 and each side is
// balanced below it. Input that cannot make such a table is refused with a message naming the
// line, and nothing is written.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Props.hxx"

namespace {

constexpr size_t kKeys = Properties::LastPropType;
constexpr size_t kLevels = 12;
constexpr size_t kRows = (size_t(1) << kLevels) - 1;
constexpr size_t kFullLevels = 10;
constexpr size_t kEmpty = kRows; // marks a row that holds no record

struct Record {
  std::vector<std::string> fields;
  size_t line;
};

class Refusal : public std::runtime_error {
public:
  explicit Refusal(const std::string& reason) : std::runtime_error(reason) {}
};

Refusal lineRefusal(size_t line, const std::string& reason) {
  return Refusal("line " + std::to_string(line) + ": " + reason);
}

bool isDigest(const std::string& text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

std::vector<std::string> readLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Refusal("cannot read " + path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void checkHeader(const std::string& header) {
  const std::vector<std::string> names = splitTabs(header);
  bool inKeyOrder = names.size() == kKeys;
  for (size_t key = 0; inKeyOrder && key < kKeys; ++key)
    inKeyOrder = names[key] == Properties::keyName(uInt32(key));
  if (!inKeyOrder)
    throw lineRefusal(1, "the header must name the 21 keys, Cartridge.MD5 to "
                         "Emulation.HmoveBlanks, in key order");
}

Record parseRecord(const std::string& text, size_t line) {
  Record record{splitTabs(text), line};
  if (record.fields.size() != kKeys)
    throw lineRefusal(line, std::to_string(record.fields.size()) + " fields, expected " +
                                std::to_string(kKeys));
  if (!isDigest(record.fields[0]))
    throw lineRefusal(line, "malformed digest \"" + record.fields[0] +
                                "\" (32 lower-case hexadecimal digits expected)");
  for (const std::string& value : record.fields)
    for (char c : value)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
        throw lineRefusal(line, "control character in a value");
  return record;
}

std::vector<Record> readRecords(const std::string& path) {
  const std::vector<std::string> lines = readLines(path);
  if (lines.empty()) throw Refusal("empty input");
  checkHeader(lines[0]);
  std::vector<Record> records;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) throw lineRefusal(i + 1, "empty line");
    records.push_back(parseRecord(lines[i], i + 1));
  }
  std::sort(records.begin(), records.end(),
            [](const Record& a, const Record& b) { return a.fields[0] < b.fields[0]; });
  for (size_t i = 1; i < records.size(); ++i)
    if (records[i].fields[0] == records[i - 1].fields[0])
      throw lineRefusal(std::max(records[i].line, records[i - 1].line),
                        "duplicate digest " + records[i].fields[0] + " (also on line " +
                            std::to_string(std::min(records[i].line, records[i - 1].line)) + ")");
  return records;
}

// The fewest and most records a subtree whose root is at the given depth can hold.
size_t fewestBelow(size_t depth) {
  return depth >= kFullLevels ? 0 : (size_t(1) << (kFullLevels - depth)) - 1;
}
size_t mostBelow(size_t depth) {
  return (size_t(1) << (kLevels - depth)) - 1;
}

// Places sorted records [first, last) in the subtree at row, its root in the middle.
void placeBalanced(std::vector<size_t>& rows, size_t first, size_t last, size_t row, size_t depth) {
  if (first == last) return;
  const size_t middle = first + (last - first - 1) / 2;
  rows[row] = middle;
  placeBalanced(rows, first, middle, 2 * row + 1, depth + 1);
  placeBalanced(rows, middle + 1, last, 2 * row + 2, depth + 1);
}

// For each row the index of its record in the sorted list, or kEmpty.
std::vector<size_t> layOut(const std::vector<Record>& records, const std::string& root) {
  if (records.size() < fewestBelow(0) || records.size() > kRows)
    throw Refusal(std::to_string(records.size()) + " records; the table holds between " +
                  std::to_string(fewestBelow(0)) + " and " + std::to_string(kRows));
  const auto found = std::find_if(records.begin(), records.end(),
                                  [&](const Record& r) { return r.fields[0] == root; });
  if (found == records.end()) throw Refusal("the root digest " + root + " is not in the input");
  const size_t lower = size_t(found - records.begin());
  const size_t higher = records.size() - lower - 1;
  for (size_t side : {lower, higher})
    if (side < fewestBelow(1) || side > mostBelow(1))
      throw Refusal("with " + root + " at the root one side holds " + std::to_string(side) +
                    " records; each side must hold between " + std::to_string(fewestBelow(1)) +
                    " and " + std::to_string(mostBelow(1)));
  std::vector<size_t> rows(kRows, kEmpty);
  rows[0] = lower;
  placeBalanced(rows, 0, lower, 1, 1);
  placeBalanced(rows, lower + 1, records.size(), 2, 1);
  return rows;
}

// A C++ string literal; every byte outside printable ASCII as a three-digit octal escape.
std::string literal(const std::string& value) {
  std::string text = "\"";
  for (char c : value) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\' || c == '?') {
      text += '\\';
      text += c;
    } else if (byte < 0x20 || byte >= 0x7f) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\%03o", byte);
      text += escape;
    } else {
      text += c;
    }
  }
  return text + "\"";
}

std::string generate(const std::vector<Record>& records, const std::vector<size_t>& rows) {
  std::ostringstream out;
  out << "// Generated by tools/GameTableGen.cxx from data/gamedb/games.tsv; edit the data.\n"
         "#include \"PropsTable.hxx\"\n\n"
         "const char* const kGameTable[kGameTableRows][Properties::LastPropType] = {\n";
  const std::vector<std::string> empty(kKeys);
  for (size_t row = 0; row < kRows; ++row) {
    const std::vector<std::string>& fields =
        rows[row] == kEmpty ? empty : records[rows[row]].fields;
    out << "    /* " << row << " */ {";
    for (size_t key = 0; key < kKeys; ++key)
      out << (key ? ", " : "") << literal(fields[key]);
    out << "},\n";
  }
  out << "};\n";
  return out.str();
}

void writeFile(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary);
    out << text;
    if (!out.flush()) throw Refusal("cannot write " + temporary);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) throw Refusal("cannot write " + path);
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <games.tsv> <output.cxx> <root digest>\n", argv[0]);
    return 2;
  }
  try {
    const std::vector<Record> records = readRecords(argv[1]);
    writeFile(argv[2], generate(records, layOut(records, argv[3])));
  } catch (const Refusal& refusal) {
    std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], refusal.what());
    return 1;
  }
  return 0;
}
