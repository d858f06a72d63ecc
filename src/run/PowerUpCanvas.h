// The popup that sells one power-up: the child that is shown (magnet, head start or shield) says
// which. Each time it opens, its buy button gets the price and a listener that spends one unit.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace marevo {

class Button;
class Text;

class PowerUpCanvas : public Behaviour<PowerUpCanvas> {
 public:
  Handle<Text> price;
  Handle<GameObject> magnet, headStart, shield;
  Handle<Button> buy;  // the purchase itself is the scene's persistent listener

  void onEnable() override;
  void SetMagnet();
  void SetHeadStart();
  void SetShield();

 private:
  void show(const Handle<GameObject>& which);
};

}  // namespace marevo
