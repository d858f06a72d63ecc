// Advertising start-up, interstitial cadence, banner, allowances.
#include "services/AdsManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registration.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"

namespace marevo {

namespace {
// Holds the advertising state that outlasts a scene. awake registers the instance and starts the
// installed network, start writes the allowance labels, and later calls show an interstitial, hide
// the banner or open the no-ads panel. The allowances live in the preferences, not in this object:
// a spend or a reset stores the key first and then rewrites its two labels. They work the same
// with or without a network.
constexpr AdAllowance kAll[] = {AdAllowance::Shields, AdAllowance::Magnets, AdAllowance::Headstarts, AdAllowance::Coins,
                                AdAllowance::Gems};

std::string fraction(int value) { return std::to_string(value) + "/" + std::to_string(AdsManager::kAllowance); }
}  // namespace

AdsManager& AdsManager::Instance() {
  if (AdsManager* m = registered.get()) return *m;
  // Finds a manager in the scene that has not registered yet. One created below has no labels or
  // panel assigned, which the methods accept because they test each handle.
  if (AdsManager* found = Engine::current().findObjectOfType<AdsManager>()) return *found;
  GameObject& g = Engine::current().createObject("AdsManager");
  return g.addComponent<AdsManager>();
}

AdNetwork* AdsManager::network() { return AdNetwork::current(); }

void AdsManager::awake() {
  // An instance refused by the registration stops here, so it does not initialize the network a
  // second time.
  if (!registerInstance(registered, *this)) return;
  Engine::current().dontDestroyOnLoad(gameObject());
  AdNetwork* ads = network();
  if (!ads) {
    spdlog::warn("[ads] no advertisement network is installed; advertisements stay unavailable");
    return;
  }
  ads->initialize(gameId, testMode);
  ads->setBannerPosition(BannerPosition::BottomCenter);
}

void AdsManager::start() {
  for (AdAllowance a : kAll) writeAllowanceLabels(a);
}

void AdsManager::ShowInterstitialAd() {
  AdNetwork* ads = network();
  if (!ads || !ads->isReady("") || CloudVariables::premium.get()) return;
  ads->show("");
  // Reached only after show was called, so a call that found nothing ready, or a premium player,
  // leaves the counters as they were.
  if (GameManager* gm = GameManager::gameManager.get()) gm->resetAdCounters();
}

void AdsManager::HideBanner() {
  AdNetwork* ads = network();
  if (ads && (ads->bannerLoaded() || ads->isReady(AdPlacements::banner))) ads->hideBanner();
}

void AdsManager::NoAdsPopup() {
  if (GameObject* panel = offlineAdsPopup.get())
    panel->setActive(true);
  else
    spdlog::info("[ads] no advertisement can be played now (the no-ads panel is not in the scene)");
}

const IntPref& AdsManager::allowanceKey(AdAllowance which) {
  switch (which) {
    case AdAllowance::Shields:
      return PrefKeys::shieldsAttempts;
    case AdAllowance::Magnets:
      return PrefKeys::magnetsAttempts;
    case AdAllowance::Headstarts:
      return PrefKeys::headstartsAttempts;
    case AdAllowance::Coins:
      return PrefKeys::coinsAttempts;
    // Gems takes the default branch, so each path returns a key. A new allowance needs its own
    // case here, or it would share the gems count.
    default:
      return PrefKeys::gemsAttempts;
  }
}

// Has to pair the allowances the same way as allowanceKey, or a label would show another one's
// count.
std::array<Handle<Text>, 2>& AdsManager::allowanceLabels(AdAllowance which) {
  switch (which) {
    case AdAllowance::Shields:
      return shieldsAttempts;
    case AdAllowance::Magnets:
      return magnetsAttempts;
    case AdAllowance::Headstarts:
      return headstartsAttempts;
    case AdAllowance::Coins:
      return coinsAttempts;
    default:
      return gemsAttempts;
  }
}

int AdsManager::allowance(AdAllowance which) { return allowanceKey(which).get(); }

void AdsManager::writeAllowanceLabels(AdAllowance which) {
  const IntPref& key = allowanceKey(which);
  // Asking exists first tells a key never written from one spent down to 0: the first shows "5/5",
  // the second "0/5".
  const std::string text = key.exists() ? fraction(key.get()) : fraction(kAllowance);
  for (const Handle<Text>& label : allowanceLabels(which))
    if (Text* t = label.get()) t->setText(text);
}

void AdsManager::spendAllowance(AdAllowance which) {
  const IntPref& key = allowanceKey(which);
  // A spend at 0 is not refused but stores 0 again, so a caller that must refuse has to look at
  // allowance() first.
  key.set(std::max(0, key.get() - 1));
  writeAllowanceLabels(which);
}

void AdsManager::SetAllowances(int value) {
  // A value of 7 is stored as 5 and -1 as 0, which keeps the labels written here between "0/5" and
  // "5/5".
  const int v = std::clamp(value, 0, kAllowance);
  for (AdAllowance a : kAll) {
    allowanceKey(a).set(v);
    writeAllowanceLabels(a);
  }
}

}  // namespace marevo
