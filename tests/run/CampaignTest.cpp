// The campaign in the real game scene: which maps a player may choose, what completing one
// records, how a collected reward shows, how a map starts by its number, and choosing a map by
// tapping it twice.
#include <gtest/gtest.h>

#include <cmath>

#include "persistence/CloudVariables.h"
#include "progression/QuestsToLoad.h"
#include "progression/QuestGiver.h"
#include "persistence/PreferenceKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "run/CampaignManager.h"
#include "run/GameManager.h"
#include "support/GameSceneFixture.h"
#include "world/player/PlayerController.h"
#include "world/spawner/ObstacleSpawner.h"

namespace marevo {
namespace {

constexpr const char* kStrip = "CampaignCanvas/StripHolder/CampaignButtons/";

struct Campaign : test::GameSceneFixture {
  void SetUp() override {
    GameSceneFixture::SetUp();
    test::pastTheTermsAndLessons();
  }
  GameManager& gm() { return *GameManager::gameManager; }
  void openCampaign() {
    ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas/CampaignButton"); }, 2));
    press("MenuCanvas/CampaignButton");
    ASSERT_TRUE(waitFor([&] { return activeAt("CampaignCanvas"); }, 1));
    backend.step(90);  // the strip slides, then the map is shown
  }
  bool chooseable(int number) {
    GameObject* b = engine.find(kStrip + std::to_string(number));
    return b && b->getComponent<Button>()->interactable();
  }
  GameObject* placedMap() { return ObstacleSpawner::obstacleSpawner->spawnedCampaignMap.get(); }
};

TEST_F(Campaign, ANewPlayerMayChooseOnlyTheFirstMapAndIsShownTheHint) {
  startGame();
  openCampaign();
  EXPECT_TRUE(chooseable(1));
  for (int n : {2, 3, 15, 60}) EXPECT_FALSE(chooseable(n)) << n;
  EXPECT_TRUE(activeAt("CampaignCanvas/TutorialBlocker"));
  EXPECT_FALSE(activeAt("CampaignCanvas/Congrats"));
  EXPECT_EQ(gm().campaignMapInt, 0);
  ASSERT_NE(placedMap(), nullptr);
  EXPECT_EQ(placedMap()->name(), "1(Clone)");
  // The stage tabs past the first open with the maps they start.
  EXPECT_FALSE(engine.find("CampaignCanvas/Tabs/Stage2Tab")->getComponent<Button>()->interactable());
}

TEST_F(Campaign, AfterTheFirstMapTheMenuOpensOnTheSecond) {
  CloudVariables::campaign.set(1);
  CloudVariables::tutorial.set(true);  // the menu onboarding after map 1 is done
  startGame();
  openCampaign();
  EXPECT_TRUE(chooseable(1));
  EXPECT_TRUE(chooseable(2));
  EXPECT_FALSE(chooseable(3));
  EXPECT_FALSE(activeAt("CampaignCanvas/TutorialBlocker"));
  EXPECT_EQ(gm().campaignMapInt, 1);
  EXPECT_EQ(placedMap()->name(), "2(Clone)");
}

TEST_F(Campaign, TheCongratulationsShowOnlyOnceTheLastMapIsDone) {
  for (const auto& [progress, shown] : {std::pair{58, false}, std::pair{59, true}}) {
    CloudVariables::campaign.set(progress);
    if (!GameManager::gameManager) startGame();
    GameObject& menu = *gm().campaignMenu;
    menu.setActive(false);
    menu.setActive(true);
    EXPECT_EQ(activeAt("CampaignCanvas/Congrats"), shown) << progress;
  }
}

TEST_F(Campaign, CompletingAMapRecordsTheHighestAndNeverMore) {
  startGame();
  struct Case {
    int before, completed, after;
  };
  const Case cases[] = {{0, 1, 1}, {3, 4, 4}, {8, 5, 8}, {8, 8, 8}, {59, 60, 59}, {40, 60, 40}, {0, 0, 0}};
  for (const Case& c : cases) {
    CloudVariables::campaign.set(c.before);
    CampaignManager::campaignManager->CampaignMapComplete(c.completed);
    EXPECT_EQ(CloudVariables::campaign.get(), c.after) << c.before << " then map " << c.completed;
  }
}

TEST_F(Campaign, ACollectedRewardIsGreyedAndGoneFromItsMapButNotFromAnotherMap) {
  CloudVariables::campaign.set(40);
  CloudVariables::campaignRewards.set("3;");
  startGame();
  openCampaign();
  EXPECT_TRUE(activeAt(std::string(kStrip) + "3/Check"));
  EXPECT_FALSE(activeAt(std::string(kStrip) + "30/Check"));
  EXPECT_TRUE(activeAt(std::string(kStrip) + "30/skin"));
  EXPECT_LT(engine.find(std::string(kStrip) + "3/coins")->getComponent<Image>()->color().a, 0.6f);

  gm().SelectMapFromGameOver(2);
  backend.step(2);
  ASSERT_EQ(placedMap()->name(), "3(Clone)");
  EXPECT_FALSE(placedMap()->find("Reward")->activeSelf()) << "map 3's chest was collected";
  // Map 30 carries a fish: it is laid for the player, as 30 is not 3.
  ObstacleSpawner::obstacleSpawner->spawnedFish = false;
  gm().SelectMapFromGameOver(29);
  backend.step(2);
  ASSERT_EQ(placedMap()->name(), "30(Clone)");
  EXPECT_TRUE(ObstacleSpawner::obstacleSpawner->spawnedFish);
}

struct StartCase {
  int index;
  float speed, animator, music;
  int stage;
};

TEST_F(Campaign, AMapStartsAtItsStagesSpeedColoursAndMusic) {
  CloudVariables::campaign.set(59);
  startGame();
  const StartCase cases[] = {{47, 14, 1.8f, 91.3f, 4}, {57, 16, 2.0f, 91.3f, 5}, {3, 8, 1.2f, 0, 1}, {20, 10, 1.4f, 31.3f, 2}};
  for (const StartCase& c : cases) {
    gm().mainMenu(false);
    backend.step(2);
    gm().campaignMapInt = c.index;
    gm().loadGameCampaign();
    EXPECT_TRUE(gm().playingCampaign);
    EXPECT_EQ(gm().currentCampaignMap, c.index);
    EXPECT_FLOAT_EQ(gm().currentAnimatorSpeed, c.animator) << c.index;
    backend.step(2);
    AudioSource& music = *gm().audioSource;
    EXPECT_EQ(music.clip(), gm().playMusic);
    EXPECT_NEAR(music.time(), c.music, 0.2f) << c.index;
    backend.step(200);  // past the 3-s speed ramp and the 2-s colour tween
    EXPECT_NEAR(gm().pC->movementSpeed, c.speed, 0.01f) << c.index;
    const Color fog = RenderSettings::fogColor();
    const Color want = gm().stageLook(c.stage).fog;
    EXPECT_NEAR(fog.r, want.r, 0.01f) << c.index;
    EXPECT_NEAR(fog.g, want.g, 0.01f) << c.index;
    EXPECT_NEAR(fog.b, want.b, 0.01f) << c.index;
    EXPECT_EQ(placedMap()->name(), std::to_string(c.index + 1) + "(Clone)");
  }
}

TEST_F(Campaign, TheFirstTapOnAMapSelectsItAndTheSecondStartsIt) {
  CloudVariables::campaign.set(2);
  startGame();
  openCampaign();
  ASSERT_EQ(gm().campaignMapInt, 2);
  press(std::string(kStrip) + "1");
  EXPECT_EQ(gm().campaignMapInt, 0);
  EXPECT_FALSE(gm().playingCampaign && gm().pC->started) << "the first tap only selects";
  backend.step(70);  // the strip slides for a second, then the map is laid
  EXPECT_EQ(placedMap()->name(), "1(Clone)");
  backend.step(70);  // and the far-plane blocker goes out to show it
  EXPECT_NEAR(gm().farPlaneBlockerGO->transform().localPosition().z, 28, 0.01f);
  EXPECT_TRUE(gm().campaignCam->enabled());
  EXPECT_NEAR(gm().campaignButtonsGO->transform().localPosition().x, 0, 0.5f);
  press(std::string(kStrip) + "1");
  EXPECT_TRUE(gm().playingCampaign);
  EXPECT_TRUE(gm().pC->started);
  EXPECT_EQ(gm().currentCampaignMap, 0);
  EXPECT_FALSE(activeAt("CampaignCanvas"));
}

// The map menu's notice shows the quests that advanced since they were last shown, as the
// menu's does, and each row opens the quests screen.
TEST_F(Campaign, TheMapMenuShowsTheQuestsThatAdvanced) {
  test::pastTheOnboarding();
  startGame();
  QuestGiver& giver = *QuestGiver::questGiver;
  ASSERT_EQ(giver.questDescNotification.size(), 3u);
  ASSERT_FALSE(PrefKeys::playerQuests.get().empty()) << "the first start deals three quests";
  // The second quest advanced by one in the last run, as the run saves it.
  QuestsToLoad progress;
  progress.questProgress = {0, 1, 0};
  PrefKeys::playerQuestsProgress.set(progress.toJson());
  giver.beforeValues = {0, 0, 0};
  openCampaign();
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(activeAt("CampaignCanvas/QuestNotice/Row" + std::to_string(row) + "/Slot"), row == 1) << row;
  press("CampaignCanvas/QuestNotice/Row1/Slot");
  EXPECT_TRUE(activeAt("QuestsCanvas"));
}

}  // namespace
}  // namespace marevo
