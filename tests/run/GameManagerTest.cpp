// Starting and leaving an endless run: the terms gate, the start's steps, pause by focus loss,
// the interstitial cadence, the best-score marker, music and the small menu keys.
#include "RunScene.h"
#include "persistence/UtilsSingleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/Prefs.h"

namespace marevo::test {
namespace {

// Calls the manager's entry points directly on a built scene and checks what they leave in the
// player, score, canvases, music and stored preferences. loadGame starts an endless run, mainMenu
// leaves it, and the pause, tutorial and advertisement checks act on the state in between.
// Preferences are shared state: those read when the manager is created must be written before
// build(), while others can be set just before the call that uses them. Fields such as the
// tutorial panel or the audio source are attached by hand where a test needs them.
class GameManagerTest : public RunScene {};

TEST_F(GameManagerTest, FirstStartShowsOnlyTheTermsUntilAccepted) {
  GameObject& terms = engine.createObject("Terms");
  terms.setActive(false);
  build();
  // build() has already run the first frame; redo it with a gate in the scene.
  gm->privacyPolicyTermsOfService = terms;
  // Clearing the preferences removes any recorded acceptance, so the repeated start() behaves as
  // on a first launch.
  Prefs::deleteAll();
  gm->start();
  EXPECT_TRUE(terms.activeSelf());
  EXPECT_FALSE(menuUI->activeSelf());

  gm->SetTermsOfServicePrivacy();
  EXPECT_TRUE(menuUI->activeSelf());
  EXPECT_TRUE(PrefKeys::termsNConditions2.exists());

  // Once the key exists its value is not examined.
  PrefKeys::termsNConditions2.set(0);
  terms.setActive(false);
  menuUI->setActive(false);
  gm->start();
  EXPECT_FALSE(terms.activeSelf());
  EXPECT_TRUE(menuUI->activeSelf());
}

TEST_F(GameManagerTest, EndlessStartSetsTheRunUp) {
  build();
  // These values imitate what a campaign run and a death leave behind; loadGame has to clear them,
  // or the endless run would begin as a campaign, revived or dead.
  gm->playingCampaign = true;
  gm->currentCampaignMap = 7;
  gm->revived = true;
  pc->died = true;
  pc->IsHeadstarting = true;
  gm->loadGame();
  EXPECT_FALSE(gm->playingCampaign);
  EXPECT_FALSE(gm->playingHalloweenEvent);
  // Campaign maps are indexed from 0, so -1 is the value for no map.
  EXPECT_EQ(gm->currentCampaignMap, -1);
  EXPECT_FALSE(gm->revived);
  EXPECT_FALSE(pc->died);
  EXPECT_FALSE(pc->IsHeadstarting);
  EXPECT_TRUE(pc->started);
  EXPECT_EQ(gm->gamesPlayedWithoutAd, 1);
  EXPECT_TRUE(gameUI->activeSelf());
  EXPECT_FALSE(menuUI->activeSelf());
  EXPECT_EQ(banner->text(), "Stage 1");
  EXPECT_EQ(gm->gameOverStage->text(), "Stage 1");
  EXPECT_TRUE(near(banner->color(), table.stages[0].text));
  EXPECT_EQ(left->text(), "S1");
  EXPECT_EQ(right->text(), "S2");
  EXPECT_FLOAT_EQ(pc->movementSpeed, 0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(pause->interactable());

  const double start = engine.gameTimeExact();
  // Speed climbs from 0 to the first stage's value in about 3 s, so halfway through it must lie
  // strictly between the two.
  runUntil(start + 1.5);
  EXPECT_GT(pc->movementSpeed, 0);
  EXPECT_LT(pc->movementSpeed, table.stages[0].speed);
  runUntil(start + 3.05);
  EXPECT_FLOAT_EQ(pc->movementSpeed, table.stages[0].speed);
}

TEST_F(GameManagerTest, BasicTutorialFreezesTheStartUntilDone) {
  GameObject& tutorial = engine.createObject("BasicTutorial");
  tutorial.setActive(false);
  // A stored 0 marks the tutorial as not yet done, which makes loadGame show the panel and freeze
  // the start.
  PrefKeys::basicTutorial.set(0);
  build();
  gm->basicTutorial = tutorial;
  gm->loadGame();
  EXPECT_TRUE(tutorial.activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  // The pause button is locked along with the frozen clock; resuming from a pause would otherwise
  // set the time scale back to 1 behind the tutorial.
  EXPECT_FALSE(pause->interactable());

  gm->BasicTutorialDone();
  EXPECT_FALSE(tutorial.activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(pause->interactable());
  EXPECT_EQ(PrefKeys::basicTutorial.get(), 1);
}

TEST_F(GameManagerTest, LosingFocusOpensThePauseMenuOnlyDuringPlayableMoments) {
  GameObject& utilsObject = engine.createObject("Utils");
  auto& utils = utilsObject.addComponent<UtilsSingleton>();
  GameObject& popup = engine.createObject("NotEnoughMagnets");
  popup.setActive(false);
  utils.notEnoughMagnets = popup;
  build();
  int opened = 0;
  // The manager opens the pause menu through the button's own click, so counting clicks shows
  // whether it did.
  pause->onClick().addListener([&] { ++opened; });

  struct Case {
    const char* what;
    bool inRun, popupOpen, pauseInteractable, focused;
    bool opens;
  };
  // The first row is the only one that opens the menu. The others each change a single condition
  // of it, so a failure names the check responsible.
  const Case cases[] = {
      {"in a run", true, false, true, false, true},
      {"in the menu", false, false, true, false, false},
      {"a not-enough popup is open", true, true, true, false, false},
      {"the pause button is not interactable", true, false, false, false, false},
      {"focus regained", true, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gameUI->setActive(c.inRun);
    popup.setActive(c.popupOpen);
    pause->setInteractable(c.pauseInteractable);
    opened = 0;
    engine.applicationFocus(c.focused);
    EXPECT_EQ(opened, c.opens ? 1 : 0);
  }
}

TEST_F(GameManagerTest, LosingFocusDuringTheBasicTutorialDoesNotPause) {
  GameObject& tutorial = engine.createObject("BasicTutorial");
  tutorial.setActive(false);
  PrefKeys::basicTutorial.set(0);
  build();
  gm->basicTutorial = tutorial;
  int opened = 0;
  pause->onClick().addListener([&] { ++opened; });
  gm->loadGame();
  // The tutorial has made the pause button non-interactable, and that alone keeps the focus loss
  // from opening the pause menu.
  engine.applicationFocus(false);
  EXPECT_EQ(opened, 0);
}

TEST_F(GameManagerTest, PauseStopsTimeAndResumeRestartsIt) {
  build();
  gm->loadGame();
  gm->pauseTime();
  EXPECT_TRUE(pc->paused);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  const int before = score->score;
  // Frames still step at a time scale of 0, but the score must not move, since no game time
  // passes.
  frames(120);
  EXPECT_EQ(score->score, before);
  gm->continueTime();
  EXPECT_FALSE(pc->paused);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(GameManagerTest, InterstitialIsDueAfterThreeRunsAndNinetySeconds) {
  build();
  struct Case {
    std::vector<float> runs;  // seconds played in each run started
    bool due;
  };
  const Case cases[] = {
      {{60, 60}, false},                               // two runs of any length never
      {{600, 600}, false},      {{60, 60, 60}, true},  // three runs, 180 s
      {{20, 20, 20}, false},                           // three runs, 60 s
      {{20, 20, 20, 30}, true},                        // the fourth run brings it to 90 s
  };
  // Both limits must be met and the time limit is inclusive: 600 + 600 s is not due after two
  // runs, while 20 + 20 + 20 + 30 = 90 s is due after four.
  for (const Case& c : cases) {
    // The counters live on the manager and carry over from run to run, so they are cleared before
    // the next case.
    gm->resetAdCounters();
    for (float seconds : c.runs) {
      // Starting a run is what raises the run count; the play time is added by hand, so no run has
      // to be played out.
      gm->loadGame();
      // The end of the run adds its play time.
      gm->secondsWithoutAd += seconds;
    }
    gm->InterstitialAdCheck();
    EXPECT_EQ(gm->interstitialDue(), c.due) << c.runs.size() << " runs";
    // No advertisement was shown, so nothing was reset.
    EXPECT_EQ(gm->gamesPlayedWithoutAd, static_cast<int>(c.runs.size()));
  }
}

TEST_F(GameManagerTest, BestScoreMarkerIsPlacedFromTheStoredEnd) {
  // The template is a local object outside the engine, so the tag search at the end counts only
  // the markers that loadGame placed.
  GameObject tpl("MaxScore");
  tpl.setTag("highScore");
  tpl.transform().setRotation(math::euler(Vec3(0, 90, 0)));
  build();
  gm->maxScoreIndicator = Handle<GameObject>(&tpl);

  // With no end stored there is nothing to mark, so the first start places no marker.
  gm->loadGame();
  EXPECT_FALSE(gm->maxScore);

  PrefKeys::maxScoreIndicator.set(312.5f);
  gm->loadGame();
  ASSERT_TRUE(gm->maxScore);
  EXPECT_FLOAT_EQ(gm->maxScore->transform().position().z, 312.5f);
  EXPECT_FLOAT_EQ(gm->maxScore->transform().position().x, 0);
  GameObject* first = gm->maxScore.get();

  // A new start replaces the old marker.
  gm->loadGame();
  // A frame passes before counting, so that the removal of the old marker has taken effect.
  frames(1);
  EXPECT_TRUE(gm->maxScore);
  EXPECT_NE(gm->maxScore.get(), first);
  EXPECT_EQ(engine.findGameObjectsWithTag("highScore").size(), 1u);
}

TEST_F(GameManagerTest, MenuWithoutRestartSwitchesToMenuMusicButRestartingDoesNot) {
  build();
  auto& music = gm->gameObject().addComponent<AudioSource>();
  gm->audioSource = music;
  gm->playMusic = AudioClip::silent("play", 120);
  gm->menuMusic = AudioClip::silent("menu", 60);
  gm->loadGame();
  // A song change is carried out over the following frames, so the clip is read only after two of
  // them.
  frames(2);
  ASSERT_EQ(music.clip(), gm->playMusic);

  // The argument tells the manager that a run follows straight away, so both the play music and
  // the curve's in-game state are kept.
  gm->mainMenu(true);
  frames(2);
  EXPECT_EQ(music.clip(), gm->playMusic);
  EXPECT_FALSE(curve->mainMenu);

  gm->mainMenu(false);
  frames(2);
  EXPECT_EQ(music.clip(), gm->menuMusic);
  EXPECT_TRUE(curve->mainMenu);
}

TEST_F(GameManagerTest, ChangeSongFadesInToTheMusicSetting) {
  build();
  auto& music = gm->gameObject().addComponent<AudioSource>();
  gm->audioSource = music;
  PrefKeys::optionsMusic.set(0.6f);
  gm->changeSong(AudioClip::silent("play", 120));
  // The volume drops to 0 at once, and the new clip then rises to the stored setting instead of to
  // full volume.
  EXPECT_FLOAT_EQ(music.volume(), 0);
  frames(2);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FLOAT_EQ(gm->optionsVolume, 0.6f);
  // The fade runs in real time, so it finishes while the game is frozen.
  Time::setTimeScale(0);
  // Real time has to be stepped here: runUntil waits for a game time, which would not arrive at a
  // time scale of 0.
  backend.runFor(0.6);
  EXPECT_NEAR(music.volume(), 0.6f, 1e-4);
}

TEST_F(GameManagerTest, RestartAfterAnEndlessRunStartsAnotherEndlessRun) {
  build();
  gm->loadGame();
  runUntil(engine.gameTimeExact() + 5);
  // Clearing both flags stands for the end of the run, so RestartGame is called as it would be
  // from the game-over state.
  pc->started = false;
  score->started = false;
  // RestartGame goes straight into a new run, which counts as the second one and starts its score
  // from 0. It differs only by its capital letter from restartGame, which ends in the menu.
  gm->RestartGame();
  EXPECT_TRUE(pc->started);
  EXPECT_FALSE(gm->playingCampaign);
  EXPECT_EQ(gm->gamesPlayedWithoutAd, 2);
  EXPECT_EQ(score->score, 0);
}

TEST_F(GameManagerTest, RestartGameWritesTheRestartMarkAndReturnsToTheMenu) {
  build();
  gm->loadGame();
  // This method does not start a run itself: it stores a mark that a restart was asked for and
  // returns to the menu with the player stopped.
  gm->restartGame();
  EXPECT_EQ(PrefKeys::isRestarting.get(), 1);
  EXPECT_TRUE(menuUI->activeSelf());
  EXPECT_FALSE(pc->started);
}

TEST_F(GameManagerTest, LaunchCountAndRatingKeys) {
  build();
  Prefs::deleteAll();
  // The rest of this test relies on empty preferences, as the first launch is handled differently
  // from later ones.
  EXPECT_EQ(gm->IncrementLaunchCount(), 0);
  EXPECT_EQ(PrefKeys::LaunchCount.get(), 1);
  // With no count stored, the first call returns 0 although it has saved 1. Later calls return the
  // count they have just saved, so the results run 0, 2, 3.
  EXPECT_EQ(gm->IncrementLaunchCount(), 2);
  EXPECT_EQ(gm->IncrementLaunchCount(), 3);

  gm->RateUsLaterClick();
  EXPECT_EQ(PrefKeys::laterClicked.get(), 1);
  gm->RateUsLaterClick();
  EXPECT_EQ(PrefKeys::laterClicked.get(), 2);

  EXPECT_FALSE(CloudVariables::RatedGame.get());
  // Declining for good sets the same flag as having rated, so the two cases cannot be told apart
  // afterwards.
  gm->NeverRate();
  EXPECT_TRUE(CloudVariables::RatedGame.get());

  gm->SetWhatsNew();
  EXPECT_EQ(PrefKeys::whatsNew.get(), 1);
}

TEST_F(GameManagerTest, TutorialFlagsAreReadAtCreation) {
  // Both keys are written before build(), because the manager copies them into its fields when it
  // is created. A stored 1 reads as true but 2 does not, so the flag is not simply any non-zero
  // value.
  PrefKeys::sharkTutorial.set(1);
  PrefKeys::coinsTutorial.set(2);
  build();
  EXPECT_TRUE(gm->sharkTutorial);
  EXPECT_FALSE(gm->coinsTutorial);
  EXPECT_FALSE(gm->chestTutorial);
}

TEST_F(GameManagerTest, ASecondManagerIsDiscarded) {
  build();
  GameObject& other = engine.createObject("Other");
  other.addComponent<GameManager>();
  frames(1);
  // The static handle must still point to the first manager, because other code reaches the game
  // through it.
  EXPECT_EQ(GameManager::gameManager.get(), gm);
}

}  // namespace
}  // namespace marevo::test
