// Copies of templates and live objects: names, active flags and references into the copied tree.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace marevo {
namespace {

// Holds references in three forms, to an object, to a component and in a list, so a copy can be
// checked for which ones were redirected. The tests call Engine::instantiate on templates built
// directly and on live objects made by the engine. Fields are copied, references into the copied
// tree are moved to the copy, and the active objects of the copy are then woken. The counter tells
// a copied value from a fresh wake.
struct Link : Behaviour<Link> {
  Handle<GameObject> object;
  Handle<Link> peer;
  std::vector<Handle<GameObject>> many;
  int value = 0;
  int awakeCount = 0;
  void awake() override { ++awakeCount; }
};

TEST(Copy, NameGetsSevenCharacterSuffixThatTheGameStrips) {
  Engine engine;
  GameObject tpl("Shark");
  GameObject& copy = engine.instantiate(tpl);
  ASSERT_EQ(copy.name(), "Shark(Clone)");
  const std::string& n = copy.name();
  EXPECT_EQ(n.substr(0, n.size() - 7), "Shark");
  // A copy of a copy gets the suffix again, so stripping 7 characters once takes off one level.
  EXPECT_EQ(engine.instantiate(copy).name(), "Shark(Clone)(Clone)");
}

TEST(Copy, ReferencesInsideTheTreePointAtTheCopyOthersStay) {
  Engine engine;
  GameObject& outside = engine.createObject("Manager");
  GameObject tpl("Section");
  tpl.transform().setLocalPosition({0, 0, 5});
  Link& rootLink = tpl.addComponent<Link>();
  rootLink.value = 7;
  rootLink.object = outside;
  rootLink.peer = rootLink;
  // One entry inside the tree and one outside it, to show that list entries are redirected one by
  // one.
  rootLink.many = {Handle<GameObject>(tpl), Handle<GameObject>(outside)};

  // The position given here replaces the template's own z of 5, so the copy ends up at 40 and not
  // 45.
  GameObject& copy = engine.instantiate(tpl, {0, 0, 40}, math::identity());
  Link* copied = copy.getComponent<Link>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->value, 7);
  EXPECT_EQ(copied->object.get(), &outside) << "a reference outside the tree is kept";
  EXPECT_EQ(copied->peer.get(), copied) << "a reference to a component of the tree points at the copy";
  ASSERT_EQ(copied->many.size(), 2u);
  EXPECT_EQ(copied->many[0].get(), &copy);
  EXPECT_EQ(copied->many[1].get(), &outside);
  EXPECT_EQ(rootLink.peer.get(), &rootLink) << "the template is untouched";
  EXPECT_EQ(copied->awakeCount, 1);
  EXPECT_EQ(rootLink.awakeCount, 0) << "templates take no part in the lifecycle";
  EXPECT_FLOAT_EQ(copy.transform().position().z, 40.0f);
}

TEST(Copy, ChildrenKeepTheirOwnActiveFlagsAndCrossReferences) {
  Engine engine;
  GameObject& live = engine.createObject("Section");
  GameObject& a = engine.createObject("A", &live);
  GameObject& b = engine.createObject("B", &live);
  // Must come before the component is added, or lb would be woken here and the copied count would
  // not be 0.
  b.setActive(false);
  Link& la = a.addComponent<Link>();
  Link& lb = b.addComponent<Link>();
  la.peer = lb;
  la.object = b;
  // The two children refer to each other, so whichever is copied first points at a sibling that
  // has no copy yet. References can be redirected only once both copies exist.
  lb.peer = la;

  GameObject& copy = engine.instantiate(live);
  GameObject* ca = copy.find("A");
  GameObject* cb = copy.find("B");
  ASSERT_TRUE(ca && cb);
  EXPECT_TRUE(ca->activeSelf());
  EXPECT_FALSE(cb->activeSelf());
  Link* cla = ca->getComponent<Link>();
  Link* clb = cb->getComponent<Link>();
  EXPECT_EQ(cla->peer.get(), clb);
  EXPECT_EQ(cla->object.get(), cb);
  EXPECT_EQ(clb->peer.get(), cla);
  EXPECT_EQ(clb->awakeCount, 0) << "an inactive child of the copy is not woken";
  // la woke once when it was added, so the copy starts from 1 and its own wake makes it 2.
  EXPECT_EQ(cla->awakeCount, la.awakeCount + 1) << "fields are copied, then the copy wakes";
}

TEST(Copy, CopyStartsBeforeTheNextFrameUpdate) {
  struct Counter : Behaviour<Counter> {
    int starts = 0, updates = 0;
    bool startedBeforeUpdate = true;
    void start() override { ++starts; }
    void update() override {
      // Latches false if an update arrives first, which the final counts alone would not reveal.
      if (starts == 0) startedBeforeUpdate = false;
      ++updates;
    }
  };
  Engine engine;
  GameObject tpl("T");
  tpl.addComponent<Counter>();
  auto& c = *engine.instantiate(tpl).getComponent<Counter>();
  // Instantiating wakes the copy but leaves start to the next frame.
  EXPECT_EQ(c.starts, 0);
  engine.frame(1.0 / 60);
  EXPECT_EQ(c.starts, 1);
  EXPECT_EQ(c.updates, 1);
  EXPECT_TRUE(c.startedBeforeUpdate);
}

}  // namespace
}  // namespace marevo
