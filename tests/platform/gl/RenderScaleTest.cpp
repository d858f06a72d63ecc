// The 3D view's scale: the level's pixel budget at any window size, lowered by long frames to a
// floor and raised again by quick ones.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/gl/RenderScale.h"

namespace marevo {
namespace {

TEST(RenderScale, ABudgetKeepsTheDrawnPixelsUnderItAtAnyWindowSize) {
  struct Case {
    int width, height, budget;
    float scale;
  };
  const Case cases[] = {
      {540, 960, 640 * 1138, 1.0f},       // fits: drawn at the window's own size
      {540, 960, 0, 1.0f},                // no budget
      {1080, 1920, 540 * 960, 0.5f},      // the phone's size at medium: half each way
      {1280, 720, 640 * 1138, 0.8888f},   // a landscape window
      {2160, 3840, 360 * 640, 1.0f / 6},  // very large
  };
  for (const Case& c : cases) {
    const float s = RenderScale::forBudget(c.width, c.height, c.budget);
    EXPECT_NEAR(s, c.scale, 1e-3) << c.width << "x" << c.height;
    EXPECT_LE(std::lround(c.width * s) * std::lround(c.height * s),
              c.budget > 0 ? c.budget + c.width + c.height : 1 << 30);
  }
}

TEST(RenderScale, LongFramesLowerItToAFloorAndQuickOnesRaiseItBack) {
  RenderScale scale;
  const auto frames = [&scale](double seconds, int n) {
    for (int i = 0; i < n; ++i) scale.frameTook(seconds);
  };
  frames(0.016, RenderScale::kWindow * 4);
  EXPECT_FLOAT_EQ(scale.adjustment(), 1) << "60 frames a second is kept";
  frames(0.030, RenderScale::kWindow - 1);
  EXPECT_FLOAT_EQ(scale.adjustment(), 1) << "judged only on a whole window of frames";
  frames(0.030, 1);
  const float first = scale.adjustment();
  EXPECT_LT(first, RenderScale::kStep) << "frames far too long take a bigger step";
  EXPECT_GE(first, RenderScale::kBigStep);
  frames(0.0185, RenderScale::kWindow);
  EXPECT_FLOAT_EQ(scale.adjustment(), first * RenderScale::kStep) << "frames a little too long take a small one";
  frames(0.030, RenderScale::kWindow * 40);
  EXPECT_FLOAT_EQ(scale.adjustment(), RenderScale::kFloor);
  // One slow frame in a window of quick ones changes nothing; a pause is no frame at all.
  for (int i = 0; i < RenderScale::kWindow; ++i) scale.frameTook(i == 3 ? 0.2 : 0.016);
  scale.frameTook(5.0);
  EXPECT_FLOAT_EQ(scale.adjustment(), RenderScale::kFloor);
  frames(0.008, RenderScale::kWindow * 40);
  EXPECT_FLOAT_EQ(scale.adjustment(), 1);
  EXPECT_NEAR(scale.scale(1080, 1920, 540 * 960), 0.5f, 1e-4);
}

}  // namespace
}  // namespace marevo
