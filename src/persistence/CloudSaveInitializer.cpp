// Cloud-save start-up, sign-in correction and saving on focus loss.
#include "persistence/CloudSaveInitializer.h"

#include <spdlog/spdlog.h>

#include "persistence/CloudVariables.h"
#include "persistence/UtilsSingleton.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/engine/Engine.h"
#include "progression/DailyReward.h"
#include "progression/LevelingSystem.h"
#include "progression/DailyRewardQuest.h"
#include "progression/FreeRewardsSocial.h"
#include "progression/WheelOfFortune.h"
#include "run/event/HalloweenManager.h"

namespace marevo {

// Connects the cloud-save service to the game: it subscribes to four events, starts the service
// and refreshes screens and rewards as events arrive. A sign-in change records what the device
// holds, and the next delivery of new values uses that record to decide whether to subtract it,
// then clears it. The snapshot must therefore be taken before merged values arrive. Losing focus
// requests a save.
void CloudSaveInitializer::awake() {
  CloudSaveService* s = CloudSaveService::instance();
  if (!s) {
    spdlog::error("[persistence] no cloud-save service; progress stays on this device only");
    return;
  }
  // The callbacks capture this handle and test it before each call, rather than holding a bare
  // pointer to the component.
  Handle<CloudSaveInitializer> self(this);
  subscriptions_[0] = s->newCloudValues.subscribe([self](const std::vector<std::string>& keys) {
    if (self) self->CloudOnNewValues(keys);
  });
  subscriptions_[1] = s->cloudLoadComplete.subscribe([self](bool ok) {
    if (self) self->CloudLoadComplete(ok);
  });
  subscriptions_[2] = s->initializeComplete.subscribe([self] {
    if (self) self->CloudInitializeComplete();
  });
  subscriptions_[3] = s->signedInChanged.subscribe([self](bool in) {
    if (self) self->CloudOnSignedInChanged(in);
  });
  // Comes after the subscriptions so that events raised during initialisation are heard.
  s->initialize(true, true, true);
}

// Calls initialise again, this time with the component's own three settings.
void CloudSaveInitializer::start() {
  if (auto* s = CloudSaveService::instance()) s->initialize(cloudSaveEnabled, autoSignIn, autoCloudLoad);
}

// Hands back the ids stored by awake, each to the event it came from.
void CloudSaveInitializer::onDestroy() {
  CloudSaveService* s = CloudSaveService::instance();
  if (!s) return;
  s->newCloudValues.unsubscribe(subscriptions_[0]);
  s->cloudLoadComplete.unsubscribe(subscriptions_[1]);
  s->initializeComplete.unsubscribe(subscriptions_[2]);
  s->signedInChanged.unsubscribe(subscriptions_[3]);
}

void CloudSaveInitializer::onApplicationFocus(bool focused) {
  if (!focused) CloudVariables::Save();
}

void CloudSaveInitializer::CloudInitializeComplete() {
  if (LevelingSystem* levels = Engine::current().findObjectOfType<LevelingSystem>(true)) levels->AchievementsLevelSet();
}

// Snapshots are taken on sign-out as well as sign-in, before the player ids are updated.
void CloudSaveInitializer::CloudOnSignedInChanged(bool signedIn) {
  gemsBefore = CloudVariables::Gems.get();
  coinsBefore = CloudVariables::Coins.get();
  shieldsBefore = CloudVariables::Shields.get();
  xpBefore = CloudVariables::XP.get();
  magnetsBefore = CloudVariables::Magnets.get();
  headstartsBefore = CloudVariables::Headstarts.get();
  candiesBefore = CloudVariables::Candies.get();
  vaultCandiesBefore = CloudVariables::CandiesOnVault.get();
  CloudSaveService* s = CloudSaveService::instance();
  if (signedIn && s) {
    playerNow = s->playerId();
  } else {
    // On sign-out the last known id becomes the previous player, which the merge check later
    // compares with the new one.
    playerBefore = playerNow;
  }
}

// Works from the current totals, not from the list of changed keys.
void CloudSaveInitializer::CloudOnNewValues(const std::vector<std::string>&) {
  CloudSaveService* s = CloudSaveService::instance();
  const std::string signedInId = s ? s->playerId() : std::string();
  // Only the first merge of this record with the player's copy may drop what this device held:
  // afterwards the copy already holds this device's amounts, and dropping them again would
  // destroy currency on every device.
  const bool firstMerge = s && !s->hasMergedCloudOf(signedInId);
  // XP merges by highest value, so a total above the snapshot means the cloud was ahead. A zero
  // snapshot means nothing was recorded, and a different previous player blocks the correction.
  if (firstMerge && xpBefore < CloudVariables::XP.get() && xpBefore != 0 &&
      (playerBefore == signedInId || playerBefore.empty())) {
    // If the device held 100 gems and the merged total reads 400, 300 remain. XP is only compared,
    // never reduced.
    CloudVariables::Gems.add(-gemsBefore);
    CloudVariables::Coins.add(-coinsBefore);
    CloudVariables::Shields.add(-shieldsBefore);
    CloudVariables::Magnets.add(-magnetsBefore);
    CloudVariables::Headstarts.add(-headstartsBefore);
    CloudVariables::Candies.add(-candiesBefore);
    CloudVariables::CandiesOnVault.add(-vaultCandiesBefore);
  }
  // Follows the correction, so the text shows the corrected amounts.
  if (UtilsSingleton::utils) UtilsSingleton::utils->PopulateTextFields();
  if (DailyReward::dailyReward) DailyReward::dailyReward->WheelCheck();
  if (DailyRewardQuest::dailyRewardQuest) DailyRewardQuest::dailyRewardQuest->QuestCheck();
  CloudVariables::Save();
  if (FreeRewardsSocial* social = freeRewardSocial.get()) social->CheckSocialGemsRewards();
  // Zeroed XP keeps a later delivery from subtracting again until another sign-in change takes a
  // snapshot.
  resetSnapshots();
}

void CloudSaveInitializer::CloudLoadComplete(bool) {
  // Whatever the outcome: the event's progress is read, or an empty one written.
  if (HalloweenManager* event = HalloweenManager::halloweenManager.get()) event->CheckHalloween();
  if (UtilsSingleton::utils) UtilsSingleton::utils->PopulateTextFields();
  if (WheelOfFortune* wheel = checkIfStillAvailable.get()) wheel->ShowWheelState();
}

void CloudSaveInitializer::resetSnapshots() {
  gemsBefore = coinsBefore = shieldsBefore = xpBefore = magnetsBefore = headstartsBefore = candiesBefore =
      vaultCandiesBefore = 0;
}

}  // namespace marevo
