// The simulation step: age and move the live particles, then emit the cycle's rate and bursts.
#include "platform/render/ParticleEffect.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace marevo {

namespace {
// Keeps one pool of live particles, capped by the settings, and moves it through time. Settings
// enter through a check that accepts all of them or none, so the stepping code can divide by a
// lifetime and count on a finite, positive cycle length. Enabling reserves storage and registers
// the effect, then may start a cycle; each update hands frame time to the simulation, which
// retires and moves old particles before adding new ones. Manual, timed and rate emission all end
// in the same spawn routine, where the cap is applied.
bool usable(const FloatRange& r, bool positive) {
  if (!std::isfinite(r.min) || !std::isfinite(r.max) || r.max < r.min) return false;
  return positive ? r.min > 0 : r.min >= 0;
}
}  // namespace

bool ParticleEffect::setSettings(const ParticleSettings& s) {
  // The first failing check names the problem. Comparisons are written as !(x > 0) so that NaN
  // fails them too.
  const char* problem = nullptr;
  if (!(s.duration > 0) || !std::isfinite(s.duration))
    problem = "a duration above 0";
  else if (s.maxParticles < 0)
    problem = "maxParticles of 0 or more";
  else if (!usable(s.lifetime, true))
    problem = "a lifetime range above 0";
  else if (!usable(s.speed, false) || !usable(s.size, false))
    problem = "speed and size ranges of 0 or more";
  else if (!(s.rateOverTime >= 0) || !std::isfinite(s.rateOverTime))
    problem = "a rate of 0 or more";
  else if (!(s.shapeRadius >= 0) || !(s.coneAngle >= 0))
    problem = "a shape radius and cone angle of 0 or more";
  for (const auto& b : s.bursts)
    if (!problem && (b.count < 0 || !(b.time >= 0))) problem = "bursts with a time and count of 0 or more";
  if (problem) {
    spdlog::warn("[render] particle settings need {}; settings kept", problem);
    return false;
  }
  settings_ = s;
  // Shrinking cuts from the tail of the list, which is not sorted by age, so the particles dropped
  // are not necessarily the oldest.
  if (particleCount() > settings_.maxParticles) particles_.resize(static_cast<std::size_t>(settings_.maxParticles));
  reserve();
  return true;
}

void ParticleEffect::reserve() { particles_.reserve(static_cast<std::size_t>(settings_.maxParticles)); }

void ParticleEffect::play() {
  if (!isActiveAndEnabled()) {
    spdlog::warn("[render] particle effect on an inactive object does not play; activate it first");
    return;
  }
  // Unpausing comes before the emitting check, so play() on a paused, emitting effect resumes its
  // cycle where it stood instead of restarting it.
  paused_ = false;
  if (emitting_) return;
  emitting_ = true;
  cycleTime_ = 0;
  emissionCarry_ = 0;
  // Bursts at time 0 go out at once.
  for (const auto& b : settings_.bursts)
    if (b.time == 0) spawn(b.count);
}

void ParticleEffect::stop(bool clearToo) {
  emitting_ = false;
  if (clearToo) clear();
}

void ParticleEffect::clear() { particles_.clear(); }

void ParticleEffect::emit(int count) {
  if (count < 0) {
    spdlog::warn("[render] cannot emit {} particles; emit 0 or more", count);
    return;
  }
  spawn(count);
}

float ParticleEffect::pick(const FloatRange& r) {
  // A fixed value returns without drawing a random number, so it does not advance the seeded
  // sequence.
  if (r.max <= r.min) return r.min;
  return r.min + (r.max - r.min) * static_cast<float>(random_.nextDouble());
}

