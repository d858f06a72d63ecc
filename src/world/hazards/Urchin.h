// An urchin that starts its authored animation (a TweenAnimation on its object) once the fish is
// within 7 units.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class Urchin : public Behaviour<Urchin> {
 public:
  static constexpr float kReach = 7.0f;
  Handle<GameObject> player;

  void start() override;
  void update() override;

 private:
  bool played_ = false;
};

}  // namespace marevo
