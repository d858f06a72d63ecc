// Trigger and collision contacts through real engine frames: enter once, exit, re-enter, which
// pairs are considered, the layer matrix, who hears a contact and callbacks that tear objects down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace marevo {
namespace {

using testing::ContactRecorder;
using Log = std::vector<std::string>;

// The journal pointer is static, so recorders in a test's own local engine write to this log too.
// TearDown clears it because `log` is destroyed before `engine`, and recorders may outlive it by
// that much.
class ContactTest : public ::testing::Test {
 protected:
  void SetUp() override { ContactRecorder::journal = &log; }
  void TearDown() override { ContactRecorder::journal = nullptr; }
  // Empties the log as it returns it, so each check sees only the callbacks since the one before.
  Log take() { return std::exchange(log, {}); }
  // One frame of 0.02 s runs exactly one physics step.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.frame(0.02);
  }

  // A trigger box reaching 0.5 either side of z, with no body of its own: it meets things only
  // when the other side has one.
  GameObject& gate(const std::string& name, float z) {
    GameObject& g = engine.createObject(name);
    g.transform().setPosition({0, 0, z});
    g.addComponent<BoxCollider>().setIsTrigger(true);
    g.addComponent<ContactRecorder>();
    return g;
  }
  // A solid sphere of radius 0.5 on a kinematic body, so it goes exactly where a test moves it.
  // The recorder goes on last here, so a component a test adds later gets its callbacks after the
  // entry is written.
  GameObject& fish(const std::string& name, float z) {
    GameObject& g = engine.createObject(name);
    g.transform().setPosition({0, 0, z});
    g.addComponent<SphereCollider>().setRadius(0.5f);
    g.addComponent<Body>().setKinematic(true);
    g.addComponent<ContactRecorder>();
    return g;
  }

  Engine engine;
  Log log;
};

TEST_F(ContactTest, TriggerEntersOnceExitsWhenOverlapEndsAndEntersAgain) {
  gate("Gate", 5);
  Body& body = *fish("Fish", 0).getComponent<Body>();
  struct Move {
    float z;
    Log expected;
  };
  // The gate spans 4.5 to 5.5 and the fish reaches 0.5 either way, so they overlap while the fish
  // is between 4 and 6: 4.2 enters, 5.7 is still inside and 6.2 is out. The gate was made first
  // and hears first.
  const std::vector<Move> run = {
      {2.0f, {}},
      {4.2f, {"enter:Gate<-Fish", "enter:Fish<-Gate"}},
      {5.0f, {}},
      {5.7f, {}},
      {6.2f, {"exit:Gate<-Fish", "exit:Fish<-Gate"}},
      {9.0f, {}},
      {5.5f, {"enter:Gate<-Fish", "enter:Fish<-Gate"}},
      {5.5f, {}},
  };
  for (size_t i = 0; i < run.size(); ++i) {
    body.movePosition({0, 0, run[i].z});
    step();
    EXPECT_EQ(take(), run[i].expected) << "move " << i << " to z=" << run[i].z;
  }
}

TEST_F(ContactTest, MovesMadeInThePhysicsCallbackCountInTheSameStep) {
  // Asks for a move of one unit from within the physics callback. The move has to be applied
  // before contacts are looked for in that step.
  struct Swimmer : Behaviour<Swimmer> {
    void fixedUpdate() override {
      Body* b = getComponent<Body>();
      b->movePosition(b->position() + Vec3(0, 0, 1));
    }
  };
  gate("Gate", 3.2f);
  fish("Fish", 0).addComponent<Swimmer>();
  step(2);
  EXPECT_TRUE(take().empty()) << "at z=2 the fish reaches 2.5; the gate starts at 2.7";
  // The third step takes the fish to z = 3 and its front to 3.5, past 2.7. Were the move held back
  // by a step, it would still be at 2 and nothing would be logged.
  step();
  EXPECT_EQ(take(), (Log{"enter:Gate<-Fish", "enter:Fish<-Gate"}));
}

