/*
 * Holds the run options while a menu edits them and moves them between the live options and a
 * key-value file. The menu works on an array indexed by Setting: take_copy fills it from
 * run_options, the row actions change it, and commit_settings writes it back. The file functions
 * go past that array and use a local one filled from the live options. Storing values alone does
 * not apply them all, so each path that writes run_options also sets the CPU clock.
 */
#include "menus/settings.hxx"

#include <string>

#include "bridges.hxx"
#include "files/files.hxx"
#include "files/key_file.hxx"
#include "hardware/clock.hxx"
#include "hardware/hardware.hxx"
#include "hardware/options.hxx"
#include "menus/menu.hxx"
#include "menus/option_menu.hxx"
#include "screen/draw.hxx"

int settings_menu_cursor = 8; // "Load settings"

namespace {

// The run options by their place in the file.
enum Setting { kClock, kSkip, kFps, kSound, kRender, kFlicker, kLimiter, kRewind, kSettingCount };
// Matched to Setting by position: the key at index kSkip names the frame skip in the file. A new
// option needs its enumerator and its key at the same place.
constexpr const char* kSetKeys[kSettingCount] = {
    "psp_cpu_clock",     "psp_skip_max_frame", "atari_view_fps",      "atari_snd_enable",
    "atari_render_mode", "atari_flicker_mode", "atari_speed_limiter", "atari_rewind"};
constexpr const char* kFlickerNames[] = {"none", "simple", "average", "phosphor"};
constexpr int kFlickerModes = sizeof kFlickerNames / sizeof kFlickerNames[0];
constexpr int kMaxSkip = 25, kMaxLimiter = 60;
constexpr int kMinClock = 100, kMaxClock = 800, kClockStep = 10;

// Edits stay here until commit_settings; the value functions show this copy, not the live options.
int theWorking[kSettingCount];

// Fills every slot, so load_set_file can store the whole array back and keep the present value
// wherever the file supplied none.
void live_values(int values[kSettingCount]) {
  values[kClock] = run_options.psp_cpu_clock;
  values[kSkip] = run_options.psp_skip_max_frame;
  values[kFps] = run_options.atari_view_fps;
  values[kSound] = run_options.atari_snd_enable.load(std::memory_order_relaxed);
  values[kRender] = run_options.atari_render_mode;
  values[kFlicker] = run_options.atari_flicker_mode;
  values[kLimiter] = run_options.atari_speed_limiter;
  values[kRewind] = run_options.atari_rewind;
}

// Nothing is range-checked here. Rewind is switched at once, but the frame skip and the clock are
// just stored; callers follow with set_skip_max_frame and hw_set_clock.
void store_values(const int values[kSettingCount]) {
  run_options.psp_cpu_clock = values[kClock];
  run_options.psp_skip_max_frame = values[kSkip];
  run_options.atari_view_fps = values[kFps];
  run_options.atari_snd_enable.store(values[kSound], std::memory_order_relaxed);
  run_options.atari_render_mode = values[kRender];
  run_options.atari_flicker_mode = values[kFlicker];
  run_options.atari_speed_limiter = values[kLimiter];
  run_options.atari_rewind = values[kRewind];
  emu_enable_rewind(run_options.atari_rewind);
}

void take_copy() {
  live_values(theWorking);
}

// Declared early because the row actions below need the menu, whose row table in turn points at
// those actions.
extern const OptionMenu kSettingsMenu;

std::string sound_value() {
  return yes_no(theWorking[kSound], 4);
}

std::string fps_value() {
  return yes_no(theWorking[kFps], 4);
}

std::string rewind_value() {
  return yes_no(theWorking[kRewind], 4);
}

std::string limiter_value() {
  const int fps = theWorking[kLimiter];
  return padded_value(fps == 0 ? "no" : std::to_string(fps) + " fps", 10);
}

std::string skip_value() {
  return padded_value(std::to_string(theWorking[kSkip]), 4);
}

// Fixed text whatever the slot holds; with keep_render, a render mode read from a file passes
// through a commit unchanged.
std::string render_value() {
  return padded_value("normal", 13);
}

// A mode read from a file is not range-checked; one without a name shows its number.
std::string flicker_value() {
  const int mode = theWorking[kFlicker];
  const bool named = mode >= 0 && mode < kFlickerModes;
  return padded_value(named ? kFlickerNames[mode] : std::to_string(mode), 13);
}

std::string clock_value() {
  return padded_value(std::to_string(theWorking[kClock]), 4);
}

// Any non-zero value counts as on: a 5 read from a file goes to 0, then to 1.
RowOutcome toggle_sound(int) {
  theWorking[kSound] = theWorking[kSound] == 0 ? 1 : 0;
  return RowOutcome::kStay;
}

RowOutcome toggle_fps(int) {
  theWorking[kFps] = theWorking[kFps] == 0 ? 1 : 0;
  return RowOutcome::kStay;
}

RowOutcome toggle_rewind(int) {
  theWorking[kRewind] = theWorking[kRewind] == 0 ? 1 : 0;
  return RowOutcome::kStay;
}

// 60 and more go on to 0 ("no"), 0 back to 60.
RowOutcome step_limiter(int step) {
  theWorking[kLimiter] = wrapped_step(theWorking[kLimiter], step, 0, kMaxLimiter);
  return RowOutcome::kStay;
}

// Stops at the ends instead of wrapping: RIGHT at 25 stays at 25.
RowOutcome step_skip(int step) {
  theWorking[kSkip] = clamped_step(theWorking[kSkip], step, 0, kMaxSkip);
  return RowOutcome::kStay;
}

RowOutcome keep_render(int) {
  return RowOutcome::kStay;
}

RowOutcome step_flicker(int step) {
  theWorking[kFlicker] = wrapped_step(theWorking[kFlicker], step, 0, kFlickerModes - 1);
  return RowOutcome::kStay;
}

// One press moves by 10: 400 goes to 410, and 795 from a file goes to 800, not 805.
RowOutcome step_clock(int step) {
  theWorking[kClock] = clamped_step(theWorking[kClock], step * kClockStep, kMinClock, kMaxClock);
  return RowOutcome::kStay;
}

RowOutcome load_settings(int) {
  return load_options_row(kSettingsMenu, kFileSettings);
}

RowOutcome save_settings(int) {
  return save_options_row(kSettingsMenu, save_set_file, per_game_path("set", ".set"));
}

RowOutcome reset_row(int) {
  return reset_options_row(kSettingsMenu, "Reset Settings !", reset_settings);
}

RowOutcome back_to_menu(int) {
  return back_options_row(kSettingsMenu);
}

// The index of "Reset settings" in kRows, counted from 0. Inserting a row above it means changing
// this number, and settings_menu_cursor if "Load settings" moves too.
constexpr int kResetRow = 10;
constexpr OptionRow kRows[] = {
    {"Sound enable       :", 5, sound_value, toggle_sound},
    {"Display fps        :", 15, fps_value, toggle_fps},
    {"Speed limiter      :", 25, limiter_value, step_limiter},
    {"Skip frame         :", 35, skip_value, step_skip},
    {"Render mode        :", 45, render_value, keep_render},
    {"Flicker mode       :", 55, flicker_value, step_flicker},
    {"Clock frequency    :", 65, clock_value, step_clock},
    {"Rewind             :", 75, rewind_value, toggle_rewind},
    {"Load settings", 85, nullptr, load_settings},
    {"Save settings", 95, nullptr, save_settings},
    {"Reset settings", 105, nullptr, reset_row},
    {"Back to Menu", 125, nullptr, back_to_menu},
};

const OptionMenu kSettingsMenu = {kRows,
                                  sizeof kRows / sizeof kRows[0],
                                  &settings_menu_cursor,
                                  kResetRow,
                                  take_copy,
                                  commit_settings,
                                  170,
                                  110};

} // namespace

