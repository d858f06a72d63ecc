// A barrage of hidden penguins (the object's direct children) released one by one in random order,
// one every `timeToSpawn` seconds, once the fish touches the barrage.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace marevo {

class PenguinBarrage : public Behaviour<PenguinBarrage> {
 public:
  std::vector<Handle<GameObject>> penguinSpawn;
  float timeToSpawn = 0.2f;
  bool startedSpawning = false;
  SeededRandom random_;

  void start() override;
  // Releases one penguin and schedules the next; a second call while releasing adds a second chain.
  void StartSpawning();
};

}  // namespace marevo