TEST_F(ContactTest, PairsNeedABodyOnAtLeastOneSide) {
  enum class BodyAt { None, Collider, Parent, DisabledBody, BothSidesOneBody };
  struct Case {
    const char* name;
    BodyAt body;
    bool contact;
  };
  const Case cases[] = {
      {"two static colliders", BodyAt::None, false},
      {"body on the collider's object", BodyAt::Collider, true},
      {"body on a parent", BodyAt::Parent, true},
      {"disabled body", BodyAt::DisabledBody, false},
      {"both colliders parts of one body", BodyAt::BothSidesOneBody, false},
  };
  for (const Case& c : cases) {
    // A fresh engine per case, so colliders from earlier cases cannot add contacts.
    Engine local;
    GameObject& root = local.createObject("Root");
    GameObject& a = local.createObject("A", &root);
    a.addComponent<SphereCollider>().setIsTrigger(true);
    a.addComponent<ContactRecorder>();
    // Only in the shared-body case does the second collider hang under the root; otherwise it
    // stands alone, so a body on the root belongs to the first collider only.
    GameObject& b = local.createObject(c.body == BodyAt::BothSidesOneBody ? "B" : "Other",
                                       c.body == BodyAt::BothSidesOneBody ? &root : nullptr);
    b.transform().setPosition({0.5f, 0, 0});
    b.addComponent<SphereCollider>();
    switch (c.body) {
      case BodyAt::None:
        break;
      case BodyAt::Collider:
        a.addComponent<Body>().setKinematic(true);
        break;
      case BodyAt::Parent:
      // Both cases put the body on the root. What differs is whether one collider or both sit
      // beneath it, and a body makes no contact with its own parts.
      case BodyAt::BothSidesOneBody:
        root.addComponent<Body>().setKinematic(true);
        break;
      case BodyAt::DisabledBody:
        // A disabled body counts as no body, which leaves two static colliders.
        a.addComponent<Body>().setKinematic(true);
        a.getComponent<Body>()->setEnabled(false);
        break;
    }
    local.frame(0.02);
    EXPECT_EQ(!take().empty(), c.contact) << c.name;
    // A touching pair counts as one contact, however many objects are told of it.
    EXPECT_EQ(local.physics().contactCount(), c.contact ? 1 : 0) << c.name;
  }
}

TEST_F(ContactTest, CallbacksReachTheBodyObjectTooWithTheOtherCollider) {
  GameObject& boat = engine.createObject("Boat");
  boat.addComponent<Body>().setKinematic(true);
  boat.addComponent<ContactRecorder>();
  GameObject& hull = engine.createObject("Hull", &boat);
  hull.addComponent<SphereCollider>();
  hull.addComponent<ContactRecorder>();
  GameObject& buoy = engine.createObject("Buoy");
  buoy.transform().setPosition({0, 0, 0.8f});
  buoy.addComponent<SphereCollider>().setIsTrigger(true);
  buoy.addComponent<ContactRecorder>();
  step();
  // The collider's own object hears first, then the object with its body, then the other side. The
  // buoy is told of the hull, the collider it touched, and not of the boat.
  EXPECT_EQ(take(), (Log{"enter:Hull<-Buoy", "enter:Boat<-Buoy", "enter:Buoy<-Hull"}));
}

