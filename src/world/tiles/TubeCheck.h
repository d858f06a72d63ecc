// Splashes where the fish grazes the tunnel wall: a short ray along the fish's heading; when it
// meets the wall ("splashTube") a pooled splash plays there, facing into the tunnel.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/RaycastHit.h"

namespace marevo {

class Camera;

class TubeCheck : public Behaviour<TubeCheck> {
 public:
  static constexpr float kRayLength = 0.1f;
  struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};
  };
  Ray ray;
  RaycastHit hit;
  // Splashes played so far (a count for the run's statistics).
  int splashes = 0;

  void lateUpdate() override;

  // The object's position lies inside all six planes of the camera's view.
  static bool IsTargetVisible(const Camera& camera, const GameObject& object);
};

}  // namespace marevo
