// Drives the cloud-save service from the scene: initialises it, reacts to sign-in changes and
// merges, and saves when the game goes to the background. The sign-in correction drops the
// currency this device held at sign-in when the cloud copy is further ahead in XP, at the first
// merge of this record with that player's copy only.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class FreeRewardsSocial;
class WheelOfFortune;

class CloudSaveInitializer : public Behaviour<CloudSaveInitializer> {
 public:
  bool cloudSaveEnabled = true;
  bool autoSignIn = true;
  bool autoCloudLoad = true;
  Handle<GameObject> mergePopup;
  Handle<FreeRewardsSocial> freeRewardSocial;
  Handle<WheelOfFortune> checkIfStillAvailable;  // the wheel's showing rules, re-run after a load

  std::string playerNow;
  std::string playerBefore;
  std::int64_t gemsBefore = 0, coinsBefore = 0, shieldsBefore = 0, xpBefore = 0, magnetsBefore = 0,
               headstartsBefore = 0, candiesBefore = 0, vaultCandiesBefore = 0;

  void awake() override;
  void start() override;
  void onDestroy() override;
  void onApplicationFocus(bool focused) override;

  void CloudInitializeComplete();
  void CloudOnSignedInChanged(bool signedIn);
  void CloudOnNewValues(const std::vector<std::string>& changedKeys);
  void CloudLoadComplete(bool ok);
  void CheckLevelAchievements() {}
  void CheckFishAchievements() {}

 private:
  void resetSnapshots();
  int subscriptions_[4] = {0, 0, 0, 0};
};

}  // namespace marevo