TEST_F(ContactTest, LayerMatrixDecidesWhichLayersMeet) {
  struct Case {
    int layerA, layerB;
    std::vector<std::pair<int, int>> ignored;
    bool contact;
  };
  // Covers an ignored pair given in either order, a layer ignoring itself, ignored pairs that do
  // not concern the two layers, and the end layers 0 and 31.
  const Case cases[] = {
      {8, 9, {}, true},       {8, 9, {{8, 9}}, false},         {8, 9, {{9, 8}}, false},   {8, 8, {{8, 8}}, false},
      {8, 8, {{8, 9}}, true}, {8, 9, {{8, 10}, {7, 9}}, true}, {31, 0, {{0, 31}}, false},
  };
  for (const Case& c : cases) {
    Engine local;
    for (auto [x, y] : c.ignored) local.physics().ignoreLayerCollision(x, y);
    // Both objects stay at the origin and overlap fully, so the matrix alone decides whether they
    // meet.
    GameObject& a = local.createObject("A");
    a.setLayer(c.layerA);
    a.addComponent<SphereCollider>().setIsTrigger(true);
    a.addComponent<Body>().setKinematic(true);
    a.addComponent<ContactRecorder>();
    GameObject& b = local.createObject("B");
    b.setLayer(c.layerB);
    b.addComponent<SphereCollider>();
    local.frame(0.02);
    EXPECT_EQ(!take().empty(), c.contact) << "layers " << c.layerA << " and " << c.layerB;
    EXPECT_EQ(local.physics().getIgnoreLayerCollision(c.layerA, c.layerB), !c.contact);
    EXPECT_EQ(local.physics().getIgnoreLayerCollision(c.layerB, c.layerA), !c.contact) << "the matrix is symmetric";
  }
}

TEST_F(ContactTest, LayerMatrixCanBeRestoredAndIgnoresBadLayers) {
  Physics::ignoreLayerCollision(3, 4);
  EXPECT_TRUE(Physics::getIgnoreLayerCollision(4, 3));
  // The third argument set to false lifts the ignore again.
  Physics::ignoreLayerCollision(3, 4, false);
  EXPECT_FALSE(Physics::getIgnoreLayerCollision(3, 4));
  // Layers run from 0 to 31, so -1 and 32 fall just outside. The loop reads the whole row of layer
  // 4 to show that neither call, nor the restored pair, left a mark there.
  Physics::ignoreLayerCollision(-1, 4);
  Physics::ignoreLayerCollision(3, 32);
  for (int l = 0; l < 32; ++l) EXPECT_FALSE(Physics::getIgnoreLayerCollision(4, l)) << "bad layers change nothing";
}

TEST_F(ContactTest, ChangingLayerDuringAnOverlapEndsItWhenTheMatrixSaysSo) {
  // Both objects start on layer 0, so this setting has no effect until the gate moves to layer 9.
  engine.physics().ignoreLayerCollision(0, 9);
  GameObject& g = gate("Gate", 0);
  fish("Fish", 0);
  step();
  ASSERT_EQ(take().size(), 2u);
  // Nothing moves here, yet the overlap ends with exit callbacks on both sides, because both
  // colliders are still in the world.
  g.setLayer(9);
  step();
  EXPECT_EQ(take(), (Log{"exit:Gate<-Fish", "exit:Fish<-Gate"}));
}

TEST_F(ContactTest, DisabledOrInactiveCollidersTakeNoPart) {
  enum class Off { ColliderDisabled, ObjectInactive, ParentInactive, Template };
  const Off cases[] = {Off::ColliderDisabled, Off::ObjectInactive, Off::ParentInactive, Off::Template};
  for (Off off : cases) {
    Engine local;
    GameObject tpl("Template");
    GameObject& parent = local.createObject("Parent");
    // In the template case the rock is the template itself, which no engine holds.
    GameObject& rock = off == Off::Template ? tpl : local.createObject("Rock", &parent);
    rock.setLayer(8);
    rock.addComponent<SphereCollider>().setIsTrigger(true);
    rock.addComponent<ContactRecorder>();
    switch (off) {
      case Off::ColliderDisabled:
        rock.getComponent<SphereCollider>()->setEnabled(false);
        break;
      case Off::ObjectInactive:
        rock.setActive(false);
        break;
      case Off::ParentInactive:
        parent.setActive(false);
        break;
      case Off::Template:
        break;
    }
    GameObject& f = local.createObject("Fish");
    f.addComponent<SphereCollider>();
    f.addComponent<Body>().setKinematic(true);
    f.addComponent<ContactRecorder>();
    local.frame(0.02);
    const int c = static_cast<int>(off);
    EXPECT_TRUE(take().empty()) << "case " << c;
    // The one collider counted is the fish's.
    EXPECT_EQ(local.physics().colliderCount(), 1) << "case " << c;
    // The mask admits only layer 8, the rock's, so the fish on its default layer cannot answer.
    // The ray runs from z = -5 to 5, straight through the rock's place.
    EXPECT_FALSE(local.physics().raycast({0, 0, -5}, {0, 0, 1}, 10, layers::bit(8))) << "case " << c;
    EXPECT_TRUE(local.physics().overlapSphere({0, 0, 0}, 0.1f, layers::bit(8)).empty()) << "case " << c;
    // A template has nothing to switch back on.
    if (off == Off::Template) continue;
    // Back on: a fresh overlap.
    rock.getComponent<SphereCollider>()->setEnabled(true);
    rock.setActive(true);
    parent.setActive(true);
    local.frame(0.02);
    EXPECT_EQ(take(), (Log{"enter:Rock<-Fish", "enter:Fish<-Rock"})) << "case " << c;
    EXPECT_TRUE(local.physics().raycast({0, 0, -5}, {0, 0, 1}, 10, layers::bit(8))) << "case " << c;
  }
}

