#include "app/startup.hxx"

#include <SDL.h>
#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "EventHandler.hxx"
#include "FrameBuffer.hxx"
#include "OSystemPSP.hxx"
#include "PropsSet.hxx"
#include "SettingsPSP.hxx"
#include "app/frame_input.hxx"
#include "bridges.hxx"
#include "cheats/cheats.hxx"
#include "files/files.hxx"
#include "files/key_file.hxx"
#include "hardware/clock.hxx"
#include "hardware/hardware.hxx"
#include "hardware/options.hxx"
#include "input/buttons.hxx"
#include "input/gamepad.hxx"
#include "input/joystick.hxx"
#include "input/keys.hxx"
#include "input/osk.hxx"
#include "menus/menu.hxx"
#include "menus/requester.hxx"
#include "menus/settings.hxx"
#include "screen/draw.hxx"

namespace {

constexpr const char* kLauncherDir = "/usr/gp2x";
constexpr int kFailureX = 108, kFailureY = 115;
constexpr uInt32 kFailureMs = 1000;
constexpr const char* kLauncher = "/usr/gp2x/gp2xmenu";

bool exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// The per-game files of the current game that exist.
void load_per_game_files() {
  const std::string set = per_game_path("set", ".set");
  if (exists(set)) load_set_file(set.c_str());
  const std::string kbd = per_game_path("kbd", ".kbd");
  if (exists(kbd)) load_kbd_file(kbd.c_str());
  const std::string joy = per_game_path("joy", ".joy");
  if (exists(joy)) load_joy_file(joy.c_str());
  const std::string cht = per_game_path("cht", ".cht");
  if (exists(cht)) load_cht_file(cht.c_str());
}

void load_user_properties(Settings& settings, PropertiesSet& properties, const OSystem& hub) {
  if (!settings.getString("pro").empty())
    properties.load(settings.getString("pro"), false);
  else
    properties.load(hub.userPropsPath(), true);
}

// Passes what is written to a stream on and keeps a copy, while it lives.
class StreamCopy : public std::streambuf {
public:
  explicit StreamCopy(std::ostream& stream) : myStream(stream), myTarget(stream.rdbuf(this)) {}
  ~StreamCopy() override { myStream.rdbuf(myTarget); }
  StreamCopy(const StreamCopy&) = delete;
  StreamCopy& operator=(const StreamCopy&) = delete;
  const std::string& text() const { return myText; }

private:
  int overflow(int c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    myText += static_cast<char>(c);
    return myTarget->sputc(static_cast<char>(c));
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    myText.append(s, static_cast<size_t>(n));
    return myTarget->sputn(s, n);
  }
  int sync() override { return myTarget->pubsync(); }

  std::ostream& myStream;
  std::streambuf* myTarget;
  std::string myText;
};

// The first cartridge: the start-up image from the home directory, or the one the player named,
// which is loaded as the file requester loads it (named, with its per-game files). When the
// named one fails, what the terminal was told is also the first menu's message.
void load_first_cartridge(OSystem& hub, const char* startImage) {
  if (!startImage) {
    hub.buildConsole("./default.bin");
    return;
  }
  const std::string path = startImage;
  StreamCopy errors(std::cerr);
  if (load_cartridge(path.c_str(), file_kind_of(path.c_str()) == kFileArchive) == 0) return;
  if (errors.text().empty()) std::cerr << "ERROR: Couldn't load " << path << " ..." << std::endl;
  set_menu_notice(errors.text());
}

void draw_frame_rate() {
  char line[32];
  std::snprintf(line, sizeof line, "%03d %3d", hw_get_clock(), static_cast<int>(pacer.fps));
  draw_text_opaque(0, 0, line, 0xFFFF, 0);
}

void take_screenshot_when_due() {
  if (screenshot_countdown == 0) return;
  if (--screenshot_countdown <= 0) {
    screenshot_countdown = 0;
    if (save_screenshot()) return;
    // Over the frame just shown, as the menus show a failed save.
    print_text(kFailureX, kFailureY, "Can't save file !", map_rgb(255, 0, 0));
    screen_flip();
    sleep_ms(kFailureMs);
  }
}

constexpr int kSplashPolls = 50;
#ifdef TIABOX_HANDHELD
constexpr uInt32 kSplashRestMs = 0;
constexpr uInt32 kSplashSkip = kButtonX | kButtonStart;
#else
// The polls rest so the splash is seen for about a second; any button ends it.
constexpr uInt32 kSplashRestMs = 20;
constexpr uInt32 kSplashSkip = ~0u;
#endif

void show_splash() {
  static SDL_Surface* splash = load_image("./splash.png");
  for (int page = 0; page < 2; ++page) {
    blit_at(0, 0, splash);
    draw_text(140, 224, "1.1.0", map_rgb(0, 0, 0));
    screen_flip();
  }
  uInt32 state = 0, now = 0;
  for (int poll = 0; poll < kSplashPolls; ++poll) {
    if (read_buttons(state, now) && (state & kSplashSkip)) break;
    if (kSplashRestMs) sleep_ms(kSplashRestMs);
  }
}

// On the desktop joystick 0 is a USB gamepad, its buttons in the order of "gamepad.txt".
void use_gamepad() {
#ifndef TIABOX_HANDHELD
  gamepad_active = true;
  load_gamepad_file((std::string(home_dir) + "/gamepad.txt").c_str());
#endif
}

} // namespace

