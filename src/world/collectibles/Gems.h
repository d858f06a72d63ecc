// A floating gem bobbing up and down about its resting position.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace marevo {

class Gems : public Behaviour<Gems> {
 public:
  float amplitude = 0.5f;
  float frequency = 1;
  Vec3 posOffset{0, 0, 0};
  Vec3 tempPos{0, 0, 0};

  void start() override;
  void update() override;
};

}  // namespace marevo
