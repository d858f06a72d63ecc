// The fish within a run that the game manager and the spawner set up: the tube, the clock of the
// steering, the swim animation, the end of a head start, the shield and the modes' contacts.
#include <gtest/gtest.h>

#include <cmath>

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "world/player/PlayerFixture.h"
#include "world/tiles/RunFollower.h"

namespace marevo::test {
namespace {

// Runs the fish against a game manager, which supplies the tube, pause button, shield, texts and
// mode flags that decide how a contact ends. Most scenes set the mode first, start the run, then
// call touch(), which puts a tagged trigger on the fish and takes one physics step so that the
// contact is handled before the checks. Consequences that come later, such as the freeze for a
// revive, are read after waiting about 0.9 s. The spawner is added only by the tests that need it.
class PlayerRun : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    addGameManager();
  }
  // The tag chooses the kind of contact, and for chests the name matters too. A parent is passed
  // where the contact acts on the object above the trigger, as an ending does with its section.
  Handle<GameObject> touch(const std::string& tag, const std::string& name = "Thing", GameObject* parent = nullptr) {
    GameObject& o = parent ? parent->createChild(name) : engine.createObject(name);
    o.setTag(tag);
    auto& c = o.addComponent<BoxCollider>();
    c.setSize({0.5f, 0.5f, 0.5f});
    c.setIsTrigger(true);
    o.transform().setPosition(fishAt());
    Handle<GameObject> h(o);
    engine.frame(0.02);
    return h;
  }
};

TEST_F(PlayerRun, ADragPastTheTubeWallLeavesTheFishOnTheWall) {
  startRun();
  // The drag asks for 900 * 0.0055 = 4.95 right and 0.55 up, about 4.98 from the centre, well
  // beyond the wall at 3.4.
  backend.drag({100, 900}, {1000, 1000}, 20);  // 900 px right, 100 px up: ~5 units
  seconds(0.6);
  const Vec3 p = fishAt();
  EXPECT_NEAR(std::hypot(p.x, p.y), 3.4f, 1e-3f);
  EXPECT_GT(p.x, 3.0f);
  EXPECT_FLOAT_EQ(p.z, 0) << "same z";
}

// The tube's centre travels with the fish a frame behind; at a head start's time scale a frame
// carries the fish far along z, and that must not shrink the circle it is held in.
TEST_F(PlayerRun, TheTubeWallHoldsAtRadiusThreePointFourAtEveryTimeScale) {
  // The follower makes the centre trail the fish along z. If that lag counted in the radius, a lag
  // of 1 unit would leave only sqrt(3.4 * 3.4 - 1) = 3.25 sideways.
  auto& centre = gm->tube->addComponent<RunFollower>();
  centre.target = *fish;
  for (float scale : {1.0f, 3.0f, 5.0f}) {
    SCOPED_TRACE("time scale " + std::to_string(scale));
    pc->resetPosition();
    startRun(16);
    engine.setTimeScale(scale);
    backend.drag({100, 900}, {1000, 1000}, 20);
    // The two values catch opposite errors: widest shows a single frame drawn beyond the wall,
    // last shows a circle that has become too small.
    float widest = 0, last = 0;
    for (int i = 0; i < 40; ++i) {
      frames(1);
      last = std::hypot(fishAt().x, fishAt().y);
      widest = std::max(widest, last);
    }
    EXPECT_LE(widest, 3.4f + 1e-4f) << "never beyond the wall as drawn";
    EXPECT_NEAR(last, 3.4f, 1e-3f) << "and right on it";
    // Put back before the next pass, so that its reset and start happen at normal speed.
    engine.setTimeScale(1);
  }
}

TEST_F(PlayerRun, SteeringRunsOnRealTimeWhileThePauseButtonIsOff) {
  struct Case {
    const char* name;
    bool pauseInteractable;
    bool moves;
  };
  // Time stands still in both cases, so only the button decides. On the real clock the drag gives
  // 200 * 0.0055 = 1.1, just over the limit of 1.0 used below.
  const Case cases[] = {{"game clock, frozen", true, false}, {"real clock", false, true}};
  for (const Case& c : cases) {
    pc->resetPosition();
    startRun();
    pauseButton->setInteractable(c.pauseInteractable);
    engine.setTimeScale(0);
    backend.drag({500, 500}, {700, 500}, 10);
    seconds(0.5);
    EXPECT_EQ(fishAt().x > 1.0f, c.moves) << c.name << " x=" << fishAt().x;
    engine.setTimeScale(1);
  }
}

