#ifndef PROPS_TABLE_HXX
#define PROPS_TABLE_HXX

#include "Props.hxx"
#include "bspf.hxx"

// The built-in game table, generated at build time from data/gamedb/games.tsv by
// tools/GameTableGen.cxx. The rows are an implicit binary search tree in breadth-first order:
// row i's children are rows 2i + 1 (lower digests) and 2i + 2 (higher). Levels 0 to 9 are full;
// the unused rows of levels 10 and 11 hold "" in every column. Values are as the data gives
// them, "" where the key's default applies.
constexpr uInt32 kGameTableLevels = 12;
constexpr uInt32 kGameTableRows = (1u << kGameTableLevels) - 1;

extern const char* const kGameTable[kGameTableRows][Properties::LastPropType];

#endif
