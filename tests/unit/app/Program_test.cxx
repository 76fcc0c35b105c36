#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "ChildProgram.hxx"
#include "FrontendFixture.hxx"
#include "app/startup.hxx"
#include "screen/draw.hxx"

namespace {

// Starts the program in the working directory with SDL's dummy drivers; returns its pid.
pid_t start_program(std::initializer_list<const char*> arguments) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::vector<std::string> words = child_argv(TIABOX_PROGRAM);
    std::vector<const char*> argv;
    for (const std::string& word : words)
      argv.push_back(word.c_str());
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    argv.push_back(nullptr);
    freopen("/dev/null", "w", stderr);
    execvp(argv[0], const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  return pid;
}

// True once the process catches the termination signal (SDL's handler makes it a quit request);
// one sent before that would end the process by default, not through the program.
bool catches_sigterm(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("SigCgt:", 0) == 0)
      return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
  return false;
}

// Asks the program to end as a closed window would: after 0.7 s, so that it reaches its menu,
// and not before it can take the request, however slowly a loaded machine starts it.
void terminate_when_ready(pid_t pid) {
  usleep(700 * 1000);
  for (int tries = 0; tries < 300 && !catches_sigterm(pid); ++tries)
    usleep(100 * 1000);
  kill(pid, SIGTERM);
}

int exit_status(pid_t pid) {
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST(Program, BadArgumentsGiveTheUsageAndStatusTwo) {
  for (auto arguments : {std::initializer_list<const char*>{"--scale", "7"},
                         {"--scale"},
                         {"--scale", "2x"},
                         {"--fast"},
                         {"a.bin", "b.bin"}})
    EXPECT_EQ(exit_status(start_program(arguments)), 2);
}

// SDL turns the termination signal into a quit request, which the menu's button reading takes
// as the window being closed: the program ends normally from its main menu.
TEST(Program, StartsInTheMenuAndLeavesWithStatusZero) {
  FreshHome home;
  ASSERT_EQ(std::system(("cp '" + rom_path("default") + "' default.bin").c_str()), 0);
  for (auto arguments :
       {std::initializer_list<const char*>{}, {"--scale", "1"}, {"missing.bin"}, {"default.bin"}}) {
    const pid_t pid = start_program(arguments);
    terminate_when_ready(pid);
    EXPECT_EQ(exit_status(pid), 0);
  }
}

// A restart does not write over the last run's screenshots: screenshot_3 is the newest, so the
// next one is 4 (0 to 2 were written before it, 9 long ago).
TEST(StartUp, TheScreenshotCounterGoesOnAfterTheNewestScreenshot) {
  FreshHome home;
  time_t age = 0;
  for (int n : {9, 0, 1, 2, 3}) {
    const std::string path = "scr/screenshot_" + std::to_string(n) + ".png";
    std::ofstream(path) << "x";
    const timespec when[2] = {{3000000, 0}, {3000000 + age++, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), when, 0), 0);
  }
  screenshot_counter = 0;
  ASSERT_EQ(frontend_init(), 1);
  EXPECT_EQ(screenshot_counter, 4);
}

// A broken or missing keyboard skin, an optional picture, does not keep the program from
// starting: it runs until asked to end, with status 0.
TEST(Program, StartsWithABrokenOrMissingSkin) {
  const char* const breakages[] = {": > graphics/default/keys.png",
                                   "printf 'not a picture' > graphics/default/keys.png",
                                   "rm -r graphics"};
  for (const char* breakage : breakages) {
    SCOPED_TRACE(breakage);
    FreshHome home;
    ASSERT_EQ(std::system(breakage), 0);
    const pid_t pid = start_program({});
    terminate_when_ready(pid);
    EXPECT_EQ(exit_status(pid), 0);
  }
}

} // namespace
