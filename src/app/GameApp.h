// The application: opens the profile (preferences, save record, cloud), makes the engine,
// registers the scenes (0 loading, 1 game), picks the backend and runs frames until the player
// quits or the frame budget is spent. Quitting is a focus loss first, so the record is saved.
#pragma once

#include <chrono>
#include <memory>

#include "app/CommandLine.h"
#include "app/SceneAssembly.h"

namespace marevo {

class LocalGamesService;
class LocalNotificationQueue;
class DbusNotifier;
class JsonLinesAnalytics;
class DesktopBrowser;
class DesktopShareSheet;

class Engine;
class CloudSaveService;
struct GameContent;

class GameApp {
 public:
  explicit GameApp(AppOptions options);
  ~GameApp();
  // Returns the process exit status.
  int run();

  static constexpr int kLoadingScene = SceneAssembly::kLoadingScene;
  static constexpr int kGameScene = SceneAssembly::kGameScene;

 private:
  bool openProfile();
  void openServices();
  int runHeadless();
  int runWindowed();
  void quit();

  AppOptions options_;
  std::chrono::steady_clock::time_point startedAt_ = std::chrono::steady_clock::now();
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<CloudSaveService> cloud_;
  std::unique_ptr<GameContent> content_;
  std::unique_ptr<LocalGamesService> games_;
  std::unique_ptr<DbusNotifier> notifier_;
  std::unique_ptr<LocalNotificationQueue> notifications_;
  std::unique_ptr<JsonLinesAnalytics> analytics_;
  std::unique_ptr<DesktopBrowser> browser_;
  std::unique_ptr<DesktopShareSheet> shareSheet_;
};

}  // namespace marevo
