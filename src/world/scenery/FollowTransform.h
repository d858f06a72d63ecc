// Each frame, stands at its target's position plus an offset.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace marevo {

class FollowTransform : public Behaviour<FollowTransform> {
 public:
  Handle<GameObject> target;
  Vec3 offset{0, 0, 0};

  void update() override;
  void lateUpdate() override;
};

}  // namespace marevo
