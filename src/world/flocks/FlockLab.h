// The developer's view of the two self-contained flocks (the App's entities and the boids): key F
// in developer mode swaps the game's camera for the lab's, with the weight sliders on screen.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class Camera;

class FlockLab : public Behaviour<FlockLab> {
 public:
  Handle<Camera> labCamera, gameCamera;
  Handle<GameObject> sliders;
  bool showing = false;

  void update() override;
  void Show(bool show);
};

}  // namespace marevo
