// The ".set" settings file: arbitrary bytes read by load_set_file, the result written back and
// read again, which must give the same run options. No register window is open, so the clock
// a file names is never programmed.
#include <string>

#include "FuzzSupport.hxx"
#include "hardware/options.hxx"
#include "menus/settings.hxx"

namespace {

struct Values {
  int clock, skip, fps, sound, render, flicker, limiter;
  bool operator==(const Values& o) const {
    return clock == o.clock && skip == o.skip && fps == o.fps && sound == o.sound &&
           render == o.render && flicker == o.flicker && limiter == o.limiter;
  }
};

Values live() {
  return {run_options.psp_cpu_clock,      run_options.psp_skip_max_frame,
          run_options.atari_view_fps,     run_options.atari_snd_enable.load(),
          run_options.atari_render_mode,  run_options.atari_flicker_mode,
          run_options.atari_speed_limiter};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uInt8* data, size_t size) {
  const std::string& path = writeScratch(".set", data, size);
  run_options_defaults();
  if (load_set_file(path.c_str()) != 0) std::abort();
  const Values loaded = live();
  // Whatever was read, saving it and reading that back changes nothing.
  if (save_set_file(path.c_str()) != 0) std::abort();
  run_options_defaults();
  if (load_set_file(path.c_str()) != 0) std::abort();
  if (!(live() == loaded)) std::abort();
  return 0;
}
