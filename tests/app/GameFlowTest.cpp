// Whole flows through the real game scene: the first start, a run from the menu to its end, and
// the record that keeps what the run earned.
#include <gtest/gtest.h>

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/UtilsSingleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "run/Score.h"
#include "support/GameSceneFixture.h"
#include "world/player/PlayerController.h"

namespace marevo {
namespace {

struct GameFlow : test::GameSceneFixture {
  PlayerController& fish() { return *GameManager::gameManager->pC; }
  int score() { return GameManager::gameManager->score->getComponent<Score>()->score; }
};

TEST_F(GameFlow, AFirstStartAsksForTheTermsThenPlaysARunToItsEnd) {
  // The in-run tutorials have flows of their own; this player has seen them.
  for (const IntPref* done : {&PrefKeys::coinsTutorial, &PrefKeys::skinTutorial, &PrefKeys::chestTutorial,
                              &PrefKeys::sharkTutorial, &PrefKeys::octopusTutorial})
    done->set(1);
  startGame();
  ASSERT_TRUE(waitFor([&] { return activeAt("TermsCanvas"); }, 2));
  press("TermsCanvas/Card/TermsOfService/Toggle");
  press("TermsCanvas/Card/Privacy/Toggle");
  press("TermsCanvas/Card/Accept");
  EXPECT_EQ(PrefKeys::termsNConditions2.get(), 1);
  ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas/Play"); }, 2));

  // A new player's menu opens the campaign only: the first run is map 1.
  EXPECT_FALSE(backend.click("MenuCanvas/Play")) << "the onboarding lets the endless run wait";
  press("MenuCanvas/CampaignButton");
  ASSERT_TRUE(waitFor([&] { return activeAt("CampaignCanvas"); }, 2));
  backend.step(80);  // the strip slides onto map 1 and shows it
  press("CampaignCanvas/StripHolder/CampaignButtons/1");
  // The first run waits on the steering panel.
  ASSERT_TRUE(waitFor([&] { return activeAt("BasicTutorialCanvas"); }, 2));
  float before = fish().transform().position().z;
  backend.step(30);
  EXPECT_NEAR(fish().transform().position().z, before, 0.01f) << "the fish waits while the panel is up";
  press("BasicTutorialCanvas/Card/GotIt");
  EXPECT_EQ(PrefKeys::basicTutorial.get(), 1);
  passOnboarding();  // map 1 swum on and the menu steps after it

  press("MenuCanvas/Play");
  ASSERT_TRUE(waitFor([&] { return fish().started; }, 3));
  // Map 1 brought level 2: the shield's panel comes first.
  if (waitFor([&] { return activeAt("TutorialCanvas/ShieldTutorial"); }, 1)) press("TutorialCanvas/ShieldTutorial/GotIt");
  before = fish().transform().position().z;

  // Nobody steers: the fish swims into something before long, and the record keeps the score.
  ASSERT_TRUE(waitFor([&] { return fish().died; }, 120)) << "the run never ended";
  const int final = score();
  EXPECT_GT(fish().transform().position().z, before + 10);
  ASSERT_TRUE(waitFor([&] { return CloudVariables::HighScore.get() == final; }, 5));
  EXPECT_GT(final, 0);
}

TEST_F(GameFlow, TheMenuShowsWhatTheRecordHolds) {
  CloudVariables::HighScore.set(209);
  CloudVariables::Coins.add(60);
  CloudVariables::Gems.add(7);
  startGame();
  ASSERT_TRUE(UtilsSingleton::utils->menuBestScore);
  EXPECT_EQ(UtilsSingleton::utils->menuBestScore->text(), "209");
  EXPECT_EQ(UtilsSingleton::utils->coinsText->text(), "60");
  EXPECT_EQ(UtilsSingleton::utils->gemsText->text(), "7");
}

TEST_F(GameFlow, TheMenuTogglesChooseAPowerUpForTheNextRun) {
  PrefKeys::termsNConditions2.set(1);
  test::pastTheOnboarding();
  CloudVariables::Magnets.add(2);
  startGame();
  ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas/MagnetToggle"); }, 2));
  Image* magnet = engine.find("MenuCanvas/MagnetToggle")->getComponent<Image>();
  Text* magnets = engine.find("MenuCanvas/MagnetToggle/Count")->getComponent<Text>();
  EXPECT_EQ(magnets->text(), "2");
  const Color idle = magnet->color();
  ASSERT_NE(idle, Color::white());

  press("MenuCanvas/MagnetToggle");
  EXPECT_EQ(magnet->color(), Color::white()) << "chosen";
  EXPECT_EQ(magnets->text(), "1") << "one is kept for the run";
  EXPECT_EQ(CloudVariables::Magnets.get(), 2) << "nothing is spent by choosing";
  press("MenuCanvas/MagnetToggle");
  EXPECT_EQ(magnet->color(), idle);
  EXPECT_EQ(magnets->text(), "2");

  press("MenuCanvas/HeadstartToggle");
  EXPECT_TRUE(UtilsSingleton::utils->notEnoughHeadstarts->activeSelf()) << "none to choose";
  UtilsSingleton::utils->notEnoughHeadstarts->setActive(false);
  Time::setTimeScale(1);

  press("MenuCanvas/MagnetToggle");
  press("MenuCanvas/Play");
  EXPECT_EQ(magnet->color(), idle) << "a run start sets the toggles back";
  EXPECT_EQ(magnets->text(), "2");
}

}  // namespace
}  // namespace marevo
