// Content files become detached template trees, components see the finished tree, and every bad
// file is refused with one message naming the file, the JSON path and what was expected.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tween/TweenAnimation.h"
#include "world/art/ArtLibrary.h"
#include "world/content/ComponentRegistry.h"
#include "world/content/ContentError.h"
#include "world/content/ContentFactories.h"
#include "world/content/ProceduralMesh.h"
#include "world/content/TemplateLoader.h"

namespace marevo {
namespace {

// A test component that points at another object of the tree and records what it saw.
class Pointer : public Behaviour<Pointer> {
 public:
  // A handle rather than a plain pointer, so that instantiate can point the copy at its own leaf;
  // the end of the first test relies on this.
  Handle<GameObject> target;
  // Stays at -1 until a target is resolved, which keeps "no target" apart from a target that has
  // no components (0).
  int targetComponents = -1;
  float strength = 0;
};

// Factory for the "Pointer" entries of a file. The paths given to site.fail are relative to the
// entry's settings, so "/target" is reported as ".../components/0/settings/target". The code after
// a failed check relies on fail throwing: it goes straight on to use the value.
void makePointer(GameObject& g, const nlohmann::json& s, const ContentSite& site) {
  // Checked before the component is added and before s.value reads it. On a string, nlohmann's
  // value() would throw its own type error, which is not a ContentError and carries no path into
  // the file.
  if (s.contains("strength") && !s["strength"].is_number()) site.fail("/strength", "a number");
  auto& p = g.addComponent<Pointer>();
  p.strength = s.value("strength", 0.0f);
  if (s.contains("target")) {
    // The path starts below g, so this works only if the children of g already exist when its
    // components are made.
    GameObject* t = g.find(s["target"].get<std::string>());
    if (!t) site.fail("/target", "an object below " + g.name());
    p.target = *t;
    // Counted at this moment and not refreshed later, so the number shows how far the target had
    // been built when this factory ran.
    p.targetComponents = static_cast<int>(t->components().size());
  }
}

class TemplateLoading : public ::testing::Test {
 protected:
  // The registry is static and outlives a single test, while SetUp runs before each one, so both
  // registrations are guarded by a lookup. "TweenAnimation" stands for the whole set that
  // registerContentFactories adds: if it is known, the set is not registered again.
  void SetUp() override {
    if (!ComponentRegistry::find("Pointer")) ComponentRegistry::add("Pointer", &makePointer);
    if (!ComponentRegistry::find("TweenAnimation")) registerContentFactories();
  }
  // Each test gets its own fixture object and so a fresh engine; no object of an earlier test can
  // turn up in a tag search.
  Engine engine;
};

// One root that uses each part of the format once or more: nested children, a single number as
// scale, the three collider shapes, an empty body, a mesh and both component types. The root's
// Pointer names a leaf two levels down, and that leaf is inactive and has a Pointer without a
// target.
const char* kGood = R"({"sections": [{
  "name": "Arch", "components": [{"type": "Pointer", "settings": {"target": "Inner/Leaf"}}],
  "children": [
    {"name": "Inner", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
     "children": [{"name": "Leaf", "tag": "coin", "layer": 10, "active": false,
                   "collider": {"shape": "sphere", "radius": 0.4, "trigger": true},
                   "mesh": {"kind": "coin", "radius": 0.3, "color": "#ff8000"},
                   "components": [{"type": "Pointer", "settings": {"strength": 2}}]}]},
    {"name": "Wall", "collider": {"shape": "box", "size": [1, 2, 3], "center": [0, 1, 0]}, "body": {}},
    {"name": "Post", "collider": {"shape": "capsule", "radius": 0.5, "height": 4, "axis": "x"},
     "components": [{"type": "TweenAnimation", "settings": {"kind": "localMove", "endVector": [0, 1, 0],
                     "duration": 0.5, "ease": "InQuad", "autoPlay": false, "loops": -1, "loopType": "yoyo"}}]}
  ]}]})";

