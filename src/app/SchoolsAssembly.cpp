// Three leapfrogging volumes, each with a thin trigger behind it: once the fish has passed a
// volume it jumps three gaps ahead.
#include "app/SchoolsAssembly.h"

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleEffect.h"
#include "world/art/ArtLibrary.h"
#include "world/flocks/FishGenerator.h"

namespace marevo {

namespace {

// Layer 2: rays pass through, so the tunnelling guard and the whooshes never see the trigger.
constexpr int kIgnoreRaycast = 2;
constexpr int kBubblesPerVolume = 5;
const Vec3 kVolumeHalfExtents{2.2f, 1.9f, 6.5f};

GameObject& volume(Scene& s, GameObject& generator, int n, const ArtLibrary& art,
                   std::vector<Handle<GameObject>>& bubbles, FlockVolume*& component) {
  GameObject& box = s.createObject("FlockBox" + std::to_string(n + 1), &generator);
  box.transform().setPosition({0, 0.2f, SchoolsAssembly::kFirstVolumeZ + SchoolsAssembly::kVolumeGap * n});
  FlockVolume& v = box.addComponent<FlockVolume>();
  v.halfExtents = kVolumeHalfExtents;
  v.maxSpeed = 1.6f;
  v.neighbourRadius = 2.2f;
  v.separationWeight = 1.6f;
  component = &v;

  // The passing trigger keeps the engine's default name, so a reset of the schools leaves it.
  GameObject& end = box.createChild("GameObject");
  end.setTag("FlockEnding");
  end.setLayer(kIgnoreRaycast);
  end.transform().setLocalPosition({0, -0.2f, -kVolumeHalfExtents.z - 4.0f});
  BoxCollider& trigger = end.addComponent<BoxCollider>();
  trigger.setSize({8.0f, 8.0f, 0.4f});
  trigger.setIsTrigger(true);

  // Bubble streams rising from the tunnel floor along the volume; a few show at a time.
  if (const GameObject* stream = art.model("BubbleStream")) {
    for (int k = 0; k < kBubblesPerVolume; ++k) {
      GameObject& b = Engine::current().instantiate(*stream, &box);
      b.setName("Bubble" + std::to_string(k + 1));
      const float side = (k % 2 == 0 ? -1.0f : 1.0f) * (1.2f + 0.35f * static_cast<float>(k % 3));
      b.transform().setLocalPosition({side, -2.6f, -kVolumeHalfExtents.z + 13.0f * (static_cast<float>(k) + 0.5f) /
                                                                      kBubblesPerVolume});
      b.setActive(false);
      bubbles.emplace_back(b);
    }
  }
  return box;
}

}  // namespace

GameObject& SchoolsAssembly::build(Scene& s, const ArtLibrary& art) {
  GameObject& root = s.createObject("FishGenerator");
  // The generator reads its volumes at creation: fill everything in while it is inactive.
  root.setActive(false);
  FishGenerator& gen = root.addComponent<FishGenerator>();
  FlockVolume* volumes[3] = {};
  GameObject& b1 = volume(s, root, 0, art, gen.flock1Bubbles, volumes[0]);
  GameObject& b2 = volume(s, root, 1, art, gen.flock2Bubbles, volumes[1]);
  GameObject& b3 = volume(s, root, 2, art, gen.flock3Bubbles, volumes[2]);
  gen.FlockBox1 = b1;
  gen.FlockBox2 = b2;
  gen.FlockBox3 = b3;
  gen.FlockBox1Component = *volumes[0];
  gen.FlockBox2Component = *volumes[1];
  gen.FlockBox3Component = *volumes[2];
  for (int n = 0; n < art.schoolCount(); ++n)
    if (const GameObject* school = art.school(n)) gen.boidFish.emplace_back(const_cast<GameObject*>(school));
  root.setActive(true);
  return root;
}

}  // namespace marevo
