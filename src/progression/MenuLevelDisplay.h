// A menu's copy of the player's level: number, progress "a/b" and bar, from the level system.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class LevelingSystem;
class Slider;
class Text;

class MenuLevelDisplay : public Behaviour<MenuLevelDisplay> {
 public:
  Handle<Slider> levelSlider;
  Handle<Text> level, levelProgress;
  Handle<LevelingSystem> levelingSystem;

  void awake() override;
  void onEnable() override;
  void RefreshValue();

 private:
  void copy();
};

}  // namespace marevo
