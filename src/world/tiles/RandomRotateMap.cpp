#include "world/tiles/RandomRotateMap.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace marevo {

namespace {
// The turns draw from a sequence of their own: taking numbers from the engine's generator would
// change which sections the spawner picks after every turned one.
SeededRandom& turns() {
  static SeededRandom generator(0x5EC7105ULL);
  return generator;
}
}  // namespace

void RandomRotateMap::start() { turn(turns().next(0, 4)); }

void RandomRotateMap::turn(int k) {
  if (k == 0) return;
  // Euler angles apply z first, so a turn about the object's own z adds to its z angle alone.
  const Quat q = glm::angleAxis(glm::radians(90.0f * static_cast<float>(k)), math::forward);
  transform().setLocalRotation(glm::normalize(transform().localRotation() * q));
}

}  // namespace marevo
