// Turntable: turns its object 2 degrees about the vertical axis every frame.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class RotatePlayerSkins : public Behaviour<RotatePlayerSkins> {
 public:
  static constexpr float kDegreesPerFrame = 2;
  void update() override;
};

}  // namespace marevo
