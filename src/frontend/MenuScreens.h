// The screens around a run, laid out for the 1080 x 1920 portrait canvas: the terms gate, the main
// menu with its quit pop-up, the run's HUD, the pause menu and the first-run steering panel.
#pragma once

namespace marevo {

class GameManager;
class PlayerController;
class Scene;
class Slider;
class Toggle;

// The settings' controls of the pause menu, for the options to bind.
struct PauseControls {
  Slider* music = nullptr;
  Slider* sounds = nullptr;
  Toggle* vibration = nullptr;
  Toggle* notifications = nullptr;
};

struct MenuScreens {
  static void build(Scene& s, GameManager& gm, PlayerController& pc, PauseControls& pause);
};

}  // namespace marevo
