// Every pair of shapes, touching or not, through a real engine step: orientation, lossy scale,
// centre offsets and a rotated parent all change what touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/SphereCollider.h"

namespace marevo {
namespace {

using testing::ContactRecorder;
using Axis = CapsuleCollider::Axis;

// The recipe for one collider and its placement. The helpers below name just the members they
// need, in declaration order as designated initialisers require, and the rest keep these defaults.
struct Shape {
  ShapeKind kind = ShapeKind::Sphere;
  Vec3 position{0, 0, 0};
  Vec3 euler{0, 0, 0};
  Vec3 scale{1, 1, 1};
  float radius = 0.5f;
  Vec3 size{1, 1, 1};
  float height = 2;
  Axis axis = Axis::Y;
  Vec3 center{0, 0, 0};
};

Shape sphere(Vec3 p, float r = 0.5f) { return {.kind = ShapeKind::Sphere, .position = p, .radius = r}; }
Shape box(Vec3 p, Vec3 euler = {0, 0, 0}, Vec3 size = {1, 1, 1}) {
  return {.kind = ShapeKind::Box, .position = p, .euler = euler, .size = size};
}
Shape capsule(Vec3 p, Axis axis, float height = 2, float r = 0.5f) {
  return {.kind = ShapeKind::Capsule, .position = p, .radius = r, .height = height, .axis = axis};
}
// Takes the shape by value, so the change stays in the returned copy and calls can be nested
// inside a table row.
Shape scaled(Shape s, Vec3 scale) {
  s.scale = scale;
  return s;
}
Shape offset(Shape s, Vec3 center) {
  s.center = center;
  return s;
}

// Sets the pose in local space, so a turned parent carries the shape along. The collider belongs
// to the object, and the returned reference is good only while that object lives.
Collider& build(GameObject& g, const Shape& s) {
  g.transform().setLocalPosition(s.position);
  g.transform().setLocalRotation(math::euler(s.euler));
  g.transform().setLocalScale(s.scale);
  Collider* c = nullptr;
  switch (s.kind) {
    case ShapeKind::Sphere: {
      auto& sc = g.addComponent<SphereCollider>();
      sc.setRadius(s.radius);
      c = &sc;
      break;
    }
    case ShapeKind::Box: {
      auto& bc = g.addComponent<BoxCollider>();
      bc.setSize(s.size);
      c = &bc;
      break;
    }
    case ShapeKind::Capsule: {
      auto& cc = g.addComponent<CapsuleCollider>();
      cc.setRadius(s.radius);
      cc.setHeight(s.height);
      cc.setAxis(s.axis);
      c = &cc;
      break;
    }
  }
  // The centre is set through the base class, which makes offsets work the same way for the three
  // kinds.
  c->setCenter(s.center);
  return *c;
}

struct Case {
  const char* name;
  Shape a;
  Shape b;
  bool touching;
  // The bounds meet, so only the exact shape test can tell them apart.
  bool boundsMeet = false;
  // With no angles given, the parent leaves the shapes where the table puts them.
  Vec3 frame{0, 0, 0};  // both shapes under a parent turned by these angles
};

// Turning both shapes together changes nothing about whether they touch, but it takes them off the
// world axes, so a test that works only for aligned shapes would give itself away.
const Vec3 kTilt{30, 40, 20};

const Case kCases[] = {
    {"sphere-sphere near", sphere({0, 0, 0}), sphere({0.99f, 0, 0}), true},
    {"sphere-sphere apart", sphere({0, 0, 0}), sphere({1.01f, 0, 0}), false},
    {"sphere-box face", sphere({0.99f, 0, 0}), box({0, 0, 0}), true},
    {"sphere-box off face", sphere({1.01f, 0, 0}), box({0, 0, 0}), false},
    {"sphere-box corner", sphere({0.8f, 0.8f, 0}), box({0, 0, 0}), true},
    {"sphere-box past corner", sphere({0.9f, 0.9f, 0}), box({0, 0, 0}), false, true},
    {"sphere-turned box", sphere({1.15f, 0, 0}), box({0, 0, 0}, {0, 45, 0}), true},
    {"sphere-straight box", sphere({1.15f, 0, 0}), box({0, 0, 0}), false},
    {"sphere-box inside", sphere({0.1f, 0, 0}, 0.1f), box({0, 0, 0}, {}, {3, 3, 3}), true},
    {"sphere-capsule cap", sphere({0, 1.4f, 0}), capsule({0, 0, 0}, Axis::Y), true},
    {"sphere-capsule past cap", sphere({0, 1.6f, 0}), capsule({0, 0, 0}, Axis::Y), false},
    {"sphere-capsule side", sphere({0.99f, 0.3f, 0}), capsule({0, 0, 0}, Axis::Y), true},
    {"sphere-capsule off side", sphere({1.01f, 0.3f, 0}), capsule({0, 0, 0}, Axis::Y), false},
    {"capsule-capsule parallel", capsule({0, 0, 0}, Axis::Y), capsule({0.99f, 0, 0}, Axis::Y), true},
    {"capsule-capsule parallel apart", capsule({0, 0, 0}, Axis::Y), capsule({1.01f, 0, 0}, Axis::Y), false},
    {"capsule-capsule crossed", capsule({0, 0, 0}, Axis::X), capsule({0, 0.99f, 0}, Axis::Z), true},
    {"capsule-capsule crossed apart", capsule({0, 0, 0}, Axis::X), capsule({0, 1.01f, 0}, Axis::Z), false},
    {"capsule-capsule end to end", capsule({0, 0, 0}, Axis::Z), capsule({0, 0, 2.99f}, Axis::Z, 4), true},
    {"capsule-box side", capsule({0, 0, 0}, Axis::Z, 4), box({0.99f, 0, 1.4f}), true},
    {"capsule-box off side", capsule({0, 0, 0}, Axis::Z, 4), box({1.01f, 0, 1.4f}), false},
    {"capsule-box tip", capsule({0, 0, 0}, Axis::Z, 4), box({0, 0, 2.45f}), true},
    {"capsule-box past tip", capsule({0, 0, 0}, Axis::Z, 4), box({0, 0, 2.55f}), false},
    {"capsule-box tip corner", capsule({0, 0, 0}, Axis::Z, 4), box({0.8f, 0, 2.3f}), true},
    {"capsule-box past tip corner", capsule({0, 0, 0}, Axis::Z, 4), box({0.9f, 0, 2.4f}), false, true},
    {"capsule through box", capsule({0, 0, 0}, Axis::Z, 4, 0.1f), box({0, 0, 0}), true},
    {"box-box faces", box({0, 0, 0}), box({0.99f, 0, 0}), true},
    {"box-box apart", box({0, 0, 0}), box({1.01f, 0, 0}), false},
    {"turned box-box", box({0, 0, 0}, {0, 45, 0}), box({1.2f, 0, 0}), true},
    {"turned box-box apart", box({0, 0, 0}, {0, 45, 0}), box({1.22f, 0, 0}), false},
    {"diamonds facing", box({0, 0, 0}, {0, 0, 45}), box({0.7f, 0.7f, 0}, {0, 0, 45}), true},
    {"diamonds apart", box({0, 0, 0}, {0, 0, 45}), box({1.1f, 1.1f, 0}, {0, 0, 45}), false, true},
    {"crossed edges", box({0, 0, 0}, {0, 0, 45}), box({1.40f, 0, 0}, {0, 45, 0}), true, false, kTilt},
    {"crossed edges apart", box({0, 0, 0}, {0, 0, 45}), box({1.43f, 0, 0}, {0, 45, 0}), false, true, kTilt},
    {"tilted capsule-box", capsule({0, 0, 0}, Axis::Z, 4), box({0.99f, 0, 1.4f}), true, false, kTilt},
    {"tilted capsule-box apart", capsule({0, 0, 0}, Axis::Z, 4), box({1.01f, 0, 1.4f}), false, true, kTilt},
    {"tall sphere reaches", scaled(sphere({0, 0, 0}), {1, 3, 1}), sphere({1.9f, 0, 0}), true},
    {"plain sphere falls short", sphere({0, 0, 0}), sphere({1.9f, 0, 0}), false},
    {"long capsule reaches", scaled(capsule({0, 0, 0}, Axis::Y), {1, 2, 1}), sphere({0, 2.4f, 0}), true},
    {"plain capsule falls short", capsule({0, 0, 0}, Axis::Y), sphere({0, 2.4f, 0}), false},
    {"wide box reaches", scaled(box({0, 0, 0}), {2, 1, 1}), sphere({1.45f, 0, 0}), true},
    {"plain box falls short", box({0, 0, 0}), sphere({1.45f, 0, 0}), false},
    {"centre offset reaches", offset(sphere({0, 0, 0}), {0, 0, 2}), sphere({0, 0, 2.9f}), true},
    {"no offset falls short", sphere({0, 0, 0}), sphere({0, 0, 2.9f}), false},
};

TEST(ShapeOverlap, EveryShapePairTouchesOnlyWhenItShould) {
  std::vector<std::string> journal;
  // The recorders write through this static pointer to the local vector, so it must be set before
  // a frame runs and cleared before the vector goes away.
  ContactRecorder::journal = &journal;
  for (const Case& c : kCases) {
    // The body on either side: the answer must not depend on which one moves.
    for (const bool bodyOnA : {true, false}) {
      // A new engine per run keeps the colliders of one row from touching those of the next.
      Engine engine;
      GameObject& frame = engine.createObject("Frame");
      // The parent is turned before its children are built. They use local poses, so they end up
      // in the turned frame either way.
      frame.transform().setRotation(math::euler(c.frame));
      GameObject& a = engine.createObject("A", &frame);
      GameObject& b = engine.createObject("B", &frame);
      Collider& ca = build(a, c.a);
      Collider& cb = build(b, c.b);
      // A is the trigger and carries the recorder in both runs, so when the body sits on B the
      // contact still has to be reported to A.
      ca.setIsTrigger(true);
      (bodyOnA ? a : b).addComponent<Body>().setKinematic(true);
      a.addComponent<ContactRecorder>();
      // Cleared after the objects are built, so the count below covers this one frame.
      journal.clear();
      engine.frame(0.02);
      const std::string where = std::string(c.name) + (bodyOnA ? " (body on A)" : " (body on B)");
      // One entry is expected for a touching pair: two would mean the contact was reported twice.
      EXPECT_EQ(journal.size(), c.touching ? 1u : 0u) << where;
      // Guards the row itself. If the bounds did not meet, a cheap bounds check could reject the
      // pair and the row would say nothing about the exact shape test.
      if (c.boundsMeet) {
        EXPECT_TRUE(ca.bounds().overlaps(cb.bounds())) << where << ": bounds should meet";
      }
    }
  }
  // The vector dies with this test, and a pointer left set would dangle for the next test that
  // uses recorders.
  ContactRecorder::journal = nullptr;
}

}  // namespace
}  // namespace marevo
