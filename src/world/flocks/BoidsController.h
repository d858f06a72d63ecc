// Spawns a group of boids around itself and gives the managed ones a goal to swim to.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace marevo {

class BoidsController : public Behaviour<BoidsController> {
 public:
  Handle<GameObject> boidTemplate;  // carries a Boid
  int numBoids = 20;
  int spawnRadius = 4;
  Handle<GameObject> goalObject;
  std::vector<Handle<GameObject>> allBoidObjects;

  void awake() override;
  void SpawnInitialBoids(int numToSpawn, int spawnRadius);
  // Where the goal object is; the controller's own place without one.
  Vec3 GetGoalPosition() const;
};

}  // namespace marevo
