// Keeps an object level with another along the run axis (z) while leaving its x and y alone:
// the camera's aim points travel with the fish but stay on their own lanes.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class RunFollower : public Behaviour<RunFollower> {
 public:
  Handle<GameObject> target;
  float zOffset = 0;

  void lateUpdate() override;
};

}  // namespace marevo
