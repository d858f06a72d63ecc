// Particle effects: live counts from rate and bursts, stop and clear, the end of a non-looping
// effect, the particle cap, the clock choice and deactivation.
#include <gtest/gtest.h>

#include <ostream>

#include "support/LogCapture.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/RenderRegistry.h"

namespace marevo {
namespace {

// Quarter-second frames keep the emission arithmetic exact.
constexpr double kFrame = 0.25;

// Runs particle effects for a known number of quarter-second frames and compares the live count
// with emission arithmetic. makeEffect configures a template and instantiates it, so settings are
// in place before the effect starts playing. stream() gives a steady rate with a 100 s duration,
// far longer than the tests run, so cycles matter only where a test shortens the duration.
// Expected counts follow from rate x time, bursts, lifetime and the cap.
class ParticleEffectTest : public testing::RenderFixture {
 protected:
  // A component added to an engine object goes live at once, so setting it up there would start it
  // with default settings. The template is outside the engine and stays idle. It is destroyed on
  // return, while the instance lives on in the engine.
  ParticleEffect& makeEffect(const ParticleSettings& s) {
    GameObject tpl("bubbles");
    auto& fx = tpl.addComponent<ParticleEffect>();
    EXPECT_TRUE(fx.setSettings(s));
    GameObject& g = engine.instantiate(tpl);
    auto& live = *g.getComponent<ParticleEffect>();
    live.setSeed(7);
    return live;
  }
  static ParticleSettings stream(float rate, float lifetime) {
    ParticleSettings s;
    s.rateOverTime = rate;
    s.lifetime = lifetime;
    s.duration = 100;
    return s;
  }
};

// Emission settings, the number of quarter-second frames to run, and the particles that should be
// alive afterwards.
struct CountCase {
  const char* name;
  float rate;
  float lifetime;
  std::vector<ParticleBurst> bursts;
  int frames;
  int expected;
};

std::ostream& operator<<(std::ostream& os, const CountCase& c) { return os << c.name; }

class ParticleCountTest : public ParticleEffectTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ParticleCountTest, LiveParticlesAfterFrames) {
  const CountCase& c = GetParam();
  ParticleSettings s = stream(c.rate, c.lifetime);
  s.bursts = c.bursts;
  ParticleEffect& fx = makeEffect(s);
  frames(c.frames, kFrame);
  EXPECT_EQ(fx.particleCount(), c.expected);
}

// In the levelling-off case 12 frames are 3 s, so 24 particles were emitted, but only the last
// second's 8 are still alive. BurstAndRate runs 0.5 s: 4 x 0.5 = 2 from the rate plus the burst of
// 10 make 12.
INSTANTIATE_TEST_SUITE_P(Emission, ParticleCountTest,
                         ::testing::Values(
                             // 8 per second for 1 s, all still alive.
                             CountCase{"RateFillsUp", 8, 10, {}, 4, 8},
                             // Lifetime 1 s: the count levels off at rate x lifetime.
                             CountCase{"RateLevelsOffAtLifetime", 8, 1, {}, 12, 8},
                             // 3 per second: fractions carry over between frames (0.75, 1.5, 2.25, 3).
                             CountCase{"FractionsCarry", 3, 10, {}, 4, 3},
                             // A burst at 0 goes out at play; one at 0.5 s after the second frame.
                             CountCase{"BurstsOnly", 0, 10, {{0, 5}, {0.5f, 7}}, 1, 5},
                             CountCase{"LaterBurst", 0, 10, {{0, 5}, {0.5f, 7}}, 2, 12},
                             CountCase{"BurstAndRate", 4, 10, {{0.25f, 10}}, 2, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// At 8 per second each frame adds 2. Those from the first frame appear at 0.25 s and reach their 1
// s lifetime at 1.25 s, the fifth frame; the second pair follows at 1.5 s. isPlaying() turns false
// only once the effect has stopped emitting and its last particle is gone.
TEST_F(ParticleEffectTest, StopLetsParticlesLiveOutTheirLives) {
  ParticleEffect& fx = makeEffect(stream(8, 1));
  frames(2, kFrame);
  ASSERT_EQ(fx.particleCount(), 4);
  fx.stop();
  EXPECT_FALSE(fx.isEmitting());
  EXPECT_TRUE(fx.isPlaying()) << "still showing particles";
  frames(2, kFrame);
  EXPECT_EQ(fx.particleCount(), 4) << "no new ones, and none a second old yet";
  frames(1, kFrame);
  EXPECT_EQ(fx.particleCount(), 2) << "the oldest two have died";
  frames(1, kFrame);
  EXPECT_EQ(fx.particleCount(), 0);
  EXPECT_FALSE(fx.isPlaying());
  fx.play();
  frames(1, kFrame);
  EXPECT_EQ(fx.particleCount(), 2) << "plays again";
}

TEST_F(ParticleEffectTest, StopAndClearEmptiesAtOnce) {
  ParticleEffect& fx = makeEffect(stream(8, 5));
  frames(2, kFrame);
  // Passing true also removes live particles, so playing ends without further frames. clear()
  // further down removes them too but leaves emission running.
  fx.stop(true);
  EXPECT_EQ(fx.particleCount(), 0);
  EXPECT_FALSE(fx.isPlaying());
  fx.play();
  frames(1, kFrame);
  fx.clear();
  EXPECT_EQ(fx.particleCount(), 0);
  EXPECT_TRUE(fx.isEmitting()) << "clear keeps emitting";
}

// One particle per frame, each living 0.5 s. At 1 s emission ends while the particles from 0.75 s
// and 1 s are still alive, so the effect still counts as playing. By 1.5 s the last one has aged
// out.
TEST_F(ParticleEffectTest, ANonLoopingEffectEndsAfterItsDuration) {
  ParticleSettings s = stream(4, 0.5f);
  s.duration = 1;
  s.looping = false;
  ParticleEffect& fx = makeEffect(s);
  frames(4, kFrame);
  EXPECT_FALSE(fx.isEmitting());
  EXPECT_TRUE(fx.isPlaying());
  frames(2, kFrame);
  EXPECT_EQ(fx.particleCount(), 0);
  EXPECT_FALSE(fx.isPlaying());
}

TEST_F(ParticleEffectTest, ALoopingEffectRefiresItsBurstsEachCycle) {
  ParticleSettings s = stream(0, 10);
  s.duration = 0.5f;
  s.bursts = {{0, 3}};
  ParticleEffect& fx = makeEffect(s);
  // The burst at the start of a cycle fires in the frame that reaches the boundary, so 1.0 s is
  // included: 3 bursts of 3 make 9, and the 10 s lifetime keeps them alive.
  frames(4, kFrame);  // cycles start at 0, 0.5 and 1.0
  EXPECT_EQ(fx.particleCount(), 9);
}

TEST_F(ParticleEffectTest, TheCapHoldsAndEmitAddsOnDemand) {
  ParticleSettings s = stream(100, 10);
  s.maxParticles = 20;
  ParticleEffect& fx = makeEffect(s);
  // One second at 100 per second would give 100 particles; the cap stops the count at 20.
  frames(4, kFrame);
  EXPECT_EQ(fx.particleCount(), 20);
  fx.stop(true);
  // emit() works on a stopped effect and adds its particles at once, with no frame in between.
  fx.emit(5);
  EXPECT_EQ(fx.particleCount(), 5);
}

TEST_F(ParticleEffectTest, GameTimeEffectsStallAtTimeScaleZeroUnscaledOnesGoOn) {
  ParticleSettings s = stream(8, 10);
  ParticleEffect& scaled = makeEffect(s);
  s.useUnscaledTime = true;
  ParticleEffect& unscaled = makeEffect(s);
  engine.setTimeScale(0);
  // Half a second of real time yields 8 x 0.5 = 4 particles on the unscaled clock and none on the
  // scaled one.
  frames(2, kFrame);
  EXPECT_EQ(scaled.particleCount(), 0);
  EXPECT_EQ(unscaled.particleCount(), 4);
}

TEST_F(ParticleEffectTest, ParticlesMoveAlongTheEffectsForwardAndAge) {
  ParticleSettings s = stream(0, 10);
  // Zero cone angle removes the random spread, which makes the path exact: 2 units per second for
  // 0.5 s from x = 5 ends at x = 6. The pose is set before emit(), as the particle takes its start
  // and direction from it.
  s.speed = 2;
  s.coneAngle = 0;
  s.space = SimulationSpace::World;
  s.startColor = Color(1, 1, 1, 1);
  s.endColor = Color(1, 1, 1, 0);
  ParticleEffect& fx = makeEffect(s);
  fx.transform().setPosition({5, 0, 0});
  fx.transform().setEulerAngles({0, 90, 0});  // forward is +x
  fx.emit(1);
  frames(2, kFrame);
  ASSERT_EQ(fx.particleCount(), 1);
  const Particle& p = fx.particles()[0];
  EXPECT_NEAR(p.position.x, 6.0f, 1e-4f);
  EXPECT_NEAR(p.position.z, 0.0f, 1e-4f);
  // The colour is interpolated by age over lifetime: 0.5 / 10 = 0.05 of the way from alpha 1 to 0
  // leaves 0.95.
  EXPECT_NEAR(fx.colorOf(p).a, 0.95f, 1e-5f) << "half a second into ten";
}

TEST_F(ParticleEffectTest, DeactivationClearsAndReactivationPlaysOnAwakeAgain) {
  ParticleEffect& fx = makeEffect(stream(8, 10));
  frames(2, kFrame);
  fx.gameObject().setActive(false);
  EXPECT_EQ(fx.particleCount(), 0);
  EXPECT_TRUE(RenderRegistry::of(engine).particleEffects().empty());
  fx.gameObject().setActive(true);
  // Reactivating starts emission again without a call to play(), and puts the effect back in the
  // registry.
  EXPECT_TRUE(fx.isEmitting());
  EXPECT_EQ(RenderRegistry::of(engine).particleEffects().size(), 1u);
}

TEST_F(ParticleEffectTest, UnusableSettingsAreRefused) {
  ParticleEffect& fx = makeEffect(stream(8, 10));
  testing::LogCapture log;
  // Each attempt starts from good settings again, so exactly one field is at fault. Refusal covers
  // the whole set: the rate stays at 8.
  ParticleSettings bad = stream(8, 10);
  bad.lifetime = 0;
  EXPECT_FALSE(fx.setSettings(bad));
  bad = stream(-1, 10);
  EXPECT_FALSE(fx.setSettings(bad));
  bad = stream(8, 10);
  bad.bursts = {{0.1f, -3}};
  EXPECT_FALSE(fx.setSettings(bad));
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_FLOAT_EQ(fx.settings().rateOverTime, 8);
}

}  // namespace
}  // namespace marevo
