// The wheel of fortune: eight segments, one free spin per wheel-timer period and one more for a
// rewarded advertisement, at most five spins a launch. A spin credits its prize at once, turns the
// disc for `timeSpinning` so it stops on the prize, then shows the reward popup (or, for a fish,
// the fish reward screen with the fish on the preview stage).
#pragma once

#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"

namespace marevo {

class Button;
class WheelRewardsPopup;

class WheelOfFortune : public Behaviour<WheelOfFortune> {
 public:
  static inline Handle<WheelOfFortune> wheelOfFortune;

  // Rarity weights of the fish segment.
  static constexpr int RATIO_CHANCE_Common = 30;
  static constexpr int RATIO_CHANCE_Uncommon = 10;
  static constexpr int RATIO_CHANCE_Rare = 5;
  static constexpr int RATIO_CHANCE_Epic = 2;
  static constexpr int RATIO_CHANCE_Legendary = 1;
  static constexpr int RATIO_CHANCE_N = 0;
  static constexpr int RATIO_TOTAL = RATIO_CHANCE_Common + RATIO_CHANCE_Uncommon + RATIO_CHANCE_Rare +
                                     RATIO_CHANCE_Epic + RATIO_CHANCE_Legendary + RATIO_CHANCE_N;
  static constexpr int kSegments = 8;
  static constexpr int kMaxSpins = 5;  // between two launches
  static constexpr float kSpinAgainDelay = 9;

  Handle<GameObject> wheel;  // the disc, turned about its local z
  Handle<Button> startButton;  // the spin button ("start"; the name is taken by the start-up call)
  Handle<GameObject> initialScale;  // the whole wheel panel
  Handle<Button> dismissButton;
  float timeSpinning = 8;
  Quat initialWheelRotation{1, 0, 0, 0};
  Vec3 initialFullWheelPosition{0, 0, 0};
  Handle<GameObject> wheelAnimation;
  Handle<WheelRewardsPopup> wheelRewardPopup;
  Handle<GameObject> spinAgainEffect, mainMenuSpinEffect, spinEffect;
  Handle<GameObject> blockEverything;
  int timesSpinned = 0;
  Handle<GameObject> previousParent;
  Handle<Button> spinAgain;
  Handle<GameObject> fishWheelReward;
  Handle<GameObject> storeMenu;
  SeededRandom random;
  // The skins of each rarity the fish segment draws from, common to legendary.
  std::array<std::vector<int>, 5> prizeSkins;
  // The segment of the last spin, -1 before any.
  int segment = -1;

  void awake() override;
  void start() override;
  void onEnable() override;

  // The spin button: a spin if one is left; true when the free spin of the period was used.
  bool SpinFromButton();
  void StartSpinning();
  void LetTheUserSpinAgain();
  void RewardPlayer(int r);
  void SetSpingAgain();
  void CheckEffect();
  void BlockEverything();
  void SetEverythingNormal();
  void ReceiveFishWheel();
  void DismissWheel() {}
  // Which buttons and effects show for the record's wheel flags (also after a cloud merge).
  void ShowWheelState();

  // A fish of a rarity drawn by the weights, then uniformly from that rarity's prizes.
  int RandomFish();
  // The rarity of a draw a in 0 .. RATIO_TOTAL - 1: 0 common .. 4 legendary.
  static int RarityOfDraw(int a);
  // The skins the fish segment can give: the store-sold ones and the wheel's own prizes.
  void collectPrizeSkins();

 private:
  Routine WheelReward(int r);
  Routine WheelRewardFish(int fish);
  float discAngle_ = 0;
};

}  // namespace marevo
