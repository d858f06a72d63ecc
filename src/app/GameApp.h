// The application: makes the engine, registers the scenes (0 loading, 1 game), picks the
// backend and runs frames until the player quits or the frame budget is spent.
#pragma once

#include <memory>

#include "app/CommandLine.h"

namespace marevo {

class Engine;

class GameApp {
 public:
  explicit GameApp(AppOptions options);
  ~GameApp();
  // Returns the process exit status.
  int run();

  static constexpr int kLoadingScene = 0;
  static constexpr int kGameScene = 1;

 private:
  void registerScenes();
  int runHeadless();

  AppOptions options_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace marevo
