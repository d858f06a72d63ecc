// Vectors, rotations and colours of the engine, with the game's axis conventions:
// forward = +z, up = +y, right = +x; Euler angles in degrees, applied z, then x, then y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace marevo {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  Vec4 vec() const { return {r, g, b, a}; }
  static Color fromVec(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
  bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

namespace math {

inline constexpr Vec3 forward{0, 0, 1};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 right{1, 0, 0};

inline Quat identity() { return Quat(1, 0, 0, 0); }

// Positive x pitches the nose (+z) down, positive y turns it towards +x.
inline Quat euler(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, right);
  const Quat qy = glm::angleAxis(r.y, up);
  const Quat qz = glm::angleAxis(r.z, forward);
  return qy * qx * qz;
}

// Inverse of euler(); each angle in [0, 360).
Vec3 eulerDegrees(const Quat& q);

Quat lookRotation(const Vec3& forwardDir, const Vec3& upDir = up);

inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Color lerp(const Color& a, const Color& b, float t) { return Color::fromVec(glm::mix(a.vec(), b.vec(), t)); }
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float moveTowards(float cur, float target, float maxDelta) {
  if (glm::abs(target - cur) <= maxDelta) return target;
  return cur + glm::sign(target - cur) * maxDelta;
}
Vec3 moveTowards(const Vec3& cur, const Vec3& target, float maxDelta);

}  // namespace math
}  // namespace marevo
