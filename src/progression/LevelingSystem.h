// The player's level, derived from the record's XP through the cumulative threshold table, written
// into its labels and bar for the menus and the results screen to read. Levels run from 1 to 30.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "progression/LevelUpReward.h"

namespace marevo {

class Slider;
class Text;
struct LevelTable;

class LevelingSystem : public Behaviour<LevelingSystem> {
 public:
  std::vector<float> levelXPReq;       // entry n - 2: total XP at which level n begins
  std::vector<LevelUpReward> rewards;  // row n - 2: given on reaching level n
  Handle<Text> level, levelfr, levelru, levelNext, levelProgress, levelNeededXP;
  Handle<Slider> slider;

  void applyTable(const LevelTable& table);

  void awake() override;

  // Recomputes the labels and the bar from the record's XP.
  void setUserLevel();
  // The level for an amount of XP, for level gates (29 at and above the last threshold).
  int returnUserLevel(int xp) const;
  float sumOfLevels(int clevel) const;

  // What setUserLevel writes, computed without labels.
  struct Shown {
    int level = 1;
    int next = 2;                  // 0 at the top level ("Max")
    int progress = 0, needed = 0;  // both "Max" at the top level
    float bar = 0;
    bool top = false;
  };
  Shown levelFor(long long xp) const;
  // From level 5 on, the shown level as progress of the six level achievements.
  void AchievementsLevelSet();
};

}  // namespace marevo
