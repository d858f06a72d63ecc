// The real game scene with the platform services of this machine behind it, each on a temporary
// folder: the games service on a cloud directory shared with "another device", the notification
// queue with a clock the test sets and a notifier that records what the desktop was shown, and
// the analytics file.
#pragma once

#include <string>
#include <vector>

#include "platform/services/Analytics.h"
#include "platform/services/DesktopNotifier.h"
#include "platform/services/GamesService.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/LocalNotificationQueue.h"
#include "support/GameSceneFixture.h"
#include "support/TempDir.h"

namespace marevo::test {

struct RecordingNotifier : DesktopNotifier {
  std::vector<std::string> shown;
  bool show(const std::string& title, const std::string& text, const std::string&) override {
    shown.push_back(title + ": " + text);
    return true;
  }
};

class ServicesScene : public GameSceneFixture {
 protected:
  TempDir dir;
  std::int64_t clockNow = 1'800'000'000;
  RecordingNotifier desktop;
  LocalGamesService games{(dir / "achievements.json").string(), dir / "cloud", [this] { return signedIn(); }};
  LocalNotificationQueue notifications{dir / "notifications.sqlite", &desktop, [this] { return clockNow; }};
  JsonLinesAnalytics analytics{(dir / "analytics.jsonl").string()};

  std::string signedIn() const { return cloud.isSignedIn() ? cloud.playerId() : std::string(); }

  void SetUp() override {
    GameSceneFixture::SetUp();
    GamesService::use(&games);
    NotificationService::install(&notifications);
    Analytics::install(&analytics);
    cloud.setCloudDirectory(dir / "cloud");
  }
  void TearDown() override {
    GamesService::use(nullptr);
    NotificationService::install(nullptr);
    Analytics::install(nullptr);
    GameSceneFixture::TearDown();
  }
  // Past the terms gate and every in-run tutorial, signed in as `player`.
  void startSignedIn(const std::string& player = "alice") {
    for (const IntPref* done : {&PrefKeys::termsNConditions2, &PrefKeys::basicTutorial, &PrefKeys::coinsTutorial,
                                &PrefKeys::skinTutorial, &PrefKeys::chestTutorial, &PrefKeys::sharkTutorial,
                                &PrefKeys::octopusTutorial})
      done->set(1);
    pastTheOnboarding();
    if (!player.empty()) cloud.rememberPlayer(player);
    startGame();
  }
};

}  // namespace marevo::test
