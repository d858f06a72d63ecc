// Particle settings of the run's effects. Everything simulates in the effect's own space, so an
// effect placed on the fish travels with it and stays in view.
#include "world/art/EffectModels.h"

#include "platform/render/ParticleEffect.h"

namespace marevo {

namespace {

// Builds the run's effects as small object trees: a named root with one child per particle
// emitter, handed to the caller as a unique_ptr. Most emitters start from the settings made here,
// which do not loop, do not play by themselves, emit nothing until a burst or rate is set, and
// simulate in local space. The pickup and rarity effects keep those defaults and so wait to be
// played; the explosion, spinner burst and dive bubbles play on awake and switch to world space,
// so their particles stay behind when the effect moves. Confetti fills in its own settings,
// playing on awake in local space.
ParticleSettings oneShot(float duration, int maxParticles) {
  ParticleSettings s;
  s.duration = duration;
  s.looping = false;
  s.playOnAwake = false;
  s.maxParticles = maxParticles;
  s.rateOverTime = 0;
  s.space = SimulationSpace::Local;
  return s;
}

// Works on a copy, so the caller's colour is unchanged. Fading to the same colour at alpha 0 keeps
// the hue steady as a particle disappears.
Color withAlpha(Color c, float a) {
  c.a = a;
  return c;
}

}  // namespace

Color EffectModels::rarityColor(std::string_view rarity) {
  if (rarity == "uncommon") return {0.35f, 1.0f, 0.45f, 1};
  if (rarity == "rare") return {0.3f, 0.65f, 1.0f, 1};
  if (rarity == "epic") return {0.8f, 0.4f, 1.0f, 1};
  if (rarity == "legendary") return {1.0f, 0.8f, 0.2f, 1};
  // Anything not matched above, "common" included, gets this pale white. The comparison is exact,
  // so a differently capitalised name ends up here as well.
  return {0.92f, 0.95f, 1.0f, 1};
}

std::unique_ptr<GameObject> EffectModels::pickupBurst() {
  auto root = std::make_unique<GameObject>("PickupEffect");
  ParticleSettings sparks = oneShot(0.6f, 32);
  sparks.lifetime = {0.35f, 0.6f};
  sparks.speed = {1.8f, 3.6f};
  sparks.size = {0.07f, 0.16f};
  // Sparks shrink to a fifth of their size while fading, so one that starts at 0.16 ends at 0.032.
  sparks.endSizeScale = 0.2f;
  sparks.startColor = {1.0f, 0.9f, 0.4f, 1.0f};
  sparks.endColor = {1.0f, 0.6f, 0.1f, 0.0f};
  sparks.bursts = {{0.0f, 24}};
  sparks.shapeRadius = 0.1f;
  sparks.coneAngle = 180;
  root->createChild("Sparks").addComponent<ParticleEffect>().setSettings(sparks);
  // The flash: one wide soft light that fades out.
  ParticleSettings flash = oneShot(0.3f, 2);
  flash.lifetime = {0.28f};
  flash.speed = {0.0f};
  flash.size = {0.9f};
  // The single still particle grows from 0.9 to 1.62 as its alpha falls from 0.75 to 0, and its
  // 0.28 s life ends within the 0.3 s duration.
  flash.endSizeScale = 1.8f;
  flash.startColor = {1.0f, 0.95f, 0.7f, 0.75f};
  flash.endColor = {1.0f, 0.85f, 0.4f, 0.0f};
  flash.bursts = {{0.0f, 1}};
  root->createChild("Flash").addComponent<ParticleEffect>().setSettings(flash);
  return root;
}

std::unique_ptr<GameObject> EffectModels::rarityGlow(std::string_view rarity) {
  const Color c = rarityColor(rarity);
  // The root's name is the rarity plus "Effect", as in "rareEffect". An unknown rarity still gives
  // a complete effect, in the fallback colour.
  auto root = std::make_unique<GameObject>(std::string(rarity) + "Effect");
  ParticleSettings halo = oneShot(1.2f, 3);
  halo.lifetime = {1.1f};
  halo.speed = {0.0f};
  halo.size = {1.4f};
  halo.endSizeScale = 2.2f;
  halo.startColor = withAlpha(c, 0.7f);
  halo.endColor = withAlpha(c, 0.0f);
  // Two rings a quarter of a second apart, each living 1.1 s, so they overlap and the second fades
  // out at 1.35 s. Both fit under the limit of three particles.
  halo.bursts = {{0.0f, 1}, {0.25f, 1}};
  root->createChild("Halo").addComponent<ParticleEffect>().setSettings(halo);
  ParticleSettings sparkles = oneShot(1.0f, 64);
  sparkles.lifetime = {0.7f, 1.3f};
  sparkles.speed = {0.6f, 1.6f};
  sparkles.size = {0.08f, 0.2f};
  sparkles.endSizeScale = 0.3f;
  // Halfway between the rarity colour and white, so sparkles start bright and settle into the hue:
  // for "rare", red 0.3 becomes 0.65 and green 0.65 becomes 0.825.
  sparkles.startColor = Color{0.5f + c.r * 0.5f, 0.5f + c.g * 0.5f, 0.5f + c.b * 0.5f, 1.0f};
  sparkles.endColor = withAlpha(c, 0.0f);
  sparkles.gravity = {0, 1.4f, 0};
  // Over the one second duration this adds 40 to the burst of 20, 60 in all, which stays under the
  // limit of 64. Raise maxParticles along with either number.
  sparkles.rateOverTime = 40;
  sparkles.bursts = {{0.0f, 20}};
  sparkles.shapeRadius = 0.45f;
  sparkles.coneAngle = 180;
  root->createChild("Sparkles").addComponent<ParticleEffect>().setSettings(sparkles);
  return root;
}

std::unique_ptr<GameObject> EffectModels::explosion() {
  auto root = std::make_unique<GameObject>("Explosion");
  ParticleSettings bubbles = oneShot(0.8f, 48);
  bubbles.playOnAwake = true;
  bubbles.lifetime = {0.5f, 0.9f};
  bubbles.speed = {2.0f, 4.5f};
  bubbles.size = {0.1f, 0.3f};
  bubbles.endSizeScale = 1.6f;
  bubbles.startColor = {0.9f, 0.97f, 1.0f, 0.85f};
  bubbles.endColor = {0.7f, 0.85f, 1.0f, 0.0f};
  bubbles.gravity = {0, 1.0f, 0};
  bubbles.bursts = {{0.0f, 40}};
  bubbles.shapeRadius = 0.2f;
  bubbles.coneAngle = 180;
  bubbles.space = SimulationSpace::World;
  root->createChild("Bubbles").addComponent<ParticleEffect>().setSettings(bubbles);
  // Copied once the bubbles are fully set, so the grit shares their duration, lifetime, speed,
  // shape, world space and play on awake. Changing one of those above changes both; only the
  // values set below differ, such as gravity, which sinks the grit while the bubbles rise.
  ParticleSettings grit = bubbles;
  grit.maxParticles = 24;
  grit.size = {0.06f, 0.12f};
  grit.endSizeScale = 0.5f;
  grit.startColor = {1.0f, 0.55f, 0.25f, 1.0f};
  grit.endColor = {0.4f, 0.2f, 0.1f, 0.0f};
  grit.gravity = {0, -2.0f, 0};
  grit.bursts = {{0.0f, 18}};
  root->createChild("Grit").addComponent<ParticleEffect>().setSettings(grit);
  return root;
}

std::unique_ptr<GameObject> EffectModels::confetti() {
  auto root = std::make_unique<GameObject>("Confetti");
  const Color colours[] = {{1.0f, 0.35f, 0.45f, 1}, {1.0f, 0.85f, 0.2f, 1}, {0.3f, 0.9f, 0.5f, 1}, {0.35f, 0.7f, 1.0f, 1}};
  int n = 0;
  // A settings object holds one start colour, so each colour gets its own emitter, "Flakes1" to
  // "Flakes4". The particle limit applies to each of them, which allows up to 160 flakes together.
  for (const Color& c : colours) {
    ParticleSettings s;
    s.duration = 2.0f;
    s.looping = false;
    s.playOnAwake = true;
    s.maxParticles = 40;
    s.lifetime = {1.2f, 2.0f};
    s.speed = {2.5f, 4.5f};
    s.size = {0.08f, 0.14f};
    s.startColor = c;
    s.endColor = withAlpha(c, 0.0f);
    s.gravity = {0, -3.5f, 0};
    s.rateOverTime = 12;
    s.bursts = {{0.0f, 18}};
    s.shapeRadius = 0.6f;
    s.coneAngle = 60;
    s.space = SimulationSpace::Local;
    GameObject& e = root->createChild("Flakes" + std::to_string(++n));
    // Thrown up and outwards, then falling.
    e.transform().setLocalEulerAngles({-70, static_cast<float>(n * 90 - 135) * 0.3f, 0});
    e.addComponent<ParticleEffect>().setSettings(s);
  }
  return root;
}

std::unique_ptr<GameObject> EffectModels::spinnerBurst() {
  auto root = std::make_unique<GameObject>("SpinnerBurst");
  ParticleSettings bits = oneShot(0.7f, 40);
  bits.playOnAwake = true;
  bits.lifetime = {0.5f, 0.9f};
  bits.speed = {1.5f, 3.5f};
  bits.size = {0.07f, 0.16f};
  bits.endSizeScale = 0.4f;
  bits.startColor = {1.0f, 0.62f, 0.35f, 1.0f};
  bits.endColor = {1.0f, 0.85f, 0.6f, 0.0f};
  bits.gravity = {0, -1.5f, 0};
  bits.bursts = {{0.0f, 30}};
  bits.shapeRadius = 0.25f;
  bits.coneAngle = 180;
  bits.space = SimulationSpace::World;
  root->createChild("Bits").addComponent<ParticleEffect>().setSettings(bits);
  // Takes over the bits' timing, speed, spread and world space; the gravity below is reversed so
  // the bubbles rise as the bits sink.
  ParticleSettings bubbles = bits;
  bubbles.maxParticles = 16;
  bubbles.size = {0.08f, 0.2f};
  bubbles.endSizeScale = 1.5f;
  bubbles.startColor = {0.9f, 0.97f, 1.0f, 0.8f};
  bubbles.endColor = {0.8f, 0.9f, 1.0f, 0.0f};
  bubbles.gravity = {0, 1.2f, 0};
  bubbles.bursts = {{0.0f, 12}};
  root->createChild("Bubbles").addComponent<ParticleEffect>().setSettings(bubbles);
  return root;
}

std::unique_ptr<GameObject> EffectModels::diveBubbles() {
  auto root = std::make_unique<GameObject>("DiveBubbles");
  ParticleSettings s = oneShot(1.2f, 48);
  s.playOnAwake = true;
  s.lifetime = {1.0f, 1.8f};
  s.speed = {0.4f, 1.2f};
  s.size = {0.03f, 0.1f};
  s.endSizeScale = 1.3f;
  s.startColor = {0.9f, 0.97f, 1.0f, 0.7f};
  s.endColor = {0.8f, 0.92f, 1.0f, 0.0f};
  s.gravity = {0, 1.6f, 0};
  // Adds about 19 bubbles over 1.2 s to the 24 released at once, so the total of some 43 fits
  // under the limit of 48.
  s.rateOverTime = 16;
  s.bursts = {{0.0f, 24}};
  s.shapeRadius = 0.9f;
  s.coneAngle = 180;
  // Left behind where they rose, as the fish swims on.
  s.space = SimulationSpace::World;
  root->createChild("Bubbles").addComponent<ParticleEffect>().setSettings(s);
  return root;
}

}  // namespace marevo
