// No two controls or texts of a screen overlap. The real game scene is driven through the states
// a player meets (the terms gate, the menu and its screens, a first run with its hints, the
// pause menu, the results and their popups), and every screen showing is checked. Screens are
// laid out on the 1080 x 1920 reference canvas and scaled whole into the window, so what holds
// here holds at every window size the game allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/TimeManager.h"
#include "persistence/UtilsSingleton.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "support/GameSceneFixture.h"
#include "app/Autopilot.h"
#include "world/player/PlayerController.h"

namespace marevo {
namespace {

// Overlaps of less than this (reference pixels) are touching edges, not overlaps.
constexpr float kTolerance = 2;

struct Element {
  std::string path;
  UiRect rect;
};

bool insideControl(const GameObject& g, const GameObject& root) {
  for (const GameObject* p = g.parent(); p && p != &root; p = p->parent())
    if (p->getComponent<Selectable>()) return true;
  return false;
}

bool faded(const GameObject& g) {
  for (const GameObject* p = &g; p; p = p->parent())
    if (const CanvasGroup* c = p->getComponent<CanvasGroup>(); c && c->alpha() <= 0.01f) return true;
  return false;
}

// The controls of one screen and the texts that stand outside a control, as the player sees them.
std::vector<Element> elementsOf(GameObject& root) {
  std::vector<Element> out;
  for (RectTransform* rt : root.getComponentsInChildren<RectTransform>(false)) {
    GameObject& g = rt->gameObject();
    if (&g == &root || faded(g)) continue;
    const bool control = g.getComponent<Selectable>() != nullptr;
    const Text* text = g.getComponent<Text>();
    const bool visibleText = text && !text->text().empty() && text->text() != " " && text->color().a > 0.05f;
    if (!control && !visibleText) continue;
    if (insideControl(g, root)) continue;  // a control's own caption, icon or count
    const UiRect r = rt->canvasRect();
    if (r.size.x <= kTolerance || r.size.y <= kTolerance) continue;
    out.push_back({g.path(), r});
  }
  return out;
}

float overlap(const UiRect& a, const UiRect& b) {
  const float w = std::min(a.max().x, b.max().x) - std::max(a.min.x, b.min.x);
  const float h = std::min(a.max().y, b.max().y) - std::max(a.min.y, b.min.y);
  return std::min(w, h);
}

struct ScreenOverlap : test::GameSceneFixture {
  std::vector<std::string> checked;

  std::vector<std::string> screensSeen;

