// A showcase piece that reloads the scene when something runs into it: it keeps the camera's
// starting rotation and its own point on screen, and notes whether the pointer is held.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace marevo {

class Camera;

class InfiniteMoving : public Behaviour<InfiniteMoving> {
 public:
  Handle<Camera> cam;  // the main camera when empty
  Quat camT{1, 0, 0, 0};
  Vec3 playerScreenPoint{0, 0, 0};
  bool firstClick = false;

  void start() override;
  void update() override;
  void onCollisionEnter(const Collision& collision) override;
};

}  // namespace marevo
