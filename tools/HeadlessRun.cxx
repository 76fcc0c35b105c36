#include "HeadlessRun.hxx"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "Console.hxx"
#include "FrameBuffer.hxx"
#include "SoundSDL.hxx"
#include "System.hxx"
#include "TIA.hxx"
#include "bridges.hxx"

namespace {
constexpr int kSampleRate = 44100;
constexpr uInt16 kFragmentSamples = 512;
constexpr uInt32 kCyclesPerLine = 76;
constexpr uInt8 kSilence = 0x80; // 8-bit PCM's middle
} // namespace

Sound* HeadlessRun::createSound() {
  mySoundOutput = new SoundSDL(*this);
  return mySoundOutput;
}

bool HeadlessRun::startSound(const std::string& wavPath) {
  const bool stereo = console().properties().get(Properties::Cartridge_Sound) == "STEREO";
  mySoundOutput->openHeadless(kSampleRate, kFragmentSamples, stereo ? 2 : 1);
  // One byte per sample and channel: two channels need 1024 bytes.
  myFragment.resize(kFragmentSamples * mySoundOutput->outputChannels());
  mySoundStarted = true;
  return myWav.open(wavPath, uInt32(mySoundOutput->outputFrequency()),
                    mySoundOutput->outputChannels());
}

bool HeadlessRun::finishSound() {
  return myWav.close();
}

void HeadlessRun::runLoop() {
  const auto start = std::chrono::steady_clock::now();
  for (uInt32 frame = 0; frame < myOptions.frames; ++frame)
    emulateFrame(frame);
  mySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void HeadlessRun::applyInput(uInt32 frame) {
  for (const InputScript::Change& change : myOptions.input.changesBefore(frame)) {
    if (change.event == InputScript::kRewind)
      myRewindHeld = change.value != 0;
    else
      emu_set_event(change.event, change.value);
  }
}

// Going back, a frame lasts as long as the last one shown, and sounds muted.
void HeadlessRun::emulateFrame(uInt32 frame) {
  applyInput(frame);
  System& system = console().system();
  const TIA& tia = *system.getTia();
  const uInt32 before = system.cycles();
  const uInt32 done = tia.framesDone();
  const bool emulated = !myRewindHeld || emu_rewind_frame();
  if (!myRewindHeld) emu_run_frame();
  // The bus counts from 0 again when a frame begins: after a finished frame, or when the TIA
  // closes one the program never ended (its count then drops).
  const uInt32 after = system.cycles();
  const uInt32 elapsed = myRewindHeld                      ? kCyclesPerLine * tia.linesLastFrame()
                         : myFrameStarts || after < before ? after
                                                           : after - before;
  if (emulated) myFrameStarts = tia.framesDone() != done;
  if (emulated && myFrameStarts) ++myFramesFinished;
  frameBuffer().drawFrame();
  if (mySoundStarted) generateSound(elapsed);
}

// The samples due by the end of the emulated time so far, in fragments as the device asks.
void HeadlessRun::generateSound(uInt32 cycles) {
  myEmulatedCycles += cycles;
  const uInt32 frameBytes = mySoundOutput->outputChannels();
  const std::uint64_t due =
      std::uint64_t(myEmulatedCycles / SoundSDL::kCpuClockHz * mySoundOutput->outputFrequency()) *
      frameBytes;
  while (mySampleBytes < due) {
    const uInt32 bytes = uInt32(std::min<std::uint64_t>(due - mySampleBytes, myFragment.size()));
    mySoundOutput->fillFragment(myFragment.data(), bytes);
    if (myRewindHeld) std::fill_n(myFragment.begin(), bytes, kSilence);
    myWav.append(myFragment.data(), bytes);
    mySampleBytes += bytes;
  }
}
