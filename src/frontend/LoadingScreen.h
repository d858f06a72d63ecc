// The loading scene: a camera, the title, the progress bar with its percentage and a tip, and the
// loader that brings the game scene in behind them.
#pragma once

namespace marevo {

class Scene;

struct LoadingScreen {
  static void build(Scene& s, int sceneToLoad);
};

}  // namespace marevo
