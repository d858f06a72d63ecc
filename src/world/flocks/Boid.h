// One boid: each frame it turns towards the middle of its kind nearby (away from what crowds it,
// and, when managed, towards its controller's goal), then swims ahead.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace marevo {

class BoidsController;

class Boid : public Behaviour<Boid> {
 public:
  enum class BoidType { Autonomous = 0, Managed = 1 };

  Handle<BoidsController> parentBoidsController;
  BoidType boidType = BoidType::Managed;
  float moveSpeed = 2;
  float rotationPercentage = 0.5f;
  float separationProximity = 0.6f;
  float neighbourDetectRadius = 2.5f;
  Vec3 separation{0, 0, 0}, alignment{0, 0, 0}, cohesion{0, 0, 0};
  int groupSize = 0;
  float distanceToCurrentNeighbour = 0;
  Vec3 spawnLocation{0, 0, 0};

  void awake() override;
  void update() override;

  // The trajectory rule of the boid's type, then the turn.
  void steer(float dt);

 private:
  void consider(const Vec3& own, const Vec3& theirs, bool sameKind);
};

}  // namespace marevo