TEST_F(TemplateLoading, BuildsDetachedTreesWithEverythingTheFileDescribes) {
  // The second argument is only the name used in messages, as the text itself is passed in; the
  // third is the top-level key that holds the list of templates.
  auto list = TemplateLoader::parse(kGood, "arch.json", "sections");
  ASSERT_EQ(list.size(), 1u);
  GameObject& arch = *list[0];
  EXPECT_TRUE(arch.isTemplate());
  ASSERT_EQ(arch.childCount(), 3);
  // The path leaves out the root's own name, and it reaches the leaf although the file makes it
  // inactive.
  GameObject* leaf = arch.find("Inner/Leaf");
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->tag(), "coin");
  EXPECT_EQ(leaf->layer(), 10);
  EXPECT_FALSE(leaf->activeSelf());
  auto* sphere = leaf->getComponent<SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_TRUE(sphere->isTrigger());
  EXPECT_FLOAT_EQ(sphere->radius(), 0.4f);
  auto* mesh = leaf->getComponent<ProceduralMesh>();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->kind, "coin");
  EXPECT_FLOAT_EQ(mesh->param("radius", 0), 0.3f);
  EXPECT_TRUE(mesh->hasColor);
  // The green byte of #ff8000 is 0x80, which is 128, so the channel is 128 / 255, about 0.502.
  EXPECT_NEAR(mesh->color.g, 128.0f / 255, 1e-6);

  const Transform& inner = arch.find("Inner")->transform();
  EXPECT_EQ(inner.localPosition(), Vec3(1, 2, 3));
  // The file gives the scale as the single number 2, which has to spread to all three axes.
  EXPECT_EQ(inner.localScale(), Vec3(2, 2, 2));
  EXPECT_NEAR(inner.forward().x, 1, 1e-5);  // turned a quarter towards +x

  auto* box = arch.find("Wall")->getComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size(), Vec3(1, 2, 3));
  EXPECT_EQ(box->center(), Vec3(0, 1, 0));
  // The wall's collider has no "trigger" key, so this checks the default.
  EXPECT_FALSE(box->isTrigger());
  auto* capsule = arch.find("Post")->getComponent<CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_EQ(capsule->axis(), CapsuleCollider::Axis::X);
  auto* anim = arch.find("Post")->getComponent<TweenAnimation>();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->kind, "localMove");
  EXPECT_EQ(anim->loops, -1);
  EXPECT_FALSE(anim->autoPlay);

  // The root's component was added after its children had theirs: it saw the leaf's collider,
  // mesh and pointer.
  auto* pointer = arch.getComponent<Pointer>();
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(pointer->target.get(), leaf);
  // The three are the collider, the mesh and the pointer, so the list does not count the
  // Transform. A lower number would mean that the root's component ran too early.
  EXPECT_EQ(pointer->targetComponents, 3);
  EXPECT_FLOAT_EQ(leaf->getComponent<Pointer>()->strength, 2);

  // Templates take no part in the scene; their copies do, with references remapped.
  EXPECT_EQ(engine.findWithTag("coin"), nullptr);
  GameObject& copy = engine.instantiate(arch);
  EXPECT_EQ(copy.name(), "Arch(Clone)");
  // Comparing with the copy's own leaf matters: a reference still aimed at the template's leaf
  // would be non-null too, but would fail here.
  EXPECT_EQ(copy.getComponent<Pointer>()->target.get(), copy.find("Inner/Leaf"));
}

