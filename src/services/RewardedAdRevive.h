// The revive panel's advertisement button: a finished advertisement of its own placement
// continues the run, while the revive panel is still open.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/services/AdNetwork.h"

namespace marevo {

class Button;

class RewardedAdRevive : public Behaviour<RewardedAdRevive>, public AdListener {
 public:
  Handle<Button> myButton;
  std::string myPlacementId = "rewardedVideo";
  bool isInitialized = false;

  void awake() override;
  void onDestroy() override;
  void ShowRewardedVideo();

  void onAdReady(const std::string& placementId) override;
  void onAdStarted(const std::string&) override {}
  void onAdFinished(const std::string& placementId, ShowResult result) override;
  void onAdError(const std::string& message) override;

 private:
  bool listening_ = false;
};

}  // namespace marevo
