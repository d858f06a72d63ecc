// Full-screen switch between the game and the running backend.
#include "platform/device/Screen.h"

namespace marevo {

namespace {
// Keeps one process-wide record of the display state and the backend's switch, and sends requests
// to that switch when there is one.
struct State {
  std::function<void(bool)> set;
  bool fullScreen = false;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

bool Screen::fullScreen() { return state().fullScreen; }

void Screen::setFullScreen(bool on) {
  if (state().set) {
    // The flag stays as it is here; it follows when the backend reports through changed().
    state().set(on);
  } else {
    state().fullScreen = on;
  }
}

void Screen::install(std::function<void(bool)> setFullScreen, bool fullScreenNow) {
  state().set = std::move(setFullScreen);
  state().fullScreen = fullScreenNow;
}

void Screen::changed(bool fullScreenNow) { state().fullScreen = fullScreenNow; }

}  // namespace marevo