TEST_F(PlayerRun, TheSwimAnimationSpeedsUpWithTheFishsTravel) {
  struct Case {
    const char* name;
    float dx, dy;
    float expected;
  };
  // The speed is the base of 1.5 plus 4 times the travel of the step, held at 4. A step of 0.3
  // gives 1.5 + 1.2 = 2.7. Leftward travel counts by its length, so -0.25 gives 2.5, although such
  // a move never fires the boost.
  const Case cases[] = {
      {"still", 0, 0, 1.5f},
      {"sideways", 0.3f, 0, 1.5f + 1.2f},
      {"purely leftward", -0.25f, 0, 2.5f},
      {"capped", 0.5f, 0.5f, 4},
  };
  gm->currentAnimatorSpeed = 1.5f;
  startRun();
  for (const Case& c : cases) {
    pc->lastPos = fishAt();
    fish->transform().setPosition(fishAt() + Vec3(c.dx, c.dy, 0));
    engine.frame(0.02);
    EXPECT_NEAR(skinAnimator->speed(), c.expected, 1e-3f) << c.name;
  }
}

TEST_F(PlayerRun, AHeadStartEndsTenUnitsBeforeTheStageOfTheBestScore) {
  struct Case {
    const char* name;
    int best;
    float z;
    bool ends;
    float music;
  };
  // A best score of 150 aims at stage 2, so the head start ends from 242.4 - 10 = 232.4: z 231.9
  // is too early, 232.9 is past it. With 250 the aim is stage 3 and the limit 531.07, so passing
  // stage 2 at z 300 changes nothing. Ending also moves the music on, to 31.3 or 61.3 s.
  const Case cases[] = {
      {"best 150, before stage 2 - 10", 150, 242.4f - 10.5f, false, 0},
      {"best 150, past stage 2 - 10", 150, 242.4f - 9.5f, true, 31.3f},
      {"best 250, past stage 2 only", 250, 300, false, 0},
      {"best 250, past stage 3 - 10", 250, 541.07f - 9.5f, true, 61.3f},
      {"best 99 never ends here", 99, 2000, false, 0},
  };
  addSpawner();
  for (const Case& c : cases) {
    // Rewound so that a case which does not end the head start reads 0 and not the position left
    // by the one before.
    music->setTime(0);
    pc->IsHeadstarting = true;
    pc->playerScore = c.best;
    pc->started = false;  // the check runs outside a run too
    fish->transform().setPosition({0, 0, c.z});
    frames(1);
    EXPECT_EQ(!pc->IsHeadstarting, c.ends) << c.name;
    EXPECT_NEAR(music->time(), c.music, 0.05f) << c.name;
  }
}

TEST_F(PlayerRun, AShieldTakesTheHitAndTheRunGoesOn) {
  startRun(8);
  setScore(40);
  gm->shieldObject->setActive(true);
  touch("rock");
  EXPECT_FALSE(pc->died);
  EXPECT_FALSE(gm->shieldObject->activeSelf());
  EXPECT_NE(engine.find("Explosion(Clone)"), nullptr);
  EXPECT_FALSE(PrefKeys::scoreLastGame.exists());
  EXPECT_FALSE(pc->isInvoking("test"));
  // The wait is longer than the 0.9 s after which a death has frozen the game, so a death merely
  // delayed by the shield would show up here.
  seconds(1.0);
  EXPECT_FALSE(pc->revived) << "no revive used up";
  EXPECT_FLOAT_EQ(engine.timeScale(), 1);
}

TEST(PlayTime, MinutesThenSecondsInTwoDigits) {
  // Seconds are cut off, not rounded: 59.9 stays 0:59 and does not become 1:00, and 65.2 gives one
  // minute and 05.
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0:00"}, {4.7f, "0:04"}, {59.9f, "0:59"}, {60.0f, "1:00"}, {65.2f, "1:05"}, {600.0f, "10:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(PlayerController::playTimeText(seconds), text) << seconds;
}

