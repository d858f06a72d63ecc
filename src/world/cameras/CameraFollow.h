// A stepwise follower: every `delay` seconds of game time it jumps to its player plus the offset
// it had when it started.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace marevo {

class CameraFollow : public Behaviour<CameraFollow> {
 public:
  Handle<GameObject> player;
  Vec3 offset{0, 0, 0};
  float delay = 0.5f;
  float followNow = 0;  // game time of the next step

  void start() override;
  void lateUpdate() override;
};

}  // namespace marevo
