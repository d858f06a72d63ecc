// Path following.
#include "platform/curves/PathMove.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace marevo {

// Each frame adds speed times game time to the distance, brings it back into the path's range,
// then has apply() read position and heading from it.
void PathMove::update() {
  if (!playing || !path) return;
  distance += speed * Time::deltaTime();
  const float total = path->length();
  if (total <= 0) return;
  if (loop) {
    distance = std::fmod(distance, total);
    // fmod keeps the sign of its input: on a path of length 10, a distance of -3 stays -3 and
    // becomes 7 here.
    if (distance < 0) distance += total;
  } else if (distance >= total) {
    distance = total;
    playing = false;
  }
  apply();
}

void PathMove::apply() {
  if (!path) return;
  transform().setPosition(path->pointAtDistance(distance));
  if (faceDirection) transform().setRotation(math::lookRotation(path->directionAtDistance(distance)));
}

}  // namespace marevo