TEST_F(PlayerRun, DeathStopsTheRunsInterface) {
  startRun(8);
  gm->stages->setText("Stage 2");
  // Death adds the time of the run to the time without an ad: 30 + 12.5 = 42.5.
  pc->currentGameTime = 12.5f;
  gm->secondsWithoutAd = 30;
  music->play();
  // Starts at 10 s so that the 3 s step back has room and lands on 7.
  music->setTime(10);
  touch("rock");
  EXPECT_EQ(gm->stages->text(), "");
  EXPECT_FALSE(gm->startingPowerups->activeSelf());
  EXPECT_FALSE(pauseButton->interactable());
  EXPECT_FLOAT_EQ(gm->secondsWithoutAd, 42.5f);
  EXPECT_NEAR(music->time(), 7, 0.05f) << "3 s back";
  seconds(0.6);
  EXPECT_NEAR(music->volume(), 0, 1e-4f) << "faded out";
}

TEST_F(PlayerRun, AnEndingDeactivatesItsSectionByTheStageShown) {
  struct Case {
    const char* stage;
    float seconds;  // 0: never
  };
  // The delay follows the text on screen, not the fish's position. An empty text means that the
  // section is never switched off.
  const Case cases[] = {{"Stage 1", 20}, {"Stage 3", 16}, {"Stage 5", 12}, {"", 0}};
  ObstacleSpawner& s = addSpawner();
  for (const Case& c : cases) {
    gm->stages->setText(c.stage);
    s.obstaclesInScene = 5;
    GameObject& section = engine.createObject("Section");
    touch("ending", "End", &section);
    // The never case waits 25 s, longer than the longest delay of 20, so a wrong fallback to one
    // of the stages would be noticed.
    const float wait = c.seconds > 0 ? c.seconds : 25;
    // The state is read about 0.1 s before and 0.1 s after the delay, which pins the moment down
    // from both sides.
    seconds(wait - 0.1);
    EXPECT_TRUE(section.activeSelf()) << c.stage;
    seconds(0.2);
    EXPECT_EQ(section.activeSelf(), c.seconds == 0) << c.stage;
    EXPECT_EQ(s.obstaclesInScene, c.seconds > 0 ? 4 : 5) << c.stage;
    EXPECT_FALSE(pc->died) << c.stage;
    // Removed so that its trigger is gone before the next case puts a new one in the same place.
    engine.destroy(section);
    frames(1);
  }
}

TEST_F(PlayerRun, CampaignCoinsArePaidOnlyAtTheMapsEnd) {
  gm->playingCampaign = true;
  gm->currentCampaignMap = 10;
  startRun();
  touch("coin", "Coin");
  // It carries the coin tag, but the name makes it a chest of 5 gems, so the coin count stays at
  // 1.
  touch("coin", "chestOfGems(Clone)");
  EXPECT_EQ(pc->currentLevelCoins, 1);
  EXPECT_EQ(pc->GemText->text(), "5");
  EXPECT_TRUE(pc->GemText->gameObject().activeSelf());
  // Until the map's end the winnings exist only in the run; the saved totals must still be 0 here.
  EXPECT_EQ(CloudVariables::Coins.get(), 0);
  EXPECT_EQ(CloudVariables::Gems.get(), 0);
  EXPECT_TRUE(pc->gotAChestOnCampaign);

  // Rewards are a list of map numbers, each followed by a semicolon. Starting with map 1 in it
  // shows that map 11 is appended and nothing is overwritten.
  CloudVariables::campaignRewards.set("1;");
  GameObject& map = engine.createObject("11(Clone)");
  touch("campaignEnding", "End", &map);
  EXPECT_EQ(CloudVariables::Coins.get(), 1);
  EXPECT_EQ(CloudVariables::Gems.get(), 5);
  EXPECT_EQ(CloudVariables::campaignRewards.get(), "1;11;");
  EXPECT_TRUE(pc->gotToCampaignEnd);
  EXPECT_TRUE(pc->revived) << "a map's end never offers a revive";
  EXPECT_TRUE(pc->died);
  EXPECT_TRUE(skin->activeSelf()) << "the skin stays visible";
  seconds(0.9);
  EXPECT_FLOAT_EQ(engine.timeScale(), 1) << "the results run in normal time";
  EXPECT_FALSE(pc->started);
  EXPECT_FALSE(pc->reviveCanvas->activeSelf());

  // A second call finds 11 in the list and must leave it as it is.
  pc->GotAChestCampaign();
  EXPECT_EQ(CloudVariables::campaignRewards.get(), "1;11;") << "once per map";
}

