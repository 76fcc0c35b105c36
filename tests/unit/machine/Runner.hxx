#ifndef RUNNER_HXX
#define RUNNER_HXX

#include <cstdio>
#include <map>
#include <string>
#include <sys/wait.h>

#include "ChildProgram.hxx"
#include "shared/TestDevices.hxx"

// One run of tiabox-run: its summary lines as keys and values, and its exit status.
struct RunResult {
  int status = -1;
  std::map<std::string, std::string> summary;
  std::string output;
};

// Runs the runner with the arguments (already quoted for the shell); stderr is dropped, or
// read in place of stdout when the redirection says so. The launcher words go before the
// runner's (a watchdog, say).
inline RunResult runRunner(const std::string& arguments,
                           const std::string& redirection = "2>/dev/null",
                           const std::string& launcher = "") {
  RunResult result;
  const std::string command =
      launcher + child_command(TIABOX_RUNNER) + " " + arguments + " " + redirection;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char line[512];
  while (fgets(line, sizeof(line), pipe)) {
    std::string text(line);
    result.output += text;
    const size_t colon = text.find(": ");
    if (colon != std::string::npos && !text.empty() && text.back() == '\n')
      result.summary[text.substr(0, colon)] = text.substr(colon + 2, text.size() - colon - 3);
  }
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// The runner's error stream, with its exit status.
inline RunResult runRunnerErrors(const std::string& arguments) {
  return runRunner(arguments, "2>&1 >/dev/null");
}

#endif
