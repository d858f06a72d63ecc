// The stage looks drifting with the run, pausing at a death, the campaign and menu looks, the
// banner fade and the world bend.
#include <set>

#include "RunScene.h"
#include "run/CurvedWorld.h"
#include "world/spawner/ObstacleSpawner.h"

namespace marevo::test {
namespace {

// Drives a built run scene along the game clock and compares what it shows at chosen moments with
// the looks the manager keeps per stage. runUntil takes an absolute game time, so tests read the
// current time and add offsets, overshooting an expected end slightly so that the frame finishing
// a tween has run. The bend tests watch the curve component and the globals it hands to the
// shaders. build() has to come first, because it creates the manager, banner, canvases and curve
// that the tests use.
class AtmosphereTest : public RunScene {};

TEST_F(AtmosphereTest, DriftReachesTheNextStageLookAtColorSwitchTime) {
  build();
  EXPECT_TRUE(sameLook(sceneLook(), gm->stageLook(1)));
  gm->loadGame();
  const double start = engine.gameTimeExact();
  // The drift is counted from 1.3 s after loadGame and lasts 30 s. Halfway through, the colours
  // must match neither end, so a look that jumped at the start or at the end would fail here.
  runUntil(start + 1.3 + 15);
  EXPECT_FALSE(near(camera->backgroundColor(), gm->stageLook(1).background));
  EXPECT_FALSE(near(camera->backgroundColor(), gm->stageLook(2).background));
  EXPECT_FALSE(near(blocker->color(), gm->stageLook(2).fog));
  runUntil(start + 1.3 + 30 + 0.02);
  // The stage-2 look arrives with the stage change itself.
  EXPECT_EQ(banner->text(), "Stage 2");
  EXPECT_TRUE(sameLook(sceneLook(), gm->stageLook(2)));
  EXPECT_TRUE(near(blocker->color(), gm->stageLook(2).fog));
  // The second drift follows the first without a gap, so stage 3 is due 60 s after the 1.3 s
  // offset.
  runUntil(start + 1.3 + 60 + 0.02);
  EXPECT_TRUE(sameLook(sceneLook(), gm->stageLook(3)));
}

TEST_F(AtmosphereTest, DeathStopsTheDriftWhereItIsAndReviveResumesIt) {
  build();
  gm->loadGame();
  const double start = engine.gameTimeExact();
  // The drift is stopped after 10 of its 30 seconds, which leaves 20 to run after the revive.
  runUntil(start + 1.3 + 10);
  // What a fatal contact does to the run's colours and count.
  score->started = false;
  gm->PauseAllColorTweens();
  const GameManager::Look frozen = sceneLook();
  // Fifteen seconds pass while paused; a drift still running underneath would have moved the
  // colours away from the frozen copy.
  runUntil(start + 1.3 + 25);
  EXPECT_TRUE(sameLook(sceneLook(), frozen));
  gm->ContinueAllColorTweens();
  runUntil(start + 1.3 + 25 + 19.5);
  // At 19.5 of the remaining 20 seconds the colour is nearly there, so an explicit tight tolerance
  // is needed to tell an almost finished drift from a finished one.
  EXPECT_FALSE(near(camera->backgroundColor(), gm->stageLook(2).background, 0.002f));
  runUntil(start + 1.3 + 25 + 20.1);
  EXPECT_TRUE(sameLook(sceneLook(), gm->stageLook(2)));
}

TEST_F(AtmosphereTest, ResetLightDuringACampaignRunChangesNothing) {
  build();
  const GameManager::Look s3 = gm->stageLook(3);
  gm->changeLights(s3.water, s3.background, s3.directional, s3.ambient, s3.fog);
  // changeLights moves to the given look over colorSwitchTime, so the test waits that long before
  // taking stage 3 as the starting state.
  runUntil(engine.gameTimeExact() + gm->colorSwitchTime + 0.1);
  ASSERT_TRUE(sameLook(sceneLook(), s3));

  // The flag alone decides here: with it set ResetLight leaves the look as it is, and with it
  // cleared the same call brings stage 1 back within a frame.
  gm->playingCampaign = true;
  gm->ResetLight();
  frames(3);
  EXPECT_TRUE(sameLook(sceneLook(), s3));

  gm->playingCampaign = false;
  gm->ResetLight();
  frames(1);
  EXPECT_TRUE(sameLook(sceneLook(), gm->stageLook(1)));
}

TEST_F(AtmosphereTest, CampaignLookArrivesInTwoSeconds) {
  build();
  for (int stage = 1; stage <= 5; ++stage) {
    SCOPED_TRACE(stage);
    switch (stage) {
      case 1:
        gm->Stage1Campaign();
        break;
      case 2:
        gm->Stage2Campaign();
        break;
      case 3:
        gm->Stage3Campaign();
        break;
      case 4:
        gm->Stage4Campaign();
        break;
      default:
        gm->Stage5Campaign();
        break;
    }
    // The count stays at six on later passes too, so a new look must replace the entries of the
    // one before rather than add to them.
    EXPECT_EQ(gm->tweenList.size(), 6u);
    runUntil(engine.gameTimeExact() + 2.05);
    EXPECT_TRUE(sameLook(sceneLook(), gm->stageLook(stage)));
  }
}

TEST_F(AtmosphereTest, StageOneDriftWaitsForTheFishToStart) {
  build();
  // Before the player has started, Stage1 creates no tweens; the same call does once pc->started
  // is set.
  gm->Stage1();
  EXPECT_TRUE(gm->tweenList.empty());
  pc->started = true;
  gm->Stage1();
  EXPECT_EQ(gm->tweenList.size(), 6u);
}

TEST_F(AtmosphereTest, MenuPutsTheStageOneLookBackAndNothingDriftsAfterwards) {
  build();
  gm->loadGame();
  const double start = engine.gameTimeExact();
  // At this point the drift from stage 2 to stage 3 is about half done, so going to the menu has
  // to end tweens that are still running.
  runUntil(start + 1.3 + 45);
  ASSERT_EQ(banner->text(), "Stage 2");
  gm->mainMenu(false);
  frames(1);
  EXPECT_TRUE(sameLook(sceneLook(), gm->stageLook(1)));
  // Forty seconds is longer than a whole 30-second drift, so a surviving tween or a stage change
  // still scheduled would show up.
  runUntil(engine.gameTimeExact() + 40);
  EXPECT_TRUE(sameLook(sceneLook(), gm->stageLook(1)));
  EXPECT_TRUE(menuUI->activeSelf());
  EXPECT_FALSE(gameUI->activeSelf());
  EXPECT_FALSE(score->started);
  EXPECT_FALSE(pc->started);
}

TEST_F(AtmosphereTest, BannerFadesInHoldsAndFadesOut) {
  build();
  // The fade advances only while the game canvas is shown, so the canvas has to be active before
  // the banner starts.
  gameUI->setActive(true);
  const Color tint(0.2f, 0.6f, 0.9f, 1);
  banner->setColor(tint);
  banner->gameObject().getComponent<PlayTextAnimation>()->startFading();
  const double start = engine.gameTimeExact();
  EXPECT_FLOAT_EQ(banner->color().a, 0);
  // The fade is 3 s in, 3 s held and 3 s out. At 1.5 s alpha is 1.5 / 3 = 0.5, and at 7.5 s it is
  // 1.5 s into the fade out, so 0.5 again.
  const std::pair<double, float> samples[] = {{1.5, 0.5f}, {4.5, 1}, {5.9, 1}, {7.5, 0.5f}, {9.2, 0}};
  for (auto [t, alpha] : samples) {
    runUntil(start + t);
    EXPECT_NEAR(banner->color().a, alpha, 0.03f) << "at " << t;
    // The fade may change only alpha; the tint must survive it, as the stage's text colour is set
    // on the same label.
    EXPECT_TRUE(near(banner->color(), tint));
  }
}

// A panel that hides the game canvas mid-fade (a tutorial) must not leave the banner stuck on
// screen: the fade carries on when the canvas is back and ends 9 s of shown time after it began.
TEST_F(AtmosphereTest, BannerHiddenMidFadeFinishesWhenShownAgain) {
  build();
  gameUI->setActive(true);
  banner->gameObject().getComponent<PlayTextAnimation>()->startFading();
  const double start = engine.gameTimeExact();
  runUntil(start + 1.5);
  const float before = banner->color().a;
  gameUI->setActive(false);
  // The canvas stays hidden for 18.5 s, twice the length of the whole fade, so a fade that went on
  // counting hidden time would be over by now.
  runUntil(start + 20);
  gameUI->setActive(true);
  EXPECT_NEAR(banner->color().a, before, 0.03f) << "it resumes where it was";
  const double back = engine.gameTimeExact();
  runUntil(back + 7.7);  // 1.5 s more in, 3 s held, 3 s out
  EXPECT_NEAR(banner->color().a, 0, 0.03f) << "and fades out on time";
  EXPECT_FALSE(banner->gameObject().getComponent<PlayTextAnimation>()->fading());
}

TEST_F(AtmosphereTest, BendTurnsSevenSecondsAfterTheStartThenEveryTenSeconds) {
  build();
  gm->loadGame();
  const double start = engine.gameTimeExact();
  // The bend is drawn at random, so the test accepts any of the nine pairs made from -50, 0 and 50
  // instead of one fixed result.
  std::set<std::pair<int, int>> targets;
  for (int a : {-50, 0, 50})
    for (int b : {-50, 0, 50}) targets.insert({a, b});

  runUntil(start + 6.9);
  EXPECT_FLOAT_EQ(curve->x, 0);
  EXPECT_FLOAT_EQ(curve->y, 0);
  for (int turn = 0; turn < 4; ++turn) {
    // Turns begin at 7, 17, 27 and 37 s; each sample waits timeToSwitch more so that the bend has
    // settled on its target.
    runUntil(start + 7 + 10 * turn + curve->timeToSwitch + 0.05);
    const std::pair<int, int> at{static_cast<int>(std::lround(curve->x)), static_cast<int>(std::lround(curve->y))};
    EXPECT_TRUE(targets.count(at)) << at.first << ", " << at.second;
    EXPECT_TRUE(curve->isInvoking("GenerateNewValues"));
    const Vec4 shader = ShaderGlobals::getVector("_BendAmount");
    EXPECT_FLOAT_EQ(shader.x, curve->x);
    EXPECT_FLOAT_EQ(shader.y, curve->y);
  }
  // The reset must cancel the repeating draw as well as straighten the world, or the next turn
  // would bend it again.
  curve->resetToInitialState();
  EXPECT_FALSE(curve->isInvoking("GenerateNewValues"));
  runUntil(engine.gameTimeExact() + curve->timeToSwitch + 0.05);
  EXPECT_FLOAT_EQ(curve->x, 0);
  EXPECT_FLOAT_EQ(curve->y, 0);
}

TEST_F(AtmosphereTest, NoBendWhenCurvingIsOff) {
  build();
  curve->curve = false;
  curve->SetCurve();
  // Forty seconds would cover the turns at 7, 17, 27 and 37 s had SetCurve scheduled them.
  runUntil(engine.gameTimeExact() + 40);
  EXPECT_FLOAT_EQ(curve->x, 0);
  EXPECT_FLOAT_EQ(curve->y, 0);
  // Draw 5 would bend both axes to 70, but with curving off even a direct request is ignored.
  curve->GenerateNewValuesInt(5);
  frames(120);
  EXPECT_FLOAT_EQ(curve->x, 0);
}

TEST_F(AtmosphereTest, DeveloperBendDirections) {
  build();
  // Draws 0 to 3 bend one axis and 4 to 7 bend both. Draw 8 straightens the world and comes last,
  // after (70, -70), so its zeros are a real change.
  const std::tuple<int, float, float> cases[] = {{0, -70, 0}, {1, 70, 0},   {2, 0, -70},  {3, 0, 70}, {4, -70, -70},
                                                 {5, 70, 70}, {6, -70, 70}, {7, 70, -70}, {8, 0, 0}};
  for (auto [draw, ex, ey] : cases) {
    curve->GenerateNewValuesInt(draw);
    runUntil(engine.gameTimeExact() + curve->timeToSwitch + 0.05);
    EXPECT_FLOAT_EQ(curve->x, ex) << draw;
    EXPECT_FLOAT_EQ(curve->y, ey) << draw;
  }
}

TEST_F(AtmosphereTest, FixedCurvatureReachesTheShaders) {
  build();
  auto& world = engine.createObject("World").addComponent<CurvedWorld>();
  // The component publishes its curvature to the shader globals on its own; one frame is enough
  // for the value to arrive.
  world.Curvature = Vec3(0.001f, 0.002f, 0);
  frames(1);
  const Vec4 v = ShaderGlobals::getVector("_Curvature");
  EXPECT_FLOAT_EQ(v.x, 0.001f);
  EXPECT_FLOAT_EQ(v.y, 0.002f);
  EXPECT_FLOAT_EQ(v.w, 0);
}

}  // namespace
}  // namespace marevo::test

namespace marevo::test {
namespace {

TEST_F(AtmosphereTest, ColourKeysChangeTheStageOnlyWhileNoSectionsArePlaced) {
  build();
  auto& spawner = engine.createObject("Spawner").addComponent<ObstacleSpawner>();
  gm->oS = spawner;
  gameUI->setActive(true);
  for (bool placing : {true, false}) {
    SCOPED_TRACE(placing);
    spawner.spawn = placing;
    banner->setText("Stage 1");
    // No frame runs between this call and the checks, so the colours must be applied at once
    // instead of through a tween. The banner follows only when the spawner is not placing
    // sections.
    gm->debugStage3Colors();
    EXPECT_TRUE(near(camera->backgroundColor(), gm->stageLook(3).background));
    EXPECT_TRUE(near(sun->color(), gm->stageLook(3).directional));
    EXPECT_TRUE(near(RenderSettings::fogColor(), gm->stageLook(3).fog));
    EXPECT_EQ(banner->text(), placing ? "Stage 1" : "Stage 3");
  }
}

}  // namespace
}  // namespace marevo::test
