#ifndef TESTS_FILES_TEMPHOME_HXX
#define TESTS_FILES_TEMPHOME_HXX

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bspf.hxx"

// Each test runs in a fresh directory of its own, which is the home directory "." the code uses.
class TempHome : public testing::Test {
protected:
  void SetUp() override {
    char* old = getcwd(nullptr, 0);
    ASSERT_NE(old, nullptr);
    myOldDir = old;
    free(old);
    std::string pattern = testing::TempDir() + "tiabox_files_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    myHome = pattern;
    ASSERT_EQ(chdir(myHome.c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(chdir(myOldDir.c_str()), 0);
    std::filesystem::remove_all(myHome);
  }

  // Relative to the home directory; the folders on the way are made.
  static void touch(const std::string& path, const std::string& text = "") {
    writeBytes(path, std::vector<uInt8>(text.begin(), text.end()));
  }
  static void writeBytes(const std::string& path, const std::vector<uInt8>& bytes) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  static void makeDir(const std::string& path) { std::filesystem::create_directories(path); }
  static bool exists(const std::string& path) { return std::filesystem::exists(path); }

private:
  std::string myOldDir;
  std::string myHome;
};

#endif
