// A level-up popup: the level reached and its rewards, credited when it is filled, with an offer
// to swim as the fish it gives.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "progression/LevelUpReward.h"

namespace marevo {

class Button;
class Text;

class LevelUpCanvas : public Behaviour<LevelUpCanvas> {
 public:
  Handle<Button> useSkin;  // may be absent
  Handle<GameObject> fishObject;
  int skin = 0;
  int trail = 0;  // trail number the level gives, 0 = none
  Handle<Text> coins, gems, level, magnet, headstart, shield;
  Handle<Button> receive;
  // The fish's name under its preview (absent on the no-fish popup).
  Handle<Text> fishName;
  // "A new trail: NAME", shown only for a level that gives one.
  Handle<Text> trailName;

  // Writes a reward row and the level into the labels.
  void fill(int reachedLevel, const LevelUpReward& row);
  void GetRewards();
  void SetReceiveToOnlyRemovePopup();
  void Destroy();

 private:
  void arrangeRows();
  bool rowsPlaced_ = false;
  Vec2 firstRowAt_{0, 0};
};

}  // namespace marevo
