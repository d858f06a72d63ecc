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
class InputRecording;
class SessionRecorder;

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
  // --replay: reads the recording and takes its seed, play options and profile; false (with a
  // message) when it is missing, damaged or from another version of the game.
  bool loadReplay();
  // --record / --replay: the clock, the cloud and the header that make a session repeatable.
  void pinSession();
  // Frame hook of either backend: the recorder notes, the replay injects.
  double beforeFrame(double length);
  // Writes the recording at exit; false when it could not be written.
  bool finishRecording();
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
  std::unique_ptr<SessionRecorder> recorder_;
  std::unique_ptr<InputRecording> replay_;
  std::string scratchDir_;  // a replay's throwaway profile and cloud, removed at exit
};

}  // namespace marevo
