// A rewarded-advertisement button: its click asks for its placement, and when an advertisement
// finishes it grants the reward its flags name. Every button hears every advertisement, so each
// decides by the finished placement, its own flags and which panel is open.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/services/AdNetwork.h"

namespace marevo {

class Button;
class Text;
enum class AdAllowance;

class RewardedAd : public Behaviour<RewardedAd>, public AdListener {
 public:
  Handle<Button> myButton;
  std::string myPlacementId = "rewardedVideo";
  bool isInitialized = false;
  bool magnet = false, shield = false, headstart = false, addCoins = false, addGems = false;
  bool doubleRewards = false, doubleRewardsNoFish = false, wheel = false, revive = false, refreshQuest = false;
  bool halloweenCandy = false, halloweenCandyMenu = false;
  Handle<Text> candyRewards, vaultCandy;
  Handle<GameObject> vaultButton;

  void awake() override;
  void onEnable() override;
  void onDestroy() override;

  void ShowRewardedVideo();

  // ---- AdListener ----
  void onAdReady(const std::string& placementId) override;
  void onAdStarted(const std::string& placementId) override;
  void onAdFinished(const std::string& placementId, ShowResult result) override;
  void onAdError(const std::string& message) override;

 private:
  // Whether the allowances of this button's flags leave it clickable (true without such flags).
  bool allowancesLeft() const;
  void rewardPowerUps();
  void rewardCoinsOrGems();
  void rewardDoubled();
  void bankCandyVault();
  bool listening_ = false;
};

}  // namespace marevo
