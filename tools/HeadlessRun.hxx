#ifndef HEADLESSRUN_HXX
#define HEADLESSRUN_HXX

#include <cstdint>
#include <string>
#include <vector>

#include "OSystemPSP.hxx"
#include "RunnerOptions.hxx"
#include "WavFile.hxx"

class SoundSDL;

// The program's hub with a main loop of its own: a fixed number of frames, each emulated (or,
// while the script holds Rewind, taken back as the program's rewind key does), drawn into the
// screen surface and, when sound is wanted, turned into samples from its emulated duration (no
// audio device plays, so the result does not depend on wall time).
class HeadlessRun : public OSystemPSP {
public:
  explicit HeadlessRun(const RunnerOptions& options) : myOptions(options) {}

  Sound* createSound() override;
  void runLoop() override;

  // Generates the sound from here on into the WAV file; false when it cannot be made.
  bool startSound(const std::string& wavPath);
  // Completes the WAV file; false when any of it could not be written.
  bool finishSound();

  uInt32 framesFinished() const { return myFramesFinished; }
  double seconds() const { return mySeconds; }

private:
  void applyInput(uInt32 frame);
  void emulateFrame(uInt32 frame);
  void generateSound(uInt32 cycles);

  const RunnerOptions& myOptions;
  SoundSDL* mySoundOutput = nullptr;
  bool mySoundStarted = false;
  bool myFrameStarts = true; // the next update begins a frame (the bus's cycles restart at 0)
  bool myRewindHeld = false;
  uInt32 myFramesFinished = 0;
  double mySeconds = 0.0;
  double myEmulatedCycles = 0.0;
  std::uint64_t mySampleBytes = 0;
  std::vector<uInt8> myFragment;
  WavFile myWav;
};

#endif
