// Agent spawning and steering inside the volume (local space of the volume's object).
#include "platform/flock/FlockVolume.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"

namespace marevo {

// Fills a box with agents and steers them as a flock, working in the local space of the volume's
// object. agents_ and velocities_ are parallel lists, so whatever adds, drops or clears an entry
// does it in both. Each update first removes agents that no longer exist, then copies the
// positions, and then moves the agents one by one by their neighbours, the walls and the speed
// limit.
void FlockVolume::start() {
  if (spawnOnStart && agents_.empty()) spawn();
}

// Agents are appended, so a second call adds another full population.
int FlockVolume::spawn() {
  int made = 0;
  for (const FlockPopulation& p : startingPopulation) {
    if (!p.prefab) {
      spdlog::warn("[flock] '{}' has a population without a template; skipped", gameObject().name());
      continue;
    }
    for (int i = 0; i < p.count; ++i) {
      // Each draw is stretched around zero: 0.75 with a half extent of 4 gives (1.5 - 1) * 4 = 2.
      const Vec3 local{static_cast<float>(random_.nextDouble() * 2 - 1) * halfExtents.x,
                       static_cast<float>(random_.nextDouble() * 2 - 1) * halfExtents.y,
                       static_cast<float>(random_.nextDouble() * 2 - 1) * halfExtents.z};
      GameObject& agent = Engine::current().instantiate(*p.prefab, &gameObject());
      agent.transform().setLocalPosition(local);
      // The heading leans towards +z and is flattened vertically: three draws of 0.5 give (0, 0,
      // 0.7). The added 0.2 leaves a length to normalize even when the z draw is 0.
      Vec3 v{static_cast<float>(random_.nextDouble() - 0.5), static_cast<float>(random_.nextDouble() - 0.5) * 0.3f,
             static_cast<float>(random_.nextDouble() + 0.2)};
      velocities_.push_back(glm::normalize(v) * maxSpeed * 0.5f);
      agents_.emplace_back(agent);
      ++made;
    }
  }
  return made;
}

void FlockVolume::clearAgents() {
  for (auto& a : agents_)
    if (a) Engine::current().destroy(*a);
  agents_.clear();
  velocities_.clear();
}

void FlockVolume::forgetAgents() {
  agents_.clear();
  velocities_.clear();
}

int FlockVolume::agentCount() const {
  int n = 0;
  for (const auto& a : agents_) n += a ? 1 : 0;
  return n;
}

bool FlockVolume::contains(const Vec3& world) const {
  const Vec3 l = transform().inverseTransformPoint(world);
  // The small margin absorbs rounding in the world-to-local conversion, as update can leave agents
  // exactly on a wall.
  return glm::all(glm::lessThanEqual(glm::abs(l), halfExtents + Vec3(1e-4f)));
}

void FlockVolume::update() {
  // Agents destroyed elsewhere drop out.
  for (size_t i = agents_.size(); i-- > 0;) {
    // Walking from the end means an erase shifts only entries already checked.
    if (!agents_[i]) {
      agents_.erase(agents_.begin() + static_cast<std::ptrdiff_t>(i));
      velocities_.erase(velocities_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  const size_t n = agents_.size();
  if (n == 0) return;
  positions_.resize(n);
  // The copy lets all agents steer by the positions from the start of the update. Velocities have
  // no such copy, so later agents see the new velocities of earlier ones.
  for (size_t i = 0; i < n; ++i) positions_[i] = agents_[i]->transform().localPosition();
  const float dt = Time::deltaTime();
  const float r2 = neighbourRadius * neighbourRadius;
  for (size_t i = 0; i < n; ++i) {
    Vec3 separation{0}, alignment{0}, centre{0};
    int neighbours = 0;
    for (size_t j = 0; j < n; ++j) {
      if (i == j) continue;
      const Vec3 d = positions_[j] - positions_[i];
      const float dist2 = glm::dot(d, d);
      // Skipping zero distance avoids a division by zero below, also for two agents at the same
      // spot.
      if (dist2 <= 0 || dist2 >= r2) continue;
      // The push has length 1 / distance: 1 at a distance of 1, and 2 at 0.5.
      separation -= d / dist2;
      alignment += velocities_[j];
      centre += positions_[j];
      ++neighbours;
    }
    Vec3 steer{0};
    if (neighbours > 0) {
      const float c = static_cast<float>(neighbours);
      steer += separation * separationWeight;
      steer += (alignment / c - velocities_[i]) * alignmentWeight;
      steer += (centre / c - positions_[i]) * cohesionWeight;
    }
    // Walls push back harder the closer an agent is.
    for (int a = 0; a < 3; ++a) {
      const float edge = halfExtents[a] * 0.8f;
      // With a half extent of 4 the push starts beyond 3.2; at 3.7 and weight 2 it is 2 * (0.5 +
      // 0.1) = 1.2.
      if (positions_[i][a] > edge) steer[a] -= wallWeight * (positions_[i][a] - edge + 0.1f);
      if (positions_[i][a] < -edge) steer[a] += wallWeight * (-edge - positions_[i][a] + 0.1f);
    }
    Vec3 v = velocities_[i] + steer * dt;
    const float speed = glm::length(v);
    if (speed > maxSpeed) v *= maxSpeed / speed;
    velocities_[i] = v;
    Vec3 p = glm::clamp(positions_[i] + v * dt, -halfExtents, halfExtents);
    Transform& t = agents_[i]->transform();
    t.setLocalPosition(p);
    // A nearly still agent keeps its old rotation, since so short a vector gives no reliable
    // direction.
    if (speed > 1e-3f) t.setLocalRotation(math::lookRotation(v));
  }
}

}  // namespace marevo
