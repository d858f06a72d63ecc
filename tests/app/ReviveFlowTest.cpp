// The revive through the real game scene: a death from score 30 opens the offer, the
// advertisement is watched to its end with the mouse, the fish swims on, and the next death goes
// to the results without a second offer.
#include <gtest/gtest.h>

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/services/LocalAdNetwork.h"
#include "run/GameManager.h"
#include "run/Score.h"
#include "services/AdsScreens.h"
#include "support/GameSceneFixture.h"
#include "world/player/PlayerController.h"

namespace marevo {
namespace {

struct ReviveFlow : test::GameSceneFixture {
  PlayerController& fish() { return *GameManager::gameManager->pC; }
  int score() { return GameManager::gameManager->score->getComponent<Score>()->score; }

  // A player who has seen every tutorial, in a run that has reached score 30.
  void runToThirty() {
    test::pastTheTermsAndLessons();
    test::pastTheOnboarding();
    startGame();
    ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas/Play"); }, 3));
    press("MenuCanvas/Play");
    fish().invincible = true;  // nobody steers: keep it alive up to the offer's score
    ASSERT_TRUE(waitFor([&] { return score() >= 31; }, 30));
    fish().invincible = false;
  }
};

TEST_F(ReviveFlow, AWatchedAdvertisementRevivesOnceAndTheNextDeathGoesToTheResults) {
  runToThirty();
  ASSERT_TRUE(waitFor([&] { return fish().died; }, 120)) << "the run never ended";
  ASSERT_TRUE(waitFor([&] { return activeAt("ReviveCanvas"); }, 2)) << "a death from 30 is offered the revive";
  EXPECT_EQ(engine.timeScale(), 0);
  backend.step(30);
  press("ReviveCanvas/Card/WatchAd");
  ASSERT_TRUE(activeAt("AdCanvas"));
  auto* ads = engine.findObjectOfType<LocalAdNetwork>();
  ASSERT_NE(ads, nullptr);
  ASSERT_TRUE(waitFor([&] { return ads->remaining() <= 0; }, 8));
  EXPECT_TRUE(activeAt("ReviveCanvas")) << "the offer waited for the advertisement";
  press("AdCanvas/Close");
  EXPECT_TRUE(GameManager::gameManager->revived);
  EXPECT_FALSE(activeAt("ReviveCanvas"));
  ASSERT_TRUE(waitFor([&] { return !fish().died && !fish().isRewinding; }, 5));
  ASSERT_TRUE(waitFor([&] { return engine.timeScale() == 1; }, 5)) << "frozen, then back to speed";

  ASSERT_TRUE(waitFor([&] { return fish().died; }, 120));
  ASSERT_TRUE(waitFor([&] { return !fish().started; }, 3)) << "the results follow";
  EXPECT_FALSE(activeAt("ReviveCanvas")) << "one revive per run";
}

TEST_F(ReviveFlow, DecliningTheOfferGoesToTheResults) {
  runToThirty();
  ASSERT_TRUE(waitFor([&] { return fish().died; }, 120));
  ASSERT_TRUE(waitFor([&] { return activeAt("ReviveCanvas"); }, 2));
  press("ReviveCanvas/Card/NoThanks");
  EXPECT_FALSE(activeAt("ReviveCanvas"));
  EXPECT_FALSE(fish().started);
  EXPECT_FALSE(GameManager::gameManager->revived);
}

}  // namespace
}  // namespace marevo
