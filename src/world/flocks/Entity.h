// One fish of the App's flock: it steers by separation, alignment and cohesion with the entities
// within reach and bounces off the walls of a box around the App.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace marevo {

class Entity : public Behaviour<Entity> {
 public:
  static constexpr float mRadiusSquaredDistance = 5;
  static constexpr float mMaxVelocity = 1;
  static constexpr float mMaxCubeExtent = 10;
  static constexpr float mMaxCubeExtentX = 20;

  int mID = 0;
  Vec3 mVelocity{0, 0, 0};

  void SetID(int id) { mID = id; }
  int ID() const { return mID; }

  void start() override;
  void update() override;

  // The steer from the entities within reach; zero with none.
  Vec3 flockingSteer() const;
  // Reverses the velocity on an axis whose wall the position reached, and puts it back inside.
  void boxRule(Vec3& position, const Vec3& centre);
};

}  // namespace marevo
