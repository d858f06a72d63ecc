// The options screen and its menu entry: language, graphics level, volumes, steering sensitivity,
// vibration and notifications; and the settings component that stores and applies them.
#pragma once

namespace marevo {

class GameManager;
class Scene;
struct PauseControls;

struct OptionsScreen {
  static void build(Scene& s, GameManager& gm, const PauseControls& pause);
};

}  // namespace marevo
