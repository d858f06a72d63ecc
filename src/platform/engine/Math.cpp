// Euler decomposition and look rotation for the engine's axis conventions.
#include "platform/engine/Math.h"

#include <cmath>

namespace marevo::math {

namespace {
float wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}
}  // namespace

Vec3 eulerDegrees(const Quat& qIn) {
  // Rotation matrix of qy * qx * qz; the x angle comes from the forward axis' y component.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // Column-major: m[col][row]. Forward = m[2], up = m[1], right = m[0].
  const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat lookRotation(const Vec3& forwardDir, const Vec3& upDir) {
  const float len = glm::length(forwardDir);
  if (len < 1e-6f) return identity();
  const Vec3 f = forwardDir / len;
  Vec3 r = glm::cross(upDir, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1) == f ? Vec3(1, 0, 0) : Vec3(0, 0, 1), f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Vec3 moveTowards(const Vec3& cur, const Vec3& target, float maxDelta) {
  const Vec3 d = target - cur;
  const float dist = glm::length(d);
  if (dist <= maxDelta || dist < 1e-9f) return target;
  return cur + d / dist * maxDelta;
}

}  // namespace marevo::math
