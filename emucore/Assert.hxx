#ifndef ASSERT_HXX
#define ASSERT_HXX

// Programming-error preconditions: a violated one stops the program, naming the source
// file and the operation, for example ("emucore/System", "System::attach(Device*)").
[[noreturn]] void failPrecondition(const char* file, const char* operation, const char* condition);

inline void require(bool holds, const char* file, const char* operation, const char* condition) {
  if (!holds) failPrecondition(file, operation, condition);
}

#endif
