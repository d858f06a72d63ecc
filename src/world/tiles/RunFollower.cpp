// Follows the run axis only.
#include "world/tiles/RunFollower.h"

namespace marevo {

void RunFollower::lateUpdate() {
  if (!target) return;
  Vec3 p = transform().position();
  p.z = target->transform().position().z + zOffset;
  transform().setPosition(p);
}

}  // namespace marevo
