// The quicker octopus of the later stages: the same as OctopusActivation, rising 1.8 units a second.
#pragma once

#include "world/hazards/OctopusActivation.h"

namespace marevo {

class OctopusActivationFast : public Behaviour<OctopusActivationFast, OctopusActivation> {
 protected:
  float riseSpeed() const override { return 1.8f; }
};

}  // namespace marevo
