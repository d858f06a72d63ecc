// The object lifecycle contract: creation, enable, start, updates, disable and destroy in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace marevo {
namespace {

// Records lifecycle callbacks as text and compares them, in order, with an expected list. The
// pointer leads to the log of the running fixture: SetUp sets it, Recorder writes through it and
// TearDown clears it. Tests act on the engine, step frames and call take(), which returns the log
// and empties it, so a comparison covers what happened since the last take. Small local behaviours
// act from inside update where a change is needed in the middle of a frame.
std::vector<std::string>* journal = nullptr;

class Recorder : public Behaviour<Recorder> {
 public:
  void awake() override { log("awake"); }
  void onEnable() override { log("enable"); }
  void start() override { log("start"); }
  void update() override { log("update"); }
  void onDisable() override { log("disable"); }
  void onDestroy() override { log("destroy"); }

 private:
  // Entries read like "awake:A". With no log attached the event is dropped.
  void log(const char* what) {
    if (journal) journal->push_back(std::string(what) + ":" + gameObject().name());
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal = &log; }
  // Members are destroyed in reverse order, so the log goes before the engine. Clearing the
  // pointer here keeps callbacks from the engine's teardown from writing to a dead vector.
  void TearDown() override { journal = nullptr; }
  std::vector<std::string> take() { return std::exchange(log, {}); }
  Engine engine;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(LifecycleTest, AddingToActiveObjectWakesAndEnablesAtOnceStartsBeforeFirstUpdate) {
  auto& a = engine.createObject("A");
  a.addComponent<Recorder>();
  EXPECT_EQ(take(), (Log{"awake:A", "enable:A"}));
  engine.frame(1.0 / 60);
  EXPECT_EQ(take(), (Log{"start:A", "update:A"}));
  engine.frame(1.0 / 60);
  EXPECT_EQ(take(), (Log{"update:A"}));
}

TEST_F(LifecycleTest, CreationRunsForDisabledComponentOnActiveObject) {
  GameObject tpl("T");
  // The template logs nothing, as it lies outside the lifecycle. Its copy keeps the disabled flag:
  // awake still runs, but enable, start and update do not.
  tpl.addComponent<Recorder>().setEnabled(false);
  engine.instantiate(tpl);
  EXPECT_EQ(take(), (Log{"awake:T(Clone)"}));
  engine.frame(1.0 / 60);
  EXPECT_TRUE(take().empty());
}

TEST_F(LifecycleTest, ActivationOrderParentFirstDeactivationChildFirst) {
  auto& p = engine.createObject("P");
  auto& c = engine.createObject("C", &p);
  auto& g = engine.createObject("G", &c);
  // Deactivated before the components are added, so the wake order below comes from a single
  // activation.
  p.setActive(false);
  p.addComponent<Recorder>();
  c.addComponent<Recorder>();
  g.addComponent<Recorder>();
  EXPECT_TRUE(take().empty()) << "inactive objects are not woken";

  p.setActive(true);
  // Awake and enable run as a pair on one object before its child is reached, so on this first
  // activation a parent's enable runs while its children are still asleep.
  EXPECT_EQ(take(), (Log{"awake:P", "enable:P", "awake:C", "enable:C", "awake:G", "enable:G"}));
  p.setActive(false);
  EXPECT_EQ(take(), (Log{"disable:G", "disable:C", "disable:P"}));
  // With the parent already inactive this logs nothing. The next activation skips C and G with it,
  // and P is enabled without a second awake.
  c.setActive(false);
  p.setActive(true);
  EXPECT_EQ(take(), (Log{"enable:P"})) << "an inactive child stays asleep";
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrame) {
  struct Killer : Behaviour<Killer> {
    Handle<GameObject> victim;
    bool sawVictimAfterDestroy = false;
    void update() override {
      if (!victim) return;
      Engine::current().destroy(*victim);
      // Destroy has only marked the object at this point: the handle and the search by name still
      // reach it for the rest of the frame.
      sawVictimAfterDestroy = static_cast<bool>(victim) && Engine::current().find("V") != nullptr;
    }
  };
  auto& v = engine.createObject("V");
  v.addComponent<Recorder>();
  auto& k = engine.createObject("K").addComponent<Killer>();
  k.victim = v;
  Handle<GameObject> watch(v);
  // Drops V's awake and enable entries, so the final list covers just the frame.
  take();
  engine.frame(1.0 / 60);
  EXPECT_TRUE(k.sawVictimAfterDestroy);
  EXPECT_FALSE(watch) << "the handle reads empty once the frame has ended";
  EXPECT_EQ(engine.find("V"), nullptr);
  EXPECT_EQ(take(), (Log{"start:V", "update:V", "disable:V", "destroy:V"}));
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
  auto& v = engine.createObject("V");
  Handle<GameObject> watch(v);
  engine.destroy(v, 0.5f);
  engine.setTimeScale(0);
  for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
  EXPECT_TRUE(watch) << "a delayed destroy stalls at time scale 0";
  engine.setTimeScale(1);
  // 29 frames make 0.483 s. The 30th lands on 0.5 s, where rounding decides, so the handle is
  // checked again after the 31st.
  for (int i = 0; i < 29; ++i) engine.frame(1.0 / 60);
  EXPECT_TRUE(watch);
  engine.frame(1.0 / 60);
  engine.frame(1.0 / 60);
  EXPECT_FALSE(watch);
}

TEST_F(LifecycleTest, ObjectsMadeDuringAFrameStartOnTheNext) {
  struct Spawner : Behaviour<Spawner> {
    bool done = false;
    void update() override {
      if (done) return;
      done = true;
      // N is woken inside the running update, but its start and first update wait for the next
      // frame.
      Engine::current().createObject("N").addComponent<Recorder>();
    }
  };
  engine.createObject("S").addComponent<Spawner>();
  engine.frame(1.0 / 60);
  EXPECT_EQ(take(), (Log{"awake:N", "enable:N"}));
  engine.frame(1.0 / 60);
  EXPECT_EQ(take(), (Log{"start:N", "update:N"}));
}

TEST_F(LifecycleTest, SearchesSeeActiveObjectsOnlyButPathsFindInactive) {
  auto& root = engine.createObject("Root");
  auto& hidden = engine.createObject("Hidden", &root);
  hidden.setTag("coin");
  hidden.setActive(false);
  EXPECT_EQ(engine.findWithTag("coin"), nullptr);
  EXPECT_EQ(engine.find("Hidden"), nullptr);
  // A search from the parent returns an inactive child, unlike the engine-wide search above.
  EXPECT_EQ(root.find("Hidden"), &hidden);
  hidden.setActive(true);
  EXPECT_EQ(engine.findWithTag("coin"), &hidden);
  EXPECT_EQ(engine.find("Root/Hidden"), &hidden);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndEnableCallsStartOnce) {
  auto& a = engine.createObject("A");
  auto& r = a.addComponent<Recorder>();
  take();
  // Disabled before its first frame, so start is still owed and runs in the first frame after it
  // is enabled.
  r.setEnabled(false);
  engine.frame(1.0 / 60);
  EXPECT_EQ(take(), (Log{"disable:A"}));
  r.setEnabled(true);
  engine.frame(1.0 / 60);
  // Switching off and on between frames logs both calls but does not bring start back.
  r.setEnabled(false);
  r.setEnabled(true);
  engine.frame(1.0 / 60);
  EXPECT_EQ(take(), (Log{"enable:A", "start:A", "update:A", "disable:A", "enable:A", "update:A"}));
}

}  // namespace
}  // namespace marevo
