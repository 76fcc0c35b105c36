#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "ChildProgram.hxx"
#include "FrontendFixture.hxx"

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
    usleep(700 * 1000);
    kill(pid, SIGTERM);
    EXPECT_EQ(exit_status(pid), 0);
  }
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
    usleep(700 * 1000);
    kill(pid, SIGTERM);
    EXPECT_EQ(exit_status(pid), 0);
  }
}

} // namespace
