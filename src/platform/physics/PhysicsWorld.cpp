// The fixed step and the queries. Contacts are kept sorted by collider ids so enter/exit order is
// the same on every run; callbacks run last, from a list of weak handles, so they may destroy or
// deactivate anything.
#include "platform/physics/PhysicsWorld.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

#include "platform/engine/GameObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace marevo {

namespace {

// Steps a set of registered colliders and bodies, and answers ray and sphere queries against them.
// A step moves the bodies, snapshots each collider into proxies_, sweeps those along z into
// found_, pushes solid pairs apart, then compares found_ with contacts_ from the step before to
// build events_. The swap of those two lists hands this step's contacts to the next. Queries use
// colliders_ directly and take shapes at the time of the call, not from the proxies. Registration
// keeps the index stored in each collider and body equal to its place in the list.
bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Slab test of a ray against a box, for cheap rejection before the exact shape test.
bool rayTouchesBounds(const Aabb& b, const Vec3& o, const Vec3& d, float maxDistance) {
  // Starting at 0 rejects boxes wholly behind the origin, while an origin inside the box still
  // passes.
  float tmin = 0;
  float tmax = maxDistance;
  for (int i = 0; i < 3; ++i) {
    // Dividing by a near-zero component would give huge or NaN values. Such a ray stays at its
    // starting coordinate on this axis, so the origin alone decides.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < b.min[i] || o[i] > b.max[i]) return false;
      continue;
    }
    // For a slab from 2 to 4 and an origin at 0, direction 1 gives entry 2 and exit 4. Direction
    // -1 gives -2 and -4, swapped to -4 and -2, so tmax falls below 0 and the box is rejected.
    const float inv = 1.0f / d[i];
    float t1 = (b.min[i] - o[i]) * inv;
    float t2 = (b.max[i] - o[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  return true;
}

// Equal distances fall back to the instance id, so the result does not depend on the order of
// colliders_, which removals shuffle.
bool hitsBefore(const RaycastHit& a, const RaycastHit& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.collider->instanceId() < b.collider->instanceId();
}

// A collider without a body is static and counts as standing still.
Vec3 bodyVelocity(const Body* b) { return b ? b->stepVelocity() : Vec3(0); }

}  // namespace

// Each row is one layer and each bit its partner, so all bits set means every pair collides.
PhysicsWorld::PhysicsWorld() { matrix_.fill(0xFFFFFFFFu); }

PhysicsWorld::~PhysicsWorld() {
  // Colliders that outlive the world (none in a normal teardown) must not call back into it.
  for (Collider* c : colliders_) c->world_ = nullptr;
  for (Body* b : bodies_) b->world_ = nullptr;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::addCollider(Collider& c) {
  c.world_ = this;
  c.worldIndex_ = colliders_.size();
  // bodyEpoch_ starts at 1 and goes up, so 0 matches no epoch of this world.
  c.cachedBodyEpoch_ = 0;
  colliders_.push_back(&c);
  orderDirty_ = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
  const size_t i = c.worldIndex_;
  // Checks that the slot really holds this collider, so a stale index cannot remove another one.
  if (i < colliders_.size() && colliders_[i] == &c) {
    // The last entry fills the gap, which avoids shifting the list. Removing index 1 of four moves
    // index 3 there, and its stored index must follow.
    colliders_[i] = colliders_.back();
    colliders_[i]->worldIndex_ = i;
    colliders_.pop_back();
  }
  c.world_ = nullptr;
  c.cachedBodyEpoch_ = 0;
  // order_ holds positions in colliders_, which have just changed. The size check in buildProxies
  // would miss one removal followed by one addition.
  orderDirty_ = true;
  // A collider that leaves ends its contacts without exit callbacks; it enters afresh if it comes back.
  std::erase_if(contacts_, [&c](const Contact& k) { return k.a == &c || k.b == &c; });
}

void PhysicsWorld::addBody(Body& b) {
  b.world_ = this;
  b.worldIndex_ = bodies_.size();
  bodies_.push_back(&b);
  // A new body can change which body a collider belongs to; the new epoch lets cached answers be
  // told from current ones.
  ++bodyEpoch_;
}

void PhysicsWorld::removeBody(Body& b) {
  const size_t i = b.worldIndex_;
  if (i < bodies_.size() && bodies_[i] == &b) {
    bodies_[i] = bodies_.back();
    bodies_[i]->worldIndex_ = i;
    bodies_.pop_back();
  }
  b.world_ = nullptr;
  ++bodyEpoch_;
  // The colliders may still be touching, so the contacts stay and only the pointers to the leaving
  // body are cleared. If neither collider has a body in the next step, sweep skips the pair and a
  // trigger contact ends with an exit.
  for (Contact& k : contacts_) {
    if (k.bodyA == &b) k.bodyA = nullptr;
    if (k.bodyB == &b) k.bodyB = nullptr;
  }
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::setGravity(const Vec3& g) {
  // A NaN here would spread into the velocity and position of every body that falls under gravity.
  if (!finite(g)) {
    spdlog::warn("[physics] gravity must be finite; kept ({}, {}, {})", gravity_.x, gravity_.y, gravity_.z);
    return;
  }
  gravity_ = g;
}

bool PhysicsWorld::validLayer(int layer) const { return layer >= 0 && layer < layers::count; }

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  if (!validLayer(a) || !validLayer(b)) {
    spdlog::warn("[physics] layers {} and {} must both be 0-31; collision matrix unchanged", a, b);
    return;
  }
  const auto ua = static_cast<size_t>(a);
  const auto ub = static_cast<size_t>(b);
  // layersCollide reads only the row of its first argument, so both rows must change together.
  // Ignoring 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
  if (ignore) {
    matrix_[ua] &= ~layers::bit(b);
    matrix_[ub] &= ~layers::bit(a);
  } else {
    matrix_[ua] |= layers::bit(b);
    matrix_[ub] |= layers::bit(a);
  }
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
  if (!validLayer(a) || !validLayer(b)) {
    spdlog::warn("[physics] layers {} and {} must both be 0-31; read as colliding", a, b);
    return false;
  }
  return !layersCollide(a, b);
}

// ---------------------------------------------------------------- step

void PhysicsWorld::step(float dt) {
  // Written as a negated test so that NaN is refused too. moveBodies divides by dt, so 0 must not
  // get through.
  if (!(dt > 0) || !std::isfinite(dt)) {
    spdlog::warn("[physics] step of {} s ignored: a step needs a positive length", dt);
    return;
  }
  moveBodies(dt);
  buildProxies();
  sweep();
  // sweep finds pairs in z order. collectEvents merges this list with contacts_, which works only
  // if both are sorted by the same key; it also makes the pushes in separate run in a repeatable
  // order.
  std::sort(found_.begin(), found_.end(), [](const Contact& x, const Contact& y) {
    return std::tie(x.idA, x.idB, x.trigger) < std::tie(y.idA, y.idB, y.trigger);
  });
  separate();
  // Taken after the pushes, so the next step measures kinematic movement from where this step
  // really ended.
  for (Body* b : bodies_) {
    b->lastPosition_ = b->transform().position();
    b->hasLastPosition_ = true;
  }
  collectEvents();
  dispatchEvents();
}

void PhysicsWorld::moveBodies(float dt) {
  for (Body* b : bodies_) {
    Transform& t = b->transform();
    // A requested rotation replaces the turn from angular velocity for this step and is used once.
    if (b->hasPendingRotation_) {
      t.setRotation(b->pendingRotation_);
      b->hasPendingRotation_ = false;
    } else if (!b->kinematic_) {
      Vec3 w = b->angularVelocity_;
      for (int i = 0; i < 3; ++i)
        if (b->freezeRotation_[i]) w[i] = 0;
      // The length of w is the speed in degrees per second and its direction is the axis. At 90
      // and a dt of 0.02 the turn is 1.8 degrees, applied about world axes because it multiplies
      // from the left.
      const float speed = glm::length(w);
      if (speed > 1e-6f) t.setRotation(glm::angleAxis(glm::radians(speed) * dt, w / speed) * t.rotation());
    }
    // A requested position replaces the whole move, so a dynamic body gains no speed from gravity
    // in that step either.
    if (b->hasPendingPosition_) {
      t.setPosition(b->pendingPosition_);
      b->hasPendingPosition_ = false;
    } else if (!b->kinematic_) {
      // Velocity changes before position, so the new speed already counts in this step. From rest
      // with gravity -9.81 and dt 0.02, the speed becomes -0.1962 and the body drops about 0.0039.
      if (b->useGravity_) b->velocity_ += gravity_ * dt;
      if (b->velocity_ != Vec3(0)) t.setPosition(t.position() + b->velocity_ * dt);
    }
    // On the first step there is no earlier position, so the speed is 0 rather than a jump from
    // nowhere. Later, 0.1 units in 0.02 s reads as 5 units per second.
    if (b->kinematic_) {
      // Kinematic bodies report how far they went, whoever moved them.
      b->stepVelocity_ = b->hasLastPosition_ ? (t.position() - b->lastPosition_) / dt : Vec3(0);
    } else {
      // A copy, so it keeps the speed from before separate takes the inward part out of velocity_.
      b->stepVelocity_ = b->velocity_;
    }
  }
}

void PhysicsWorld::buildProxies() {
  const size_t n = colliders_.size();
  // proxies_ has the same indices as colliders_, and order_ refers to both by those indices.
  proxies_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    Collider* c = colliders_[i];
    Proxy& p = proxies_[i];
    p.collider = c;
    p.body = c->attachedBody();
    p.id = c->instanceId();
    p.shape = c->worldShape();
    // The margin keeps pairs that are only just apart from being dropped before the exact test.
    p.bounds = p.shape.bounds().expanded(ColliderShape::kContactSlop);
    p.layer = c->layer();
    p.trigger = c->isTrigger();
    p.valid = finite(p.bounds.min) && finite(p.bounds.max);
    if (!p.valid) {
      // Sorted last and skipped, so a broken transform cannot upset the sweep.
      spdlog::debug("[physics] collider on '{}' has a non-finite position; left out of this step",
                    c->gameObject().name());
      // A NaN compares false with everything and would break the ordering that the sort relies on;
      // infinity compares normally.
      p.bounds.min.z = p.bounds.max.z = kInfinity;
    }
  }
  // The id settles equal z values, so the full sort and the insertion sort arrive at the same
  // order.
  auto before = [this](std::uint32_t x, std::uint32_t y) {
    const Proxy& a = proxies_[x];
    const Proxy& b = proxies_[y];
    if (a.bounds.min.z != b.bounds.min.z) return a.bounds.min.z < b.bounds.min.z;
    return a.id < b.id;
  };
  if (orderDirty_ || order_.size() != n) {
    order_.resize(n);
    std::iota(order_.begin(), order_.end(), 0u);
    std::sort(order_.begin(), order_.end(), before);
    orderDirty_ = false;
  } else {
    // Order barely changes between steps: insertion sort is close to linear here.
    for (size_t i = 1; i < n; ++i) {
      const std::uint32_t v = order_[i];
      size_t j = i;
      while (j > 0 && before(v, order_[j - 1])) {
        order_[j] = order_[j - 1];
        --j;
      }
      order_[j] = v;
    }
  }
}

void PhysicsWorld::sweep() {
  found_.clear();
  const size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    const Proxy& p = proxies_[order_[i]];
    // Invalid proxies sit at infinity, at the end, so everything from here on is invalid too.
    if (!p.valid) break;
    const float maxZ = p.bounds.max.z;
    for (size_t j = i + 1; j < n; ++j) {
      const Proxy& q = proxies_[order_[j]];
      // The list is sorted by min z. If p ends at 5 and q starts at 5.2, all later ones start at
      // 5.2 or beyond and cannot reach p.
      if (q.bounds.min.z > maxZ) break;
      if (!p.body && !q.body) continue;  // static against static never touches
      // Two null bodies were skipped above, so equality here means one real body.
      if (p.body == q.body) continue;    // parts of one body
      // Overlap on z already follows from the order and the break above, which leaves only x and y
      // to check.
      if (p.bounds.min.x > q.bounds.max.x || p.bounds.max.x < q.bounds.min.x || p.bounds.min.y > q.bounds.max.y ||
          p.bounds.max.y < q.bounds.min.y)
        continue;
      if (!layersCollide(p.layer, q.layer)) continue;
      narrowPhase(p, q);
    }
  }
}

void PhysicsWorld::narrowPhase(const Proxy& p, const Proxy& q) {
  // Which proxy comes first along z can change from step to step. Ordering by id gives a pair the
  // same key each time; otherwise a lasting contact could look like an exit and a new enter.
  const Proxy& a = p.id < q.id ? p : q;
  const Proxy& b = p.id < q.id ? q : p;
  Contact k;
  k.idA = a.id;
  k.idB = b.id;
  k.a = a.collider;
  k.b = b.collider;
  k.bodyA = a.body;
  k.bodyB = b.body;
  // One trigger is enough to make the pair a trigger pair, which is never pushed apart. The flag
  // is part of the key, so switching it ends the old contact and begins another.
  k.trigger = a.trigger || b.trigger;
  if (!a.shape.touches(b.shape, k.trigger ? nullptr : &k.touch)) return;
  found_.push_back(k);
}

void PhysicsWorld::separate() {
  auto push = [](Body& body, const Vec3& delta) {
    Transform& t = body.transform();
    t.setPosition(t.position() + delta);
    // Stop moving into the surface, keep sliding along it.
    const float len = glm::length(delta);
    // Too short to give a direction; dividing by it could produce NaN.
    if (len < 1e-9f) return;
    const Vec3 dir = delta / len;
    // Negative means moving against the push. Velocity (3, -2, 0) pushed along (0, 1, 0) gives -2,
    // and taking that part out leaves (3, 0, 0).
    const float into = glm::dot(body.velocity_, dir);
    if (into < 0) body.velocity_ -= dir * into;
  };
  for (const Contact& k : found_) {
    // A pair without depth still counts as touching but needs no push.
    if (k.trigger || k.touch.depth <= 0) continue;
    const bool movesA = k.bodyA && !k.bodyA->kinematic_;
    const bool movesB = k.bodyB && !k.bodyB->kinematic_;
    // The normal points from b towards a, so a moves along it and b against it. At depth 0.2 two
    // dynamic bodies move 0.1 each, while one against a static or kinematic collider moves the
    // full 0.2.
    const Vec3 apart = k.touch.normal * k.touch.depth;
    if (movesA && movesB) {
      push(*k.bodyA, apart * 0.5f);
      push(*k.bodyB, -apart * 0.5f);
    } else if (movesA) {
      push(*k.bodyA, apart);
    } else if (movesB) {
      push(*k.bodyB, -apart);
    }
  }
}

void PhysicsWorld::collectEvents() {
  events_.clear();
  auto key = [](const Contact& k) { return std::tie(k.idA, k.idB, k.trigger); };
  // Exits first, then enters, each in order of collider ids: leaving one zone comes before entering the next.
  for (const bool exits : {true, false}) {
    size_t i = 0;
    size_t j = 0;
    // Walks two sorted lists side by side. With old pairs 1-2 and 1-3 and new pairs 1-3 and 2-4,
    // 1-2 has ended, 1-3 goes on without an event and 2-4 has begun.
    while (i < contacts_.size() || j < found_.size()) {
      if (j == found_.size() || (i < contacts_.size() && key(contacts_[i]) < key(found_[j]))) {
        const Contact& ended = contacts_[i++];
        // Only triggers report an exit; a solid contact ends silently.
        if (exits && ended.trigger) events_.push_back({EventKind::TriggerExit, ended.a, ended.b, {}, {}, {}});
      } else if (i == contacts_.size() || key(found_[j]) < key(contacts_[i])) {
        const Contact& began = found_[j++];
        if (exits) continue;
        if (began.trigger) {
          events_.push_back({EventKind::TriggerEnter, began.a, began.b, {}, {}, {}});
        } else {
          events_.push_back({EventKind::CollisionEnter, began.a, began.b, began.touch.point, began.touch.normal,
                             bodyVelocity(began.bodyA) - bodyVelocity(began.bodyB)});
        }
      } else {
        ++i;
        ++j;
      }
    }
  }
  // Done before any callback runs, so a collider removed by a callback is also erased from this
  // step's contacts. The old buffer is reused, and sweep clears it first.
  std::swap(contacts_, found_);
}

void PhysicsWorld::deliver(const Event& e, bool sideA) {
  const Handle<Collider>& selfHandle = sideA ? e.a : e.b;
  const Handle<Collider>& otherHandle = sideA ? e.b : e.a;
  Collider* self = selfHandle.get();
  Collider* other = otherHandle.get();
  // Each side hears of the contact only while its own collider is still live.
  if (!self || !other || !self->inWorld()) return;

  Collision collision;
  if (e.kind == EventKind::CollisionEnter) {
    collision.collider = other;
    collision.gameObject = &other->gameObject();
    collision.body = other->attachedBody();
    collision.point = e.point;
    // Each side gets the normal pointing towards itself and its own velocity minus the other's,
    // hence the sign change for b.
    collision.normal = sideA ? e.normal : -e.normal;
    collision.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
  }
  // Held as handles because a callback may destroy either object before its turn comes.
  Handle<GameObject> own(self->gameObject());
  Handle<GameObject> bodyObject;
  // A collider on a child object also reports to the object of its body. When both are the same
  // object it is left out, so nothing is called twice.
  if (Body* body = self->attachedBody(); body && &body->gameObject() != own.get()) bodyObject = body->gameObject();

  auto callAll = [&](const Handle<GameObject>& target) {
    GameObject* g = target.get();
    if (!g) return;
    // Components added by a callback wait for the next contact.
    const size_t count = g->components().size();
    for (size_t i = 0; i < count; ++i) {
      // Checked again before each call, as the previous callback may have destroyed or deactivated
      // the target or removed components.
      if (!target || !g->activeInHierarchy() || i >= g->components().size()) return;
      Collider* o = otherHandle.get();
      if (!o) return;
      Component* c = g->components()[i].get();
      if (!c->awoken()) continue;
      switch (e.kind) {
        case EventKind::TriggerEnter:
          c->onTriggerEnter(*o);
          break;
        case EventKind::TriggerExit:
          c->onTriggerExit(*o);
          break;
        case EventKind::CollisionEnter:
          c->onCollisionEnter(collision);
          break;
      }
    }
  };
  callAll(own);
  if (bodyObject) callAll(bodyObject);
}

void PhysicsWorld::dispatchEvents() {
  // Callbacks cannot start a step, so the list is stable while it runs.
  for (size_t i = 0; i < events_.size(); ++i) {
    // The collider with the lower id hears first. The second call looks up both handles again, so
    // it notices what the first one destroyed.
    deliver(events_[i], true);
    deliver(events_[i], false);
  }
  events_.clear();
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::castRay(const Vec3& origin, const Vec3& dir, float maxDistance, LayerMask mask,
                           QueryTriggers triggers, RaycastHit* nearest, std::vector<RaycastHit>* all) const {
  // Taken out even when the caller passes layers::all. The sphere queries do not do this and can
  // find that layer.
  mask &= ~layers::bit(layers::ignoreRaycast);
  bool any = false;
  float reach = maxDistance;
  for (Collider* c : colliders_) {
    if (!(mask & layers::bit(c->layer()))) continue;
    if (triggers == QueryTriggers::Ignore && c->isTrigger()) continue;
    const ColliderShape shape = c->worldShape();
    if (!rayTouchesBounds(shape.bounds(), origin, dir, reach)) continue;
    float t = 0;
    Vec3 n{0};
    if (!shape.raycast(origin, dir, reach, t, n)) continue;
    // dir has unit length, so t is a distance in world units.
    const RaycastHit hit{c, origin + dir * t, n, t};
    if (all) all->push_back(hit);
    if (nearest && (!any || hitsBefore(hit, *nearest))) *nearest = hit;
    if (!all) reach = std::min(reach, t);  // only nearer ones matter now
    any = true;
  }
  // colliders_ is in no useful order after removals, so the hits must be sorted here.
  if (all) std::sort(all->begin(), all->end(), hitsBefore);
  return any;
}

namespace {
bool rayArgumentsValid(const Vec3& origin, const Vec3& direction, float maxDistance, Vec3& unit) {
  const float len = glm::length(direction);
  // A NaN or infinite component makes the length non-finite, so this one check covers the whole
  // direction.
  if (!finite(origin) || !std::isfinite(len) || len < 1e-12f) {
    spdlog::warn("[physics] ray needs a finite origin and a non-zero direction; no hit");
    return false;
  }
  // NaN needs its own test because it is not below 0. Infinity passes and means no limit.
  if (std::isnan(maxDistance) || maxDistance < 0) {
    spdlog::warn("[physics] ray length {} must be 0 or more; no hit", maxDistance);
    return false;
  }
  // Direction (0, 0, 5) becomes (0, 0, 1), so maxDistance does not scale with the length of the
  // direction.
  unit = direction / len;
  return true;
}
}  // namespace

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggers triggers) const {
  Vec3 unit{0};
  if (!rayArgumentsValid(origin, direction, maxDistance, unit)) return false;
  // A local result leaves the caller's hit untouched on a miss.
  RaycastHit nearest;
  if (!castRay(origin, unit, maxDistance, mask, triggers, &nearest, nullptr)) return false;
  hit = nearest;
  return true;
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) const {
  RaycastHit ignored;
  return raycast(origin, direction, ignored, maxDistance, mask, triggers);
}

void PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& out,
                              float maxDistance, LayerMask mask, QueryTriggers triggers) const {
  // Cleared before the checks, so bad arguments leave an empty list and not old hits.
  out.clear();
  Vec3 unit{0};
  if (!rayArgumentsValid(origin, direction, maxDistance, unit)) return;
  castRay(origin, unit, maxDistance, mask, triggers, nullptr, &out);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers) const {
  std::vector<RaycastHit> out;
  raycastAll(origin, direction, out, maxDistance, mask, triggers);
  return out;
}