void settings_menu() {
  run_option_menu(kSettingsMenu);
}

// The frame skip is held across the call that sets the defaults and then put back. This changes
// the live options, not the working copy, so committing an older copy afterwards would undo the
// reset.
void reset_settings() {
  const int skip = run_options.psp_skip_max_frame;
  run_options_defaults();
  run_options.psp_skip_max_frame = skip;
  emu_enable_rewind(run_options.atari_rewind);
  screenshot_counter = next_screenshot_number();
  hw_set_clock(run_options.psp_cpu_clock);
}

// Storing comes first, since both calls after it read their argument from run_options.
void commit_settings() {
  store_values(theWorking);
  set_skip_max_frame(run_options.psp_skip_max_frame);
  hw_set_clock(run_options.psp_cpu_clock);
}

// Starts from the live values and ignores the result of the read, so a file that yields nothing
// stores the same values again and still applies them.
int load_set_file(const char* path) {
  int values[kSettingCount];
  live_values(values);
  read_key_values(path, kSetKeys, kSettingCount, values);
  store_values(values);
  set_skip_max_frame(run_options.psp_skip_max_frame);
  hw_set_clock(run_options.psp_cpu_clock);
  return 0;
}

// Writes the live options; menu edits that have not been committed are not in the file.
int save_set_file(const char* path) {
  int values[kSettingCount];
  live_values(values);
  return write_file_safely(path, key_value_lines(kSetKeys, kSettingCount, values));
}
