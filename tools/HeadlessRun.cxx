#include "HeadlessRun.hxx"

#include <algorithm>
#include <chrono>

#include "Console.hxx"
#include "FrameBuffer.hxx"
#include "MediaSrc.hxx"
#include "SoundSDL.hxx"
#include "System.hxx"
#include "TIA.hxx"
#include "bridges.hxx"

namespace {
constexpr int kSampleRate = 44100;
constexpr uInt16 kFragmentSamples = 512;
} // namespace

Sound* HeadlessRun::createSound() {
  mySoundOutput = new SoundSDL(*this);
  return mySoundOutput;
}

uInt32 HeadlessRun::sampleRate() const {
  return uInt32(mySoundOutput->outputFrequency());
}

uInt32 HeadlessRun::channels() const {
  return mySoundOutput->outputChannels();
}

void HeadlessRun::startSound() {
  const bool stereo = console().properties().get(Properties::Cartridge_Sound) == "STEREO";
  mySoundOutput->openHeadless(kSampleRate, kFragmentSamples, stereo ? 2 : 1);
  mySoundStarted = true;
}

void HeadlessRun::runLoop() {
  const auto start = std::chrono::steady_clock::now();
  for (uInt32 frame = 0; frame < myOptions.frames; ++frame)
    emulateFrame(frame);
  mySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void HeadlessRun::emulateFrame(uInt32 frame) {
  for (const InputScript::Change& change : myOptions.input.changesBefore(frame))
    emu_set_event(change.event, change.value);
  System& system = console().system();
  const TIA& tia = *system.getTia();
  const uInt32 before = myFrameStarts ? 0 : system.cycles();
  const uInt32 done = tia.framesDone();
  console().mediaSource().update();
  myFrameStarts = tia.framesDone() != done;
  if (myFrameStarts) ++myFramesFinished;
  frameBuffer().drawFrame();
  if (mySoundStarted) generateSound(system.cycles() - before);
}

// The samples due by the end of the emulated time so far, in fragments as the device asks.
void HeadlessRun::generateSound(uInt32 cycles) {
  myEmulatedCycles += cycles;
  const uInt32 frameBytes = channels();
  const size_t due = size_t(myEmulatedCycles / SoundSDL::kCpuClockHz * sampleRate()) * frameBytes;
  while (mySamples.size() < due) {
    const size_t bytes = std::min<size_t>(due - mySamples.size(), kFragmentSamples * frameBytes);
    const size_t at = mySamples.size();
    mySamples.resize(at + bytes);
    mySoundOutput->fillFragment(mySamples.data() + at, uInt32(bytes));
  }
}