  void checkScreen(GameObject& root, const std::string& state) {
    checked.push_back(state + ": " + root.name());
    screensSeen.push_back(root.name());
    const std::vector<Element> all = elementsOf(root);
    for (size_t i = 0; i < all.size(); ++i)
      for (size_t j = i + 1; j < all.size(); ++j) {
        const float o = overlap(all[i].rect, all[j].rect);
        if (o > kTolerance)
          ADD_FAILURE() << state << ": " << all[i].path << " and " << all[j].path << " overlap by " << o << " px";
      }
  }
  // Checks every screen showing now; `state` names the moment in the failures.
  void checkScreens(const std::string& state) {
    for (Scene* scene : {&engine.activeScene(), &engine.keptScene()})
      for (const auto& root : scene->roots())
        if (root->activeInHierarchy() && root->getComponent<Canvas>()) checkScreen(*root, state);
  }
  // The screens no state above showed (tutorial panels, popups, the revive offer...): each alone,
  // and each hidden part of it alone (its panels are shown one at a time).
  void checkTheRest() {
    // A snapshot: showing a screen may make or destroy objects at the root.
    std::vector<Handle<GameObject>> roots;
    for (Scene* scene : {&engine.activeScene(), &engine.keptScene()})
      for (const auto& r : scene->roots())
        if (r) roots.emplace_back(r.get());
    for (const Handle<GameObject>& h : roots) {
        GameObject* root = h.get();
        if (!root || !root->getComponent<Canvas>() || root->activeSelf()) continue;
        if (std::find(screensSeen.begin(), screensSeen.end(), root->name()) != screensSeen.end()) continue;
        root->setActive(true);
        backend.step(1);
        checkScreen(*root, "shown alone");
        for (const auto& part : root->children()) {
          if (part->activeSelf() || part->getComponentsInChildren<Text>(true).empty()) continue;
          part->setActive(true);
          backend.step(1);
          checkScreen(*root, "with " + part->name() + " shown");
          part->setActive(false);
        }
        root->setActive(false);
      }
  }
  void open(const char* button, const char* state) {
    press(button);
    backend.step(2);
    checkScreens(state);
  }
  void back() {
    backend.pressKey(KeyCode::Escape);
    backend.step(2);
  }
};

TEST_F(ScreenOverlap, NoTwoControlsOrTextsOfAScreenOverlap) {
  CloudVariables::XP.set(1000);  // every power-up button of the run's start panel is unlocked
  CloudVariables::HighScore.set(150);
  TimeManager::halloweenOverride = true;  // the event's entry is on the menu
  startGame();
  checkScreens("the terms gate");
  press("TermsCanvas/Card/TermsOfService/Toggle");
  press("TermsCanvas/Card/Privacy/Toggle");
  press("TermsCanvas/Card/Accept");
  backend.step(2);
  checkScreens("the menu's onboarding (the campaign step)");
  press("MenuCanvas/CampaignButton");
  ASSERT_TRUE(waitFor([this] { return activeAt("CampaignCanvas"); }, 2));
  backend.step(80);
  press("CampaignCanvas/StripHolder/CampaignButtons/1");
  ASSERT_TRUE(waitFor([this] { return activeAt("BasicTutorialCanvas"); }, 2));
  checkScreens("the first run's basic tutorial");
  press("BasicTutorialCanvas/Card/GotIt");
  // Map 1 swum to its end: the way home, then each step of the menu's onboarding.
  GameObject& pilot = engine.createObject("Pilot");
  Autopilot& bot = pilot.addComponent<Autopilot>();
  bot.mode = "campaign";
  bot.runs = 2;
  ASSERT_TRUE(waitFor([this] { return activeAt("GoBackCanvas"); }, 120));
  pilot.setActive(false);
  engine.destroy(pilot);
  receiveLevelUps(12);
  checkScreens("the way home after map 1");
  press("GoBackCanvas/Home");
  for (const char* step : {"BlockerSkins", "BlockerQuests", "BlockerStore", "BlockerInfinite"}) {
    backend.step(2);
    const std::string at = std::string("FirstTimeTutorialCanvas/") + step;
    ASSERT_TRUE(activeAt(at)) << at;
    checkScreens(std::string("the onboarding's ") + step);
    press(at + "/Next");
  }
  backend.step(2);
  checkScreens("the menu");
  open("MenuCanvas/OptionsButton", "the options");
  back();
  open("MenuCanvas/QuestsButton", "the quests");
  back();
  open("MenuCanvas/StoreButton", "the store");
  back();
  open("MenuCanvas/SkinsButton", "the skins");
  back();

  // A first run: the basic tutorial, then the steering hint beside the starting power-ups.
  CloudVariables::shieldTutorial.set(true);
  CloudVariables::magnetTutorial.set(true);
  CloudVariables::headStartTutorial.set(true);
  press("MenuCanvas/Play");
  ASSERT_TRUE(waitFor([this] { return activeAt("GameCanvas/MovementTutorial"); }, 3));
  ASSERT_TRUE(activeAt("GameCanvas/StartingPowerups"));
  checkScreens("the start of a first run");
  press("GameCanvas/Pause");
  backend.step(2);
  checkScreens("the pause menu");

  // The end of the run: rewards, level-ups and results.
  back();
  PlayerController& pc = *GameManager::gameManager->pC;
  pc.addCoin(5);
  // Swimming on, the fish may meet an in-run lesson (a coin row, a chest, a creature) before it
  // hits something: each is read and continued, as a player would.
  ASSERT_TRUE(waitFor(
      [&] {
        for (const char* lesson :
             {"CoinsTutorial", "ChestTutorial", "SharkTutorial", "OctopusTutorial", "SkinTutorial"}) {
          const std::string at = std::string("TutorialCanvas/") + lesson;
          if (!activeAt(at + "/Continue")) continue;
          checkScreens(std::string("the lesson ") + lesson);
          press(at + "/Continue");
        }
        return pc.died || activeAt("RewardsCanvasNoSkin") || activeAt("ResultsCanvas");
      },
      120));
  for (const char* moment : {"ReviveCanvas", "RewardsCanvasNoSkin", "ResultsCanvas"})
    if (waitFor([&] { return activeAt(moment); }, 15)) {
      checkScreens(std::string("the end of the run (") + moment + ")");
      if (std::string(moment) == "ReviveCanvas") press("ReviveCanvas/Card/NoThanks");
      if (std::string(moment) == "RewardsCanvasNoSkin") press("RewardsCanvasNoSkin/Card/Keep");
    }

  // The panels the store and the run open on their own.
  for (const Handle<GameObject>* panel : {&UtilsSingleton::utils->notEnoughCoinsPopup,
                                          &UtilsSingleton::utils->notEnoughGemsPopup}) {
    (*panel)->setActive(true);
    backend.step(1);
    checkScreens((*panel)->name());
    (*panel)->setActive(false);
  }
  // The rewards popup as the game lays it out for what a run produced.
  struct Rewards {
    int coins, gems, fish;
  };
  for (const Rewards r : {Rewards{5, 0, 0}, Rewards{0, 5, 0}, Rewards{5, 5, 0}, Rewards{5, 0, 3}, Rewards{0, 0, 3}}) {
    UtilsSingleton::utils->SetRewardsPopup(r.coins, r.gems, r.fish);
    backend.step(2);
    checkScreens("the rewards popup for " + std::to_string(r.coins) + " coins, " + std::to_string(r.gems) +
                 " gems and fish " + std::to_string(r.fish));
    for (const Handle<GameObject>* popup : {&UtilsSingleton::utils->rewardsPopup, &UtilsSingleton::utils->rewardsPopupNoSkin})
      (*popup)->setActive(false);
  }
  checkTheRest();
  std::ostringstream seen;
  for (const std::string& c : checked) seen << c << "\n";
  EXPECT_GE(checked.size(), 14u) << seen.str();
  TimeManager::halloweenOverride.reset();
}

}  // namespace
}  // namespace marevo
