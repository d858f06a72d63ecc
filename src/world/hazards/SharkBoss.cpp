// The shark boss.
#include "world/hazards/SharkBoss.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "world/hazards/FishFinder.h"
#include "world/hazards/MoveAtPlayerRate.h"
#include "world/hazards/MoveSharkToPlayer.h"

namespace marevo {

void SharkBoss::start() {
  SpawnShark();
  // With the direct call above this makes four chains, started at 0, 0.5, 1 and 1.5 s. Each one
  // renews itself through launch(), which waits 3 s and then invokes this again after 2 s, so the
  // first chain fires next at 5 s.
  for (float delay : {0.5f, 1.0f, 1.5f}) invoke("SpawnShark", delay, &SharkBoss::SpawnShark);
}

// Any early return ends the calling chain for good, because only launch() schedules the next call.
void SharkBoss::SpawnShark() {
  // A boss whose section went back to the pool ends its chains here (a routine could not run on
  // it anyway).
  if (!gameObject().activeInHierarchy()) {
    spdlog::debug("[hazards] shark boss '{}' is inactive; its launch chain ends", gameObject().name());
    return;
  }
  auto* rate = getComponent<MoveAtPlayerRate>();
  GameObject* fish = rate ? rate->fish() : FishFinder::fish();
  // Once the fish has swum past, the boss has nothing to aim at.
  if (fish && fish->transform().position().z > transform().position().z) {
    spdlog::debug("[hazards] shark boss '{}' is behind the fish; its launch chain ends", gameObject().name());
    return;
  }
  // Points that no longer exist are dropped first, so the random index below can only pick a live
  // one.
  std::erase_if(spawnPoints, [](const Handle<GameObject>& p) { return !p; });
  if (spawnPoints.empty() || !shark || !shark->getComponent<MoveSharkToPlayer>()) {
    spdlog::warn("[hazards] shark boss '{}' needs spawn points and a shark with MoveSharkToPlayer",
                 gameObject().name());
    return;
  }
  Engine& engine = Engine::current();
  const Vec3 at =
      spawnPoints[static_cast<size_t>(Random::Range(0, static_cast<int>(spawnPoints.size())))]->transform().position();
  GameObject& copy = engine.instantiate(*shark, at, transform().rotation(), &gameObject());
  copy.setActive(true);
  // Not null: the template was checked for this component above.
  auto* launched = copy.getComponent<MoveSharkToPlayer>();
  if (fish) launched->player = *fish;
  if (effect) {
    GameObject& splash = engine.instantiate(*effect, at, effect->transform().rotation());
    splash.setActive(true);
    engine.destroy(splash, kSplashSeconds);
  }
  // A handle is passed because the shark may be gone when the wait ends.
  startRoutine(launch(Handle<MoveSharkToPlayer>(launched)));
}

Routine SharkBoss::launch(Handle<MoveSharkToPlayer> launched) {
  co_await WaitForSeconds{3.0f};
  if (MoveSharkToPlayer* s = launched.get()) {
    s->move = true;
    s->StopShark();
  }
  // Outside the check, so a lost shark does not end the chain.
  invoke("SpawnShark", 2.0f, &SharkBoss::SpawnShark);
}

}  // namespace marevo
