#include "world/tiles/RandomRotateMap.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace marevo {

void RandomRotateMap::start() { turn(Random::Range(0, 4)); }

void RandomRotateMap::turn(int k) {
  if (k == 0) return;
  // Euler angles apply z first, so a turn about the object's own z adds to its z angle alone.
  const Quat q = glm::angleAxis(glm::radians(90.0f * static_cast<float>(k)), math::forward);
  transform().setLocalRotation(glm::normalize(transform().localRotation() * q));
}

}  // namespace marevo
