// The physics queries and settings as game code calls them, on the running engine's world.
#pragma once

#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace marevo {

// Gives game code static access to ray, line and sphere queries, the layer matrix and gravity,
// with no object to hold or pass around. The query defaults repeat those in PhysicsWorld, so a
// change to one belongs in the other too.
struct Physics {
  static constexpr float kInfinity = PhysicsWorld::kInfinity;

  static bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask mask = layers::all, QueryTriggers triggers = QueryTriggers::Collide);
  // The third argument picks the overload: a RaycastHit asks for the details, a number is the
  // length.
  static bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                      LayerMask mask = layers::all, QueryTriggers triggers = QueryTriggers::Collide);
  static std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                            LayerMask mask = layers::all,
                                            QueryTriggers triggers = QueryTriggers::Collide);
  // The two ends set the length, so there is no maxDistance here.
  static bool linecast(const Vec3& from, const Vec3& to, RaycastHit& hit, LayerMask mask = layers::all,
                       QueryTriggers triggers = QueryTriggers::Collide);
  static bool linecast(const Vec3& from, const Vec3& to, LayerMask mask = layers::all,
                       QueryTriggers triggers = QueryTriggers::Collide);
  static std::vector<Collider*> overlapSphere(const Vec3& center, float radius, LayerMask mask = layers::all,
                                              QueryTriggers triggers = QueryTriggers::Collide);
  static bool checkSphere(const Vec3& center, float radius, LayerMask mask = layers::all,
                          QueryTriggers triggers = QueryTriggers::Collide);

  // Passing false as the last argument lets the two layers collide again.
  static void ignoreLayerCollision(int a, int b, bool ignore = true);
  static bool getIgnoreLayerCollision(int a, int b);
  // Returned by value, so editing the result changes nothing; use setGravity.
  static Vec3 gravity();
  static void setGravity(const Vec3& g);
};

}  // namespace marevo