int video_init() {
  if (!screen_init()) return 0;
  show_splash();
  load_keyboard_skin();
  place_keyboard(0, 0);
  return create_thumbnails();
}

void frame_step(FrameBuffer& frameBuffer) {
  frame_input();
  // Without a console nothing is emulated: the menu stays until a cartridge loads.
  if (!emu_has_console()) {
    main_menu();
    reset_input_state();
    return;
  }
  if (rewind_wanted())
    emu_rewind_frame();
  else
    emu_run_frame();
  if (pacer.skip > 0) {
    --pacer.skip;
    return;
  }
  pacer.skip = run_options.psp_skip_max_frame;
  frameBuffer.drawFrame();
  pace_drawn_frame(pacer);
  if (osk_visible) {
    place_keyboard(-10, -65);
    draw_keyboard();
  }
  if (run_options.atari_view_fps) draw_frame_rate();
  screen_flip();
  take_screenshot_when_due();
}

int frontend_init() {
  remove_stale_temporary_files();
  run_options_defaults();
  pacer = Pacer();
  screenshot_counter = next_screenshot_number();
  screenshot_countdown = 0;
  hw_set_clock(run_options.psp_cpu_clock);
  reset_joystick_options();
  reset_key_map();
  use_gamepad();
  if (!video_init()) return 0;
  set_game_name("");
  load_per_game_files();
  hw_set_clock(run_options.psp_cpu_clock);
  return 1;
}

int emu_main(int /*argc*/, char** /*argv*/, const char* startImage) {
  auto* hub = new OSystemPSP();
  emu_set_hub(hub);
  auto* settings = new SettingsPSP(*hub);
  hub->create();
  auto* eventHandler = new EventHandler(*hub);
  auto* properties = new PropertiesSet(hub);
  load_user_properties(*settings, *properties, *hub);
  hub->attach(properties);
  if (hub->buildFrameBuffer()) {
    hub->buildSound();
    hub->frameBuffer().setFrameStep(frame_step);
    load_first_cartridge(*hub, startImage);
    hub->runLoop();
  } else {
    std::cerr << "ERROR: Couldn't set up display.\n";
  }
  emu_set_hub(nullptr);
  delete hub;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_Quit();
  delete properties;
  delete eventHandler;
  delete settings;
  return 0;
}

void exit_to_launcher() {
  std::fclose(stdout);
  std::fclose(stderr);
  hw_close();
#ifdef TIABOX_HANDHELD
  if (chdir(kLauncherDir) == 0) execl(kLauncher, kLauncher, static_cast<char*>(nullptr));
#else
  // Away from the handheld there is no launcher to return to: the process just ends.
  (void)kLauncherDir;
  (void)kLauncher;
#endif
}