bool PhysicsWorld::linecast(const Vec3& from, const Vec3& to, RaycastHit& hit, LayerMask mask,
                            QueryTriggers triggers) const {
  if (!finite(from) || !finite(to)) {
    spdlog::warn("[physics] line ends must be finite; no hit");
    return false;
  }
  const Vec3 d = to - from;
  const float len = glm::length(d);
  // Equal ends are an ordinary miss without a warning, and returning here avoids dividing by 0
  // below.
  if (len < 1e-12f) return false;  // a point crosses nothing
  RaycastHit nearest;
  // The segment length is the reach, so nothing beyond the far end counts.
  if (!castRay(from, d / len, len, mask, triggers, &nearest, nullptr)) return false;
  hit = nearest;
  return true;
}

bool PhysicsWorld::linecast(const Vec3& from, const Vec3& to, LayerMask mask, QueryTriggers triggers) const {
  RaycastHit ignored;
  return linecast(from, to, ignored, mask, triggers);
}

void PhysicsWorld::overlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, LayerMask mask,
                                 QueryTriggers triggers) const {
  out.clear();
  if (!finite(center) || !std::isfinite(radius) || radius < 0) {
    spdlog::warn("[physics] overlap sphere needs a finite centre and a radius of 0 or more; nothing found");
    return;
  }
  const ColliderShape probe = ColliderShape::sphere(center, radius);
  // The same margin as in buildProxies, so the box test does not drop near pairs before touches
  // decides.
  const Aabb reach = probe.bounds().expanded(ColliderShape::kContactSlop);
  for (Collider* c : colliders_) {
    if (!(mask & layers::bit(c->layer()))) continue;
    if (triggers == QueryTriggers::Ignore && c->isTrigger()) continue;
    const ColliderShape shape = c->worldShape();
    if (!reach.overlaps(shape.bounds())) continue;
    if (probe.touches(shape)) out.push_back(c);
  }
  // Removals shuffle colliders_; sorting by id makes the result repeatable.
  std::sort(out.begin(), out.end(),
            [](const Collider* a, const Collider* b) { return a->instanceId() < b->instanceId(); });
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) const {
  std::vector<Collider*> out;
  overlapSphere(center, radius, out, mask, triggers);
  return out;
}

// Applies the same tests as overlapSphere but stops at the first match and builds no list.
bool PhysicsWorld::checkSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggers triggers) const {
  if (!finite(center) || !std::isfinite(radius) || radius < 0) {
    spdlog::warn("[physics] check sphere needs a finite centre and a radius of 0 or more; nothing found");
    return false;
  }
  const ColliderShape probe = ColliderShape::sphere(center, radius);
  const Aabb reach = probe.bounds().expanded(ColliderShape::kContactSlop);
  for (Collider* c : colliders_) {
    if (!(mask & layers::bit(c->layer()))) continue;
    if (triggers == QueryTriggers::Ignore && c->isTrigger()) continue;
    const ColliderShape shape = c->worldShape();
    if (reach.overlaps(shape.bounds()) && probe.touches(shape)) return true;
  }
  return false;
}

}  // namespace marevo