TEST_F(ContactTest, LeavingTheWorldEndsAContactWithoutExitAndReturningEntersAgain) {
  GameObject& g = gate("Gate", 0);
  fish("Fish", 0);
  step();
  take();
  // Deactivating drops the pair at once from the world's books, so there is no exit. With the pair
  // forgotten, the return counts as a new overlap.
  g.setActive(false);
  step();
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(engine.physics().contactCount(), 0);
  g.setActive(true);
  step();
  EXPECT_EQ(take(), (Log{"enter:Gate<-Fish", "enter:Fish<-Gate"}));
}

// Callbacks that tear objects down: handles keep delivery safe and the order stays the one of creation.
TEST_F(ContactTest, CallbackThatDestroysTheOtherObjectIsSafe) {
  // Destroys whatever the fish touches while contacts are still being delivered.
  struct Eater : Behaviour<Eater> {
    void onTriggerEnter(Collider& other) override { Engine::current().destroy(other.gameObject()); }
  };
  GameObject& f = fish("Fish", 0);
  f.addComponent<Eater>();
  // Handles turn false once their object is gone, where a plain reference would dangle.
  std::vector<Handle<GameObject>> coins;
  for (int i = 0; i < 3; ++i) {
    // The coins stand at 0, 0.2 and 0.4, so the fish touches the three of them in the same step.
    GameObject& c = gate("Coin" + std::to_string(i), 0.2f * static_cast<float>(i));
    coins.emplace_back(c);
  }
  step();
  EXPECT_EQ(take(), (Log{"enter:Fish<-Coin0", "enter:Coin0<-Fish", "enter:Fish<-Coin1", "enter:Coin1<-Fish",
                         "enter:Fish<-Coin2", "enter:Coin2<-Fish"}))
      << "a destroyed object still answers until the end of the frame";
  for (const auto& c : coins) EXPECT_FALSE(c);
  step();
  EXPECT_TRUE(take().empty()) << "no exit from destroyed coins";
  // Only the fish's collider is left once the coins are gone.
  EXPECT_EQ(engine.physics().colliderCount(), 1);
}

