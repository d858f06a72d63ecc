// The render registry holds exactly the live renderers, lights, cameras, effects, trails,
// projectors and virtual cameras, following enable, disable, activation, copies and destroys.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "platform/render/AnimatedMeshRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/TrailEffect.h"
#include "platform/render/VirtualCamera.h"

namespace marevo {
namespace {

// Runs the same life-cycle checks against the registry for eight component types. A KindCase holds
// how to add one component and how to count its list, so the tests need not know the type they
// work on. They change enabled state, activation, scenes or engine lifetime and compare the count
// after each change. A separate fixture then checks the identity of the entries, which a count
// alone cannot show.
struct KindCase {
  const char* name;
  std::function<Component&(GameObject&)> add;
  std::function<std::size_t(const RenderRegistry&)> count;
};

std::ostream& operator<<(std::ostream& os, const KindCase& c) { return os << c.name; }

// Builds the case for one component type. The count parameter is a plain function pointer, so the
// lambdas passed in cannot capture anything.
template <class T>
KindCase kind(const char* name, std::size_t (*count)(const RenderRegistry&)) {
  return {name, [](GameObject& g) -> Component& { return g.addComponent<T>(); }, count};
}

class RenderRegistryTest : public testing::RenderFixture, public ::testing::WithParamInterface<KindCase> {
 protected:
  // Looks the registry up again on each call and counts the kind under test in the fixture's
  // engine.
  std::size_t live() const { return GetParam().count(RenderRegistry::of(engine)); }
};

// Being listed takes both an enabled component and an active object. The middle steps switch off
// one and then the other, so that restoring the object alone is not enough to bring the entry
// back.
TEST_P(RenderRegistryTest, FollowsEnableDisableActivationAndDestroy) {
  GameObject& g = engine.createObject("thing");
  Component& c = GetParam().add(g);
  EXPECT_EQ(live(), 1u);
  c.setEnabled(false);
  EXPECT_EQ(live(), 0u);
  c.setEnabled(true);
  EXPECT_EQ(live(), 1u);
  g.setActive(false);
  EXPECT_EQ(live(), 0u);
  c.setEnabled(false);
  g.setActive(true);
  EXPECT_EQ(live(), 0u) << "a disabled component on an active object is not live";
  c.setEnabled(true);
  EXPECT_EQ(live(), 1u);
  engine.destroy(g);
  EXPECT_EQ(live(), 1u) << "still there until the end of the frame";
  engine.frame(1.0 / 60);
  EXPECT_EQ(live(), 0u);
}

// A template created outside the engine never registers, though its component is enabled. Two
// copies are needed because removing one moves another entry within the list; b must still be
// found when it leaves in turn.
TEST_P(RenderRegistryTest, TemplatesAreNotLiveTheirCopiesAre) {
  GameObject tpl("template");
  GetParam().add(tpl);
  EXPECT_EQ(live(), 0u);
  GameObject& a = engine.instantiate(tpl);
  GameObject& b = engine.instantiate(tpl);
  EXPECT_EQ(live(), 2u);
  // Swap-and-pop removal must keep the other entry findable.
  a.setActive(false);
  EXPECT_EQ(live(), 1u);
  b.setActive(false);
  EXPECT_EQ(live(), 0u);
  a.setActive(true);
  EXPECT_EQ(live(), 1u);
}

TEST_P(RenderRegistryTest, ABackgroundSceneRegistersWhenItGoesLive) {
  auto scene = engine.makeScene("game", 1);
  GameObject& g = scene->createObject("thing");
  GetParam().add(g);
  EXPECT_EQ(live(), 0u) << "a scene being built is asleep";
  // Making the scene active wakes its objects, and the component registers then, without a frame
  // having to run.
  engine.replaceActiveScene(std::move(scene));
  EXPECT_EQ(live(), 1u);
}

TEST_P(RenderRegistryTest, AnEngineTornDownLeavesAnEmptyRegistry) {
  {
    // The inner scope destroys the engine while its component is still registered, so teardown
    // with live entries is covered. A later engine may occupy the same storage and must not
    // inherit anything from the dead one.
    Engine inner;
    GetParam().add(inner.createObject("inner"));
    EXPECT_EQ(GetParam().count(RenderRegistry::of(inner)), 1u);
    EXPECT_EQ(live(), 0u) << "registries are per engine";
  }
  Engine again;
  EXPECT_EQ(GetParam().count(RenderRegistry::of(again)), 0u);
}

// Mesh renderers and animated mesh renderers share one list, so both count through renderers().
// The other kinds have a list each. A new component type joins all four tests by adding a line
// here.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RenderRegistryTest,
    ::testing::Values(
        kind<MeshRenderer>("MeshRenderer", [](const RenderRegistry& r) { return r.renderers().size(); }),
        kind<AnimatedMeshRenderer>("AnimatedMeshRenderer",
                                   [](const RenderRegistry& r) { return r.renderers().size(); }),
        kind<Light>("Light", [](const RenderRegistry& r) { return r.lights().size(); }),
        kind<Camera>("Camera", [](const RenderRegistry& r) { return r.cameras().size(); }),
        kind<ParticleEffect>("ParticleEffect", [](const RenderRegistry& r) { return r.particleEffects().size(); }),
        kind<TrailEffect>("TrailEffect", [](const RenderRegistry& r) { return r.trails().size(); }),
        kind<Projector>("Projector", [](const RenderRegistry& r) { return r.projectors().size(); }),
        kind<VirtualCamera>("VirtualCamera", [](const RenderRegistry& r) { return r.virtualCameras().size(); })),
    [](const auto& info) { return std::string(info.param.name); });

// Kept apart from the parameterised fixture so that the test runs once, with mesh renderers,
// rather than once per kind.
class RenderRegistryOrderTest : public testing::RenderFixture {};

TEST_F(RenderRegistryOrderTest, ManyRenderersLeavingInAnyOrderLeaveTheRestIntact) {
  std::vector<MeshRenderer*> all;
  for (int i = 0; i < 50; ++i) all.push_back(&engine.createObject("coin").addComponent<MeshRenderer>());
  // Disables indices 0, 3 and so on up to 48, which are 17 of the 50. Removals hit the front, the
  // middle and the area near the end of the list, so entries get moved repeatedly and 33 should
  // remain.
  for (int i = 0; i < 50; i += 3) all[static_cast<std::size_t>(i)]->setEnabled(false);
  auto listed = RenderRegistry::of(engine).renderers();
  std::size_t expected = 0;
  for (int i = 0; i < 50; ++i) {
    const bool on = i % 3 != 0;
    expected += on ? 1 : 0;
    // Searches by pointer, since a removal that dropped the wrong entry would still leave the
    // right count. The size check after the loop catches duplicates and leftovers.
    const bool found = std::find(listed.begin(), listed.end(), all[static_cast<std::size_t>(i)]) != listed.end();
    EXPECT_EQ(found, on) << "renderer " << i;
  }
  EXPECT_EQ(listed.size(), expected);
}

}  // namespace
}  // namespace marevo
