// The swimmer of a trails-page entry: the fish copy and its ribbon circle slowly on the spot,
// nose along the way, so the ribbon is drawn behind it as in a run.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class TrailShowcaseSwim : public Behaviour<TrailShowcaseSwim> {
 public:
  float radius = 0.32f;
  float turnSpeed = 2.4f;  // radians a second
  float bob = 0.06f;
  float angle = 0;

  void update() override;
};

}  // namespace marevo
