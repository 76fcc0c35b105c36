#ifndef PAD_SCRIPT_HXX
#define PAD_SCRIPT_HXX

#include <SDL.h>
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "hardware/clock.hxx"

// Buttons pressed and released at given times of a clock that only runs while the front end
// sleeps (steps at one time arrive in script order); every script ends with A long after its
// last step, so a screen that failed to finish is left.
struct PadStep {
  uInt32 at;  // milliseconds
  int button; // SDL joystick button of the pad
  bool down;
};

class PadScript {
public:
  static constexpr int kA = 12;
  static constexpr uInt32 kGiveUpMs = 60000;

  // Installs the script's clock with the script; time starts at 0.
  static void play(std::vector<PadStep> script) {
    std::stable_sort(script.begin(), script.end(),
                     [](const PadStep& a, const PadStep& b) { return a.at < b.at; });
    script.push_back({kGiveUpMs, kA, true});
    script.push_back({kGiveUpMs + 10, kA, false});
    steps() = std::move(script);
    next() = 0;
    now() = 0;
    set_clock(&kClock);
    push_due_steps();
  }
  // The A that ends every script has been pressed.
  static bool gave_up() { return next() + 1 >= steps().size(); }
  // A press at `at` held for 10 ms, for each pair.
  static std::vector<PadStep> taps(std::initializer_list<std::pair<uInt32, int>> presses) {
    std::vector<PadStep> script;
    for (const auto& [at, button] : presses) {
      script.push_back({at, button, true});
      script.push_back({at + 10, button, false});
    }
    return script;
  }

private:
  static std::vector<PadStep>& steps() {
    static std::vector<PadStep> theSteps;
    return theSteps;
  }
  static size_t& next() {
    static size_t theNext = 0;
    return theNext;
  }
  static uInt32& now() {
    static uInt32 theNow = 0;
    return theNow;
  }
  static void push_button(int button, bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.which = 0;
    event.jbutton.button = static_cast<Uint8>(button);
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
  }
  static void push_due_steps() {
    for (; next() < steps().size() && steps()[next()].at <= now(); ++next())
      push_button(steps()[next()].button, steps()[next()].down);
  }
  static uInt32 ticks() { return now(); }
  static void sleep(uInt32 msecs) {
    now() += msecs;
    push_due_steps();
  }
  static constexpr Clock kClock = {ticks, sleep};
};

#endif
