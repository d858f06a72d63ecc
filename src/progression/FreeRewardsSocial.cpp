// Binding the three buttons, opening the pages and the delayed rewards.
#include "progression/FreeRewardsSocial.h"

#include <spdlog/spdlog.h>

#include "persistence/CloudVariables.h"
#include "persistence/UtilsSingleton.h"
#include "platform/services/SystemBrowser.h"
#include "platform/ui/Button.h"

namespace marevo {

namespace {

void openPage(const std::string& url) {
  // The reward does not depend on the page opening: a desktop without an opener only logs.
  if (!SystemBrowser::open(url)) spdlog::info("[social] the page {} could not be opened here", url);
}

// One row ties a network's button, badge and taken flag to its two click actions. Member pointers
// let the same code serve every network.
struct Network {
  Handle<Button> FreeRewardsSocial::*button;
  Handle<GameObject> FreeRewardsSocial::*badge;
  const CloudBool* flag;
  void (FreeRewardsSocial::*open)();
  void (FreeRewardsSocial::*reward)();
};

// The order matters: FinalFBReward, FinalTwitterReward and FinalInstagramReward pick their rows by
// index 0, 1 and 2.
constexpr Network kNetworks[] = {
    {&FreeRewardsSocial::facebook, &FreeRewardsSocial::facebookFollowGems, &CloudVariables::facebook,
     &FreeRewardsSocial::OpenFacebookPage, &FreeRewardsSocial::FacebookReward},
    {&FreeRewardsSocial::twitter, &FreeRewardsSocial::twitterFollowGems, &CloudVariables::twitter,
     &FreeRewardsSocial::OpenTwitterPage, &FreeRewardsSocial::TwitterReward},
    {&FreeRewardsSocial::instagram, &FreeRewardsSocial::instagramFollowGems, &CloudVariables::instagram,
     &FreeRewardsSocial::OpenInstagramPage, &FreeRewardsSocial::InstagramReward},
};

// The final step of one network: once only, whatever happened in between.
void finalReward(FreeRewardsSocial& self, const Network& n) {
  // Two presses within the 3 second delay can both lead here; the second finds the flag set and
  // gives nothing.
  if (n.flag->get()) return;
  UtilsSingleton* u = UtilsSingleton::utils.get();
  if (!u) {
    spdlog::warn("[social] no currency service (UtilsSingleton); the follow gems wait for the next try");
    // Returning before the flag is set leaves the reward open for another press.
    return;
  }
  // The flag must be set before AddGems, since that call does the saving. In the reverse order the
  // gems could be stored without the flag and be given again after a restart.
  n.flag->set(true);
  u->AddGems(FreeRewardsSocial::kFollowGems);  // saves the record, flag included
  if (GameObject* badge = (self.*n.badge).get()) badge->setActive(false);
  if (GameObject* thanks = self.thankYouPopup.get()) thanks->setActive(true);
}

}  // namespace

void FreeRewardsSocial::CheckSocialGemsRewards() {
  // The listeners hold a handle rather than a raw pointer, so a click after this component is gone
  // does nothing.
  Handle<FreeRewardsSocial> self(*this);
  for (const Network& n : kNetworks) {
    Button* b = (this->*n.button).get();
    if (!b) continue;
    // This runs at each enable; without clearing, every visit to the screen would add another
    // listener and one press would open the page several times.
    b->onClick().removeAllListeners();
    const bool taken = n.flag->get();
    if (taken)
      if (GameObject* badge = (this->*n.badge).get()) badge->setActive(false);
    // The action is chosen when binding, not when clicking. After a reward the button keeps the
    // reward action until the next enable, and finalReward then stops at the flag.
    auto op = taken ? n.open : n.reward;
    b->onClick().addListener([self, op] {
      if (FreeRewardsSocial* s = self.get()) (s->*op)();
    });
  }
}

void FreeRewardsSocial::OpenFacebookPage() { openPage(facebookURL); }
void FreeRewardsSocial::OpenTwitterPage() { openPage(twitterURL); }
void FreeRewardsSocial::OpenInstagramPage() { openPage(instagramURL); }

void FreeRewardsSocial::FacebookReward() {
  // The reward is scheduled before the page is opened, so the result of opening has no say in it.
  invoke("FinalFBReward", kRewardDelay, &FreeRewardsSocial::FinalFBReward);
  OpenFacebookPage();
}
void FreeRewardsSocial::TwitterReward() {
  invoke("FinalTwitterReward", kRewardDelay, &FreeRewardsSocial::FinalTwitterReward);
  OpenTwitterPage();
}
void FreeRewardsSocial::InstagramReward() {
  invoke("FinalInstagramReward", kRewardDelay, &FreeRewardsSocial::FinalInstagramReward);
  OpenInstagramPage();
}

void FreeRewardsSocial::FinalFBReward() { finalReward(*this, kNetworks[0]); }
void FreeRewardsSocial::FinalTwitterReward() { finalReward(*this, kNetworks[1]); }
void FreeRewardsSocial::FinalInstagramReward() { finalReward(*this, kNetworks[2]); }

}  // namespace marevo
