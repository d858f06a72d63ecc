// The scenery helpers' rules where an order or a timing matters.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/headless/HeadlessBackend.h"
#include "world/scenery/InfiRotate.h"
#include "world/scenery/RotateLoopWithDelay.h"
#include "world/scenery/ScaleAndParenthood.h"
#include "world/scenery/anchorRotation.h"

namespace marevo {
namespace {

bool sameRotation(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 0.99999f; }

TEST(InfiRotate, TurnsAboutZThenXThenYEachStep) {
  struct Case {
    bool x, y, z;
  };
  // The mixed rows show that a switched-off axis adds nothing while the remaining ones keep their
  // place in the sequence.
  const Case cases[] = {{true, true, true}, {false, false, true}, {true, false, false}, {false, true, true}};
  for (const Case& c : cases) {
    Engine engine;
    GameObject& g = engine.createObject("Shell");
    InfiRotate& r = g.addComponent<InfiRotate>();
    r.x = c.x, r.y = c.y, r.z = c.z;
    r.speed = 50;
    engine.frame(0.02);  // one physics step
    const float a = glm::radians(50 * 0.02f);
    // Each factor is multiplied on the right, so every turn is made about the axes as the turns
    // before it left them. At 50 degrees a second, one 0.02 s step is 1 degree per axis.
    Quat want(1, 0, 0, 0);
    if (c.z) want = want * glm::angleAxis(a, math::forward);
    if (c.x) want = want * glm::angleAxis(a, math::right);
    if (c.y) want = want * glm::angleAxis(a, math::up);
    EXPECT_TRUE(sameRotation(g.transform().rotation(), want)) << c.x << c.y << c.z;
  }
}

TEST(RotateLoopWithDelay, ReEnabledMidFlipSnapsBackAndWaitsAFullDelay) {
  Engine engine;
  HeadlessBackend backend(engine);
  GameObject& g = engine.createObject("Showcase");
  const Quat start = math::euler({0, 20, 0});
  g.transform().setRotation(start);
  g.addComponent<RotateLoopWithDelay>().delay = 1.5f;
  // The flip takes 0.3 s, so 0.15 s past the delay the object stands at neither end pose.
  backend.runFor(1.5 + 0.15);  // half way through the first flip
  EXPECT_FALSE(sameRotation(g.transform().rotation(), start));
  g.setActive(false);
  g.setActive(true);
  EXPECT_TRUE(sameRotation(g.transform().rotation(), start)) << "snapped back";
  // 1.4 s is just short of the 1.5 s delay. A wait resumed from before the switch-off would
  // already have started a flip here.
  backend.runFor(1.4);
  EXPECT_TRUE(sameRotation(g.transform().rotation(), start)) << "waits the whole delay";
  // This brings the time since re-enabling to 1.9 s, past the delay and the flip together (1.8 s)
  // but well before a second flip is due.
  backend.runFor(0.5);
  EXPECT_TRUE(sameRotation(g.transform().rotation(), start * glm::angleAxis(glm::pi<float>(), math::up)) ||
              sameRotation(g.transform().rotation(), glm::angleAxis(glm::pi<float>(), math::up) * start))
      << "then half a turn";
}

TEST(ScaleAndParenthood, RescalesTheHolderButNotWhatItHolds) {
  Engine engine;
  GameObject& holder = engine.createObject("Holder");
  GameObject& child = holder.createChild("Fish");
  child.transform().setLocalPosition({1, 0, 0});
  ScaleAndParenthood& sp = holder.addComponent<ScaleAndParenthood>();
  engine.frame(1.0 / 60);
  holder.transform().setLocalEulerAngles({0, 30, 0});
  // The 30 degree rotation serves as a witness: a rescale resets it, so finding it intact proves
  // that none took place.
  sp.s = 1;  // equal to the scale: nothing happens, the rotation stays
  engine.frame(1.0 / 60);
  EXPECT_NEAR(holder.transform().localEulerAngles().y, 30, 1e-3f);
  sp.s = 2;
  engine.frame(1.0 / 60);
  EXPECT_EQ(holder.transform().localScale(), Vec3(2, 2, 2));
  EXPECT_NEAR(holder.transform().localEulerAngles().y, 0, 1e-3f);
  EXPECT_EQ(child.parent(), &holder);
  // The holder now scales by 2, so a world scale of 1 means the child's local scale has been
  // brought down to 0.5.
  EXPECT_NEAR(child.transform().lossyScale().x, 1, 1e-5f) << "the child keeps its own size";
}

TEST(anchorRotation, SwingsBetweenItsTwoPosesOnceEveryTwoOverFrequencySeconds) {
  Engine engine;
  anchorRotation& a = engine.createObject("Anchor").addComponent<anchorRotation>();
  // The period is 2 / 0.5 = 4 s, and the rows below sample it at its quarters: the middle, one
  // extreme, the middle, the other extreme, and the middle again.
  a.m_frequency = 0.5f;  // a full swing every 4 s
  const Quat hang = glm::angleAxis(glm::radians(-90.0f), math::right);
  struct Case {
    float t;
    float zAngle;
  };
  const Case cases[] = {{0, 0}, {1, -55}, {2, 0}, {3, 55}, {4, 0}};
  for (const Case& c : cases)
    EXPECT_TRUE(sameRotation(a.poseAt(c.t), math::euler({0, 0, c.zAngle}) * hang)) << "at " << c.t;
}

}  // namespace
}  // namespace marevo
