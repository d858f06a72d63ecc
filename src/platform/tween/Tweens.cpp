// Transform and clock shorthands. Transform setters hold a plain pointer: the link to the object
// is checked before every use, and objects only go away at the end of a frame.
#include "platform/tween/Tweens.h"

#include "platform/engine/GameObject.h"

namespace marevo {

namespace {

// Builds each tween from a getter and a setter closure over the transform, plus an end value
// packed into a Vec4, and hands them to the manager's create. Vector shorthands pass a pair of
// plain functions to vectorTween, and quaternion ones go through rotationTween. These and lookAt
// finish here, where the tween is tagged with the transform's address, so Tweens::kill(&t) finds
// it, and linked to its game object. The time scale tween takes the engine as its tag and sets no
// link.
Tween onTransform(Transform& t, Tween tween) { return tween.setTarget(&t).setLink(t.gameObject()); }

// One routine serves position, Euler angles and scale because get and set choose the property.
// With additive false, value is the end to reach; with true it is an amount to add.
Tween vectorTween(Transform& t, Vec3 (*get)(const Transform&), void (*set)(Transform&, const Vec3&), const Vec3& value,
                  float duration, bool additive) {
  // The closures outlive this call, so they copy the pointer and the function pointers instead of
  // referring to the parameters.
  Transform* p = &t;
  return onTransform(
      t, Tweens::manager().create(
             TweenValueKind::Vector3, [p, get] { return TweenValue::pack(get(*p)); },
             [p, set](const Vec4& v) { set(*p, TweenValue::toVec3(v)); }, TweenValue::pack(value), duration, additive));
}

Tween rotationTween(Transform& t, bool local, const Quat& value, float duration, bool additive) {
  Transform* p = &t;
  // Each lambda has its own type, so both arms are wrapped in TweenGetter to give the conditional
  // a common type.
  TweenGetter get = local ? TweenGetter([p] { return TweenValue::pack(p->localRotation()); })
                          : TweenGetter([p] { return TweenValue::pack(p->rotation()); });
  // The setter must write the same space the getter reads. Reading local and writing world would
  // make a child of a rotated parent jump.
  TweenSetter set = local ? TweenSetter([p](const Vec4& v) { p->setLocalRotation(TweenValue::toQuat(v)); })
                          : TweenSetter([p](const Vec4& v) { p->setRotation(TweenValue::toQuat(v)); });
  return onTransform(t, Tweens::manager().create(TweenValueKind::Rotation, std::move(get), std::move(set),
                                                 TweenValue::pack(value), duration, additive));
}

// These wrappers give the Transform accessors one plain function signature, which a member
// function does not have, so they can be passed to vectorTween. Each pair must stay in one space.
Vec3 worldPosition(const Transform& t) { return t.position(); }
void setWorldPosition(Transform& t, const Vec3& v) { t.setPosition(v); }
Vec3 localPosition(const Transform& t) { return t.localPosition(); }
void setLocalPosition(Transform& t, const Vec3& v) { t.setLocalPosition(v); }
Vec3 worldEuler(const Transform& t) { return t.eulerAngles(); }
void setWorldEuler(Transform& t, const Vec3& v) { t.setEulerAngles(v); }
Vec3 localEuler(const Transform& t) { return t.localEulerAngles(); }
void setLocalEuler(Transform& t, const Vec3& v) { t.setLocalEulerAngles(v); }
Vec3 localScale(const Transform& t) { return t.localScale(); }
void setLocalScale(Transform& t, const Vec3& v) { t.setLocalScale(v); }

}  // namespace

Tween Tweens::move(Transform& t, const Vec3& end, float duration) {
  return vectorTween(t, worldPosition, setWorldPosition, end, duration, false);
}

Tween Tweens::moveLocal(Transform& t, const Vec3& end, float duration) {
  return vectorTween(t, localPosition, setLocalPosition, end, duration, false);
}

// From y = 50, an amount of (0, 100, 0) brings the object to y = 150 if nothing else moves it.
Tween Tweens::moveBy(Transform& t, const Vec3& amount, float duration) {
  return vectorTween(t, worldPosition, setWorldPosition, amount, duration, true);
}

Tween Tweens::moveLocalBy(Transform& t, const Vec3& amount, float duration) {
  return vectorTween(t, localPosition, setLocalPosition, amount, duration, true);
}

Tween Tweens::rotate(Transform& t, const Quat& end, float duration) {
  return rotationTween(t, false, end, duration, false);
}

// Goes through vectorTween so the angles stay plain numbers: as quaternions, 0 and 360 degrees
// about an axis are the same orientation and there would be nothing to turn through.
Tween Tweens::rotateEuler(Transform& t, const Vec3& endDegrees, float duration) {
  return vectorTween(t, worldEuler, setWorldEuler, endDegrees, duration, false);
}

Tween Tweens::rotateLocal(Transform& t, const Quat& end, float duration) {
  return rotationTween(t, true, end, duration, false);
}

Tween Tweens::rotateLocalEuler(Transform& t, const Vec3& endDegrees, float duration) {
  return vectorTween(t, localEuler, setLocalEuler, endDegrees, duration, false);
}

Tween Tweens::rotateBy(Transform& t, const Quat& amount, float duration) {
  return rotationTween(t, false, amount, duration, true);
}

Tween Tweens::scale(Transform& t, const Vec3& end, float duration) {
  return vectorTween(t, localScale, setLocalScale, end, duration, false);
}

// Uniform scale: an end of 2 becomes (2, 2, 2) and goes to the Vec3 overload.
Tween Tweens::scale(Transform& t, float end, float duration) { return scale(t, Vec3(end), duration); }

// The amount is added, not multiplied: a scale of 2 with an amount of 0.5 ends at 2.5.
Tween Tweens::scaleBy(Transform& t, const Vec3& amount, float duration) {
  return vectorTween(t, localScale, setLocalScale, amount, duration, true);
}

// The identity passed as the end is only a placeholder, which the last callable overwrites with
// the real rotation. The point and up are captured by value, since the caller's references may be
// gone by then.
Tween Tweens::lookAt(Transform& t, const Vec3& worldPoint, float duration, const Vec3& up) {
  Transform* p = &t;
  return onTransform(t, manager().create(
                            TweenValueKind::Rotation, [p] { return TweenValue::pack(p->rotation()); },
                            [p](const Vec4& v) { p->setRotation(TweenValue::toQuat(v)); },
                            TweenValue::pack(math::identity()), duration, false,
                            [p, worldPoint, up](Vec4& end) {
                              // Uses the position at this moment, so an object moved between the
                              // call and the start still faces the point. Movement after that does
                              // not change the end.
                              end = TweenValue::pack(math::lookRotation(worldPoint - p->position(), up));
                            }));
}

Tween Tweens::timeScale(float end, float duration) {
  Engine* engine = &Engine::current();
  return manager()
      .create(
          TweenValueKind::Float, [engine] { return TweenValue::pack(engine->timeScale()); },
          [engine](const Vec4& v) { engine->setTimeScale(v.x); }, TweenValue::pack(end), duration)
      .setRealTime(true)
      .setTarget(engine);
}

}  // namespace marevo
