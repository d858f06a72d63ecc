// The game's way in to tweens: any getter/setter pair, shorthands for transforms and the time
// scale, and the group controls. Everything goes to Engine::current().tweens().
#pragma once

#include <concepts>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenValue.h"

namespace marevo {

// Plain numbers tween as float; Vec3, Quat and Color as themselves.
template <class V>
concept TweenableValue =
    std::is_arithmetic_v<V> || std::same_as<V, Vec3> || std::same_as<V, Quat> || std::same_as<V, Color>;

class Tweens {
 public:
  static TweenManager& manager() { return Engine::current().tweens(); }

  // ---- any property ----
  // getter() returns the value, setter(v) takes it. Both are stored in place (no heap), so they
  // capture a pointer, a handle or a few values.
  template <TweenableValue V, class Get, class Set>
  static Tween to(Get getter, Set setter, const V& end, float duration) {
    return make<ValueOf<V>>(std::move(getter), std::move(setter), ValueOf<V>(end), duration, false);
  }
  // Additive: moves the property by amount, applying only its own change each update, so several
  // running on one property add up.
  template <TweenableValue V, class Get, class Set>
  static Tween by(Get getter, Set setter, const V& amount, float duration) {
    return make<ValueOf<V>>(std::move(getter), std::move(setter), ValueOf<V>(amount), duration, true);
  }
  // The same, owned by a scene object or component: tagged with it (kill(&owner)) and ended
  // quietly once it is destroyed, so the callables may hold plain pointers to it.
  template <std::derived_from<Object> Owner, TweenableValue V, class Get, class Set>
  static Tween to(const Owner& owner, Get getter, Set setter, const V& end, float duration) {
    return to(std::move(getter), std::move(setter), end, duration).setTarget(&owner).setLink(owner);
  }
  template <std::derived_from<Object> Owner, TweenableValue V, class Get, class Set>
  static Tween by(const Owner& owner, Get getter, Set setter, const V& amount, float duration) {
    return by(std::move(getter), std::move(setter), amount, duration).setTarget(&owner).setLink(owner);
  }

  // ---- transforms: tagged with &transform, ended quietly when its object is destroyed ----
  static Tween move(Transform& t, const Vec3& end, float duration);
  static Tween moveLocal(Transform& t, const Vec3& end, float duration);
  static Tween moveBy(Transform& t, const Vec3& amount, float duration);
  static Tween moveLocalBy(Transform& t, const Vec3& amount, float duration);
  // Quaternions take the short way; Euler ends (degrees) interpolate the angles, so 0 → 360 spins.
  static Tween rotate(Transform& t, const Quat& end, float duration);
  static Tween rotateEuler(Transform& t, const Vec3& endDegrees, float duration);
  static Tween rotateLocal(Transform& t, const Quat& end, float duration);
  static Tween rotateLocalEuler(Transform& t, const Vec3& endDegrees, float duration);
  static Tween rotateBy(Transform& t, const Quat& amount, float duration);
  static Tween scale(Transform& t, const Vec3& end, float duration);
  static Tween scale(Transform& t, float end, float duration);
  static Tween scaleBy(Transform& t, const Vec3& amount, float duration);
  // Turns to face a world point (taken when the tween starts).
  static Tween lookAt(Transform& t, const Vec3& worldPoint, float duration, const Vec3& up = math::up);

  // ---- the clock: real time by default, or it could never leave a time scale of 0 ----
  static Tween timeScale(float end, float duration);

  // ---- groups ----
  static int kill(const void* target, bool complete = false) { return manager().killTweensOf(target, complete); }
  static int pause(const void* target) { return manager().pauseTweensOf(target); }
  static int play(const void* target) { return manager().playTweensOf(target); }
  static bool isTweening(const void* target) { return manager().isTweening(target); }
  static int killById(std::string_view id, bool complete = false) { return manager().killById(id, complete); }
  static int pauseById(std::string_view id) { return manager().pauseById(id); }
  static int playById(std::string_view id) { return manager().playById(id); }
  static int killAll(bool complete = false) { return manager().killAll(complete); }

 private:
  template <class V>
  using ValueOf = std::conditional_t<std::is_arithmetic_v<V>, float, V>;

  template <class T, class Get, class Set>
  static Tween make(Get getter, Set setter, const T& value, float duration, bool additive) {
    return manager().create(
        TweenValue::kindOf(value),
        TweenGetter([g = std::move(getter)]() mutable { return TweenValue::pack(static_cast<T>(g())); }),
        TweenSetter([s = std::move(setter)](const Vec4& v) mutable { s(TweenValue::unpack<T>(v)); }),
        TweenValue::pack(value), duration, additive);
  }
};

}  // namespace marevo
