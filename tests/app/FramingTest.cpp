// The run as the player sees it, in the real game scene: over autopilot runs of ten seeds the
// fish is in the camera's view in at least 99.5 % of its swimming frames, and no opaque surface
// stands between the camera and the fish for more than 0.1 s.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/Autopilot.h"
#include "app/FramingMonitor.h"
#include "platform/engine/Random.h"
#include "support/GameSceneFixture.h"

namespace marevo {
namespace {

// Each seed swims this long at most (the measure is per frame; a whole run adds little).
constexpr long kSwimFrames = 60 * 20;

struct Framing : test::GameSceneFixture, ::testing::WithParamInterface<int> {};

TEST_P(Framing, TheFishStaysInViewAndUnhidden) {
  Random::initState(static_cast<std::uint64_t>(GetParam()));
  GameObject& bot = engine.createObject("Autopilot");
  bot.addComponent<Autopilot>().runs = 1;
  FramingMonitor& monitor = bot.addComponent<FramingMonitor>();
  engine.dontDestroyOnLoad(bot);
  startGame();
  ASSERT_TRUE(waitFor([&] { return monitor.total().swimFrames >= kSwimFrames || engine.quitRequested(); }, 200));
  const auto& f = monitor.total();
  ASSERT_GT(f.swimFrames, 300) << "the fish hardly swam";
  EXPECT_GE(f.inViewShare(), 0.995) << f.inViewFrames << " of " << f.swimFrames << " frames in view";
  EXPECT_LE(f.longestHidden, 0.1) << "hidden for " << f.longestHidden << " s";
}

INSTANTIATE_TEST_SUITE_P(Seeds, Framing, ::testing::Range(1, 11));

// A fish held against the wall, all round the tube: the measure counts the tunnel's rock as well
// as the solids, and neither hides it.
struct FramingAtTheWall : test::GameSceneFixture, ::testing::WithParamInterface<Vec2> {};

TEST_P(FramingAtTheWall, TheRockNeverCoversTheFish) {
  Random::initState(3);
  GameObject& bot = engine.createObject("Autopilot");
  Autopilot& pilot = bot.addComponent<Autopilot>();
  pilot.runs = 1;
  pilot.heldLane = GetParam();
  FramingMonitor& monitor = bot.addComponent<FramingMonitor>();
  engine.dontDestroyOnLoad(bot);
  startGame();
  ASSERT_TRUE(waitFor([&] { return monitor.total().swimFrames >= 60 * 4 || engine.quitRequested(); }, 120));
  const auto& f = monitor.total();
  ASSERT_GT(f.swimFrames, 120) << "the fish hardly swam";
  EXPECT_GE(f.inViewShare(), 0.995);
  EXPECT_LE(f.longestHidden, 0.1) << "hidden for " << f.longestHidden << " s";
}

INSTANTIATE_TEST_SUITE_P(Lanes, FramingAtTheWall,
                         ::testing::Values(Vec2{3.4f, 0}, Vec2{-3.4f, 0}, Vec2{0, 3.4f}, Vec2{0, -3.4f},
                                           Vec2{2.4f, 2.4f}, Vec2{2.4f, -2.4f}, Vec2{-2.4f, 2.4f}),
                         [](const ::testing::TestParamInfo<Vec2>& p) {
                           auto part = [](float v) {
                             const int tenths = static_cast<int>(std::lround(v * 10));
                             return (tenths < 0 ? "minus" : "") + std::to_string(std::abs(tenths));
                           };
                           return "at_" + part(p.param.x) + "_" + part(p.param.y);
                         });

}  // namespace
}  // namespace marevo
