// The controls' event: run-time listeners with ids, persistent listeners that survive remove-all and
// follow a copied tree to the copy, and changes made while the event runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiSystem.h"

namespace marevo {
namespace {

using namespace uitest;
using Names = std::vector<std::string>;

// A small component counts calls and keeps the last number it got, so that persistent listeners
// have a real target in the object tree. The tests bind it to button clicks and to free-standing
// events, next to run-time lambdas that write to a shared list of names. Comparing the counts with
// that list shows which listeners ran and in what order. Events are raised by a click by path, by
// a direct click or by invoking the event itself.
class Counter : public Behaviour<Counter> {
 public:
  int count = 0;
  float last = 0;
  void add() { ++count; }
  void take(float v) { last = v; }
};

class EventTest : public ::testing::Test {
 protected:
  Engine engine;
  Names calls;
};

TEST_F(EventTest, RemoveAllDropsRunTimeListenersAndKeepsPersistentOnes) {
  GameObject& canvas = makeCanvas(engine, "Menu");
  Button& b = makeButton(engine, canvas, "Play", 0, 0, 100, 100);
  Counter& target = engine.createObject("Manager").addComponent<Counter>();
  b.onClick().addPersistentListener(target, &Counter::add);
  b.onClick().addListener([this] { calls.push_back("first"); });
  const UiListenerId second = b.onClick().addListener([this] { calls.push_back("second"); });
  b.onClick().addListener([this] { calls.push_back("third"); });
  // The count covers run-time listeners; the persistent one is counted separately, so four
  // registrations read as 3 here.
  EXPECT_EQ(b.onClick().listenerCount(), 3);

  EXPECT_TRUE(b.onClick().removeListener(second));
  EXPECT_FALSE(b.onClick().removeListener(second)) << "an id is removed once";
  EXPECT_TRUE(engine.ui().clickPath("Menu/Play"));
  EXPECT_EQ(calls, (Names{"first", "third"}));
  EXPECT_EQ(target.count, 1);

  b.onClick().removeAllListeners();
  EXPECT_EQ(b.onClick().listenerCount(), 0);
  EXPECT_EQ(b.onClick().persistentListenerCount(), 1);
  // With the run-time listeners gone, calls stays at its two names while the target's count goes
  // from 1 to 2.
  b.invokeClick();
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(target.count, 2) << "the scene's binding survives remove-all";
}

TEST_F(EventTest, PersistentListenersRunFirstAndSkipDestroyedTargets) {
  UiEvent<float> e;
  Counter& kept = engine.createObject("Kept").addComponent<Counter>();
  GameObject& doomed = engine.createObject("Doomed");
  Counter& gone = doomed.addComponent<Counter>();
  // Registered before the persistent listeners on purpose: it reads kept.last, which is already 3
  // only if take() ran first. The text "runtime 3 after 3" therefore proves the order.
  e.addListener([&](float v) {
    calls.push_back("runtime " + std::to_string(static_cast<int>(v)) + " after " +
                    std::to_string(static_cast<int>(kept.last)));
  });
  e.addPersistentListener(kept, &Counter::take);
  // A persistent target can be a component with a member function, a component with a callable, or
  // a whole object, and the callable gets the target as its first argument.
  e.addPersistentListener(gone, [](Counter& c, float) { c.add(); });
  e.addPersistentListener(doomed, [this](GameObject& g, float) { calls.push_back("object " + g.name()); });
  e.invoke(3);
  EXPECT_EQ(calls, (Names{"object Doomed", "runtime 3 after 3"}));
  EXPECT_EQ(gone.count, 1);

  engine.destroy(doomed);
  engine.frame(1.0 / 60);
  calls.clear();
  e.invoke(4);
  EXPECT_EQ(calls, (Names{"runtime 4 after 4"})) << "listeners on a destroyed object are skipped";
  // The entry for the destroyed component keeps its index and reports null, so the indexes of
  // other bindings do not shift.
  EXPECT_EQ(e.persistentTarget(1), nullptr);
}

TEST_F(EventTest, PersistentListenersFollowACopiedTreeToTheCopy) {
  // A template: a panel with a counter and a button bound to it, and a binding to a scene object.
  GameObject tpl("T");
  // The template is a plain local object outside the engine's scene, so a click by path can reach
  // the copy but not the template.
  Counter& tplCounter = tpl.addComponent<Counter>();
  GameObject& button = tpl.createChild("Button");
  place(button, 0, 0, 100, 100);
  button.addComponent<Image>();
  Button& tplButton = button.addComponent<Button>();
  Counter& outside = engine.createObject("Score").addComponent<Counter>();
  // The two bindings differ in where the target lives: index 0 points inside the tree that is
  // copied, index 1 outside it. Copying must replace the first and keep the second.
  tplButton.onClick().addPersistentListener(tplCounter, &Counter::add);
  tplButton.onClick().addPersistentListener(outside, &Counter::add);
  tplButton.onClick().addListener([this] { calls.push_back("template's run-time listener"); });

  GameObject& canvas = makeCanvas(engine, "Menu");
  GameObject& copy = engine.instantiate(tpl, &canvas);
  Button* copyButton = copy.find("Button")->getComponent<Button>();
  Counter* copyCounter = copy.getComponent<Counter>();
  ASSERT_NE(copyButton, nullptr);
  EXPECT_EQ(copyButton->onClick().persistentTarget(0), copyCounter) << "remapped into the copy";
  EXPECT_EQ(copyButton->onClick().persistentTarget(1), &outside) << "a target outside the tree is kept";
  EXPECT_EQ(copyButton->onClick().listenerCount(), 0) << "run-time listeners are not copied";

  EXPECT_TRUE(engine.ui().clickPath("Menu/T(Clone)/Button"));
  EXPECT_EQ(copyCounter->count, 1);
  // Still 0, because the copied button counts on the copy's own counter. The outside counter is
  // shared by template and copy and gets the click.
  EXPECT_EQ(tplCounter.count, 0);
  EXPECT_EQ(outside.count, 1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventTest, ChangesMadeWhileTheEventRunsAreSafe) {
  UiEvent<> e;
  // Captured by reference, because the id is known only after addListener returns and the listener
  // needs it later to remove itself.
  UiListenerId self = 0;
  int selfCalls = 0, lateCalls = 0, afterCalls = 0;
  self = e.addListener([&] {
    ++selfCalls;
    e.removeListener(self);
    e.addListener([&] { ++lateCalls; });
  });
  e.addListener([&] { ++afterCalls; });
  // The first run calls self and after; the second calls after and late, since self is gone and
  // late has joined the list.
  e.invoke();
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(lateCalls, 0) << "a listener added while the event runs waits for the next invoke";
  EXPECT_EQ(afterCalls, 1) << "removing one listener mid-invoke does not skip the next";
  e.invoke();
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(lateCalls, 1);
  EXPECT_EQ(afterCalls, 2);

  // Added last, so the after and late listeners have run by the time it empties the list, itself
  // included.
  e.addListener([&] { e.removeAllListeners(); });
  e.invoke();
  EXPECT_EQ(afterCalls, 3) << "listeners earlier in the list still ran";
  EXPECT_EQ(e.listenerCount(), 0);
  // An id of 0 stands for no listener, so a caller can test the result.
  EXPECT_EQ(e.addListener(nullptr), 0u) << "an empty listener is refused";
}

}  // namespace
}  // namespace marevo