void ParticleEffect::spawn(int count) {
  // Requests beyond the cap are trimmed silently: with maxParticles 1000 and 995 alive, asking for
  // 20 adds 5.
  const int room = settings_.maxParticles - particleCount();
  if (count > room) count = room;
  if (count <= 0) return;
  const bool world = settings_.space == SimulationSpace::World;
  const Transform* t = world ? &transform() : nullptr;
  const float cone = glm::radians(std::fmin(settings_.coneAngle, 180.0f));
  const float cosCone = std::cos(cone);
  for (int i = 0; i < count; ++i) {
    // Uniform direction inside the cone around +z.
    const float z = 1.0f - static_cast<float>(random_.nextDouble()) * (1.0f - cosCone);
    const float phi = static_cast<float>(random_.nextDouble()) * 6.2831853f;
    const float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    Vec3 dir{r * std::cos(phi), r * std::sin(phi), z};
    Vec3 pos{0, 0, 0};
    if (settings_.shapeRadius > 0) {
      // Rejection sampling in the unit ball.
      Vec3 q;
      do {
        q = Vec3(random_.nextDouble(), random_.nextDouble(), random_.nextDouble()) * 2.0f - 1.0f;
      } while (glm::dot(q, q) > 1.0f);
      pos = q * settings_.shapeRadius;
    }
    Particle p;
    p.lifetime = pick(settings_.lifetime);
    p.startSize = pick(settings_.size);
    const float speed = pick(settings_.speed);
    // World particles take the object's placement once, at birth, and do not follow it later. The
    // direction gets only the rotation, so its length still gives the picked speed.
    if (t) {
      pos = t->transformPoint(pos);
      dir = t->rotation() * dir;
    }
    p.position = pos;
    p.velocity = dir * speed;
    particles_.push_back(p);
  }
}

void ParticleEffect::simulate(float dt) {
  if (paused_ || dt <= 0) return;
  // Age and move; the dead go by swap-and-pop.
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The particle moved into this slot has not been aged yet, so i stays put and the next pass
      // handles it.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    // Velocity changes before position: from rest with gravity -10 and dt 0.1, the speed becomes
    // -1 and the particle moves -0.1 in this same step.
    p.velocity += settings_.gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!emitting_) return;

  // A long step is split at cycle ends. With duration 5, cycle time 4.9 and dt 0.25, the first
  // pass covers 0.1 and a looping effect spends the other 0.15 in the next cycle.
  float remaining = dt;
  while (remaining > 0 && emitting_) {
    float step = settings_.duration - cycleTime_;
    const bool endsCycle = remaining >= step;
    if (!endsCycle) step = remaining;
    const float from = cycleTime_;
    const float to = endsCycle ? settings_.duration : cycleTime_ + step;
    emissionCarry_ += settings_.rateOverTime * step;
    // The fraction is carried over so low rates still emit: 10 per second at dt 0.016 adds 0.16 a
    // step, and the seventh step reaches 1.12, emits one and keeps 0.12.
    const int n = static_cast<int>(std::floor(emissionCarry_));
    emissionCarry_ -= static_cast<float>(n);
    spawn(n);
    for (const auto& b : settings_.bursts)
      if (b.time > from && b.time <= to && b.time < settings_.duration) spawn(b.count);
    cycleTime_ = to;
    remaining = endsCycle ? remaining - step : 0;
    if (!endsCycle) break;
    if (settings_.looping) {
      cycleTime_ = 0;
      for (const auto& b : settings_.bursts)
        if (b.time == 0) spawn(b.count);
    } else {
      emitting_ = false;
    }
  }
}

Color ParticleEffect::colorOf(const Particle& p) const {
  return math::lerp(settings_.startColor, settings_.endColor, math::clamp01(p.age / p.lifetime));
}

float ParticleEffect::sizeOf(const Particle& p) const {
  // For a start size of 2, an end scale of 0.5 and a quarter of the life gone, the factor is 0.875
  // and the size 1.75.
  return p.startSize * math::lerp(1.0f, settings_.endSizeScale, math::clamp01(p.age / p.lifetime));
}

void ParticleEffect::onEnable() {
  // Reserved before play(), which may spawn bursts at once; a copied effect brings settings but no
  // storage.
  reserve();
  RenderRegistry::of(gameObject().scene()->engine()).enter(*this, entry_);
  if (settings_.playOnAwake) play();
}

void ParticleEffect::update() {
  const Engine& e = Engine::current();
  simulate(settings_.useUnscaledTime ? e.unscaledDeltaTime() : e.deltaTime());
}

void ParticleEffect::onDisable() {
  stop(true);
  paused_ = false;
  RenderRegistry::leave(entry_);
}

}  // namespace marevo
