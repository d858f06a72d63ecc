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

void RandomRotateMap::seedTurns() {
  // Seeded by the engine's generator (so by --seed) without taking a number from its sequence.
  const SeededRandom keep = Random::generator();
  turns().reseed((static_cast<std::uint64_t>(Random::generator().nextU32()) << 32) ^ 0x5EC7105ULL);
  Random::generator() = keep;
}

void RandomRotateMap::start() { turn(turns().next(0, 4)); }

void RandomRotateMap::turn(int k) {
  if (k == 0) return;
  // Euler angles apply z first, so a turn about the object's own z adds to its z angle alone.
  const Quat q = glm::angleAxis(glm::radians(90.0f * static_cast<float>(k)), math::forward);
  transform().setLocalRotation(glm::normalize(transform().localRotation() * q));
}

}  // namespace marevo
