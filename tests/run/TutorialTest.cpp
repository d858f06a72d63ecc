// Tutorials in a run: power-up buttons by level with one free unit, the head-start gate, the
// in-run tutorials with their camera and count-in, and the steering hint.
#include "RunScene.h"
#include "persistence/UtilsSingleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/VirtualCamera.h"
#include "platform/services/Localization.h"
#include "progression/LevelTable.h"
#include "progression/LevelingSystem.h"
#include "run/CheckIfCloseTutorial.h"
#include "run/LocalizeTutorialText.h"
#include "run/TutorialManager.h"

namespace marevo::test {
namespace {

// Adds the tutorial manager, its panels, music and a camera to the run scene. A test sets the
// level, loads a game, and then closes panels through TutorialPowerUpUsed() for power-ups or
// ContinueGame() for those met during the run. Which tutorials were seen lives in cloud variables
// and preferences, and an open panel holds the time scale at 0. Many checks are therefore about
// who may freeze the run and when it may move again.
class TutorialTest : public RunScene {
 protected:
  TutorialManager* tm = nullptr;
  UtilsSingleton* utils = nullptr;
  AudioSource* music = nullptr;
  VirtualCamera* cam = nullptr;

  LevelTable levels = LevelTable::load(dataDir(), 100);  // enough skins for every reward

  // The record's XP for the first point of a level.
  int xpFor(int level) const { return level <= 1 ? 0 : static_cast<int>(levels.levelXPReq[level - 2]); }

  // Created hidden, so an active panel or button in a test was switched on by the code under test.
  GameObject& panel(const char* name) {
    GameObject& g = engine.createObject(name);
    g.setActive(false);
    return g;
  }

  void buildWithTutorials(int level) {
    // Set before the scene exists, so the level is already right when components first read it.
    // Level 2 takes entry 0 of the requirements and level 5 entry 3, while level 1 needs no XP.
    CloudVariables::XP.set(xpFor(level));
    // Created ahead of build(), which runs a frame at its end, so the object is there for that
    // frame.
    utils = &engine.createObject("Utils").addComponent<UtilsSingleton>();
    build();
    music = &engine.createObject("Music").addComponent<AudioSource>();
    // A silent clip gives the music source something to play, so tests can check whether it is
    // playing, paused or slowed.
    gm->playMusic = AudioClip::silent("play", 30);
    gm->audioSource = *music;
    // No frame runs from here to the end of the method, so the manager meets its first frame with
    // all its references filled in.
    tm = &engine.createObject("Tutorials").addComponent<TutorialManager>();
    LevelingSystem& ls = engine.createObject("Levels").addComponent<LevelingSystem>();
    ls.applyTable(levels);
    tm->levelingSystem = ls;
    tm->coinsTutorial = panel("CoinsPanel");
    tm->chestTutorial = panel("ChestPanel");
    tm->sharkTutorial = panel("SharkPanel");
    tm->octopusTutorial = panel("OctopusPanel");
    tm->skinTutorial = panel("SkinPanel");
    tm->shieldTutorial = panel("ShieldPanel");
    tm->magnetTutorial = panel("MagnetPanel");
    tm->headStartTutorial = panel("HeadStartPanel");
    tm->movementTutorial = panel("SteeringHint");
    tm->shield = panel("ShieldButton");
    tm->magnet = panel("MagnetButton");
    tm->headstart = panel("HeadStartButton");
    GameObject& camObject = engine.createObject("TutorialCamera");
    cam = &camObject.addComponent<VirtualCamera>();
    // Off at first, so that a live camera later means a tutorial has turned it on.
    camObject.setActive(false);
    tm->tutorialCamera = *cam;
  }

