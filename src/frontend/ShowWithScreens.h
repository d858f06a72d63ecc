// Keeps world objects (a stage, its camera) up exactly while one of some screens is up.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class ShowWithScreens : public Behaviour<ShowWithScreens> {
 public:
  std::vector<Handle<GameObject>> screens;
  std::vector<Handle<GameObject>> targets;

  void lateUpdate() override;
};

}  // namespace marevo
