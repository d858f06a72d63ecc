// Development fly camera: the secondary pointer button held turns it with the pointer, the keys
// A, D, W and S move it left, right, forward and back at mCameraSpeed units per second.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class CameraMovement : public Behaviour<CameraMovement> {
 public:
  float mCameraSpeed = 5;

  void update() override;
};

}  // namespace marevo
