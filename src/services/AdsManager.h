// The advertising manager: starts the advertisement network, decides interstitials, hides the
// banner, shows the no-ads panel and keeps the five daily rewarded-advertisement allowances with
// their labels. Kept across scene loads; reached through AdsManager::Instance().
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace marevo {

class AdNetwork;
class Text;
struct IntPref;

// The rewarded-advertisement placements.
struct AdPlacements {
  static constexpr std::string_view rewardedVideo = "rewardedVideo";
  static constexpr std::string_view rewardedPowerup = "rewardedPowerup";
  static constexpr std::string_view gemsOrCoinsRewards = "gemsOrCoinsRewards";
  static constexpr std::string_view doubleRewards = "doubleRewards";
  static constexpr std::string_view refreshQuests = "refreshQuests";
  static constexpr std::string_view spinAgain = "spinAgain";
  static constexpr std::string_view banner = "banner";
};

// The five allowances, in the order their labels are written at start.
enum class AdAllowance { Shields, Magnets, Headstarts, Coins, Gems };

class AdsManager : public Behaviour<AdsManager> {
 public:
  static constexpr int kAllowance = 5;
  static inline Handle<AdsManager> registered;

  std::string gameId = "marevo-desktop";
  bool testMode = true;
  // Two labels show each allowance (e.g. "3/5").
  std::array<Handle<Text>, 2> coinsAttempts, gemsAttempts, magnetsAttempts, shieldsAttempts, headstartsAttempts;
  Handle<GameObject> offlineAdsPopup;

  // The registered manager; else the first in the scene; else a new object carrying a fresh one.
  static AdsManager& Instance();

  void awake() override;
  void start() override;

  void ShowInterstitialAd();
  void HideBanner();
  void NoAdsPopup();

  // ---- allowances ----
  static const IntPref& allowanceKey(AdAllowance which);
  std::array<Handle<Text>, 2>& allowanceLabels(AdAllowance which);
  // The stored allowance (0 while its key is absent).
  static int allowance(AdAllowance which);
  // One allowance spent: the key goes down by one (not below 0) and both labels show it.
  void spendAllowance(AdAllowance which);
  // Every allowance set to `value` and every label to "value/5" (the daily refill, the reset).
  void SetAllowances(int value);
  // Both labels of one allowance from the stored key ("5/5" while it is absent).
  void writeAllowanceLabels(AdAllowance which);

  // The network in use (none when nothing is installed).
  static AdNetwork* network();
};

}  // namespace marevo