  // A world object that opens tutorials, some way ahead of the fish.
  CheckIfCloseTutorial& trigger(const Vec3& at, bool coins, bool chest = false) {
    GameObject& g = engine.createObject("Trigger");
    // Position and flags are set with no frame in between, so the component's first update sees
    // them complete. A caller that wants another kind, such as octopus, sets that flag before
    // running a frame.
    g.transform().setPosition(at);
    CheckIfCloseTutorial& c = g.addComponent<CheckIfCloseTutorial>();
    c.coins = coins;
    c.chest = chest;
    return c;
  }
};

TEST_F(TutorialTest, LevelOneShowsNoPowerUpTutorial) {
  buildWithTutorials(1);
  gm->loadGame();
  seconds(0.5);
  // The loops go over pointers to the manager's own fields, so each check reads the object
  // currently assigned there.
  for (auto* p : {&tm->shieldTutorial, &tm->magnetTutorial, &tm->headStartTutorial}) EXPECT_FALSE((*p)->activeSelf());
  for (auto* b : {&tm->shield, &tm->magnet, &tm->headstart}) EXPECT_FALSE((*b)->activeSelf());
  EXPECT_EQ(CloudVariables::Shields.get(), 0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(TutorialTest, LevelTwoShowsTheShieldTutorialOnceWithOneFreeShield) {
  buildWithTutorials(2);
  gm->loadGame();
  // Checked without running a frame: the button, the panel, the free shield and the freeze are all
  // in place when loadGame() returns.
  EXPECT_TRUE(tm->shield->activeSelf());
  EXPECT_TRUE(tm->shieldTutorial->activeSelf());
  EXPECT_TRUE(CloudVariables::shieldTutorial.get());
  EXPECT_EQ(CloudVariables::Shields.get(), 1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  EXPECT_FALSE(pause->interactable());
  EXPECT_FLOAT_EQ(pc->sensibility, 0);
  EXPECT_FALSE(tm->magnetTutorial->activeSelf()) << "level 3 is the magnet's";
  frames(2);
  EXPECT_TRUE(tm->shieldTutorial->activeSelf()) << "it waits for the player";

  // Argument 0 closes the shield's panel. Closing gives back what opening took away: time, the
  // pause button, the music and the steering.
  tm->TutorialPowerUpUsed(0);
  EXPECT_FALSE(tm->shieldTutorial->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(pause->interactable());
  EXPECT_TRUE(music->isPlaying());
  EXPECT_GT(pc->sensibility, 0);

  // In the second run the seen flag keeps the panel shut, but the button still appears because it
  // depends on the level. The count staying at 1 shows that the free shield is not given again.
  gm->mainMenu(false);
  gm->loadGame();
  EXPECT_FALSE(tm->shieldTutorial->activeSelf()) << "once per player";
  EXPECT_TRUE(tm->shield->activeSelf());
  EXPECT_EQ(CloudVariables::Shields.get(), 1);
}

TEST_F(TutorialTest, TheMagnetFollowsTheShieldOnceItIsClosed) {
  buildWithTutorials(3);
  gm->loadGame();
  ASSERT_TRUE(tm->shieldTutorial->activeSelf());
  // Both tutorials are due at level 3, and the magnet's waits on game time. Ten frames at time
  // scale 0 bring it no closer; after the shield panel closes, 0.1 s is enough.
  frames(10);
  EXPECT_FALSE(tm->magnetTutorial->activeSelf()) << "its delayed call waits while the game is frozen";
  tm->TutorialPowerUpUsed(0);
  seconds(0.1);
  EXPECT_TRUE(tm->magnetTutorial->activeSelf());
  EXPECT_EQ(CloudVariables::Magnets.get(), 1);
  tm->TutorialPowerUpUsed(7);
  EXPECT_TRUE(tm->magnetTutorial->activeSelf()) << "an unknown power-up closes nothing";
}

TEST_F(TutorialTest, TheHeadStartNeedsLevelFiveABestOfAHundredAndAnEndlessRun) {
  struct Case {
    int level;
    int best;
    bool campaign;
    bool shown;
  };
  // One condition fails in each row that shows nothing: a best of 80 is under 100, a campaign map
  // is not an endless run, and level 4 is too low.
  const Case cases[] = {{5, 80, false, false}, {5, 120, false, true}, {6, 500, true, false}, {4, 500, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << " " << c.best << " " << c.campaign);
    // With the other two power-up tutorials marked as seen, the head start's is the one power-up
    // tutorial left to open. Its own flag is cleared for each case, or the second row would block
    // any later one.
    CloudVariables::shieldTutorial.set(true);
    CloudVariables::magnetTutorial.set(true);
    CloudVariables::headStartTutorial.set(false);
    CloudVariables::HighScore.set(c.best);
    // All four cases share one scene, built with the first case's level. For the later ones the XP
    // on the next line changes the level.
    if (!tm) buildWithTutorials(c.level);
    CloudVariables::XP.set(xpFor(c.level));
    // Set to the opposite of what is expected, so the check has to switch the button on or off
    // itself and cannot pass by leaving it alone.
    tm->headstart->setActive(!c.shown);
    gm->playingCampaign = c.campaign;
    // The count carries over from case to case, so the gift is measured as a difference: one for
    // the row that shows the tutorial and none for the others.
    const std::int64_t before = CloudVariables::Headstarts.get();
    tm->CheckAllTutorials();
    seconds(0.2);
    EXPECT_EQ(tm->headstart->activeSelf(), c.shown);
    EXPECT_EQ(tm->headStartTutorial->activeSelf(), c.shown);
    EXPECT_EQ(CloudVariables::headStartTutorial.get(), c.shown);
    EXPECT_EQ(CloudVariables::Headstarts.get() - before, c.shown ? 1 : 0);
    // Closes the panel if this case opened it, so that the next case starts with it hidden and
    // time running.
    tm->TutorialPowerUpUsed(2);
  }
}

TEST_F(TutorialTest, ACoinRowAheadFreezesTheRunWithItsPanelAndCamera) {
  buildWithTutorials(1);
  gm->loadGame();
  // Counting starts at 1.3 s, so after 2 s the run is under way and there is a score to stop.
  seconds(2);
  ASSERT_TRUE(score->started);
  const Vec3 fish = pc->transform().position();
  CheckIfCloseTutorial& coins = trigger(fish + Vec3(0, 1, 30), true);
  frames(2);
  EXPECT_FALSE(tm->coinsTutorial->activeSelf()) << "still 30 units away";
  // Placed from the fish's present position because it has swum on since. With 1 up and 13.5
  // ahead, the distance is about 13.5 units, close enough to open the panel.
  coins.transform().setPosition(pc->transform().position() + Vec3(0, 1, 13.5f));
  frames(1);
  EXPECT_TRUE(coins.tutorialAppeared);
  EXPECT_TRUE(tm->coinsTutorial->activeSelf());
  EXPECT_FALSE(tm->chestTutorial->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  // Unlike the power-up panels, which need their buttons, a tutorial met during the run also hides
  // the game UI.
  EXPECT_FALSE(gameUI->activeSelf());
  EXPECT_FALSE(score->started);
  EXPECT_TRUE(music->isPaused());
  EXPECT_TRUE(cam->isLive());
  const Vec3 at = coins.transform().position();
  // The camera stands 5 units before the object at the same height. A dot product above 0.999
  // means that it looks at the object to within about 2.6 degrees.
  EXPECT_NEAR(glm::distance(cam->transform().position(), Vec3(at.x, at.y, at.z - 5)), 0, 1e-3f);
  EXPECT_GT(glm::dot(cam->transform().forward(), glm::normalize(at - cam->transform().position())), 0.999f);

  // The panel closes and is recorded as seen at once, but the run comes back in steps: frozen for
  // about 2 s, then speeding up to full within the next 2 s, and only after that can it be paused.
  tm->ContinueGame();
  EXPECT_TRUE(gameUI->activeSelf());
  EXPECT_FALSE(tm->coinsTutorial->activeSelf());
  EXPECT_EQ(PrefKeys::coinsTutorial.get(), 1);
  EXPECT_TRUE(gm->coinsTutorial);
  EXPECT_FALSE(cam->isLive());
  EXPECT_FALSE(pause->interactable());
  // The waits go on while the time scale is 0, so the delay before the count-in cannot depend on
  // game time.
  seconds(1.9);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "the count-in has not begun";
  EXPECT_FALSE(score->started);
  seconds(0.2);
  EXPECT_TRUE(score->started);
  // At 2.1 s the speed is on its way from 0 to 1, and the pitch of the music rises with it.
  EXPECT_GT(Time::timeScale(), 0);
  EXPECT_LT(Time::timeScale(), 1);
  EXPECT_LT(music->pitch(), 1);
  seconds(2.0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(music->pitch(), 1);
  seconds(0.5);
  EXPECT_TRUE(pause->interactable());

  // Seen once: another coin row opens nothing.
  CheckIfCloseTutorial& more = trigger(pc->transform().position() + Vec3(0, 0, 5), true);
  frames(1);
  // The object marks itself as done even though nothing opened, so it does not ask again on later
  // frames.
  EXPECT_TRUE(more.tutorialAppeared);
  EXPECT_FALSE(tm->coinsTutorial->activeSelf());
}

TEST_F(TutorialTest, AnInRunTutorialWaitsForTheOneOnScreenAndTheRunResumesOnlyWhenNoneIsLeft) {
  buildWithTutorials(2);
  gm->loadGame();
  ASSERT_TRUE(tm->shieldTutorial->activeSelf());
  // Both objects are in reach from the start, at 8 and 9 units. While another panel is open they
  // leave tutorialAppeared false, which is what lets them try again later.
  CheckIfCloseTutorial& octopus = trigger(pc->transform().position() + Vec3(0, 0, 8), false);
  octopus.octopus = true;
  CheckIfCloseTutorial& coins = trigger(pc->transform().position() + Vec3(0, 0, 9), true);
  frames(3);
  EXPECT_FALSE(tm->octopusTutorial->activeSelf()) << "not under the shield panel";
  EXPECT_FALSE(octopus.tutorialAppeared) << "it keeps its turn";

  tm->TutorialPowerUpUsed(0);
  frames(1);
  EXPECT_TRUE(tm->octopusTutorial->activeSelf());
  EXPECT_FALSE(tm->coinsTutorial->activeSelf()) << "one panel at a time";
  EXPECT_FALSE(coins.tutorialAppeared);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);

  tm->ContinueGame();
  // After 2.5 s the run is moving again but not yet at full speed, and the coins still have to
  // wait. At 4.5 s the count-in is over and their panel opens.
  seconds(2.5);
  EXPECT_FALSE(tm->coinsTutorial->activeSelf()) << "the count-in runs first";
  seconds(2.0);
  frames(1);
  ASSERT_TRUE(tm->coinsTutorial->activeSelf()) << "its turn once the count-in is over";
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  tm->ContinueGame();
  // Enough for the whole second count-in, after which no tutorial is waiting and the run is back
  // to normal.
  seconds(4.5);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(score->started);
  EXPECT_TRUE(gameUI->activeSelf());
}

TEST_F(TutorialTest, APowerUpTutorialDueDuringAnInRunOneWaitsForItsCountIn) {
  buildWithTutorials(3);
  CloudVariables::shieldTutorial.set(true);  // seen: only the magnet's is due
  trigger(Vec3(0, 0, 5), true);              // met on the first frame of the run
  gm->loadGame();
  frames(1);
  ASSERT_TRUE(tm->coinsTutorial->activeSelf());
  tm->ContinueGame();
  // Checks each of 300 frames, 5 s in all and longer than the count-in. A panel that opened over a
  // moving game for a single frame would fail here.
  for (int f = 0; f < 60 * 5; ++f) {
    frames(1);
    ASSERT_FALSE(tm->magnetTutorial->activeSelf() && Time::timeScale() > 0) << "never under a running game";
  }
  EXPECT_TRUE(tm->magnetTutorial->activeSelf()) << "its turn once the count-in is over";
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
}

TEST_F(TutorialTest, ClosingOnePanelKeepsTheRunFrozenUnderTheOtherOne) {
  buildWithTutorials(2);
  // Has to follow buildWithTutorials(), because build() marks the basic tutorial as done when the
  // preference does not exist.
  PrefKeys::basicTutorial.set(0);  // a first run
  GameObject& basic = panel("BasicTutorial");
  gm->basicTutorial = basic;
  gm->loadGame();
  ASSERT_TRUE(basic.activeSelf());
  ASSERT_TRUE(tm->shieldTutorial->activeSelf());
  // Two panels are open at once, so closing one must not release the freeze that the other still
  // needs. Time and the pause button come back with the second close.
  tm->TutorialPowerUpUsed(0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "the basic tutorial is still open";
  EXPECT_FALSE(pause->interactable());
  gm->BasicTutorialDone();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(pause->interactable());
}

TEST_F(TutorialTest, AChestReachedWhileRewindingNeverFires) {
  buildWithTutorials(1);
  gm->loadGame();
  seconds(1.5);
  // Set before the chest exists, so its first check already falls in the rewind. It is then marked
  // as done without opening a panel, and the later frames show that the end of the rewind does not
  // bring it back.
  pc->isRewinding = true;
  CheckIfCloseTutorial& chest = trigger(pc->transform().position() + Vec3(0, 0, 6), false, true);
  frames(1);
  EXPECT_TRUE(chest.tutorialAppeared);
  EXPECT_FALSE(tm->chestTutorial->activeSelf());
  pc->isRewinding = false;
  frames(5);
  EXPECT_FALSE(tm->chestTutorial->activeSelf()) << "the object has had its chance";
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(TutorialTest, TheSteeringHintShowsFromOneToEightSecondsUntilTheCoinsTutorialIsDone) {
  buildWithTutorials(1);
  gm->loadGame();
  // The waits add up to 0.9, 1.1 and 8.1 s after loading, just around the two ends of the hint's
  // time on screen.
  seconds(0.9);
  EXPECT_FALSE(tm->movementTutorial->activeSelf());
  seconds(0.2);
  EXPECT_TRUE(tm->movementTutorial->activeSelf());
  seconds(7.0);
  EXPECT_FALSE(tm->movementTutorial->activeSelf());

  PrefKeys::coinsTutorial.set(1);
  gm->mainMenu(false);
  gm->loadGame();
  // In the second run 2 s lies well inside the hint's usual time, so its absence comes from the
  // finished coins tutorial.
  seconds(2);
  EXPECT_FALSE(tm->movementTutorial->activeSelf());
}

TEST_F(TutorialTest, BlockEverythingRaisesAnObjectAndPutsItBack) {
  buildWithTutorials(1);
  GameObject& blocker = panel("Blocker");
  GameObject& menu = engine.createObject("MenuRoot");
  GameObject& button = engine.createObject("Button", &menu);
  tm->blockEverything = blocker;
  // The way back is taken from this field and not remembered from the button, so it has to name
  // the right parent before SetEverythingNormal() is called.
  tm->previousParent = menu;
  tm->BlockEverything(button);
  EXPECT_TRUE(blocker.activeSelf());
  EXPECT_EQ(button.parent(), &blocker);
  tm->SetEverythingNormal(button);
  EXPECT_FALSE(blocker.activeSelf());
  EXPECT_EQ(button.parent(), &menu);
}

TEST_F(TutorialTest, TutorialTextsFollowTheLanguageWithEnglishOtherwise) {
  GameObject& g = engine.createObject("Label");
  // Off while the parts are added, so the text is chosen when the object is switched on, with the
  // list already filled.
  g.setActive(false);
  Text& label = g.addComponent<Text>();
  LocalizeTutorialText& l = g.addComponent<LocalizeTutorialText>();
  // The position in the list is the language index, so the order matters: 0 is English and 6 is
  // German.
  l.localizations = {"en", "pt", "es", "it", "fr", "ru", "de"};
  for (int k = 0; k < 7; ++k) {
    // The language is set while the label is off, and activating it picks the text. This is why
    // each round ends by switching the label off again.
    Localization::setLanguageIndex(k);
    g.setActive(true);
    EXPECT_EQ(label.text(), l.localizations[static_cast<size_t>(k)]);
    g.setActive(false);
  }
  // The index is shared static state, so it is moved off the last language tried here before other
  // tests run.
  Localization::setLanguageIndex(-1);
}

}  // namespace
}  // namespace marevo::test
