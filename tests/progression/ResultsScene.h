// The fish and the game manager with the real results side of the game scene: the level system
// from data/levels.json, the rewards popups, the results screens and the level-up popups.
#pragma once

#include <gtest/gtest.h>

#include "app/BuildInfo.h"
#include "app/GameContent.h"
#include "app/ResultsScreens.h"
#include "frontend/UiBuild.h"
#include "platform/services/LocalAdNetwork.h"
#include "services/AdsScreens.h"
#include "persistence/PreferenceKeys.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"
#include "progression/GameOverUIAnimations.h"
#include "progression/Invoker.h"
#include "progression/LevelUpCanvas.h"
#include "progression/LevelingSystem.h"
#include "world/player/PlayerFixture.h"

namespace marevo::test {

class ResultsScene : public PlayerFixture {
 protected:
  GameContent content;
  LevelingSystem* ls = nullptr;

  void SetUp() override {
    PlayerFixture::SetUp();
    content.catalogue = Catalogue::load(dataDirectory());
    content.levels = LevelTable::load(dataDirectory(), static_cast<int>(content.catalogue.skins.size()));
  }

  // Builds the results side; call after setting the record's XP.
  void build() {
    addGameManager();
    gm->menuUICanvas = UiBuild::canvas(engine.createObject("MenuCanvas"), 10);
    gm->menuUICanvas->setActive(false);
    AdsScreens::buildKept(engine, AdFill::Fill);
    ResultsScreens::build(engine.activeScene(), *gm, *pc, content);
    AdsScreens::wireRewardsPopups(engine.activeScene());
    ls = gm->levelingSystem.get();
    frames(1);
  }

  // A run that ends on a rock with this score and these pickups, up to the end step 0.8 s later.
  void endRun(int score, int coins, int fish = 0) {
    ls->setUserLevel();  // as the start of a run does
    pc->died = false;
    startRun();
    pc->revived = true;  // no revive offer
    setScore(score);
    if (coins > 0) pc->addCoin(coins);
    pc->fishCaught = fish;
    GameObject& rock = engine.createObject("Rock");
    auto& c = rock.addComponent<BoxCollider>();
    c.setSize({0.5f, 0.5f, 0.5f});
    c.setIsTrigger(true);
    rock.transform().setPosition(fishAt());
    engine.frame(0.02);
    ASSERT_TRUE(pc->died);
    seconds(0.9);
  }

  // Watches the doubling advertisement of the rewards popup on screen to its end, as a player does.
  void watchDoublingAd() {
    const char* popup = shown("RewardsCanvas") ? "RewardsCanvas" : "RewardsCanvasNoSkin";
    ASSERT_TRUE(shown(popup)) << "no rewards popup to double";
    seconds(1.1);  // the placement loads
    press(std::string(popup) + "/Card/WatchAd");
    ASSERT_TRUE(shown("AdCanvas"));
    seconds(5.1);
    press("AdCanvas/Close");
  }

  bool shown(std::string_view path) {
    GameObject* g = engine.find(path);
    return g && g->activeInHierarchy();
  }
  void press(std::string_view path) { ASSERT_TRUE(engine.ui().clickPath(path)) << path; }
  Text& label(std::string_view path) {
    GameObject* g = engine.find(path);
    EXPECT_TRUE(g) << path;
    return *g->getComponent<Text>();
  }
  GameOverUIAnimations& noSkinAnimator() { return *pc->gameOverAnimationsNoSkin; }

  // The level-up popups on screen, oldest first.
  std::vector<LevelUpCanvas*> popups() {
    std::vector<LevelUpCanvas*> out;
    GameObject* parent = engine.find("LevelUpCanvas");
    if (!parent) return out;
    for (const auto& child : parent->children())
      if (child->activeSelf())
        if (auto* p = child->getComponent<LevelUpCanvas>()) out.push_back(p);
    return out;
  }
};

}  // namespace marevo::test
