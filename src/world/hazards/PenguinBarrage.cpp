// The penguin barrage.
#include "world/hazards/PenguinBarrage.h"

namespace marevo {

void PenguinBarrage::start() {
  // Copies of one section would otherwise release their penguins in the same order.
  random_.reseed(Random::generator().nextU32());
  for (const auto& child : gameObject().children()) penguinSpawn.emplace_back(*child);
}

void PenguinBarrage::StartSpawning() {
  startedSpawning = true;
  // Penguins destroyed with their section no longer count.
  std::erase_if(penguinSpawn, [](const Handle<GameObject>& p) { return !p; });
  if (penguinSpawn.empty()) {
    cancelInvoke();
    return;
  }
  const int k = random_.next(static_cast<int>(penguinSpawn.size()));
  penguinSpawn[static_cast<size_t>(k)]->setActive(true);
  penguinSpawn.erase(penguinSpawn.begin() + k);
  invoke("StartSpawning", timeToSpawn, &PenguinBarrage::StartSpawning);
}

}  // namespace marevo
