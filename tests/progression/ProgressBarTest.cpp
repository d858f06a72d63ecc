// The self-filling percentage bar and the before/after marker.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/NextLevel.h"
#include "progression/ProgressBar.h"
#include "support/EngineFixture.h"

namespace marevo::test {
namespace {

// Builds the bar with a fill image and a percent label as children, linked before any frame runs,
// so the first update already has both to write to.
class Bars : public EngineFixture {
 protected:
  ProgressBar* bar = nullptr;
  void SetUp() override {
    GameObject& g = engine.createObject("Bar");
    RectTransform::ensure(g);
    bar = &g.addComponent<ProgressBar>();
    GameObject& fill = g.createChild("Fill");
    RectTransform::ensure(fill);
    bar->loadingBar = fill.addComponent<Image>();
    GameObject& label = g.createChild("Percent");
    RectTransform::ensure(label);
    bar->textPercent = label.addComponent<Text>();
  }
};

TEST_F(Bars, FillsAtItsSpeedAndShowsWholePercent) {
  // The speed is in percent per second. The tolerance of 0.6 covers one frame more or less, which
  // is 0.5 at this speed.
  bar->speed = 30;
  seconds(1);
  EXPECT_NEAR(bar->currentPercent, 30, 0.6f);
  EXPECT_NEAR(bar->loadingBar->fillAmount(), bar->currentPercent / 100, 1e-5f);
  EXPECT_EQ(bar->textPercent->text(), "30%");
  bar->isOn = false;
  // Compared for equality below: a bar that is off must not move at all.
  const float held = bar->currentPercent;
  seconds(1);
  EXPECT_EQ(bar->currentPercent, held) << "switched off, it holds";
}

TEST_F(Bars, AFullBarStartsAgainOrHoldsPastIt) {
  bar->speed = 60;  // one percent a frame: lands on 100 exactly
  float highest = 0;
  // The frame that brings the value to 100 also starts it again, so the highest value seen between
  // frames may be 99. That is why the bound below is 99 and not 100.
  for (int n = 0; n < 100; ++n) {
    frames(1);
    highest = std::max(highest, bar->currentPercent);
  }
  EXPECT_GE(highest, 99.0f);
  EXPECT_LT(bar->currentPercent, 1.0f) << "at exactly 100 it starts again";

  // Without restart, only landing on 100 itself starts the bar again. A step that jumps over it
  // leaves the bar stuck there.
  bar->currentPercent = 100.5f;  // past the end without landing on it
  frames(3);
  EXPECT_EQ(bar->currentPercent, 100.5f) << "held";
  EXPECT_EQ(bar->textPercent->text(), "100%");
  bar->restart = true;
  frames(1);
  EXPECT_EQ(bar->currentPercent, 0.0f) << "restart: at 100 or more it starts again";
}

TEST_F(Bars, LoopsUpToASpecifiedValue) {
  bar->speed = 60;
  bar->enableSpecified = bar->enableLoop = true;
  bar->specifiedValue = 40;
  float highest = 0;
  bool wrapped = false;
  // At one percent a frame, 120 frames are about three passes up to 40, enough to see it wrap.
  for (int n = 0; n < 120; ++n) {
    const float before = bar->currentPercent;
    frames(1);
    highest = std::max(highest, bar->currentPercent);
    // A fall between two frames is the sign of a new pass, and once seen it stays recorded.
    wrapped = wrapped || bar->currentPercent < before;
  }
  EXPECT_TRUE(wrapped);
  // 41 leaves room for one frame's step beyond the specified value.
  EXPECT_LE(highest, 41.0f);
}

TEST_F(Bars, AMarkerSwapsItsLookOnContact) {
  GameObject& marker = engine.createObject("Marker");
  // Kinematic, so gravity does not carry the marker away before the contact.
  marker.addComponent<Body>().setKinematic(true);
  BoxCollider& box = marker.addComponent<BoxCollider>();
  box.setIsTrigger(true);
  NextLevel& next = marker.addComponent<NextLevel>();
  next.before = marker.createChild("Before");
  GameObject& after = marker.createChild("After");
  after.setActive(false);
  next.after = after;
  // A frame without any contact, to show that the swap below comes from the fish and not from
  // starting up.
  frames(1);
  EXPECT_TRUE(next.before->activeSelf());
  // Neither object is given a position, so both stand at the default one and their boxes overlap
  // at once.
  engine.createObject("Fish").addComponent<BoxCollider>().setIsTrigger(true);
  seconds(0.05);
  EXPECT_FALSE(next.before->activeSelf());
  EXPECT_TRUE(next.after->activeSelf());
}

}  // namespace
}  // namespace marevo::test
