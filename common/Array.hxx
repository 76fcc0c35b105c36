#ifndef ARRAY_HXX
#define ARRAY_HXX

#include <vector>

#include "Assert.hxx"

namespace Common {

// The core's growable array; every index is checked.
template <typename T> class Array {
public:
  int size() const { return static_cast<int>(myItems.size()); }
  bool isEmpty() const { return myItems.empty(); }

  T& operator[](int idx) {
    check(idx);
    return myItems[static_cast<size_t>(idx)];
  }
  const T& operator[](int idx) const {
    check(idx);
    return myItems[static_cast<size_t>(idx)];
  }

  void push_back(const T& item) { myItems.push_back(item); }
  void insert_at(int idx, const T& item) {
    require(idx >= 0 && idx <= size(), "common/Array", "Common::Array::insert_at",
            "idx >= 0 && idx <= _size");
    myItems.insert(myItems.begin() + idx, item);
  }
  void remove_at(int idx) {
    check(idx);
    myItems.erase(myItems.begin() + idx);
  }
  void clear() { myItems.clear(); }

private:
  void check(int idx) const {
    require(idx >= 0 && idx < size(), "common/Array", "Common::Array::operator[]",
            "idx >= 0 && idx < _size");
  }

  std::vector<T> myItems;
};

} // namespace Common

#endif