TEST_F(ContactTest, CallbackThatDeactivatesObjectsStopsTheirDelivery) {
  // Deactivates either its own object or the one it touched. Unlike destruction, this takes effect
  // at once, so callbacks still due to that object are dropped.
  struct Collector : Behaviour<Collector> {
    bool self = false;
    void onTriggerEnter(Collider& other) override {
      if (self) {
        gameObject().setActive(false);
      } else {
        other.gameObject().setActive(false);
      }
    }
  };
  // The fish is made first, so it hears each contact first and hides the coin before the coin hears it.
  GameObject& f = fish("Fish", 0);
  f.addComponent<Collector>();
  gate("CoinA", 0);
  gate("CoinB", 0.3f);
  step();
  EXPECT_EQ(take(), (Log{"enter:Fish<-CoinA", "enter:Fish<-CoinB"}));

  // A coin that hides itself: the fish still hears of it, and of the other coin.
  Engine local;
  GameObject& f2 = local.createObject("Fish");
  f2.addComponent<SphereCollider>();
  f2.addComponent<Body>().setKinematic(true);
  f2.addComponent<ContactRecorder>();
  GameObject& c1 = local.createObject("Coin1");
  c1.addComponent<SphereCollider>().setIsTrigger(true);
  // Added before the recorder, so Coin1 is already inactive when its recorder's turn comes and
  // writes nothing. On the fish above, the order is the other way round.
  c1.addComponent<Collector>().self = true;
  c1.addComponent<ContactRecorder>();
  GameObject& c2 = local.createObject("Coin2");
  c2.addComponent<SphereCollider>().setIsTrigger(true);
  c2.addComponent<ContactRecorder>();
  local.frame(0.02);
  EXPECT_EQ(take(), (Log{"enter:Fish<-Coin1", "enter:Fish<-Coin2", "enter:Coin2<-Fish"}))
      << "Coin1's recorder comes after the component that hid it";
  EXPECT_FALSE(c1.activeSelf());
}

TEST_F(ContactTest, CallbackThatDestroysItselfOrDisablesTheFishIsSafe) {
  struct Bomb : Behaviour<Bomb> {
    // Two changes during one delivery: the bomb's object is marked for destruction and the fish's
    // collider is disabled before the fish's contact with the gate is delivered.
    void onTriggerEnter(Collider& other) override {
      Engine::current().destroy(gameObject());
      other.setEnabled(false);
    }
  };
  GameObject& f = fish("Fish", 0);
  GameObject& b = gate("Bomb", 0);
  b.addComponent<Bomb>();
  gate("Gate", 0.2f);
  Handle<GameObject> bomb(b);
  step();
  EXPECT_EQ(take(), (Log{"enter:Fish<-Bomb", "enter:Bomb<-Fish", "enter:Gate<-Fish"}))
      << "the disabled fish hears nothing more; the gate, still live, hears of the fish";
  EXPECT_FALSE(bomb);
  // The fish has not moved, but switching its collider back on begins a new overlap with the gate,
  // and this time both sides hear it. The bomb is gone by then.
  f.getComponent<SphereCollider>()->setEnabled(true);
  step();
  EXPECT_EQ(take(), (Log{"enter:Fish<-Gate", "enter:Gate<-Fish"}));
}

// ---------------------------------------------------------------- solid contacts

