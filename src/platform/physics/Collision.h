// What a component learns when its solid collider starts touching another one.
#pragma once

#include "platform/engine/Math.h"

namespace marevo {

class Body;
class Collider;
class GameObject;

// Valid for the duration of the callback; keep a Handle to hold on to the other object.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object
  Body* body = nullptr;              // the other collider's attached body, if any
  Vec3 point{0, 0, 0};               // on the contact surface
  Vec3 normal{0, 1, 0};              // from the other collider towards this one
  Vec3 relativeVelocity{0, 0, 0};    // this side's velocity minus the other's
};

}  // namespace marevo
