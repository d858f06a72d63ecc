// On the event's menu entry: it can be pressed from level 5; below, a note says so.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class Button;
class LevelingSystem;

class CheckIfHalloweenAvailable : public Behaviour<CheckIfHalloweenAvailable> {
 public:
  static constexpr int kLevel = 5;
  Handle<Button> button;
  Handle<GameObject> level5Req;
  Handle<LevelingSystem> levelingSystem;

  void onEnable() override;
  void Check();
  void CheckIfStillAvailable();
};

}  // namespace marevo
