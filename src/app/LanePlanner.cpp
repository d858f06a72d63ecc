// LanePlanner: the fish's path to each lane swept through the hazards where they will be.
#include "app/LanePlanner.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "world/player/PlayerController.h"

namespace marevo {

namespace {

// The steering already given keeps the fish drifting this long before a new one takes over.
constexpr float kCarry = 0.1f;
// Samples of the path this far apart along the run: thinner than any row with the fish's body.
constexpr float kStep = 0.3f;
// A swelling is followed only this far ahead: it slows as it nears its full size.
constexpr float kGrowthHorizon = 0.6f;
// Faster than anything swims: a jump (a section placed ahead, a turn) and not a motion.
constexpr float kFastest = 40.0f;
// A pickup counts when the path passes this close to it: nearer than any turn of the body reaches.
constexpr float kPickupReach = 0.15f;

// What a pickup is worth to the autopilot: a chest or a quest fish far more than a coin.
int pickupWorth(const GameObject& g) {
  if (g.compareTag("fish") || g.name().find("chestOf") != std::string::npos) return 8;
  if (g.compareTag("candy")) return 8;
  return g.compareTag("coin") || g.compareTag("Gem") ? 1 : 0;
}

bool partOf(const GameObject* g, const GameObject* root) {
  for (; g; g = g->parent())
    if (g == root) return true;
  return false;
}

ColliderShape moved(ColliderShape s, const Vec3& by) {
  s.center += by;
  s.segmentA += by;
  s.segmentB += by;
  return s;
}

}  // namespace

float LanePlanner::reachOf(const ColliderShape& s) {
  switch (s.kind) {
    case ShapeKind::Box:
      return glm::length(s.halfExtents);
    case ShapeKind::Capsule:
      return s.radius + 0.5f * glm::distance(s.segmentA, s.segmentB);
    case ShapeKind::Sphere:
      break;
  }
  return s.radius;
}

float LanePlanner::sizeOf(const ColliderShape& s) {
  if (s.kind == ShapeKind::Box) return (s.halfExtents.x + s.halfExtents.y + s.halfExtents.z) / 3.0f;
  return s.radius;
}

void LanePlanner::observe(const Vec3& fish, float speed, float lookAhead, double now) {
  const double since = now - lastAt_;
  if (lastAt_ >= 0 && since > 1e-6) {
    drift_ = (Vec2(fish.x, fish.y) - lastFish_) / static_cast<float>(since);
    if (glm::length(drift_) > kFastest) drift_ = {0, 0};
  } else {
    drift_ = {0, 0};
  }
  lastFish_ = {fish.x, fish.y};
  fish_ = fish;
  speed_ = std::max(speed, 0.5f);
  hazards_.clear();
  pickups_.clear();

  // Everything in the stretch of tube ahead (and a little behind, for what swims up from there).
  const float half = lookAhead * 0.5f + 2.0f;
  const Vec3 middle{0, 0, fish.z + lookAhead * 0.5f};
  std::vector<Collider*> found;
  Engine::current().physics().overlapSphere(middle, std::sqrt(half * half + 36.0f), found);
  const GameObject* self = PlayerController::playerController ? &PlayerController::playerController->gameObject()
                                                              : nullptr;
  // The fish's body turns as it swims: any of its turns fits in the ball round its farthest corner.
  fishRadius_ = kFishRadius;
  if (const Collider* body = self ? self->getComponent<Collider>() : nullptr) fishRadius_ = reachOf(body->worldShape());
  std::unordered_map<const Collider*, Seen> seen;
  for (const Collider* c : found) {
    const GameObject& g = c->gameObject();
    if (partOf(&g, self)) continue;
    const int worth = pickupWorth(g);
    if (!worth && !PlayerController::killsOnContact(g)) continue;
    Thing t;
    t.shape = c->worldShape();
    const Aabb box = t.shape.bounds();
    t.reach = (box.max.z - box.min.z) * 0.5f;
    t.worth = worth;
    const Seen now_seen{g.instanceId(), t.shape.center, sizeOf(t.shape), now};
    seen[c] = now_seen;
    if (worth) {
      pickups_.push_back(t);
      continue;
    }
    // Touching the fish now and it swims on: not something that ends the run.
    if (glm::distance(t.shape.closestPoint(fish), fish) < 1e-3f) continue;
    if (auto before = seen_.find(c); before != seen_.end() && before->second.object == now_seen.object) {
      const float dt = static_cast<float>(now - before->second.at);
      if (dt > 1e-6f) {
        t.velocity = (now_seen.centre - before->second.centre) / dt;
        t.growth = std::max(0.0f, (now_seen.size - before->second.size) / dt);
        if (glm::length(t.velocity) > kFastest) t.velocity = Vec3(0);
        if (t.growth > kFastest) t.growth = 0;
      }
    }
    hazards_.push_back(t);
  }
  seen_ = std::move(seen);
  lastAt_ = now;
}

Vec2 LanePlanner::pathAt(const Vec2& lane, float t, float lateralSpeed) const {
  const Vec2 from{fish_.x, fish_.y};
  if (t <= kCarry) return from + drift_ * t;
  const Vec2 carried = from + drift_ * kCarry;
  const Vec2 way = lane - carried;
  const float left = glm::length(way);
  const float gone = lateralSpeed * (t - kCarry);
  if (gone >= left || left < 1e-5f) return lane;
  return carried + way * (gone / left);
}

float LanePlanner::clearance(const Vec2& lane, float lookAhead, int* pickups) const {
  float clear = lookAhead;
  for (float dz = 0; dz < lookAhead; dz += kStep) {
    const float t = dz / speed_;
    // The hand is steady but not exact: the crossing may go as slowly or as quickly as these.
    const Vec2 slow = pathAt(lane, t, kLateralSpeed);
    const Vec2 quick = pathAt(lane, t, kQuickestLateralSpeed);
    const Vec3 at{slow.x, slow.y, fish_.z + dz};
    const Vec3 atQuick{quick.x, quick.y, at.z};
    bool hit = false;
    for (const Thing& h : hazards_) {
      const Vec3 shift = h.velocity * t;
      const float grown = h.growth * std::min(t, kGrowthHorizon);
      if (std::abs(h.shape.center.z + shift.z - at.z) > h.reach + grown + fishRadius_) continue;
      const ColliderShape s = moved(h.shape, shift);
      if (glm::distance(s.closestPoint(at), at) < fishRadius_ + grown ||
          glm::distance(s.closestPoint(atQuick), atQuick) < fishRadius_ + grown) {
        hit = true;
        break;
      }
    }
    if (hit) {
      clear = dz;
      break;
    }
  }
  if (pickups) {
    for (const Thing& p : pickups_) {
      const float dz = p.shape.center.z - fish_.z;
      if (dz < 0 || dz >= clear) continue;
      const Vec2 q = pathAt(lane, dz / speed_, kLateralSpeed);
      const Vec3 at{q.x, q.y, p.shape.center.z};
      // Counted only when the path runs into it: the body's reach is for what to keep clear of.
      if (glm::distance(p.shape.closestPoint(at), at) < kPickupReach) *pickups += p.worth;
    }
  }
  return clear;
}

Vec2 LanePlanner::choose(const Vec3& fish, float speed, const Vec2& current, double now) {
  // Two seconds ahead: time to cross the tunnel to an opening seen beyond the next row.
  const float lookAhead = std::max(12.0f, speed * 2.0f);
  observe(fish, speed, lookAhead, now);
  const Vec2 from{fish.x, fish.y};
  // A lane clear all the way is worth a little more for each coin, gem or fish it runs through;
  // going there costs a little for the way across; staying put is worth a little.
  auto score = [&](const Vec2& lane) {
    int pickups = 0;
    const float d = clearance(lane, lookAhead, &pickups);
    const float bonus = d >= lookAhead ? 0.4f * static_cast<float>(std::min(pickups, 10)) : 0.0f;
    return d + bonus - 0.6f * glm::distance(lane, from);
  };
  Vec2 best = current;
  float bestScore = score(current) + 1.5f;
  // Lanes on rings half a unit apart, so a narrow opening off the axis still holds one.
  static constexpr int kRings = 5;
  for (int ring = 0; ring <= kRings; ++ring) {
    const float r = kLaneRadius * static_cast<float>(ring) / static_cast<float>(kRings);
    const int count = ring == 0 ? 1 : 4 + 4 * ring;
    for (int k = 0; k < count; ++k) {
      const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(count);
      const Vec2 lane{r * std::cos(a), r * std::sin(a)};
      const float s = score(lane);
      if (s > bestScore) {
        bestScore = s;
        best = lane;
      }
    }
  }
  return best;
}

}  // namespace marevo


