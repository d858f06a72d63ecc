// Developer mode (--dev): the developer keys and desktop-host shortcuts act only here, so a
// player's build never reaches them.
#pragma once

namespace marevo {

struct DeveloperMode {
  static bool enabled() { return flag(); }
  static void set(bool on) { flag() = on; }

 private:
  static bool& flag() {
    static bool on = false;
    return on;
  }
};

}  // namespace marevo
