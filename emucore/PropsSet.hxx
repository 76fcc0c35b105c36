#ifndef PROPS_SET_HXX
#define PROPS_SET_HXX

#include <string>

#include "Props.hxx"
#include "bspf.hxx"

class OSystem;

// The game database: the built-in table and, in memory, the records added during the run (an
// unbalanced binary search tree ordered by "Cartridge.MD5", byte-wise).
class PropertiesSet {
public:
  explicit PropertiesSet(OSystem* osystem);
  virtual ~PropertiesSet();
  PropertiesSet(const PropertiesSet&) = delete;
  PropertiesSet& operator=(const PropertiesSet&) = delete;

  // Reads a user file laid out as data/gamedb/games.tsv: a header line of key names, then one
  // record per line, values separated by tabs. Columns with unknown names are ignored; bad
  // lines are skipped with a message naming the line. False when the file cannot be read or
  // its header names no "Cartridge.MD5" column; an empty name reads nothing. Only a regular file
  // is read, at most 16 MB of it, lines cut at 4096 characters.
  bool load(const std::string& filename, bool save);

  // Adds a copy of the record, or replaces the record with the same digest.
  void addRecord(const Properties& properties, bool save);

  // The defaults, overlaid by the user record for the digest and then by the built-in row's
  // non-empty values; the display area back to its defaults when "tiadefaults" is set.
  void lookupByDigest(const std::string& md5, Properties& properties) const;

  uInt32 size() const { return mySize; }

private:
  struct TreeNode {
    Properties props;
    TreeNode* left;
    TreeNode* right;
    bool save;
  };

  const TreeNode* findUserRecord(const std::string& md5) const;
  bool tiaDefaults() const;

  OSystem* myOSystem;
  TreeNode* myRoot;
  uInt32 mySize;
};

#endif
