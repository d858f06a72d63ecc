// Filling, moving and resetting the three school volumes.
#include "world/flocks/FishGenerator.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registration.h"

namespace marevo {

namespace {
// Keeps three volumes going in turn, with i naming the next to move. awake() records where they
// start and gives each a random population, NewFlock() moves one ahead and redraws its bubbles,
// and ResetFlocks() brings all three back to the recorded places and fills them again.
constexpr const char* kDefaultName = "GameObject";
}

void FishGenerator::awake() {
  // When registration fails nothing below runs, so the volumes and their bubbles stay as they
  // were.
  if (!registerInstance(fishGenerator, *this)) return;
  if (FlockBox1) initialFlockbox1Position = FlockBox1->transform().position();
  if (FlockBox2) initialFlockbox2Position = FlockBox2->transform().position();
  if (FlockBox3) initialFlockbox3Position = FlockBox3->transform().position();
  for (FlockVolume* v : {FlockBox1Component.get(), FlockBox2Component.get(), FlockBox3Component.get()})
    if (v) v->startingPopulation = ReturnListOfAgentPopulation();
  bubbles1NewRandom();
  bubbles2NewRandom();
  bubbles3NewRandom();
}

std::vector<FlockPopulation> FishGenerator::ReturnListOfAgentPopulation() {
  std::vector<FlockPopulation> population;
  population.reserve(kPopulationSize);
  for (int n = 0; n < kPopulationSize; ++n) population.push_back({ReturnRandomBoidFish(), 1});
  return population;
}

Handle<GameObject> FishGenerator::ReturnRandomBoidFish() {
  if (boidFish.empty()) {
    spdlog::warn("[flocks] no fish types (boidFish) to fill the schools with");
    return {};
  }
  // The index relies on next() leaving out its upper bound: three types give 0, 1 or 2.
  return boidFish[static_cast<size_t>(random_.next(0, static_cast<int>(boidFish.size())))];
}

void FishGenerator::newBubbles(std::vector<Handle<GameObject>>& bubbles) {
  if (bubbles.empty()) return;
  const int n = random_.next(3, 5);
  for (const auto& b : bubbles)
    if (b && b->activeSelf()) b->setActive(false);
  // The same stream may be drawn more than once, so fewer than n can end up active: draws of 2, 5,
  // 2 and 0 show three.
  for (int k = 0; k < n; ++k) {
    const auto& b = bubbles[static_cast<size_t>(random_.next(0, static_cast<int>(bubbles.size())))];
    if (b) b->setActive(true);
  }
}

void FishGenerator::NewFlock() {
  GameObject* boxes[] = {FlockBox1.get(), FlockBox2.get(), FlockBox3.get()};
  if (GameObject* box = boxes[i]) {
    // With volumes at z 0, 15.78 and 31.56, the first lands at 47.34, one spacing beyond the
    // third.
    box->transform().setPosition(box->transform().position() + Vec3(0, 0, kFlockStep));
    spdlog::debug("[flocks] school {} ahead to z {:.1f} on frame {}", i + 1, box->transform().position().z,
                  Time::frameCount());
  }
  switch (i) {
    case 0:
      bubbles1NewRandom();
      break;
    case 1:
      bubbles2NewRandom();
      break;
    default:
      bubbles3NewRandom();
      break;
  }
  // The turn passes on even when the volume is missing, so the order stays 0, 1, 2, 0.
  i = (i + 1) % 3;
}

void FishGenerator::clearVolume(GameObject& box) {
  Engine& engine = Engine::current();
  for (const auto& child : box.children()) {
    const std::string& name = child->name();
    // The name alone decides what survives, so renaming a bubble stream or a helper changes what a
    // reset removes.
    if (name.find("Bubble") != std::string::npos || name == kDefaultName) continue;
    engine.destroy(*child);
  }
}

void FishGenerator::ResetFlocks() {
  GameObject* boxes[] = {FlockBox1.get(), FlockBox2.get(), FlockBox3.get()};
  FlockVolume* volumes[] = {FlockBox1Component.get(), FlockBox2Component.get(), FlockBox3Component.get()};
  const Vec3 starts[] = {initialFlockbox1Position, initialFlockbox2Position, initialFlockbox3Position};
  // Clearing comes before any spawn(), as it goes by name and could not tell new fish from old.
  for (GameObject* box : boxes)
    if (box) clearVolume(*box);
  i = 0;
  for (int k = 0; k < 3; ++k) {
    if (boxes[k]) boxes[k]->transform().setPosition(starts[k]);
    if (volumes[k]) {
      volumes[k]->forgetAgents();
      volumes[k]->spawn();
    }
    if (boxes[k]) boxes[k]->setActive(true);
  }
  // Drawn after the spawn() calls above, which ran with the lists assigned earlier.
  for (FlockVolume* v : volumes)
    if (v) v->startingPopulation = ReturnListOfAgentPopulation();
}

}  // namespace marevo