TEST_F(ContactTest, SolidBallLandsOnFloorOnceWithNormalAndVelocityAndIsPushedOut) {
  GameObject& floor = engine.createObject("Floor");
  floor.addComponent<BoxCollider>().setSize({10, 1, 10});  // top at y = 0.5
  auto& floorLog = floor.addComponent<ContactRecorder>();
  GameObject& ball = engine.createObject("Ball");
  // The ball's underside starts at 0.7, which is 0.2 above the floor. At 9.81 and 0.02 s steps it
  // has fallen 0.216 after ten steps, with a speed of about 1.96 downwards.
  ball.transform().setPosition({0, 1.2f, 0});
  ball.addComponent<SphereCollider>().setRadius(0.5f);
  Body& body = ball.addComponent<Body>();
  auto& ballLog = ball.addComponent<ContactRecorder>();

  int firstContact = -1;
  // Two seconds of steps run on well past the landing, so a collision reported again while resting
  // would show in the count.
  for (int i = 0; i < 100; ++i) {
    step();
    if (ballLog.collisions > 0 && firstContact < 0) firstContact = i;
  }
  ASSERT_GE(firstContact, 0);
  EXPECT_EQ(ballLog.collisions, 1) << "enter fires once while the ball rests on the floor";
  EXPECT_EQ(floorLog.collisions, 1);
  EXPECT_EQ(take(), (Log{"collide:Floor<-Ball", "collide:Ball<-Floor"}));

  EXPECT_EQ(ballLog.last.collider, floor.getComponent<BoxCollider>());
  EXPECT_EQ(ballLog.last.gameObject, &floor);
  // `body` is the other side's body: null for the ball, as the floor has none, and the ball's own
  // body in the floor's record.
  EXPECT_EQ(ballLog.last.body, nullptr);
  EXPECT_NEAR(ballLog.last.normal.y, 1.0f, 1e-4f) << "from the floor towards the ball";
  EXPECT_NEAR(ballLog.last.point.y, 0.5f, 1e-3f);
  EXPECT_LT(ballLog.last.relativeVelocity.y, -1.0f) << "falling";
  // The two sides get mirrored records: the normal is flipped and the relative velocity negated.
  EXPECT_NEAR(floorLog.last.normal.y, -1.0f, 1e-4f);
  EXPECT_EQ(floorLog.last.body, &body);
  EXPECT_NEAR(floorLog.last.relativeVelocity.y, -ballLog.last.relativeVelocity.y, 1e-4f);

  EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.01f) << "rests on the top face";
  // Gravity adds about 0.196 per step, so 0.25 allows for a single step's worth of speed at rest.
  EXPECT_NEAR(body.velocity().y, 0.0f, 0.25f);
}

TEST_F(ContactTest, KinematicFishHittingARockReportsItsSpeedAndIsNotPushed) {
  GameObject& rock = engine.createObject("Rock");
  rock.transform().setPosition({0, 0, 3});
  rock.addComponent<SphereCollider>().setRadius(1);
  auto& rockLog = rock.addComponent<ContactRecorder>();
  GameObject& f = fish("Fish", 0);
  auto& fishLog = *f.getComponent<ContactRecorder>();
  Body& body = *f.getComponent<Body>();
  // The rock's surface is at z = 2 and the fish's front is 0.5 ahead of its centre, so they first
  // touch on the eighth move, at z = 1.6. The last two moves go deeper without a second report.
  for (int i = 1; i <= 10; ++i) {
    body.movePosition({0, 0, 0.2f * static_cast<float>(i)});
    step();
  }
  EXPECT_EQ(fishLog.collisions, 1);
  EXPECT_EQ(rockLog.collisions, 1);
  // The fish's velocity is never set, so the reported speed has to come from how far the move took
  // it in the step.
  EXPECT_NEAR(fishLog.last.relativeVelocity.z, 10.0f, 1e-3f) << "0.2 per 0.02 s step";
  EXPECT_NEAR(rockLog.last.relativeVelocity.z, -10.0f, 1e-3f);
  EXPECT_NEAR(fishLog.last.normal.z, -1.0f, 1e-4f);
  EXPECT_NEAR(f.transform().position().z, 2.0f, 1e-5f) << "kinematic bodies go where they are told";
  EXPECT_EQ(take(), (Log{"collide:Rock<-Fish", "collide:Fish<-Rock"}));
}

TEST_F(ContactTest, TriggerAndSolidNeverMixCallbacks) {
  GameObject& g = gate("Gate", 0);
  GameObject& f = fish("Fish", 0);
  step();
  // One trigger in a pair is enough to make it a trigger contact, even though the fish's own
  // collider is solid.
  EXPECT_EQ(f.getComponent<ContactRecorder>()->collisions, 0);
  EXPECT_EQ(take().size(), 2u);
  // Changes the kind of contact in the middle of an overlap: within one step the exits go out
  // first, then the collision callbacks.
  g.getComponent<BoxCollider>()->setIsTrigger(false);
  step();
  EXPECT_EQ(take(), (Log{"exit:Gate<-Fish", "exit:Fish<-Gate", "collide:Gate<-Fish", "collide:Fish<-Gate"}))
      << "turning solid ends the trigger overlap and begins a collision";
}

}  // namespace
}  // namespace marevo
