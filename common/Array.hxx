/*
 * A thin wrapper over std::vector with signed int sizes and indices, whose two subscript operators
 * abort through require() before a bad index can reach the vector.
 */
#ifndef ARRAY_HXX
#define ARRAY_HXX

#include <vector>

#include "Assert.hxx"

namespace Common {

// The core's growable array; every index is checked.
template <typename T> class Array {
public:
  int size() const { return static_cast<int>(myItems.size()); }

  T& operator[](int idx) {
    // Must come before the cast, which would turn -1 into a huge size_t.
    check(idx);
    return myItems[static_cast<size_t>(idx)];
  }
  const T& operator[](int idx) const {
    check(idx);
    return myItems[static_cast<size_t>(idx)];
  }

  void push_back(const T& item) { myItems.push_back(item); }

private:
  void check(int idx) const {
    require(idx >= 0 && idx < size(), "common/Array", "Common::Array::operator[]",
            "idx >= 0 && idx < _size");
  }

  std::vector<T> myItems;
};

} // namespace Common

#endif
