// Animated water caustics: the projector's texture steps through its frames at fps.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace marevo {

class Projector;

class WaterEffect : public Behaviour<WaterEffect> {
 public:
  float fps = 30;
  std::vector<std::string> frames;
  int frameIndex = 0;
  Handle<Projector> projector;

  void start() override;
  void NextFrame();
};

}  // namespace marevo
