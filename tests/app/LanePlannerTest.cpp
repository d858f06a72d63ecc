// The autopilot's lane choice meets a moving hazard where it will be, and sweeps the crossing.
#include <gtest/gtest.h>

#include "app/LanePlanner.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "support/EngineFixture.h"
#include "world/hazards/MovePenguin.h"

namespace marevo::test {
namespace {

class LanePlanning : public EngineFixture {
 protected:
  void wall(const char* name, float x0, float x1, float z) {
    GameObject& g = engine.createObject(name);
    g.transform().setPosition({(x0 + x1) / 2, 0, z});
    g.addComponent<BoxCollider>().setSize({x1 - x0, 8, 0.8f});
  }
  // Two readings a few frames apart, as the autopilot makes them, then the choice.
  Vec2 chooseFrom(const Vec3& fish, float speed) {
    LanePlanner planner;
    planner.choose(fish, speed, {fish.x, fish.y}, engine.gameTimeExact());
    frames(3);
    return planner.choose(fish, speed, {fish.x, fish.y}, engine.gameTimeExact());
  }
};

struct SwimmerCase {
  const char* name;
  const char* what;
  float swimmerSpeed;  // units a second towards the nearer opening
  bool expectNearOpening;
};

class SwimmerAcrossTheRow : public LanePlanning, public ::testing::WithParamInterface<SwimmerCase> {};

// A row 10 units ahead with an opening on each side of the fish, the right one nearer. A penguin
// waits outside the tube on the right; swimming, it is in the right opening when the fish gets there.
TEST_P(SwimmerAcrossTheRow, TheFishMakesForTheOpeningTheSwimmerWillNotBeIn) {
  const SwimmerCase& c = GetParam();
  wall("Left", -4.0f, -2.6f, 10);
  wall("Middle", -1.0f, 0.6f, 10);
  wall("Right", 2.4f, 4.0f, 10);
  GameObject& penguin = engine.createObject("Penguin");
  penguin.transform().setPosition({5.5f, 0, 10});
  penguin.transform().setEulerAngles({0, -90, 0});  // facing the tube's axis
  penguin.addComponent<BoxCollider>().setSize({1.2f, 8, 0.8f});
  penguin.addComponent<MovePenguin>().movementSpeed = c.swimmerSpeed;
  frames(1);

  const Vec2 lane = chooseFrom({0, 0, 0}, 10);
  if (c.expectNearOpening) {
    EXPECT_GT(lane.x, 0.6f + LanePlanner::kFishRadius * 0.9f) << c.what;
    EXPECT_LT(lane.x, 2.4f - LanePlanner::kFishRadius * 0.9f) << c.what;
  } else {
    EXPECT_LT(lane.x, -1.0f - LanePlanner::kFishRadius * 0.9f) << c.what;
    EXPECT_GT(lane.x, -2.6f + LanePlanner::kFishRadius * 0.9f) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Planner, SwimmerAcrossTheRow,
                         ::testing::Values(SwimmerCase{"Still", "a penguin holding still outside the tube", 0, true},
                                           SwimmerCase{"Swimming", "a penguin swimming into the near opening", 4,
                                                       false}),
                         [](const ::testing::TestParamInfo<SwimmerCase>& i) { return std::string(i.param.name); });

// The fish holds a lane that the next row closes; the only way on is past a post close ahead,
// whose far side is open. The crossing is swept, so the fish is not sent through the post.
TEST_F(LanePlanning, ACrossingThatMeetsAPostOnTheWayIsNotTaken) {
  GameObject& post = engine.createObject("Post");
  post.transform().setPosition({0.9f, 0, 1.6f});
  post.addComponent<CapsuleCollider>().setRadius(0.45f);
  post.getComponent<CapsuleCollider>()->setHeight(8);
  wall("Ahead", -1.6f, 0.6f, 9);  // closes the fish's own lane further on; the right side is nearer
  frames(1);

  const Vec2 lane = chooseFrom({0, 0, 0}, 10);
  // Whatever it makes for, the way there does not pass through the post.
  EXPECT_LT(lane.x, 0.9f - 0.45f) << "sent across the post to (" << lane.x << ", " << lane.y << ")";
}

}  // namespace
}  // namespace marevo::test
