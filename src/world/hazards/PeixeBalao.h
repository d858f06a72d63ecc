// The pufferfish: any contact makes it inflate towards 0.15, quickly at first, then ever slower.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace marevo {

class PeixeBalao : public Behaviour<PeixeBalao> {
 public:
  bool scaling = false;

  void update() override;
  void onTriggerEnter(Collider& other) override;
  void onCollisionEnter(const Collision& collision) override;

  // Back to its resting size, for scene events that reuse the section.
  void restartReset();
  // A steadier inflation over 1.2 s, one step a frame while `scaling`; for scene events.
  Routine ScaleObject();
};

}  // namespace marevo
