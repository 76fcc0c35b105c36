#ifndef DEFAULT_SKIN_HXX
#define DEFAULT_SKIN_HXX

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "app/startup.hxx"

// Copies the built default keyboard skin to "<home>/graphics/<name>/", without which the
// program does not start.
inline void install_default_skin(const std::string& home, const std::string& name = "default") {
  const std::filesystem::path target = std::filesystem::path(home) / "graphics" / name;
  std::filesystem::create_directories(target);
  std::filesystem::copy(TIABOX_DEFAULT_SKIN, target,
                        std::filesystem::copy_options::overwrite_existing |
                            std::filesystem::copy_options::recursive);
}

// Runs f in a scratch home holding the default skin, for code that loads the skin from the
// working directory (video_init, load_keyboard_skin).
template <class F> void with_default_skin(F f) {
  char old[PATH_MAX];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  std::string home = testing::TempDir() + "tiabox_skin_XXXXXX";
  ASSERT_NE(mkdtemp(&home[0]), nullptr);
  install_default_skin(home);
  ASSERT_EQ(chdir(home.c_str()), 0);
  f();
  EXPECT_EQ(chdir(old), 0);
  std::filesystem::remove_all(home);
}

#endif
