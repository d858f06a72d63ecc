// The autopilot's choice of where to hold the fish across the tube. It sweeps the fish's own path
// to each candidate lane (the drift it already has, then a crossing at a steady hand's pace) through
// what lies ahead, every hazard placed where it will be when the fish gets level with it: each
// reading of the world is compared with the one before, so a shark closing in, an octopus rising,
// a penguin swimming or a puffer fish swelling is met where it is going, not where it was.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/physics/ColliderShape.h"

namespace marevo {

class Collider;

class LanePlanner {
 public:
  // Lanes are held within this distance of the tube's axis.
  static constexpr float kLaneRadius = 2.4f;
  // Units a second the autopilot's steady hand moves the fish across the tube, a little under what
  // it manages, so it never counts on a crossing it cannot make.
  static constexpr float kLateralSpeed = 5.0f;
  // ... and the quickest it may turn out, so neither end of a crossing meets a hazard.
  static constexpr float kQuickestLateralSpeed = 7.5f;
  // The fish's reach from its centre when it has no body to measure.
  static constexpr float kFishRadius = 0.42f;

  // The lane (x, y across the tube) to make for. `fish` is where the fish is now, `speed` its speed
  // along the run, `current` the lane it is making for, `now` the game time of this reading.
  Vec2 choose(const Vec3& fish, float speed, const Vec2& current, double now);

  // How far along the run (from the fish) the path to `lane` stays clear, up to `lookAhead`, from the
  // last reading; `pickups` (when given) adds up what the path collects before that.
  float clearance(const Vec2& lane, float lookAhead, int* pickups = nullptr) const;

  // Reads what lies ahead of the fish (the hazards, their motion since the last reading, and the
  // pickups), without choosing.
  void observe(const Vec3& fish, float speed, float lookAhead, double now);

 private:
  struct Thing {
    ColliderShape shape;
    Vec3 velocity{0, 0, 0};  // units a second, from the last two readings
    float growth = 0;       // units a second the shape swells by (a puffer fish)
    float reach = 0;        // the shape's half-length along the run
    int worth = 0;          // a pickup's worth; 0 for a hazard
  };
  struct Seen {
    std::uint64_t object = 0;
    Vec3 centre{0, 0, 0};
    float size = 0;
    double at = 0;
  };

  // Where the fish is `t` seconds from now making for `lane` across the tube at `lateralSpeed`.
  Vec2 pathAt(const Vec2& lane, float t, float lateralSpeed) const;
  static float sizeOf(const ColliderShape& s);
  // The farthest a shape reaches from its centre, whichever way it turns.
  static float reachOf(const ColliderShape& s);

  Vec3 fish_{0, 0, 0};
  Vec2 drift_{0, 0};  // the fish's own motion across the tube, units a second
  float speed_ = 0;
  float fishRadius_ = kFishRadius;
  std::vector<Thing> hazards_;
  std::vector<Thing> pickups_;
  std::unordered_map<const Collider*, Seen> seen_;
  Vec2 lastFish_{0, 0};
  double lastAt_ = -1;
};

}  // namespace marevo
