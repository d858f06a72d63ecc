// Rewarded-advertisement buttons: the click, readiness and every reward branch.
#include "services/RewardedAd.h"

#include "platform/services/Analytics.h"

#include <spdlog/spdlog.h>

#include <charconv>

#include "persistence/CloudVariables.h"
#include "persistence/UtilsSingleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "store/RefreshValuesCoinsAndGems.h"
#include "progression/QuestGiver.h"
#include "progression/WheelOfFortune.h"
#include "run/GameManager.h"
#include "services/AdsManager.h"
#include "world/player/PlayerController.h"

namespace marevo {

namespace {

// Looks at the whole hierarchy: a panel that is active itself but lies under an inactive parent
// counts as closed.
bool isOpen(const Handle<GameObject>& panel) { return panel && panel->activeInHierarchy(); }

void hide(const Handle<GameObject>& panel) {
  if (GameObject* g = panel.get()) g->setActive(false);
}

// Reads the number at the start of a label: "120 x" gives 120, while "x120", an empty text or a
// missing label gives 0, because from_chars leaves n untouched on failure.
int shownNumber(const Handle<Text>& label) {
  int n = 0;
  if (const Text* t = label.get()) {
    const std::string& s = t->text();
    std::from_chars(s.data(), s.data() + s.size(), n);
  }
  return n;
}

// The music paused behind a not-enough panel plays on; a playing track is left where it is.
void resumeMusic() {
  GameManager* gm = GameManager::gameManager.get();
  if (AudioSource* music = gm ? gm->audioSource.get() : nullptr; music && !music->isPlaying()) music->play();
}

}  // namespace

void RewardedAd::awake() {
  // A second call would add the click listener and the ad listener again, and one click would then
  // ask for two advertisements.
  if (isInitialized) return;
  isInitialized = true;
  if (Button* b = gameObject().getComponent<Button>()) {
    myButton = *b;
    Handle<RewardedAd> self(*this);
    b->onClick().addListener([self] {
      if (RewardedAd* r = self.get()) r->ShowRewardedVideo();
    });
  }
  if (AdNetwork* ads = AdNetwork::current()) {
    // The network is given a plain pointer to this object, so onDestroy has to take it back before
    // the object goes.
    ads->addListener(this);
    listening_ = true;
  }
}

void RewardedAd::onDestroy() {
  if (AdNetwork* ads = AdNetwork::current(); ads && listening_) ads->removeListener(this);
  listening_ = false;
}

// With magnet and addGems both set, no magnets left and 2 gem rewards left, the answer is true, as
// gems are tested last. With no flag set it is true as well.
bool RewardedAd::allowancesLeft() const {
  // In this order; a later flag overrides an earlier one.
  bool left = true;
  const std::pair<bool, AdAllowance> flags[] = {{magnet, AdAllowance::Magnets},
                                                {headstart, AdAllowance::Headstarts},
                                                {shield, AdAllowance::Shields},
                                                {addCoins, AdAllowance::Coins},
                                                {addGems, AdAllowance::Gems}};
  for (const auto& [set, which] : flags)
    if (set) left = AdsManager::allowance(which) > 0;
  return left;
}

void RewardedAd::onEnable() {
  // Buttons without an allowance, such as revive or double rewards, keep the state they had.
  if (!(magnet || headstart || shield || addCoins || addGems)) return;
  if (Button* b = myButton.get()) b->setInteractable(allowancesLeft());
}

void RewardedAd::ShowRewardedVideo() {
  AdNetwork* ads = AdNetwork::current();
  if (ads && ads->isReady(myPlacementId)) {
    ads->show(myPlacementId);
    return;
  }
  AdsManager::Instance().NoAdsPopup();
}

void RewardedAd::onAdReady(const std::string& placementId) {
  Button* b = myButton.get();
  if (!b) return;
  // A fresh advertisement does not give back an allowance that is used up.
  if (placementId == myPlacementId) b->setInteractable(allowancesLeft());
  // Comes after the general rule so that it wins: for the wheel's button, news of a ready
  // advertisement always ends with the button disabled.
  if (myPlacementId == AdPlacements::spinAgain) b->setInteractable(false);  // the wheel enables it
}

void RewardedAd::onAdStarted(const std::string&) {}

void RewardedAd::onAdError(const std::string& message) { spdlog::info("[ads] {}", message); }

// The branches compare the finished placement with fixed names, not with myPlacementId, so it is
// this button's flags and the open panels that decide whether it pays out.
void RewardedAd::onAdFinished(const std::string& placementId, ShowResult result) {
  // A skipped advertisement gives nothing and leaves the ad counters alone.
  if (result == ShowResult::Skipped) return;
  if (result == ShowResult::Failed) {
    // An interstitial that failed was not asked for by the player: no panel for it.
    if (placementId != AdNetwork::kDefaultPlacement) AdsManager::Instance().NoAdsPopup();
    return;
  }
  if (placementId == AdNetwork::kDefaultPlacement) return;  // interstitials reward nothing

  if (placementId == AdPlacements::rewardedVideo) {
    PlayerController* pc = PlayerController::playerController.get();
    // Only the revive offer on screen is continued; a run that has ended stays ended.
    if (revive && pc && isOpen(pc->reviveCanvas))
      if (GameManager* gm = GameManager::gameManager.get()) gm->continueGame();
  } else if (placementId == AdPlacements::rewardedPowerup) {
    rewardPowerUps();
  } else if (placementId == AdPlacements::refreshQuests) {
    if (refreshQuest) {
      if (QuestGiver* giver = QuestGiver::questGiver.get()) {
        giver->AcceptQuest();
      } else {
        spdlog::warn("[ads] new quests were earned but there is no quest giver in this scene");
      }
    }
  } else if (placementId == AdPlacements::doubleRewards) {
    rewardDoubled();
  } else if (placementId == AdPlacements::gemsOrCoinsRewards) {
    rewardCoinsOrGems();
  } else if (placementId == AdPlacements::spinAgain) {
    if (wheel) {
      if (WheelOfFortune* w = WheelOfFortune::wheelOfFortune.get()) {
        w->LetTheUserSpinAgain();
      } else {
        spdlog::warn("[ads] a wheel spin was earned but there is no wheel in this scene");
      }
    }
  }
  // Reached for finished placements other than the default one, even when no branch above granted
  // anything.
  if (GameManager* gm = GameManager::gameManager.get()) gm->resetAdCounters();
}

void RewardedAd::rewardPowerUps() {
  UtilsSingleton* u = UtilsSingleton::utils.get();
  if (!u) return;
  // Member pointers let one loop serve the three power-ups; each entry ties a flag to its popup,
  // its add method, its amount and its allowance.
  struct Grant {
    bool set;
    Handle<GameObject> UtilsSingleton::*panel;
    void (UtilsSingleton::*add)(std::int64_t);
    int amount;
    AdAllowance allowance;
  };
  // One advertisement gives 3 magnets, 2 shields or 1 headstart.
  const Grant grants[] = {
      {magnet, &UtilsSingleton::notEnoughMagnets, &UtilsSingleton::AddMagnetsReward, 3, AdAllowance::Magnets},
      {shield, &UtilsSingleton::notEnoughShields, &UtilsSingleton::AddShieldReward, 2, AdAllowance::Shields},
      {headstart, &UtilsSingleton::notEnoughHeadstarts, &UtilsSingleton::AddHeadstartReward, 1,
       AdAllowance::Headstarts},
  };
  for (const Grant& g : grants) {
    // The offer the player watched for is the one whose popup is open; the others' buttons wait.
    if (!g.set || !isOpen(u->*g.panel)) continue;
    resumeMusic();
    (u->*g.add)(g.amount);
    // Closing the popup also marks the offer as paid: another button with the same flag that hears
    // of this advertisement finds it closed and grants nothing.
    hide(u->*g.panel);
    Engine::current().setTimeScale(1);
    // An allowance is spent only here, after the grant, so an advertisement that matched no open
    // popup costs none.
    AdsManager::Instance().spendAllowance(g.allowance);
  }
}

void RewardedAd::rewardCoinsOrGems() {
  UtilsSingleton* u = UtilsSingleton::utils.get();
  if (!u) return;
  // As with the power-ups, the open popup selects the reward, and hiding it keeps a second button
  // from paying again. The amounts are 50 coins or 5 gems.
  if (addCoins && isOpen(u->notEnoughCoinsPopup)) {
    hide(u->notEnoughCoinsPopup);
    u->AddCoins(50);
    AdsManager::Instance().spendAllowance(AdAllowance::Coins);
  }
  if (addGems && isOpen(u->notEnoughGemsPopup)) {
    hide(u->notEnoughGemsPopup);
    u->AddGems(5);
    AdsManager::Instance().spendAllowance(AdAllowance::Gems);
  }
}

// Each branch needs both its flag and its open panel, so a button acts only for the results screen
// it belongs to.
void RewardedAd::rewardDoubled() {
  UtilsSingleton* u = UtilsSingleton::utils.get();
  if (!u) return;
  PlayerController* pc = PlayerController::playerController.get();
  GameManager* gm = GameManager::gameManager.get();
  if (doubleRewards && isOpen(u->rewardsPopup)) {
    // The label is worked out from what it shows now: 100 coins shown and 30 in
    // duplicatePriceToDisplay become 30 + 2 * 100 = 230.
    if (pc)
      if (Text* t = pc->coinsGatheredText.get())
        t->setText(std::to_string(u->duplicatePriceToDisplay + 2 * shownNumber(pc->coinsGatheredText)));
    u->GetRewards();
    hide(u->rewardsPopup);
    if (gm) gm->resetAdCounters();
    // A map of -1 means that the run was not on a campaign map, so there is no chest to mark.
    if (gm && gm->currentCampaignMap != -1) {
      // The map's chest counts as collected with the doubled rewards.
      const std::string entry = std::to_string(gm->currentCampaignMap + 1) + ";";
      std::string chests = CloudVariables::campaignRewards.get();
      // Entries are one-based numbers, each closed by a semicolon. The match must sit at the start
      // or after a semicolon: for map index 2 the entry is "3;", and a plain search would wrongly
      // find it inside "13;4;".
      const bool present = chests.rfind(entry, 0) == 0 || chests.find(";" + entry) != std::string::npos;
      if (!present) {
        CloudVariables::campaignRewards.set(chests + entry);
        CloudVariables::Save();
      }
      // Switching the menu off and on makes it go through being enabled again after the chest is
      // stored; it ends up active even if it was closed before.
      if (GameObject* menu = gm->campaignMenu.get()) {
        menu->setActive(false);
        menu->setActive(true);
      }
    }
    if (pc) pc->PostReviveGameOver();
  }
  // The same steps for a result without a duplicate price: a label showing 40 becomes 80.
  if (doubleRewardsNoFish && isOpen(u->rewardsPopupNoSkin)) {
    u->GetRewards();
    if (pc)
      if (Text* t = pc->coinsGatheredText.get()) t->setText(std::to_string(2 * shownNumber(pc->coinsGatheredText)));
    hide(u->rewardsPopupNoSkin);
    if (gm) gm->resetAdCounters();
    if (pc) pc->PostReviveGameOver();
  }
  if (halloweenCandy && isOpen(u->gameOverMenuCheck)) {
    hide(vaultButton);
    // Read before bankCandyVault empties the vault, as both labels need the amount: 12 candies
    // shown and 30 in the vault become 42, and the vault label shows the 30 that were moved.
    const auto vault = CloudVariables::CandiesOnVault.get();
    if (Text* t = candyRewards.get()) t->setText(std::to_string(shownNumber(candyRewards) + vault));
    if (Text* t = vaultCandy.get()) t->setText(std::to_string(vault));
    bankCandyVault();
  }
  if (halloweenCandyMenu && isOpen(u->halloweenMenuCheck)) {
    // Hides this button itself.
    gameObject().setActive(false);
    bankCandyVault();
    // The store's currency display is refreshed here once the store front is in the scene.
  }
}

void RewardedAd::bankCandyVault() {
  // Read once, so the amount added and the amount taken are the same: with 30 in the vault,
  // Candies grows by 30 and the vault falls to 0.
  const auto vault = CloudVariables::CandiesOnVault.get();
  Analytics::customEvent("AdCandies" + std::to_string(vault));
  CloudVariables::Candies.add(vault);
  CloudVariables::CandiesOnVault.add(-vault);
  // Saved after both changes, so the stored state does not hold the candies twice or lose them;
  // the display is refreshed last, from the new values.
  CloudVariables::Save();
  RefreshValuesCoinsAndGems::refresh();
}

}  // namespace marevo
