// Ease curves: exact ends for every ease (alone and driving a tween), known midpoints, names.
#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "platform/tween/Easing.h"

namespace marevo {
namespace {

using tweentest::floatTween;
using tweentest::frames;

// Runs each ease, by its number, through the same end checks, on the bare curve and then on a
// tween stepped by engine frames. The parameter range ends at Easing::kCount, so an ease added to
// the count is tested without a change here. The plain tests after it check single values, the two
// extra curve parameters and the names.
class EveryEase : public ::testing::TestWithParam<int> {
 protected:
  Ease ease() const { return static_cast<Ease>(GetParam()); }
};

TEST_P(EveryEase, CurveIsExactlyZeroAtTheStartAndOneAtTheEnd) {
  EXPECT_EQ(Easing::evaluate(ease(), 0.0f), 0.0f);
  EXPECT_EQ(Easing::evaluate(ease(), 1.0f), 1.0f);
  // Outside the range it holds the ends.
  EXPECT_EQ(Easing::evaluate(ease(), -0.5f), 0.0f);
  EXPECT_EQ(Easing::evaluate(ease(), 1.5f), 1.0f);
}

TEST_P(EveryEase, TweenLandsExactlyOnItsStartAndEndValues) {
  Engine engine;
  const float start = -2.5f;
  const float end = 7.3f;
  float x = start;
  // 0.3 s is not a whole number of frames, so the last step overshoots the duration.
  Tween t = floatTween(x, end, 0.3f).setEase(ease()).setAutoKill(false);
  frames(engine, 25);
  ASSERT_TRUE(t.isComplete());
  // The comparison is exact on purpose: working out start + (end - start) * 1 in floats could miss
  // the end by a rounding step.
  EXPECT_EQ(x, end);
  t.goTo(0);
  EXPECT_EQ(x, start);
  t.complete();
  EXPECT_EQ(x, end);

  // A yoyo with an even loop count comes home exactly.
  float y = start;
  floatTween(y, end, 0.3f).setEase(ease()).setLoops(2, LoopType::Yoyo);
  // Two loops of 0.3 s take 0.6 s, about 38.4 frames of 1/64 s, so 45 frames are enough to finish.
  frames(engine, 45);
  EXPECT_EQ(y, start);
}

INSTANTIATE_TEST_SUITE_P(AllEases, EveryEase, ::testing::Range(0, Easing::kCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // The ease's name becomes part of the test's name, so a failure says
                           // which curve broke. Test names must be unique and made of letters,
                           // digits and underscores.
                           return std::string(Easing::name(static_cast<Ease>(info.param)));
                         });

struct Midpoint {
  Ease ease;
  float atHalf;
};

// Power curves can be checked by hand: InQuart at half time is 0.5^4 = 0.0625, and OutQuart is 1 -
// 0.0625. Elastic and Back curves leave the range from 0 to 1 on the way, so their values below 0
// and above 1 are right.
TEST(Easing, KnownValuesHalfWay) {
  const Midpoint table[] = {
      {Ease::Linear, 0.5f},       {Ease::InSine, 0.29289322f},   {Ease::OutSine, 0.70710678f},
      {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
      {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
      {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
      {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.13397460f},   {Ease::OutCirc, 0.86602540f},
      {Ease::InOutCirc, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
      {Ease::InOutElastic, 0.5f}, {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
      {Ease::InOutBack, 0.5f},    {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
      {Ease::InOutBounce, 0.5f},  {Ease::Flash, 0.5f},           {Ease::InFlash, 0.75f},
      {Ease::OutFlash, 0.25f},    {Ease::InOutFlash, 0.5f},
  };
  EXPECT_EQ(std::size(table), static_cast<size_t>(Easing::kCount)) << "every ease has a row";
  for (const auto& row : table) {
    EXPECT_NEAR(Easing::evaluate(row.ease, 0.5f), row.atHalf, 1e-5f) << Easing::name(row.ease);
  }
}

TEST(Easing, FlashSwingsFullyTheGivenNumberOfTimes) {
  // Two flashes: up, back down, up again to land on the end.
  EXPECT_NEAR(Easing::evaluate(Ease::Flash, 1.0f / 3, 2, 0), 1.0f, 1e-5f);
  EXPECT_NEAR(Easing::evaluate(Ease::Flash, 2.0f / 3, 2, 0), 0.0f, 1e-5f);
  // Damping keeps the dip short of the start.
  EXPECT_GT(Easing::evaluate(Ease::Flash, 2.0f / 3, 2, 1), 0.2f);
}

TEST(Easing, BiggerOvershootGoesFurther) {
  EXPECT_GT(Easing::evaluate(Ease::OutBack, 0.6f, 3, 0), Easing::evaluate(Ease::OutBack, 0.6f, 1, 0));
  // Even the smaller overshoot is past the end at this moment, so the line above compares two
  // curves that are both beyond 1.
  EXPECT_GT(Easing::evaluate(Ease::OutBack, 0.6f, 1, 0), 1.0f);
}

TEST(Easing, NamesRoundTrip) {
  for (int i = 0; i < Easing::kCount; ++i) {
    const auto e = static_cast<Ease>(i);
    // This also needs the names to be distinct: two eases sharing one could not both come back as
    // themselves.
    EXPECT_EQ(Easing::fromName(Easing::name(e)), e);
  }
  EXPECT_EQ(Easing::fromName("OutQuad"), Ease::OutQuad);
  EXPECT_FALSE(Easing::fromName("Wobbly").has_value());
}

}  // namespace
}  // namespace marevo
