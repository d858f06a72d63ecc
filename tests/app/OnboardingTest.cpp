// The menu onboarding of a new player: only the campaign until map 1 is swum, home from its end,
// then one step at a time through the fish, the quests, the store and the endless run.
#include <gtest/gtest.h>

#include <string>

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/ui/Button.h"
#include "run/FirstTimeTutorial.h"
#include "run/GameManager.h"
#include "support/GameSceneFixture.h"
#include "world/player/PlayerController.h"

namespace marevo {
namespace {

struct Onboarding : test::GameSceneFixture {
  void SetUp() override {
    GameSceneFixture::SetUp();
    PrefKeys::termsNConditions2.set(1);
  }
  FirstTimeTutorial& onboarding() { return *GameManager::gameManager->menuUICanvas->getComponent<FirstTimeTutorial>(); }
  bool interactable(const std::string& path) {
    GameObject* g = engine.find(path);
    Button* b = g ? g->getComponent<Button>() : nullptr;
    return b && b->isInteractable();
  }
  // A press a player tries: false when the blocker (or anything else) takes it.
  bool tryPress(const std::string& path) { return backend.click(path); }
};

TEST_F(Onboarding, ANewPlayerSwimsMapOneThenIsLedThroughTheMenu) {
  startGame();
  ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas"); }, 2));
  EXPECT_STREQ(onboarding().currentStep(), "campaign");
  for (const char* covered : {"MenuCanvas/Play", "MenuCanvas/SkinsButton", "MenuCanvas/StoreButton",
                              "MenuCanvas/QuestsButton", "MenuCanvas/OptionsButton", "MenuCanvas/WheelButton"})
    EXPECT_FALSE(tryPress(covered)) << covered << " was pressed through the blocker";
  EXPECT_FALSE(GameManager::gameManager->pC->started);

  // The campaign is open to it: map 1 swum by the autopilot through the game's own screens.
  GameObject& bot = engine.createObject("Pilot");
  Autopilot& pilot = bot.addComponent<Autopilot>();
  pilot.mode = "campaign";
  pilot.runs = 2;
  ASSERT_TRUE(waitFor([&] { return activeAt("GoBackCanvas"); }, 200)) << "no go-back blocker after map 1";
  bot.setActive(false);
  engine.destroy(bot);
  EXPECT_EQ(CloudVariables::campaign.get(), 1);
  EXPECT_EQ(GameManager::gameManager->campaignMapInt, 1);
  // The level reached on the way is received first (its popups stand above everything).
  receiveLevelUps(12);
  ASSERT_TRUE(activeAt("GoBackCanvas"));
  // Home is the one way on: the end screen's controls stay under the blocker.
  EXPECT_FALSE(tryPress("ResultsCampaignNoSkinCanvas/Card/Next"));
  EXPECT_FALSE(tryPress("ResultsCampaignNoSkinCanvas/Card/Maps"));
  press("GoBackCanvas/Home");
  backend.step(2);
  ASSERT_TRUE(activeAt("MenuCanvas"));
  EXPECT_FALSE(activeAt("CampaignCanvas"));
  EXPECT_FALSE(activeAt("GoBackCanvas"));

  // Each step presents its button (not yet to be pressed) and leads on with its own control.
  struct Step {
    const char* name;
    const char* button;
  };
  const Step steps[] = {{"skins", "MenuCanvas/SkinsButton"},
                        {"quests", "MenuCanvas/QuestsButton"},
                        {"store", "MenuCanvas/StoreButton"},
                        {"infinite", "MenuCanvas/Play"}};
  const char* blockers[] = {"BlockerSkins", "BlockerQuests", "BlockerStore", "BlockerInfinite"};
  for (size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_STREQ(onboarding().currentStep(), steps[i].name);
    EXPECT_FALSE(interactable(steps[i].button)) << steps[i].button;
    EXPECT_FALSE(tryPress("MenuCanvas/CampaignButton")) << "the campaign is covered in the " << steps[i].name << " step";
    EXPECT_FALSE(CloudVariables::tutorial.get());
    press(std::string("FirstTimeTutorialCanvas/") + blockers[i] + "/Next");
    backend.step(1);
  }
  EXPECT_STREQ(onboarding().currentStep(), "");
  EXPECT_TRUE(CloudVariables::tutorial.get());
  for (const Step& s : steps) EXPECT_TRUE(interactable(s.button)) << s.button;

  // Done for good: the menu opens free from now on, and the endless run starts from it.
  GameObject& menu = *GameManager::gameManager->menuUICanvas;
  menu.setActive(false);
  menu.setActive(true);
  EXPECT_STREQ(onboarding().currentStep(), "");
  press("MenuCanvas/Play");
  EXPECT_TRUE(waitFor([&] { return GameManager::gameManager->pC->started || activeAt("BasicTutorialCanvas"); }, 3));
}

TEST_F(Onboarding, TheStepAMenuOpensOnFollowsTheRecord) {
  struct Case {
    int campaign;
    bool tutorial;
    const char* step;
  };
  // Failing map 1 keeps the campaign step; the later steps come once, right after map 1.
  const Case cases[] = {{0, false, "campaign"}, {0, true, "campaign"}, {1, false, "skins"},
                        {1, true, ""},          {2, false, ""},        {59, true, ""}};
  for (const Case& c : cases) {
    CloudVariables::campaign.set(c.campaign);
    CloudVariables::tutorial.set(c.tutorial);
    if (!GameManager::gameManager) startGame();
    GameObject& menu = *GameManager::gameManager->menuUICanvas;
    menu.setActive(false);
    EXPECT_STREQ(onboarding().currentStep(), "") << "the blockers go with the menu";
    menu.setActive(true);
    EXPECT_STREQ(onboarding().currentStep(), c.step) << c.campaign << " " << c.tutorial;
  }
}

}  // namespace
}  // namespace marevo
