// The loading scene: the background load with its bar, the first graphics level from the measured
// frame rate, and the back key.
#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/GoBackAndroid.h"
#include "frontend/LoadingScreen.h"
#include "frontend/SceneLoader.h"
#include "persistence/PreferenceKeys.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/CameraEffects.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace marevo::test {
namespace {

// Runs the loading scene until the game scene takes over, and tests the back key's component on
// its own further down. The fixture registers the loading scene as index 0 and a small three-step
// game scene as index 1, and startAndLoad records the bar's values along the way. Tests set the
// frame length through the backend, and so decide the rate that SceneLoader measures. From that
// rate comes the first graphics level, 1 or 2, kept in PrefKeys::graphicsQuality unless a level is
// already stored.
class LoadingTest : public EngineFixture {
 protected:
  int gameBuilds = 0;
  SceneLoader* loader = nullptr;
  Slider* bar = nullptr;
  std::vector<float> barSeen;

  void SetUp() override {
    // The quality settings are static and outlive a test, so a level applied by an earlier one has
    // to be cleared.
    QualitySettings::resetToDefaults();
    engine.scenes().add("Loading", [](SceneBuild& b) { b.step([](Scene& s) { LoadingScreen::build(s, 1); }); });
    engine.scenes().add("Game", [this](SceneBuild& b) {
      // Three steps, so the bar has somewhere to be on the way.
      for (int i = 0; i < 3; ++i)
        b.step([this, i](Scene& s) {
          s.createObject("Part" + std::to_string(i));
          // Counted in the first step only, so that one build of three steps counts as one.
          if (i == 0) ++gameBuilds;
        });
    });
  }

  // Starts the game as the application does and follows the loading screen until the game is in.
  void startAndLoad() {
    engine.scenes().loadScene(0);
    frames(1);
    loader = engine.activeScene().findObjectOfType<SceneLoader>();
    ASSERT_NE(loader, nullptr);
    bar = loader->loadingSlider.get();
    ASSERT_NE(bar, nullptr);
    // The listener hears only later changes, so the starting value is recorded by hand; the test
    // needs it to see the bar begin at zero.
    barSeen.push_back(bar->value());
    bar->onValueChanged().addListener([this](float v) { barSeen.push_back(v); });
    // The limit of 120 frames turns a load that never finishes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 120 && engine.activeScene().buildIndex() != 1; ++i) frames(1);
  }
};

TEST_F(LoadingTest, TheGameSceneComesInBehindTheBarAndSixtyFramesASecondStartsOnHigh) {
  startAndLoad();
  EXPECT_EQ(engine.activeScene().buildIndex(), 1);
  EXPECT_EQ(gameBuilds, 1);
  ASSERT_FALSE(barSeen.empty());
  EXPECT_FLOAT_EQ(barSeen.front(), 0);
  // Sorted values mean that the bar never moved backwards.
  EXPECT_TRUE(std::is_sorted(barSeen.begin(), barSeen.end()));
  EXPECT_GE(barSeen.back(), 0.9f - 1e-4f);
  // Reading with a default of -1 tells a level that was never stored from a real one.
  EXPECT_EQ(PrefKeys::graphicsQuality.get(-1), 2);
}

TEST_F(LoadingTest, FiftyFramesASecondStartsOnMedium) {
  backend.setFrameLength(1.0 / 50.0);
  startAndLoad();
  EXPECT_EQ(engine.activeScene().buildIndex(), 1);
  EXPECT_EQ(PrefKeys::graphicsQuality.get(-1), 1);
}

TEST_F(LoadingTest, AStoredLevelIsNeverChangedAndIsAppliedAtOnce) {
  for (int stored : {0, 1, 2}) {
    SCOPED_TRACE(stored);
    PrefKeys::graphicsQuality.set(stored);
    // The measure is made to disagree with the stored level: 30 frames a second would choose 1
    // where 2 is stored, and 60 would choose 2 where 0 or 1 is stored.
    backend.setFrameLength(stored == 2 ? 1.0 / 30.0 : 1.0 / 60.0);  // a measure that would say otherwise
    startAndLoad();
    EXPECT_EQ(PrefKeys::graphicsQuality.get(), stored);
  }
  PrefKeys::graphicsQuality.set(0);
  engine.scenes().loadScene(0);
  // A single frame is enough here, because a stored level is applied without waiting for a
  // measurement.
  frames(1);
  EXPECT_EQ(QualitySettings::currentLevel(), 0);
  const CameraEffects* fx = engine.activeScene().findObjectOfType<CameraEffects>();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->antiAliasing(), 0);
  EXPECT_FALSE(fx->bloom());
}

TEST_F(LoadingTest, SlowStartUpFramesDoNotMakeAFastDeviceLookSlow) {
  engine.scenes().loadScene(0);
  frames(1);
  backend.setFrameLength(0.5);  // the window opening, the first shaders
  frames(2);
  backend.setFrameLength(1.0 / 60.0);
  ASSERT_TRUE(backend.runUntil([this] { return engine.activeScene().buildIndex() == 1; }, 120));
  EXPECT_EQ(PrefKeys::graphicsQuality.get(-1), 2);
}

