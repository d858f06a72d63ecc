// The display as game code sees it: whether the game fills the screen, and a way to ask for it.
// The desktop backend installs the switch; without one (headless, a phone) the wish is kept.
#pragma once

#include <functional>

namespace marevo {

struct Screen {
  static bool fullScreen();
  // Asks the backend to go full screen or back to the window.
  static void setFullScreen(bool on);

  // ---- for backends ----
  static void install(std::function<void(bool)> setFullScreen, bool fullScreenNow);
  // The backend reports the state it is in (after F11, say).
  static void changed(bool fullScreenNow);
};

}  // namespace marevo
