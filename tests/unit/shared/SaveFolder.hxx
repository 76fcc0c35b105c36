#ifndef SAVE_FOLDER_HXX
#define SAVE_FOLDER_HXX

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// A fresh folder of the test's own, open to every user so an unprivileged child may write in it,
// removed with everything in it.
struct SaveFolder {
  SaveFolder() {
    std::string pattern = testing::TempDir() + "tiabox_save_XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr || chmod(pattern.c_str(), 0777) != 0) std::abort();
    path = pattern;
  }
  ~SaveFolder() { std::filesystem::remove_all(path); }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;
  std::string file(const char* name) const { return path + "/" + name; }
  std::vector<std::string> names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  void write(const char* name, const std::string& text, mode_t mode) const {
    std::ofstream(file(name), std::ios::binary) << text;
    chmod(file(name).c_str(), mode);
  }
  std::string read(const char* name) const {
    std::ostringstream text;
    text << std::ifstream(file(name), std::ios::binary).rdbuf();
    return text.str();
  }
  mode_t mode(const char* name) const {
    struct stat info = {};
    return stat(file(name).c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
  }
  std::string path;
};

// Runs check in a forked child (after prepare, which may drop privileges or limit the child);
// 1 or 0 for the check's result, -1 when the child could not be prepared.
inline int runInChild(const std::function<bool()>& prepare, const std::function<bool()>& check) {
  const pid_t child = fork();
  if (child == 0) _exit(!prepare() ? 2 : check() ? 1 : 0);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 2 ? -1 : WEXITSTATUS(status);
}

// Runs check as a user whom permissions bind: root is exempt from them, so a root test drops to
// the unprivileged user "nobody" in a child first.
inline int runUnprivileged(const std::function<bool()>& check) {
  return runInChild([] { return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0); },
                    check);
}

#endif
