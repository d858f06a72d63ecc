// How tweened values travel inside the pool: every kind packs into a Vec4 (float = x,
// vector = xyz, colour = rgba, rotation = quaternion xyzw), so one slot layout serves them all.
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/engine/Math.h"

namespace marevo {

enum class TweenValueKind : std::uint8_t { Float, Vector3, Rotation, Color };

struct TweenValue {
  static Vec4 pack(float v) { return {v, 0, 0, 0}; }
  static Vec4 pack(const Vec3& v) { return {v.x, v.y, v.z, 0}; }
  static Vec4 pack(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
  static Vec4 pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }

  static float toFloat(const Vec4& v) { return v.x; }
  static Vec3 toVec3(const Vec4& v) { return {v.x, v.y, v.z}; }
  static Quat toQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }
  static Color toColor(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }

  static constexpr TweenValueKind kindOf(float) { return TweenValueKind::Float; }
  static constexpr TweenValueKind kindOf(const Vec3&) { return TweenValueKind::Vector3; }
  static constexpr TweenValueKind kindOf(const Quat&) { return TweenValueKind::Rotation; }
  static constexpr TweenValueKind kindOf(const Color&) { return TweenValueKind::Color; }

  template <class T>
  static T unpack(const Vec4& v) {
    if constexpr (std::is_same_v<T, float>) {
      return toFloat(v);
    } else if constexpr (std::is_same_v<T, Vec3>) {
      return toVec3(v);
    } else if constexpr (std::is_same_v<T, Quat>) {
      return toQuat(v);
    } else {
      static_assert(std::is_same_v<T, Color>, "tweens move floats, Vec3, Quat or Color");
      return toColor(v);
    }
  }
};

}  // namespace marevo
