// Turntable step.
#include "store/RotatePlayerSkins.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace marevo {

// Multiplies a fixed turn onto the local rotation per frame, so the speed follows the frame rate.
void RotatePlayerSkins::update() {
  Transform& t = transform();
  t.setLocalRotation(math::euler({0, kDegreesPerFrame, 0}) * t.localRotation());
}

}  // namespace marevo
