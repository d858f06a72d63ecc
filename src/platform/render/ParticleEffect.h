// A particle effect with a small CPU simulation: emission by rate and timed bursts over a duration
// (looping or not), each particle with a lifetime, speed, size and colour over its life. The live
// particles are real data a renderer draws and a test can count. Storage is sized once; no
// allocation while it runs.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/render/RenderRegistry.h"

namespace marevo {

struct FloatRange {
  float min = 0;
  float max = 0;
  constexpr FloatRange() = default;
  constexpr FloatRange(float v) : min(v), max(v) {}
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 10;
};

enum class SimulationSpace { Local, World };

struct ParticleSettings {
  float duration = 5.0f;  // one cycle, seconds
  bool looping = true;
  bool playOnAwake = true;  // plays whenever the effect is enabled
  bool useUnscaledTime = false;
  int maxParticles = 1000;
  FloatRange lifetime{5.0f};
  FloatRange speed{5.0f};
  FloatRange size{1.0f};
  float endSizeScale = 1.0f;  // size at the end of life relative to the start
  Color startColor = Color::white();
  Color endColor = Color::white();
  Vec3 gravity{0, 0, 0};
  float rateOverTime = 10.0f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  float shapeRadius = 0.0f;  // particles start in a ball of this radius
  float coneAngle = 25.0f;   // degrees around the object's forward; 180 sends them every way
  SimulationSpace space = SimulationSpace::Local;
};

struct Particle {
  Vec3 position{0, 0, 0};  // in the effect's local space or the world, by the simulation space
  Vec3 velocity{0, 0, 0};
  float age = 0;
  float lifetime = 1;
  float startSize = 1;
};

class ParticleEffect : public Behaviour<ParticleEffect> {
 public:
  ParticleEffect() = default;
  // A copy takes the settings; it starts with no particles and its own random sequence.
  ParticleEffect(const ParticleEffect& other) : Behaviour(other), settings_(other.settings_) {}

  const ParticleSettings& settings() const { return settings_; }
  // Refused (and logged) when a duration, lifetime or count is not usable; live particles beyond a
  // smaller maxParticles are dropped.
  bool setSettings(const ParticleSettings& settings);

  // Starts emitting from the start of a cycle; nothing when already emitting.
  void play();
  // Stops emitting; the live particles finish their lives, unless clear is asked for.
  void stop(bool clear = false);
  void pause() { paused_ = true; }
  void clear();
  // Emits now, whether playing or not.
  void emit(int count);
  // Emitting or still showing particles, and not paused.
  bool isPlaying() const { return !paused_ && (emitting_ || !particles_.empty()); }
  bool isEmitting() const { return emitting_; }
  bool isPaused() const { return paused_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  std::span<const Particle> particles() const { return particles_; }
  // Seconds into the current cycle.
  float time() const { return cycleTime_; }

  // Colour and size of a particle at its age.
  Color colorOf(const Particle& p) const;
  float sizeOf(const Particle& p) const;

  void setSeed(std::uint64_t seed) { random_.reseed(seed); }
  // Advances the simulation; the frame update calls it with game or real frame time.
  void simulate(float dt);

  void onEnable() override;
  void update() override;
  void onDisable() override;

 private:
  float pick(const FloatRange& r);
  void spawn(int count);
  void reserve();

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  SeededRandom random_;
  float cycleTime_ = 0;
  float emissionCarry_ = 0;
  bool emitting_ = false;
  bool paused_ = false;
  RenderRegistry::Entry entry_;
};

}  // namespace marevo
