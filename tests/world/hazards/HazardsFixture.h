// A small world for the creature tests: an engine stepped by hand and a stand-in fish (tagged
// "Player", kinematic body, sphere collider) that can swim along the run at a set speed.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace marevo::test {

class Swim : public Behaviour<Swim> {
 public:
  float speed = 0;
  void fixedUpdate() override {
    transform().setPosition(transform().position() + Vec3(0, 0, speed * Time::deltaTime()));
  }
};

class HazardsFixture : public EngineFixture {
 protected:
  GameObject& makeFish(const Vec3& at = {0, 0, 0}) {
    GameObject& f = engine.createObject("Fish");
    f.setTag("Player");
    f.transform().setPosition(at);
    f.addComponent<Body>().setKinematic(true);
    f.addComponent<SphereCollider>().setRadius(0.3f);
    fishSwim = &f.addComponent<Swim>();
    return f;
  }
  // Runs frames until game time has advanced by `s` from `from`.
  void runUntilTime(double from, double s) {
    while (engine.gameTimeExact() < from + s - 1e-9) frames(1);
  }
  Swim* fishSwim = nullptr;
};

}  // namespace marevo::test
