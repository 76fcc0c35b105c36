#ifndef RUNNEROPTIONS_HXX
#define RUNNEROPTIONS_HXX

#include <string>
#include <utility>
#include <vector>

#include "InputScript.hxx"
#include "bspf.hxx"

// What one headless run does, from its command line.
struct RunnerOptions {
  std::string rom;
  uInt32 frames = 600;
  bool bench = false;
  bool hash = false;
  bool help = false;
  bool rewind = false; // keep states for going back: --rewind, or a Rewind input
  std::vector<std::pair<std::string, std::string>> settings;
  std::string pngPath;
  int flicker = 0;
  std::string wavPath;
  InputScript input;
  uInt32 seed = 2600;
  std::string saveStatePath;
  std::string loadStatePath;
};

extern const char* const kRunnerUsage;

// False with a message when the command line is not a valid run.
bool parseRunnerOptions(int argc, char** argv, RunnerOptions& options, std::string& error);

#endif