// Each row pairs a bad text with the start of the message it must give. The rows are independent,
// and each has a single fault, so the path in the message can only come from that fault.
TEST_F(TemplateLoading, BadFilesAreRefusedWithFilePathAndExpectation) {
  // The two halves wrap a child in a root called S, so its path starts with
  // /sections/0/children/0. The argument may hold two children with a comma between them, and the
  // second is then reported at children/1, as in the row with the sibling names.
  const std::string one = R"({"sections": [{"name": "S", "children": [)";
  const std::string end = R"(]}]})";
  auto child = [&](const std::string& c) { return one + c + end; };
  // Messages may stop early where the rest is of no interest, as in "a number from", which leaves
  // the range open. A missing key is reported at the path it would have had. In the capsule row,
  // radius 1 needs a height of 2 or more, so height 1 is refused.
  const std::pair<std::string, std::string> cases[] = {
      {"{", "bad.json: /: valid JSON"},
      {R"({"maps": []})", "bad.json: /sections: a list of templates"},
      {R"({"sections": []})", "bad.json: /sections: a list of templates"},
      {R"({"sections": [{"tag": "x"}]})", "bad.json: /sections/0/name: a name (missing)"},
      {R"({"sections": [{"name": "A"}, {"name": "A"}]})", "bad.json: /sections/1/name: a name no other template"},
      {R"({"sections": [{"name": "S", "colour": 1}]})", "bad.json: /sections/0/colour: one of the keys"},
      {child(R"({"name": "R", "layer": 32})"), "bad.json: /sections/0/children/0/layer: a whole number from 0 to 31"},
      {child(R"({"name": "R", "position": [1, 2]})"), "bad.json: /sections/0/children/0/position: three numbers"},
      {child(R"({"name": "R", "position": [1, "a", 2]})"), "bad.json: /sections/0/children/0/position/1: a number"},
      {child(R"({"name": "R"}, {"name": "R"})"), "bad.json: /sections/0/children/1/name: a name no sibling has"},
      {child(R"({"name": "a/b"})"), "bad.json: /sections/0/children/0/name: a name without '/'"},
      {child(R"({"name": "R", "collider": {"shape": "cone"}})"),
       "bad.json: /sections/0/children/0/collider/shape: \"sphere\", \"box\" or \"capsule\""},
      {child(R"({"name": "R", "collider": {"shape": "sphere"}})"),
       "bad.json: /sections/0/children/0/collider/radius: a radius for a sphere (missing)"},
      {child(R"({"name": "R", "collider": {"shape": "sphere", "radius": -1}})"),
       "bad.json: /sections/0/children/0/collider/radius: a number from"},
      {child(R"({"name": "R", "collider": {"shape": "box", "size": [1, 1, 1], "radius": 2}})"),
       "bad.json: /sections/0/children/0/collider/radius: no radius for a box"},
      {child(R"({"name": "R", "collider": {"shape": "capsule", "radius": 1, "height": 1}})"),
       "bad.json: /sections/0/children/0/collider/height: a height of at least twice the radius"},
      {child(R"({"name": "R", "collider": {"shape": "sphere", "radius": 1, "trigger": "yes"}})"),
       "bad.json: /sections/0/children/0/collider/trigger: true or false"},
      {child(R"({"name": "R", "mesh": {"kind": "teapot"}})"),
       "bad.json: /sections/0/children/0/mesh/kind: a mesh kind"},
      {child(R"({"name": "R", "mesh": {"kind": "rock", "size": "big"}})"),
       "bad.json: /sections/0/children/0/mesh/size: a number"},
      {child(R"({"name": "R", "mesh": {"kind": "rock", "color": "brown"}})"),
       "bad.json: /sections/0/children/0/mesh/color: a colour"},
      {child(R"({"name": "R", "components": [{"type": "Sharky"}]})"),
       "bad.json: /sections/0/children/0/components/0/type: a registered component type ('Sharky' is not one)"},
      {child(R"({"name": "R", "components": [{"settings": {}}]})"),
       "bad.json: /sections/0/children/0/components/0/type: a component type (missing)"},
      {child(R"({"name": "R", "components": [{"type": "Pointer", "settings": {"strength": "x"}}]})"),
       "bad.json: /sections/0/children/0/components/0/settings/strength: a number"},
      {child(R"({"name": "R", "components": [{"type": "Pointer", "settings": {"target": "Nowhere"}}]})"),
       "bad.json: /sections/0/children/0/components/0/settings/target: an object below R"},
      {child(R"({"name": "R", "components": [{"type": "TweenAnimation", "settings": {"kind": "wobble"}}]})"),
       "bad.json: /sections/0/children/0/components/0/settings/kind: an animation kind"},
      {child(R"({"name": "R", "components": [{"type": "TweenAnimation", "settings": {"ease": "Bouncy"}}]})"),
       "bad.json: /sections/0/children/0/components/0/settings/ease: an ease name"},
  };
  // The file name stays the same for all rows, so the loop can also check that the error hands it
  // out on its own, apart from the message text.
  for (const auto& [text, message] : cases) {
    try {
      TemplateLoader::parse(text, "bad.json", "sections");
      // ADD_FAILURE records the failure without leaving the test, so the remaining rows still run.
      // Only ContentError is caught below; another exception type would end the loop and fail the
      // test.
      ADD_FAILURE() << "accepted, expected: " << message;
    } catch (const ContentError& e) {
      // rfind with position 0 can match only at the very start, so a result of 0 means "begins
      // with" and a mismatch gives npos.
      EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what() << "\n  expected: " << message;
      EXPECT_EQ(e.file(), "bad.json");
    }
  }
}

// Both lists are compared as sets, so order and repeats do not matter, and a kind known to only
// one side fails the test in either direction.
TEST_F(TemplateLoading, EveryMeshKindContentMayNameIsOneTheRendererBuilds) {
  const auto& drawn = ArtLibrary::kinds();
  const std::set<std::string> built(drawn.begin(), drawn.end());
  EXPECT_EQ(ProceduralMesh::kinds(), built);
}

TEST_F(TemplateLoading, AMissingFileIsOneMessage) {
  try {
    TemplateLoader::loadFile("/nonexistent/stage9.json", "sections");
    ADD_FAILURE() << "a missing file was accepted";
  } catch (const ContentError& e) {
    // With no JSON to point into, the path is the root "/". Here the whole message is compared,
    // not only its start.
    EXPECT_STREQ(e.what(), "/nonexistent/stage9.json: /: a readable file");
  }
}

}  // namespace
}  // namespace marevo
