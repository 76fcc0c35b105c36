#ifndef TEMP_PATH_HXX
#define TEMP_PATH_HXX

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

// A scratch file name of this process, so tests run in parallel never share one.
inline std::string tempPath(const std::string& name) {
  return ::testing::TempDir() + "tiabox_" + std::to_string(getpid()) + "_" + name;
}

#endif
