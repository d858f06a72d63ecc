// The random map maker.
#include "world/collectibles/RandomMapGenerator.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

namespace marevo {

void RandomMapGenerator::start() {
  std::erase_if(level1, [](const Handle<GameObject>& m) { return !m; });
  if (level1.empty() || positions.empty() || !positions[0]) {
    spdlog::warn("[collectibles] random map '{}' needs maps in level1 and a first position", gameObject().name());
    return;
  }
  Engine& engine = Engine::current();
  index_ = Random::Range(0, static_cast<int>(level1.size()));
  const Transform& at = positions[0]->transform();
  engine.instantiate(*level1[static_cast<size_t>(index_)], at.position(), at.rotation());

  // Removals land at the end of the frame, so the listing keeps its length: 2N + 2 draws.
  while (i / 2 <= static_cast<int>(Arry.size())) {
    Arry.clear();
    for (GameObject* gem : engine.findGameObjectsWithTag("Gem")) Arry.emplace_back(*gem);
    if (Arry.empty()) break;  // nothing left to thin
    randomNumber = Random::Range(0, static_cast<int>(Arry.size()));
    if (GameObject* gem = Arry[static_cast<size_t>(randomNumber)].get()) engine.destroy(*gem);
    i += 1;
  }
}

}  // namespace marevo
