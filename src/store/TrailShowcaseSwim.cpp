// Circling on the spot.
#include "store/TrailShowcaseSwim.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace marevo {

void TrailShowcaseSwim::update() {
  angle += turnSpeed * Engine::current().deltaTime();
  const float c = std::cos(angle), s = std::sin(angle);
  Transform& t = transform();
  t.setLocalPosition({radius * c, bob * std::sin(2 * angle), radius * s});
  // The way along the circle, turning anticlockwise seen from above.
  t.setLocalRotation(math::lookRotation({-s, 0, c}));
}

}  // namespace marevo
