#ifndef OPTIONS_HXX
#define OPTIONS_HXX

#include <atomic>

// The front end's run options, process-wide and stored per game under these names. They live
// in this header so the frame buffer and the sound output can read them without linking the
// front end.
struct RunOptions {
  int psp_cpu_clock = 400;    // MHz requested
  int psp_skip_max_frame = 0; // frames emulated but not drawn after each drawn frame
  int atari_view_fps = 0;     // clock and frame-rate line over the picture
  // Read by the audio callback on its own thread.
  std::atomic<int> atari_snd_enable{1};
  int atari_render_mode = 0;    // the one render mode
  int atari_flicker_mode = 0;   // 0 none, 1 simple, 2 average, 3 phosphor
  int atari_speed_limiter = 60; // drawn frames per second; 0 switches pacing off
  int atari_rewind = 1;         // frames kept for going back while the rewind key is held
};

inline RunOptions run_options;

inline void run_options_defaults() {
  const RunOptions defaults;
  run_options.psp_cpu_clock = defaults.psp_cpu_clock;
  run_options.psp_skip_max_frame = defaults.psp_skip_max_frame;
  run_options.atari_view_fps = defaults.atari_view_fps;
  run_options.atari_snd_enable.store(defaults.atari_snd_enable.load(), std::memory_order_relaxed);
  run_options.atari_render_mode = defaults.atari_render_mode;
  run_options.atari_flicker_mode = defaults.atari_flicker_mode;
  run_options.atari_speed_limiter = defaults.atari_speed_limiter;
  run_options.atari_rewind = defaults.atari_rewind;
}

#endif
