// The physics world of one engine: live colliders and bodies, the layer collision matrix,
// the fixed step (move bodies, find contacts, push apart, dispatch enter/exit) and the queries.
// The world is long along z, so the broad phase sorts and sweeps the colliders on z.
// A collider that leaves the world (disabled, deactivated, destroyed) drops its contacts without an
// exit callback, and enters afresh if it comes back while still overlapping.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace marevo {

class Body;
class Collider;

class PhysicsWorld {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step: move bodies, then find contacts with the positions after the move.
  void step(float dt);

  const Vec3& gravity() const { return gravity_; }
  void setGravity(const Vec3& g);

  // The layer collision matrix (symmetric; every pair collides at first).
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  bool getIgnoreLayerCollision(int a, int b) const;

  // ---- queries (live colliders only; rays and lines never see layer 2) ----
  // Nearest collider along the ray; the direction need not be unit length.
  bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
               LayerMask mask = layers::all, QueryTriggers triggers = QueryTriggers::Collide) const;
  bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity, LayerMask mask = layers::all,
               QueryTriggers triggers = QueryTriggers::Collide) const;
  // Every collider along the ray, nearest first (out is cleared first).
  void raycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& out,
                  float maxDistance = kInfinity, LayerMask mask = layers::all,
                  QueryTriggers triggers = QueryTriggers::Collide) const;
  std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                     LayerMask mask = layers::all,
                                     QueryTriggers triggers = QueryTriggers::Collide) const;
  // Whether anything lies on the segment from a to b; hit is the one nearest a.
  bool linecast(const Vec3& from, const Vec3& to, RaycastHit& hit, LayerMask mask = layers::all,
                QueryTriggers triggers = QueryTriggers::Collide) const;
  bool linecast(const Vec3& from, const Vec3& to, LayerMask mask = layers::all,
                QueryTriggers triggers = QueryTriggers::Collide) const;
  // Colliders touching the sphere, in order of creation (out is cleared first).
  void overlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, LayerMask mask = layers::all,
                     QueryTriggers triggers = QueryTriggers::Collide) const;
  std::vector<Collider*> overlapSphere(const Vec3& center, float radius, LayerMask mask = layers::all,
                                       QueryTriggers triggers = QueryTriggers::Collide) const;
  bool checkSphere(const Vec3& center, float radius, LayerMask mask = layers::all,
                   QueryTriggers triggers = QueryTriggers::Collide) const;

  int colliderCount() const { return static_cast<int>(colliders_.size()); }
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  // Pairs touching after the last step (triggers and solid).
  int contactCount() const { return static_cast<int>(contacts_.size()); }

 private:
  friend class Collider;
  friend class Body;

  struct Proxy {
    Collider* collider = nullptr;
    Body* body = nullptr;
    std::uint64_t id = 0;
    ColliderShape shape;
    Aabb bounds;
    int layer = 0;
    bool trigger = false;
    bool valid = true;
  };
  struct Contact {
    std::uint64_t idA = 0;  // idA < idB
    std::uint64_t idB = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    Body* bodyA = nullptr;
    Body* bodyB = nullptr;
    bool trigger = false;
    ShapeContact touch;  // normal from b towards a
  };
  enum class EventKind : std::uint8_t { TriggerEnter, TriggerExit, CollisionEnter };
  struct Event {
    EventKind kind = EventKind::TriggerEnter;
    Handle<Collider> a;
    Handle<Collider> b;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};            // from b towards a
    Vec3 relativeVelocity{0, 0, 0};  // a's minus b's
  };

  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(Body& b);
  void removeBody(Body& b);
  std::uint64_t bodyEpoch() const { return bodyEpoch_; }

  void moveBodies(float dt);
  void buildProxies();
  void sweep();
  void narrowPhase(const Proxy& p, const Proxy& q);
  void separate();
  void collectEvents();
  void dispatchEvents();
  void deliver(const Event& e, bool sideA);
  bool layersCollide(int a, int b) const { return (matrix_[static_cast<size_t>(a)] >> b) & 1u; }
  bool validLayer(int layer) const;
  bool castRay(const Vec3& origin, const Vec3& unitDir, float maxDistance, LayerMask mask, QueryTriggers triggers,
               RaycastHit* nearest, std::vector<RaycastHit>* all) const;

  Vec3 gravity_{0, -9.81f, 0};
  std::array<std::uint32_t, layers::count> matrix_{};
  std::vector<Collider*> colliders_;
  std::vector<Body*> bodies_;
  std::uint64_t bodyEpoch_ = 1;
  bool orderDirty_ = true;
  // Scratch kept between steps so a steady run does not allocate.
  std::vector<Proxy> proxies_;
  std::vector<std::uint32_t> order_;  // proxies by min z
  std::vector<Contact> found_;
  std::vector<Contact> contacts_;  // touching after the last step, sorted by ids
  std::vector<Event> events_;
};

}  // namespace marevo
