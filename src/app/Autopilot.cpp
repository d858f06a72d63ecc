// Autopilot: menu clicks, steering by the lane planner, run reports.
#include "app/Autopilot.h"
#include "app/FramingMonitor.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "frontend/ReviveScreens.h"
#include "persistence/CloudVariables.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputState.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "progression/Invoker.h"
#include "progression/LevelUpCanvas.h"
#include "run/CampaignManager.h"
#include "platform/ui/Button.h"
#include "run/event/CheckIfHalloweenAvailable.h"
#include "run/event/HalloweenManager.h"
#include "run/GameManager.h"
#include "run/Score.h"
#include "run/ReviveCountdown.h"
#include "world/player/PlayerController.h"

namespace marevo {

namespace {

constexpr int kFinger = 1;
// Seconds of its present motion a fish still has to come from the drags already made.
constexpr float kDragSettles = 0.1f;

bool active(std::string_view path) {
  GameObject* g = Engine::current().find(path);
  return g && g->activeInHierarchy();
}

}  // namespace

void Autopilot::lift() {
  if (!fingerDown_) return;
  InputState& in = Engine::current().input();
  in.touchEnd(kFinger, in.canvasToWindow(finger_));
  fingerDown_ = false;
}

void Autopilot::steer() {
  PlayerController* pc = PlayerController::playerController.get();
  if (!pc) return;
  InputState& in = Engine::current().input();
  const Vec3 fish = pc->transform().position();
  if (++laneFrame_ % 3 == 0) {
    // A held lane is kept while nothing deadly lies ahead on it; otherwise the usual choice.
    const double now = Engine::current().gameTimeExact();
    const float lookAhead = std::max(10.0f, pc->movementSpeed * 1.6f);
    if (heldLane) planner_.observe(fish, pc->movementSpeed, lookAhead, now);
    if (heldLane && planner_.clearance(*heldLane, lookAhead) >= lookAhead)
      lane_ = *heldLane;
    else
      lane_ = planner_.choose(fish, pc->movementSpeed, lane_, now);
  }
  if (!fingerDown_) {
    finger_ = {540, 760};
    in.touchBegin(kFinger, in.canvasToWindow(finger_));
    fingerDown_ = true;
    return;
  }
  const float sensitivity = pc->sensibility > 1e-6f ? pc->sensibility : 0.0055f;
  // A drag moves the fish a moment after it is made: aim from where the fish is already going, or
  // the hand overshoots the lane and swings about it.
  const Vec2 at{fish.x, fish.y};
  const float dt = Time::deltaTime();
  const Vec2 velocity = dt > 1e-6f && hadFish_ ? (at - lastFish_) / dt : Vec2(0, 0);
  lastFish_ = at;
  hadFish_ = true;
  Vec2 want = lane_ - (at + velocity * kDragSettles);
  const float len = glm::length(want);
  if (len > 0.3f) want *= 0.3f / len;  // a steady hand, not a jump
  Vec2 next = finger_ + want / sensitivity * 0.35f;
  if (next.x < 60 || next.x > 1020 || next.y < 300 || next.y > 1600) {
    lift();  // re-grip in the middle of the screen
    return;
  }
  finger_ = next;
  in.touchMove(kFinger, in.canvasToWindow(finger_));
}

// The fish has stopped: dead, or at its map's end. The run's line is the reporter's.
void Autopilot::snapshot() {
  PlayerController* pc = PlayerController::playerController.get();
  mapCompleted_ = pc && (pc->gotToCampaignEnd || pc->gotToHalloweenEnd);
  if (pc && pc->lastFatalContact) {
    const Vec3 at = pc->transform().position();
    spdlog::debug("[autopilot] run {} ended on {} with the fish at ({:.2f}, {:.2f}, {:.1f})", finished_ + 1,
                  pc->lastFatalContact->path(), at.x, at.y, at.z);
  }
}

void Autopilot::endRun() {
  noAdvertisement_ = false;  // the next run asks again
  ++finished_;
}

bool Autopilot::watchAdvertisement() {
  Engine& e = Engine::current();
  if (active("NoAdsCanvas")) {
    // No advertisement could play: this run's offers are declined from now on.
    e.ui().clickPath("NoAdsCanvas/Card/Ok");
    noAdvertisement_ = true;
  }
  LocalAdNetwork* ads = e.findObjectOfType<LocalAdNetwork>();
  if (!ads || !ads->isShowing()) return false;
  if (ads->remaining() <= 0) e.ui().clickPath("AdCanvas/Close");
  return true;
}

bool Autopilot::handleRevive() {
  Engine& e = Engine::current();
  PlayerController* pc = PlayerController::playerController.get();
  GameManager* gm = GameManager::gameManager.get();
  GameObject* panel = e.find("ReviveCanvas");
  const bool panelUp = panel && panel->activeInHierarchy();
  if (reviving_) {
    if (pc->isRewinding || (gm->revived && pc->died)) return true;
    if (gm->revived) {  // swimming again
      spdlog::debug("[autopilot] revived at score {}", pc->currentScore());
      reviving_ = false;
      answeredPanel_ = false;
      phase_ = Phase::Running;
      return true;
    }
    auto* running = panelUp ? panel->getComponent<ReviveCountdown>() : nullptr;
    if (running && running->timerIsRunning) return true;  // the advertisement may yet finish
    reviving_ = false;
    return false;
  }
  if (!panelUp) {
    answeredPanel_ = false;
    return false;
  }
  if (answeredPanel_) return false;
  auto* countdown = panel->getComponent<ReviveCountdown>();
  if (!countdown || !countdown->timerIsRunning) return false;
  // A player reads the offer for a moment before answering.
  if (countdown->timeRemaining > ReviveCountdown::kSeconds - 1) return true;
  answeredPanel_ = true;
  spdlog::debug("[autopilot] revive panel at score {}: {}", pc->currentScore(), revive);
  if (revive == "ads") {
    reviving_ = e.ui().clickPath("ReviveCanvas/Card/WatchAd");
  } else if (revive == "gems" && CloudVariables::Gems.get() >= ReviveScreens::kReviveGems) {
    reviving_ = e.ui().clickPath("ReviveCanvas/Card/Gems");
  } else {
    e.ui().clickPath("ReviveCanvas/Card/NoThanks");
  }
  return true;
}

void Autopilot::acceptTerms() {
  UiSystem& ui = Engine::current().ui();
  // Both agreements on, then accept.
  for (const char* agreement : {"TermsCanvas/Card/TermsOfService/Toggle", "TermsCanvas/Card/Privacy/Toggle"}) {
    GameObject* g = ui.resolvePath(agreement);
    const Toggle* t = g ? g->getComponent<Toggle>() : nullptr;
    if (t && !t->isOn()) ui.clickPath(agreement);
  }
  ui.clickPath("TermsCanvas/Card/Accept");
}

bool Autopilot::answerOnboarding() {
  static constexpr const char* kSteps[] = {"BlockerSkins", "BlockerQuests", "BlockerStore", "BlockerInfinite"};
  for (const char* step : kSteps) {
    const std::string path = std::string("FirstTimeTutorialCanvas/") + step;
    if (!active(path)) continue;
    if (waited(Engine::current().realTimeExact())) Engine::current().ui().clickPath(path + "/Next");
    return true;
  }
  return false;
}

bool Autopilot::answerTutorials() {
  UiSystem& ui = Engine::current().ui();
  // A player reads a panel before pressing on: a second and a half of real time.
  auto readThenPress = [this, &ui](const std::string& button) {
    const double now = Engine::current().realTimeExact();
    if (tutorialSeenAt_ < 0) tutorialSeenAt_ = now;
    if (now - tutorialSeenAt_ < 1.5) return;
    ui.clickPath(button);
    tutorialSeenAt_ = -1;
  };
  if (active("BasicTutorialCanvas")) {
    readThenPress("BasicTutorialCanvas/Card/GotIt");
    return true;
  }
  static constexpr const char* kInRun[] = {"CoinsTutorial", "ChestTutorial", "SharkTutorial", "OctopusTutorial",
                                           "SkinTutorial"};
  for (const char* panel : kInRun) {
    const std::string path = std::string("TutorialCanvas/") + panel;
    if (active(path)) {
      readThenPress(path + "/Continue");
      return true;
    }
  }
  static constexpr const char* kPowerUps[] = {"ShieldTutorial", "MagnetTutorial", "HeadStartTutorial"};
  for (const char* panel : kPowerUps) {
    const std::string path = std::string("TutorialCanvas/") + panel;
    if (active(path)) {
      readThenPress(path + "/GotIt");
      return true;
    }
  }
  // The count-in after a tutorial: the run is frozen, hands off.
  return Time::timeScale() < 0.99f && !PlayerController::playerController->IsHeadstarting &&
         !PlayerController::playerController->died;
}

void Autopilot::startedRun() {
  phase_ = Phase::Running;
  hadFish_ = false;
  lane_ = {0, 0};
}

int Autopilot::mapToPlay() const {
  if (map >= 1) return map;
  return static_cast<int>(std::min<std::int64_t>(CloudVariables::campaign.get(), CampaignManager::kMaps - 1)) + 1;
}

void Autopilot::chooseMap() {
  Engine& e = Engine::current();
  GameManager* gm = GameManager::gameManager.get();
  if (!active("CampaignCanvas")) return;
  const double now = e.realTimeExact();
  // The strip slides for a second after each selection; a player waits for it.
  if (mapTappedAt_ >= 0 && now - mapTappedAt_ < 1.3) return;
  const int n = mapToPlay();
  const std::string path = fmt::format("CampaignCanvas/StripHolder/CampaignButtons/{}", n);
  GameObject* b = e.find(path);
  if (!b) return;
  if (mapTappedAt_ < 0 && gm->campaignMapInt + 1 == n) {  // already selected: wait until it shows
    mapTappedAt_ = now;
    return;
  }
  // The first tap selects the map, the second (once it is shown) starts it.
  const bool second = mapTappedAt_ >= 0 && gm->campaignMapInt + 1 == n;
  if (!e.ui().clickPath(path)) {
    spdlog::warn("[autopilot] map {} cannot be chosen yet (it is locked); the autopilot stops", n);
    phase_ = Phase::Done;
    e.requestQuit();
    return;
  }
  if (second)
    startedRun();
  else
    mapTappedAt_ = now;
}

int Autopilot::eventMapToPlay() const {
  if (map >= 1) return map;
  const HalloweenManager* h = HalloweenManager::halloweenManager.get();
  int open = 1;
  for (int i = 1; h && i < HalloweenManager::kMaps; ++i)
    if (h->mapOpen(i)) open = i + 1;
  return open;
}

void Autopilot::chooseEventMap() {
  Engine& e = Engine::current();
  if (!active("EventCanvas")) return;
  const int n = eventMapToPlay();
  if (e.ui().clickPath(fmt::format("EventCanvas/Maps/Map{}", n))) {
    startedRun();
    return;
  }
  spdlog::warn("[autopilot] event map {} cannot be chosen yet (it is locked); the autopilot stops", n);
  phase_ = Phase::Done;
  e.requestQuit();
}

bool Autopilot::answerEventEnd(double now) {
  Engine& e = Engine::current();
  if (!active("HalloweenEndCanvas")) return false;
  if (resultsAt_ < 0) resultsAt_ = now;
  if (now - resultsAt_ < 2.0 || Invoker::pending() > 0) return true;
  resultsAt_ = -1;
  const bool completed = mapCompleted_;
  endRun();
  if (finished_ >= runs) {
    phase_ = Phase::Done;
    e.requestQuit();
    return true;
  }
  GameObject* next = e.find("HalloweenEndCanvas/Card/Next");
  const Button* nb = next ? next->getComponent<Button>() : nullptr;
  if (completed && map == 0 && nb && nb->interactable())
    e.ui().clickPath("HalloweenEndCanvas/Card/Next");
  else
    e.ui().clickPath("HalloweenEndCanvas/Card/Replay");
  startedRun();
  return true;
}

bool Autopilot::answerCampaignEnd(double now) {
  Engine& e = Engine::current();
  if (active("CampaignSkinCanvas")) {
    if (!waited(now)) return true;
    e.ui().clickPath("CampaignSkinCanvas/Card/UseSkin");
    return true;
  }
  if (!active("ResultsCampaignNoSkinCanvas")) return false;
  if (resultsAt_ < 0) resultsAt_ = now;
  if (now - resultsAt_ < 3.5 || Invoker::pending() > 0) return true;
  resultsAt_ = -1;
  const bool completed = mapCompleted_;
  const bool onboarding = onboardingRun_;
  if (onboarding) {
    // The map the onboarding asked for is not one of the runs asked for.
    onboardingRun_ = false;
    noAdvertisement_ = false;
  } else {
    endRun();
    if (finished_ >= runs) {
      phase_ = Phase::Done;
      e.requestQuit();
      return true;
    }
  }
  // After the first map the onboarding goes on at home.
  if (active("GoBackCanvas")) {
    e.ui().clickPath("GoBackCanvas/Home");
    phase_ = Phase::Menu;
    return true;
  }
  if (onboarding && completed) {
    e.ui().clickPath("ResultsCampaignNoSkinCanvas/Card/Maps");
    e.ui().clickPath("CampaignCanvas/Back");
    phase_ = Phase::Menu;
    return true;
  }
  if (onboarding) onboardingRun_ = true;  // map 1 again until it is swum
  GameManager* gm = GameManager::gameManager.get();
  const bool last = gm && gm->currentCampaignMap + 1 >= CampaignManager::kMaps;
  if (completed && !last && map == 0)
    e.ui().clickPath("ResultsCampaignNoSkinCanvas/Card/Next");
  else
    e.ui().clickPath("ResultsCampaignNoSkinCanvas/Card/Replay");
  startedRun();
  return true;
}

void Autopilot::update() {
  Engine& e = Engine::current();
  PlayerController* pc = PlayerController::playerController.get();
  GameManager* gm = GameManager::gameManager.get();
  if (!pc || !gm) return;
  if (watchAdvertisement()) return;
  switch (phase_) {
    case Phase::Menu:
      if (finished_ >= runs) {
        phase_ = Phase::Done;
        e.requestQuit();
        return;
      }
      if (pc->started && !pc->died && !pc->gotToCampaignEnd) {
        // Handed a run already under way: it swims it on.
        startedRun();
      } else if (active("TermsCanvas")) {
        acceptTerms();
      } else if (active("MenuCanvas") && !pc->started) {
        if (answerOnboarding()) break;
        // A new player's menu opens only the campaign: map 1 first, as a player must.
        const bool firstMapFirst = active("FirstTimeTutorialCanvas/BlockerCampaign");
        if (mode == "campaign" || firstMapFirst) {
          onboardingRun_ = mode != "campaign";
          if (e.ui().clickPath("MenuCanvas/CampaignButton")) {
            phase_ = Phase::CampaignMenu;
            mapTappedAt_ = -1;
          }
        } else if (mode == "event") {
          if (e.ui().clickPath("MenuCanvas/EventButton")) {
            phase_ = Phase::EventMenu;
          } else {
            spdlog::warn("[autopilot] the event's entry cannot be pressed (the event is off or the player is below "
                         "level {}); the autopilot stops",
                         CheckIfHalloweenAvailable::kLevel);
            phase_ = Phase::Done;
            e.requestQuit();
          }
        } else if (e.ui().clickPath("MenuCanvas/Play")) {
          startedRun();
        }
      }
      break;
    case Phase::CampaignMenu:
      chooseMap();
      break;
    case Phase::EventMenu:
      chooseEventMap();
      break;
    case Phase::Running: {
      if (answerTutorials()) {
        lift();
        break;
      }
      if (pc->died || pc->gotToCampaignEnd || pc->gotToHalloweenEnd) {
        lift();
        diedAtReal_ = e.realTimeExact();
        snapshot();
        phase_ = Phase::Dying;
        break;
      }
      steer();
      break;
    }
    case Phase::Dying:
      if (handleRevive()) break;
      afterDeath();
      break;
    case Phase::Done:
      break;
  }
}

// A popup is answered half a second after it is first seen, as a player takes a moment to read.
bool Autopilot::waited(double now) {
  if (seenAt_ < 0) seenAt_ = now;
  if (now - seenAt_ < 0.5) return false;
  seenAt_ = -1;
  return true;
}

// After a death: the rewards popup (declined, or doubled by the advertisement), the review
// request and the level-up popups, then the results screen to the next run once its count has finished.
void Autopilot::afterDeath() {
  Engine& e = Engine::current();
  const double now = e.realTimeExact();
  if (watchAdvertisement()) return;  // the doubling advertisement plays to its end
  for (const char* popup : {"RewardsCanvas", "RewardsCanvasNoSkin"}) {
    if (!active(popup)) continue;
    if (!waited(now)) return;
    spdlog::debug("[autopilot] {} answered on frame {}", popup, e.frameCount());
    e.ui().clickPath(fmt::format("{}/Card/{}", popup, watchAds && !noAdvertisement_ ? "WatchAd" : "Keep"));
    return;
  }
  // The review request comes with a level: the autopilot asks to be reminded later.
  if (active("ReviewCanvas")) {
    if (!waited(now)) return;
    e.ui().clickPath("ReviewCanvas/Card/Later");
    return;
  }
  if (GameObject* popups = e.find("LevelUpCanvas")) {
    GameObject* front = nullptr;
    for (const auto& child : popups->children())
      if (child->activeSelf() && child->getComponent<LevelUpCanvas>()) front = child.get();
    if (front) {
      if (!waited(now)) return;
      e.ui().clickPath(front->path() + "/Card/Receive");
      return;
    }
  }
  for (const char* screen : {"ResultsCanvas", "ResultsSkinCanvas"}) {
    if (!active(screen)) continue;
    if (resultsAt_ < 0) {
      resultsAt_ = now;
      spdlog::debug("[autopilot] {} shown on frame {}", screen, e.frameCount());
    }
    // The count and the bar take 3 s a step; the steps after a level boundary are real-time calls.
    if (now - resultsAt_ < 3.5 || Invoker::pending() > 0) return;
    endRun();
    resultsAt_ = -1;
    if (finished_ >= runs) {
      phase_ = Phase::Done;
      e.requestQuit();
      return;
    }
    if (e.ui().clickPath(fmt::format("{}/Card/PlayAgain", screen))) startedRun();
    return;
  }
  if (answerCampaignEnd(now)) return;
  if (answerEventEnd(now)) return;
  // Nothing to press yet (the 0.8 s before the results); a run left without any screen for long
  // goes back to the menu so the autopilot never hangs.
  if (now - diedAtReal_ > 30) {
    spdlog::warn("[autopilot] no results screen 30 s after the end of run {}; back to the menu", finished_ + 1);
    endRun();
    if (GameManager* gm = GameManager::gameManager.get()) gm->mainMenu(false);
    phase_ = Phase::Menu;
  }
}

}  // namespace marevo
