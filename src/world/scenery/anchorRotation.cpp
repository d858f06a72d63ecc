/*
 * Turns real time straight into a local rotation on each update, so the swing keeps no state
 * between frames.
 */
#include "world/scenery/anchorRotation.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace marevo {

Quat anchorRotation::poseAt(float seconds) const {
  // Maps the sine from -1..1 to 0..1; at 0 s it gives 0.5, midway between the poses.
  const float t = (std::sin(seconds * glm::pi<float>() * m_frequency) + 1) / 2;
  const Quat swing = glm::slerp(math::euler(m_from), math::euler(m_to), t);
  return glm::normalize(swing * glm::angleAxis(glm::radians(-90.0f), math::right));
}

void anchorRotation::update() { transform().setLocalRotation(poseAt(Time::realtimeSinceStartup())); }

}  // namespace marevo
