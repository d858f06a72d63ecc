// The shark boss: four interleaved chains each launch a shark every 5 s from a random spawn
// point; a shark watches the fish for 3 s, then charges.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace marevo {

class MoveSharkToPlayer;

class SharkBoss : public Behaviour<SharkBoss> {
 public:
  static constexpr float kSplashSeconds = 2;  // a launch's splash, then it is gone
  std::vector<Handle<GameObject>> spawnPoints;
  // Templates: detached objects or hidden objects of the scene; copies are shown.
  Handle<GameObject> shark;
  Handle<GameObject> effect;

  void start() override;
  void SpawnShark();

 private:
  Routine launch(Handle<MoveSharkToPlayer> launched);
};

}  // namespace marevo
