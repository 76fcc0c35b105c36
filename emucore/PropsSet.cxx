/*
 * Keeps game records by MD5 digest: text lines become records in a binary search tree that grows
 * at run time, and a lookup merges that tree with the read-only built-in table. Loading passes its
 * good lines one by one to the same insertion the rest of the program uses, so file records and
 * run-time records share one tree. Both searches compare digests byte by byte, so a digest has to
 * be spelled exactly as stored to be found.
 */
#include "PropsSet.hxx"

#include <iostream>
#include <vector>

#include "FileReader.hxx"
#include "OSystem.hxx"
#include "PropsTable.hxx"
#include "Settings.hxx"

namespace {

// A user file the size of the whole game list many times over; a record line is a few hundred
// characters, longer ones are cut (and then refused for their field count or digest).
constexpr size_t kMaxFileSize = 16 << 20;
constexpr size_t kMaxLineLength = 4096;

// n tabs always give n + 1 fields: "a\t\tb" gives "a", "" and "b", and a trailing tab gives an
// empty last field, so the field count can be checked against the header's.
std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

// Upper-case digits are refused: the searches compare bytes and MD5() writes lower case, so such a
// record would never be found.
bool isDigest(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

void reportLine(const std::string& filename, uInt32 line, const std::string& reason) {
  std::cerr << "ERROR: " << filename << " line " << line << ": " << reason << ", skipped"
            << std::endl;
}

// The built-in row for the digest: a walk from row 0, one comparison per level.
const char* const* findBuiltIn(const std::string& md5) {
  // From row 5 the walk goes to row 11 or 12; from the last level, row 2047 or higher, the next
  // index is at least 4095 and ends the loop.
  for (uInt32 row = 0; row < kGameTableRows;) {
    const char* const* record = kGameTable[row];
    // An unused row has no children in use, so the digest is not in the table.
    if (record[Properties::Cartridge_MD5][0] == '\0') return nullptr;
    const int order = md5.compare(record[Properties::Cartridge_MD5]);
    if (order == 0) return record;
    row = 2 * row + (order < 0 ? 1 : 2);
  }
  return nullptr;
}

} // namespace

PropertiesSet::PropertiesSet(OSystem* osystem) : myOSystem(osystem), myRoot(nullptr), mySize(0) {}

// Freed without recursion: a tree built from sorted input is one long chain.
PropertiesSet::~PropertiesSet() {
  std::vector<TreeNode*> pending;
  if (myRoot != nullptr) pending.push_back(myRoot);
  while (!pending.empty()) {
    TreeNode* node = pending.back();
    pending.pop_back();
    if (node->left != nullptr) pending.push_back(node->left);
    if (node->right != nullptr) pending.push_back(node->right);
    delete node;
  }
}

bool PropertiesSet::load(const std::string& filename, bool save) {
  if (filename.empty()) return false;
  FileReader in;
  std::string line;
  if (!in.open(filename, kMaxFileSize) || !in.getLine(line, kMaxLineLength)) {
    std::cerr << "ERROR: Couldn't read game properties from " << filename << std::endl;
    return false;
  }
  // With CR LF line ends the last column's name would otherwise keep the '\r' and match no key.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::vector<std::string> names = splitTabs(line);
  std::vector<uInt32> columns;
  bool hasDigest = false;
  for (const std::string& name : names) {
    // An unknown name becomes LastPropType, which set() ignores; its column still counts, so later
    // fields stay aligned with their keys.
    columns.push_back(Properties::getPropertyType(name));
    hasDigest = hasDigest || columns.back() == Properties::Cartridge_MD5;
  }
  if (!hasDigest) {
    std::cerr << "ERROR: " << filename << " line 1: no Cartridge.MD5 column" << std::endl;
    return false;
  }

  // Skipped and blank lines are counted too, so messages give the line's real place in the file.
  for (uInt32 number = 2; in.getLine(line, kMaxLineLength); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::vector<std::string> fields = splitTabs(line);
    if (fields.size() != columns.size()) {
      reportLine(filename, number,
                 std::to_string(fields.size()) + " fields, expected " +
                     std::to_string(columns.size()));
      continue;
    }
    Properties record;
    // An empty field leaves the key at its default and not set.
    for (size_t i = 0; i < fields.size(); ++i)
      if (!fields[i].empty()) record.set(columns[i], fields[i]);
    if (!isDigest(record.get(Properties::Cartridge_MD5))) {
      reportLine(filename, number, "malformed digest");
      continue;
    }
    // When a digest occurs twice in the file, the later line wins.
    addRecord(record, save);
  }
  return true;
}

void PropertiesSet::addRecord(const Properties& properties, bool save) {
  const std::string& md5 = properties.get(Properties::Cartridge_MD5);
  // Points at the pointer to change, so a first root and a new leaf are linked in the same way.
  TreeNode** link = &myRoot;
  while (*link != nullptr) {
    TreeNode* node = *link;
    const int order = md5.compare(node->props.get(Properties::Cartridge_MD5));
    if (order == 0) {
      // The old record is replaced whole, not merged, and the size stays the same.
      node->props = properties;
      node->save = save;
      return;
    }
    link = order < 0 ? &node->left : &node->right;
  }
  *link = new TreeNode{properties, nullptr, nullptr, save};
  ++mySize;
}

// The digest must not be a reference into properties, which is reset before the searches. For an
// unknown digest the MD5 key is not filled in; OSystem::readRomImage does that itself.
void PropertiesSet::lookupByDigest(const std::string& md5, Properties& properties) const {
  properties.resetToDefaults();
  if (const TreeNode* node = findUserRecord(md5)) properties = node->props;
  if (const char* const* row = findBuiltIn(md5))
    for (uInt32 key = 0; key < Properties::LastPropType; ++key)
      if (row[key][0] != '\0') properties.set(key, row[key]);
  if (tiaDefaults())
    for (uInt32 key : {Properties::Display_XStart, Properties::Display_Width,
                       Properties::Display_YStart, Properties::Display_Height})
      properties.set(key, Properties::defaultValue(key));
}

const PropertiesSet::TreeNode* PropertiesSet::findUserRecord(const std::string& md5) const {
  const TreeNode* node = myRoot;
  while (node != nullptr) {
    const int order = md5.compare(node->props.get(Properties::Cartridge_MD5));
    if (order == 0) return node;
    node = order < 0 ? node->left : node->right;
  }
  return nullptr;
}

// settings() dereferences its pointer, so both checks must come first.
bool PropertiesSet::tiaDefaults() const {
  return myOSystem != nullptr && myOSystem->hasSettings() &&
         myOSystem->settings().getBool("tiadefaults");
}