TEST_F(LoadingTest, OneSlowFrameDoesNotMakeADeviceOfAHundredAndTwentyFramesLookSlow) {
  backend.setFrameLength(1.0 / 120.0);
  engine.scenes().loadScene(0);
  frames(3);                      // the start-up frames, never measured
  // Taken alone, this frame means 25 frames a second, far below the line at 57, so a rate judged
  // from it would choose level 1.
  backend.setFrameLength(0.040);  // the first measured frame: a shader compiled, say
  frames(1);
  backend.setFrameLength(1.0 / 120.0);
  ASSERT_TRUE(backend.runUntil([this] { return engine.activeScene().buildIndex() == 1; }, 240));
  EXPECT_EQ(PrefKeys::graphicsQuality.get(-1), 2);
}

TEST_F(LoadingTest, FramesThatBuiltTheGameSceneAreNotMeasured) {
  // A steady 60 frames a second, but each of the eight build steps takes half a second.
  bool stepRan = false;
  engine.scenes().add("SlowGame", [&stepRan](SceneBuild& b) {
    for (int i = 0; i < 8; ++i)
      b.step([&stepRan](Scene& s) {
        s.createObject("Part");
        stepRan = true;
      });
  });
  engine.scenes().loadScene(0);
  frames(1);
  loader = engine.activeScene().findObjectOfType<SceneLoader>();
  ASSERT_NE(loader, nullptr);
  // The loader is pointed at the slow scene, which has index 2 because it was registered after the
  // fixture's two.
  loader->scene = 2;
  for (int i = 0; i < 200 && engine.activeScene().buildIndex() != 2; ++i) {
    // The flag tells whether the last frame ran a build step. If so, the next frame is given the
    // half second that step is supposed to have cost; otherwise it lasts a normal sixtieth.
    backend.setFrameLength(stepRan ? 0.5 : 1.0 / 60.0);
    stepRan = false;
    frames(1);
  }
  EXPECT_EQ(engine.activeScene().buildIndex(), 2);
  EXPECT_EQ(PrefKeys::graphicsQuality.get(-1), 2);
}

TEST(FirstGraphicsLevel, FiftySevenFramesASecondIsTheLineForHigh) {
  struct Case {
    float fps;
    int level;
  };
  // The line itself belongs to the higher level: 57.0 gives 2 and 56.9 gives 1. A rate of zero
  // falls to 1.
  for (const Case c : {Case{56.9f, 1}, Case{57.0f, 2}, Case{30, 1}, Case{120, 2}, Case{0, 1}})
    EXPECT_EQ(SceneLoader::firstGraphicsLevel(c.fps), c.level) << c.fps;
}

TEST_F(LoadingTest, TheMeasureFollowsTheRealFrameTimeWhateverTheTimeScale) {
  backend.setFrameLength(1.0 / 40.0);
  // With the time scale at zero, scaled time stands still, so a reading of 40 can only come from
  // the real frame length.
  Time::setTimeScale(0);
  engine.scenes().loadScene(0);
  frames(1);
  loader = engine.activeScene().findObjectOfType<SceneLoader>();
  ASSERT_NE(loader, nullptr);
  frames(3);
  EXPECT_NEAR(loader->displayValue, 40, 0.5f);
  // The time scale is global and has to be put back, or later tests would run with time stopped.
  Time::setTimeScale(1);
}

class BackKeyTest : public EngineFixture {
 protected:
  GoBackAndroid* back = nullptr;
  Button* button = nullptr;
  int presses = 0;
  void SetUp() override {
    GameObject& screen = engine.createObject("Screen");
    back = &screen.addComponent<GoBackAndroid>();
    GameObject& b = engine.createObject("Back", &screen);
    RectTransform::ensure(b);
    button = &b.addComponent<Button>();
    button->onClick().addListener([this] { ++presses; });
    back->backMenuButton = *button;
    frames(1);
  }
  void escape() { backend.pressKey(KeyCode::Escape); }
};

TEST_F(BackKeyTest, PressesAnInteractableBackButtonOnly) {
  escape();
  EXPECT_EQ(presses, 1);
  button->setInteractable(false);
  escape();
  EXPECT_EQ(presses, 1);
  // More frames pass without a new press, to show that one press is not acted on again.
  frames(3);
  EXPECT_EQ(presses, 1) << "only when the key goes down";
}

TEST_F(BackKeyTest, AQuitPopUpIsToggledAndTheButtonLeftAlone) {
  GameObject& popup = engine.createObject("Quit");
  popup.setActive(false);
  // With a popup assigned, the key flips it open and shut and the back button gets no click,
  // although it is interactable and still assigned.
  back->quitPopup = popup;
  escape();
  EXPECT_TRUE(popup.activeSelf());
  escape();
  EXPECT_FALSE(popup.activeSelf());
  EXPECT_EQ(presses, 0);
}

}  // namespace
}  // namespace marevo::test