TEST_F(PlayerRun, ACampaignDeathLosesTheMapsCoins) {
  gm->playingCampaign = true;
  startRun();
  touch("coin", "Coin");
  // A score above 0 is needed for the last check: with 0, an unchanged best score would prove
  // nothing.
  setScore(50);
  touch("rock");
  seconds(0.9);
  EXPECT_EQ(CloudVariables::Coins.get(), 0);
  EXPECT_EQ(CloudVariables::HighScore.get(), 0) << "a campaign percentage is no best score";
}

TEST_F(PlayerRun, InTheEventTheShieldDoesNotSaveTheFishAndAReviveIsOfferedAtAnyScore) {
  gm->playingHalloweenEvent = true;
  gm->shieldObject->setActive(true);
  startRun(8);
  // Score 0 is the lowest case for the offer, and an active shield is left unused by the hit.
  setScore(0);
  touch("rock");
  EXPECT_TRUE(pc->died);
  EXPECT_TRUE(gm->shieldObject->activeSelf());
  EXPECT_FALSE(skin->activeSelf());
  EXPECT_FALSE(PrefKeys::scoreLastGame.exists());
  seconds(0.9);
  EXPECT_FLOAT_EQ(engine.timeScale(), 0);
  EXPECT_TRUE(pc->reviveCanvas->activeSelf());
  // The flag is set as soon as the revive is offered, not when the player accepts it.
  EXPECT_TRUE(pc->revived);
}

TEST_F(PlayerRun, TheEventsMapEndCreditsTheCandies) {
  gm->playingHalloweenEvent = true;
  startRun();
  touch("candy", "Candy");
  touch("candy", "Candy");
  EXPECT_EQ(pc->halloweenCandyGot, 2);
  touch("halloweenEnding", "End");
  // The candies of the run are added to both saved totals, so the two must agree after a first
  // credit.
  EXPECT_EQ(CloudVariables::Candies.get(), 2);
  EXPECT_EQ(CloudVariables::CandiesOnVault.get(), 2);
  EXPECT_TRUE(pc->gotToHalloweenEnd);
  EXPECT_TRUE(skin->activeSelf()) << "the skin stays at the map's end";
  EXPECT_EQ(engine.find("Explosion(Clone)"), nullptr);
  seconds(0.9);
  EXPECT_FLOAT_EQ(engine.timeScale(), 1) << "revived is set: straight to the end screen";
  EXPECT_FALSE(pc->started);
}

// Only just after the first map (map 2 selected, onboarding not done) is the player sent home;
// failing map 1 keeps them at the maps, where map 1 waits.
TEST_F(PlayerRun, AfterTheFirstMapTheMapMenuOpensWithTheGoBackBlocker) {
  struct Case {
    bool tutorialDone;
    int selected;
    bool blocker;
  };
  // The index counts from 0, so 1 is map 2. The second case has the same index with the tutorial
  // done, the others the tutorial open with another index, so both conditions are shown to be
  // needed.
  const Case cases[] = {{false, 1, true}, {true, 1, false}, {false, 0, false}, {false, 3, false}};
  for (const Case& c : cases) {
    GameObject& menu = engine.createObject("Menu");
    GameObject& campaign = engine.createObject("Campaign");
    campaign.setActive(false);
    GameObject& blocker = engine.createObject("Blocker");
    // Starts hidden, so the blocker can be active afterwards only if this call showed it.
    blocker.setActive(false);
    gm->menuUICanvas = menu;
    gm->campaignMenu = campaign;
    // The menu selects the next map to play: the one after the last completed.
    CloudVariables::campaign.set(c.selected);
    pc->goBackBlockerTutorial = blocker;
    CloudVariables::tutorial.set(c.tutorialDone);
    pc->SetCampaignMenuAfterGameOver();
    EXPECT_FALSE(menu.activeSelf());
    EXPECT_TRUE(campaign.activeSelf());
    EXPECT_EQ(gm->campaignMapInt, c.selected);
    EXPECT_EQ(blocker.activeSelf(), c.blocker) << c.selected << " " << c.tutorialDone;
  }
}

}  // namespace
}  // namespace marevo::test
