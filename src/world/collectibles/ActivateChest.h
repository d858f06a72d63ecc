// A chest the player can tap (a finger coming down on its collider, seen through the main
// camera): the lid turns towards its open or closed orientation.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class ActivateChest : public Behaviour<ActivateChest> {
 public:
  Handle<GameObject> lid;
  Handle<GameObject> lidOpen;   // reference orientation of the open lid
  Handle<GameObject> lidClose;  // and of the closed one
  float openSpeed = 5;
  bool canClose = false;
  bool open_ = false;

  void update() override;
  // What a tap on the chest does.
  void Tapped();

 private:
  bool tappedThisFrame() const;
};

}  // namespace marevo
