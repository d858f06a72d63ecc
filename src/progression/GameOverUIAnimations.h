// The results screen's animation: credits the run's XP, counts it into the level bar in 3-second
// steps (in real time), and opens one level-up popup per level gained, each crediting its row.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"

namespace marevo {

class LevelingSystem;
class LevelUpCanvas;
class Slider;
class Text;
struct LevelUpReward;

class GameOverUIAnimations : public Behaviour<GameOverUIAnimations> {
 public:
  Handle<Text> currentLevel, nextLevel, xpNeeded, score, currentXP, nextLevelXP, afterGameOverScore;
  Handle<Text> coinsEarned, currentLevelCoins;
  Handle<LevelingSystem> lS;
  Handle<Slider> slider;
  float stringAfterChar = 0;
  float stringBeforeChar = 0;
  int cXP = 0;
  int remainderToAdd = 0;
  int i = 0;
  Handle<GameObject> effect;
  // Popup templates (inactive objects copied per level) and where the copies go.
  Handle<GameObject> levelUpCanvas, levelUpCanvasNoFish, popupParent;

  static constexpr float kStepSeconds = 3;

  void runThePostReviveGameOver();
  void runThePostReviveGameOverCampaign(int xp);
  bool CheckIfWillLevelUp() const;
  void CanvasLevelRewards(int i);
  void afterLevelUp();
  void AchievementsNewLevel(int level);

 protected:
  // Where the second animator differs (it exists for screens that bind it directly).
  struct Variant {
    bool creditXp = true;
    bool hideAllScreensOnLevelUp = true;
    bool templateByFish = true;
    bool creditPopups = true;
    bool milestones = true;
    bool laterPopupsCloseOnlyThemselves = true;
    bool firstLowerBoundIs100 = false;
  };
  Variant variant_;

 private:
  void run(int xp);
  void topLevel();
  void countCurrentXP(int from, int to);
  void moveBar(float to, bool hideEffectAtEnd);
  LevelUpCanvas* makePopup(int reachedLevel, const LevelUpReward& row, bool later);
  int tableEntry(int n) const;

  float shownScore_ = 0;
  float shownXP_ = 0;
  // The running XP count: each new count replaces it, never runs beside it.
  Tween xpCount_;
};

}  // namespace marevo
