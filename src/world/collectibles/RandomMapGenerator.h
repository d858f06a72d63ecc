// The older map maker: places one random map at the first position, then thins out the gems
// of the scene with random removals (repeats allowed, so some gems survive).
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class RandomMapGenerator : public Behaviour<RandomMapGenerator> {
 public:
  std::vector<Handle<GameObject>> level1;
  std::vector<Handle<GameObject>> positions;
  int index_ = 0;
  int i = 0;
  std::vector<Handle<GameObject>> Arry;
  int randomNumber = 0;

  void start() override;
};

}  // namespace marevo
