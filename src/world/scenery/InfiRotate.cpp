/*
 * Rotations about different axes don't commute, so the order of the three checks shapes the motion
 * when several are on.
 */
#include "world/scenery/InfiRotate.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace marevo {

void InfiRotate::fixedUpdate() {
  const float step = speed * Time::deltaTime();
  if (z) transform().rotate({0, 0, step});
  if (x) transform().rotate({step, 0, 0});
  if (y) transform().rotate({0, step, 0});
}

}  // namespace marevo
