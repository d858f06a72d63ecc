// The follow rewards: each social network's button opens the maker's page there and, the first
// time, gives 5 gems 3 s later. Once taken, the button only opens the page.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class Button;

class FreeRewardsSocial : public Behaviour<FreeRewardsSocial> {
 public:
  static constexpr int kFollowGems = 5;
  static constexpr float kRewardDelay = 3;

  Handle<Button> facebook, twitter, instagram;
  Handle<GameObject> facebookFollowGems, twitterFollowGems, instagramFollowGems;
  std::string facebookURL, twitterURL, instagramURL;
  Handle<GameObject> thankYouPopup;  // shown when a reward is given; may be absent

  void onEnable() override { CheckSocialGemsRewards(); }

  void CheckSocialGemsRewards();
  void OpenFacebookPage();
  void OpenTwitterPage();
  void OpenInstagramPage();
  void FacebookReward();
  void TwitterReward();
  void InstagramReward();
  void FinalFBReward();
  void FinalTwitterReward();
  void FinalInstagramReward();
};

}  // namespace marevo
