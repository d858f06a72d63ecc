// The headless backend: fixed frames and input injected as a player would give it.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace marevo {
namespace {

// Runs the engine through the headless backend and checks its frame clock, drags and clicks.
// Injected input takes the same way as a player's: a drag arrives as touches read through Input,
// and a click is routed through the canvas, where another element can take it.
class Headless : public test::EngineFixture {};

TEST_F(Headless, FramesHaveTheFixedLengthAndBadLengthsAreRefused) {
  // The two refused lengths leave 0.05 in force, so one second makes 1.0 / 0.05 = 20 frames.
  backend.setFrameLength(0.05);
  backend.setFrameLength(-1);
  backend.setFrameLength(0);
  backend.runFor(1.0);
  EXPECT_EQ(backend.framesRun(), 20u);
  EXPECT_NEAR(engine.realtimeSinceStartup(), 1.0, 1e-9);
  EXPECT_TRUE(backend.runUntil([&] { return engine.frameCount() >= 25; }, 10));
  // A condition that never holds ends at the limit and returns false.
  EXPECT_FALSE(backend.runUntil([] { return false; }, 3));
}

TEST_F(Headless, DragIsSeenAsTheFirstTouchInCanvasPixels) {
  struct Watcher : Behaviour<Watcher> {
    float travelled = 0;
    int began = 0;
    void update() override {
      if (Input::touchCount() == 0) return;
      const Touch t = Input::getTouch(0);
      if (t.phase == TouchPhase::Began) ++began;
      // Summing each frame's delta gives the whole drag, 700 - 300 = 400, however it is split into
      // steps.
      travelled += t.deltaPosition.x;
    }
  };
  engine.input().setScreenSize(540, 960);  // half the reference size: travel still in canvas pixels
  auto& w = engine.createObject("W").addComponent<Watcher>();
  backend.step();
  backend.drag({300, 900}, {700, 900}, 8);
  EXPECT_EQ(w.began, 1);
  EXPECT_NEAR(w.travelled, 400.0f, 1.0f);
}

TEST_F(Headless, ClickByPathGoesThroughRoutingSoBlockersStopIt) {
  GameObject& canvas = engine.createObject("Menu");
  canvas.addComponent<Canvas>();
  GameObject& play = engine.createObject("Play", &canvas);
  RectTransform::ensure(play).setSize({400, 200});
  play.addComponent<Image>();
  int clicks = 0;
  play.addComponent<Button>().onClick().addListener([&clicks] { ++clicks; });
  backend.step();
  EXPECT_TRUE(backend.click("Menu/Play"));
  backend.step(2);
  EXPECT_EQ(clicks, 1);

  // Created after Play under the same canvas, so it lies on top. Its alpha of 0 hides it but does
  // not let the click through.
  GameObject& blocker = engine.createObject("Blocker", &canvas);
  RectTransform::ensure(blocker).stretch();
  blocker.addComponent<Image>().setAlpha(0);
  backend.step();
  EXPECT_FALSE(backend.click("Menu/Play"));
  backend.step(2);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace marevo
