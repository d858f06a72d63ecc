// The revive panel's advertisement button.
#include "services/RewardedAdRevive.h"

#include <spdlog/spdlog.h>

#include "platform/ui/Button.h"
#include "run/GameManager.h"
#include "services/AdsManager.h"
#include "world/player/PlayerController.h"

namespace marevo {

// Joins the button's click to the ad network. awake binds the click and registers this object as a
// listener, ShowRewardedVideo starts the advertisement, and the outcome arrives later in
// onAdFinished. Readiness and results are matched by placement id, so reports about other
// placements pass by. onDestroy undoes the registration made in awake.
void RewardedAdRevive::awake() {
  if (isInitialized) return;
  isInitialized = true;
  if (Button* b = gameObject().getComponent<Button>()) {
    myButton = *b;
    Handle<RewardedAdRevive> self(*this);
    // The click holds a handle instead of this, so a click that outlives the component does
    // nothing.
    b->onClick().addListener([self] {
      if (RewardedAdRevive* r = self.get()) r->ShowRewardedVideo();
    });
  }
  if (AdNetwork* ads = AdNetwork::current()) {
    ads->addListener(this);
    listening_ = true;
  }
}

void RewardedAdRevive::onDestroy() {
  // The network was given a plain pointer to this object, so it has to be taken back before the
  // object goes. listening_ limits that to a registration that was really made.
  if (AdNetwork* ads = AdNetwork::current(); ads && listening_) ads->removeListener(this);
  listening_ = false;
}

void RewardedAdRevive::ShowRewardedVideo() {
  AdNetwork* ads = AdNetwork::current();
  if (ads && ads->isReady(myPlacementId)) {
    ads->show(myPlacementId);
    return;
  }
  AdsManager::Instance().NoAdsPopup();
}

void RewardedAdRevive::onAdReady(const std::string& placementId) {
  if (Button* b = myButton.get(); b && placementId == myPlacementId) b->setInteractable(true);
}

void RewardedAdRevive::onAdError(const std::string& message) { spdlog::info("[ads] {}", message); }

void RewardedAdRevive::onAdFinished(const std::string& placementId, ShowResult result) {
  if (placementId != myPlacementId) return;
  // A failed show opens the popup and then leaves at the next test. Any other unfinished result
  // leaves silently.
  if (result == ShowResult::Failed) AdsManager::Instance().NoAdsPopup();
  if (result != ShowResult::Finished) return;
  PlayerController* pc = PlayerController::playerController.get();
  // Only the revive offer on screen is continued; a run that has ended stays ended.
  if (!pc || !pc->reviveCanvas || !pc->reviveCanvas->activeInHierarchy()) return;
  if (GameManager* gm = GameManager::gameManager.get()) gm->continueGame();
}

}  // namespace marevo
