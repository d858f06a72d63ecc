// The event's end screen: the map just swum and the next, the candies this run brought home, the
// vault, and the controls to swim the map again or go on (once it holds three candies). The last
// map stands alone.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class Button;
class Text;

class AfterReviveHalloween : public Behaviour<AfterReviveHalloween> {
 public:
  Handle<Text> currentHalloweenMap, nextHalloweenMap, candyGot;
  Handle<GameObject> vault, needAtleast3Candy;
  Handle<GameObject> vaultButton;  // its advertisement hides it once watched
  Handle<Button> nextLevelButton;

  void onEnable() override;
  void RestartHalloweenMap();
  void NextMap();
};

}  // namespace marevo
