// A flocking volume: a box that spawns a starting population of agents inside itself and steers
// them each frame by separation, alignment and cohesion, turning them back at its walls.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

namespace marevo {

struct FlockPopulation {
  Handle<GameObject> prefab;  // a template (or live object) copied for each agent
  int count = 1;
};

class FlockVolume : public Behaviour<FlockVolume> {
 public:
  Vec3 halfExtents{4, 3, 8};
  std::vector<FlockPopulation> startingPopulation;
  bool spawnOnStart = true;
  float maxSpeed = 2.0f;
  float neighbourRadius = 1.5f;
  float separationWeight = 1.2f;
  float alignmentWeight = 0.6f;
  float cohesionWeight = 0.5f;
  float wallWeight = 2.0f;

  void start() override;
  void update() override;

  // Makes the starting population as children of this object; returns how many were made.
  int spawn();
  // Destroys every agent this volume made.
  void clearAgents();
  // Lets go of the agents without destroying them (their owner removes them itself).
  void forgetAgents();
  int agentCount() const;
  const std::vector<Handle<GameObject>>& agents() const { return agents_; }
  bool contains(const Vec3& world) const;

 private:
  std::vector<Handle<GameObject>> agents_;
  std::vector<Vec3> velocities_;
  std::vector<Vec3> positions_;  // scratch, local space
  SeededRandom random_;
};

}  // namespace marevo
