// Facade over Engine::current().physics().
#include "platform/physics/Physics.h"

#include "platform/engine/Engine.h"

namespace marevo {

namespace {
// Forwards static physics calls to the world of the engine that is current when the call is made.
// The engine is looked up on each call and no reference is kept, so calls follow a change of the
// current engine. Colliders register with the engine of their own scene, so a query here reaches
// the ones whose engine is the current one.
PhysicsWorld& world() { return Engine::current().physics(); }
}  // namespace

bool Physics::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
  return world().raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
  return world().raycast(origin, direction, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            LayerMask mask, QueryTriggers triggers) {
  return world().raycastAll(origin, direction, maxDistance, mask, triggers);
}

bool Physics::linecast(const Vec3& from, const Vec3& to, RaycastHit& hit, LayerMask mask, QueryTriggers triggers) {
  return world().linecast(from, to, hit, mask, triggers);
}

bool Physics::linecast(const Vec3& from, const Vec3& to, LayerMask mask, QueryTriggers triggers) {
  return world().linecast(from, to, mask, triggers);
}

// The vector belongs to the caller, but its pointers own nothing: destroying a collider leaves its
// entry dangling.
std::vector<Collider*> Physics::overlapSphere(const Vec3& center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
  return world().overlapSphere(center, radius, mask, triggers);
}

bool Physics::checkSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggers triggers) {
  return world().checkSphere(center, radius, mask, triggers);
}

// The setting goes to the current engine's world, so make that engine current first.
void Physics::ignoreLayerCollision(int a, int b, bool ignore) { world().ignoreLayerCollision(a, b, ignore); }
bool Physics::getIgnoreLayerCollision(int a, int b) { return world().getIgnoreLayerCollision(a, b); }
Vec3 Physics::gravity() { return world().gravity(); }
void Physics::setGravity(const Vec3& g) { world().setGravity(g); }

}  // namespace marevo
