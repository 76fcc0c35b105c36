/*
 * Reports the failed condition on stderr and aborts, so control never returns to the caller.
 */
#include "Assert.hxx"

#include <cstdio>
#include <cstdlib>

void failPrecondition(const char* file, const char* operation, const char* condition) {
  std::fprintf(stderr, "%s: %s: Assertion `%s' failed.\n", file, operation, condition);
  std::fflush(stderr);
  std::abort();
}
