#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "SafeFile.hxx"
#include "TempHome.hxx"
#include "files/key_file.hxx"

namespace {

using StaleTemporaryFiles = TempHome;

// The link itself, not its target, when path is a link.
void age(const std::string& path, long seconds) {
  const std::time_t then = std::time(nullptr) - seconds;
  const struct timespec times[2] = {{then, 0}, {then, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// What a save killed before its rename leaves: its temporary file, as SafeFile names it.
std::string killedSave(const std::string& target) {
  SafeFile file;
  EXPECT_TRUE(file.open(target));
  std::string left;
  const std::string folder = std::filesystem::path(target).parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind(std::filesystem::path(target).filename(), 0) == 0)
      left = entry.path().string();
  // Kept as the killed process would have left it.
  std::filesystem::copy_file(left, left + ".kept");
  file.discard();
  std::filesystem::rename(left + ".kept", left);
  return left;
}

// Only our own temporary files a minute old or more go, in the home and its folders; nothing
// through a link, no folder, nothing named otherwise, nothing deeper.
TEST_F(StaleTemporaryFiles, OnlyOurOldOnesAreRemoved) {
  makeDir("save");
  makeDir("set");
  makeDir("save/deep");
  touch("outside.txt", "kept");
  const std::string oldSave = killedSave("./save/sav_default_0.sta");
  const std::string oldSettings = killedSave("./set/default.set");
  const std::string oldHome = killedSave("./default.txt");
  const std::string recent = killedSave("./save/sav_default_1.sta");
  const std::string deep = killedSave("./save/deep/sav_default_2.sta");
  const std::string kept[] = {"./save/notes.tiabox-AbC12", "./save/sav_default_0.sta.QiM9Qr",
                              "./save/picture.png"};
  for (const std::string& path : kept)
    touch(path, "a user's");
  ASSERT_EQ(symlink("../outside.txt", "save/link.tiabox-AbC123"), 0);
  makeDir("save/folder.tiabox-AbC123");
  for (const std::string& path :
       {oldSave, oldSettings, oldHome, deep, kept[0], kept[1], kept[2],
        std::string("./save/folder.tiabox-AbC123"), std::string("./save/link.tiabox-AbC123")})
    age(path, 120);
  age(recent, 10);

  EXPECT_EQ(remove_stale_temporary_files(), 3);
  EXPECT_FALSE(exists(oldSave));
  EXPECT_FALSE(exists(oldSettings));
  EXPECT_FALSE(exists(oldHome));
  for (const std::string& path : kept)
    EXPECT_TRUE(exists(path)) << path;
  EXPECT_TRUE(exists(recent));
  EXPECT_TRUE(exists(deep));
  EXPECT_TRUE(exists("save/folder.tiabox-AbC123"));
  EXPECT_TRUE(std::filesystem::is_symlink("save/link.tiabox-AbC123"));
  EXPECT_TRUE(exists("outside.txt"));
}

} // namespace
