// Spins of the wheel of fortune: the limits, the disc's turn, the prizes and their popups.
#include "progression/WheelOfFortune.h"

#include <spdlog/spdlog.h>

#include "persistence/CloudVariables.h"
#include "persistence/UtilsSingleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registration.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "progression/DailyReward.h"
#include "progression/WheelRewardsPopup.h"
#include "run/GameManager.h"
#include "store/FishButton.h"
#include "store/SetSkins.h"

namespace marevo {

namespace {

// An empty handle is skipped, so a scene may leave out any object passed here.
void show(const Handle<GameObject>& g, bool visible) {
  if (GameObject* o = g.get()) o->setActive(visible);
}
void show(const Handle<Button>& b, bool visible) {
  if (Button* o = b.get()) o->gameObject().setActive(visible);
}
void interactable(const Handle<Button>& b, bool on) {
  if (Button* o = b.get()) o->setInteractable(on);
}

}  // namespace

// The panel's parent is recorded before any spin, because BlockEverything moves the panel and
// SetEverythingNormal needs the parent to put it back.
void WheelOfFortune::awake() {
  if (!registerInstance(wheelOfFortune, *this)) return;
  timesSpinned = 0;
  if (GameObject* panel = initialScale.get())
    if (GameObject* parent = panel->parent()) previousParent = *parent;
}

// The disc's resting rotation is taken once, before any turn; every spin starts from it, so final
// angles don't add up from one spin to the next.
void WheelOfFortune::start() {
  collectPrizeSkins();
  ShowWheelState();
  if (GameObject* disc = wheel.get()) initialWheelRotation = disc->transform().localRotation();
  if (GameObject* panel = initialScale.get()) initialFullWheelPosition = panel->transform().localPosition();
}

void WheelOfFortune::onEnable() { ShowWheelState(); }

// The two buttons replace each other. After the free spin (clickedWheel 1, canSpin 0, usedWheelAd
// 0) the advertisement button shows; once usedWheelAd is 1 the start button is back, greyed until
// canSpin is 1 again.
void WheelOfFortune::ShowWheelState() {
  const bool offerAd = CloudVariables::usedWheelAd.get() == 0 && CloudVariables::clickedWheel.get() == 1;
  show(spinAgain, offerAd);
  show(spinAgainEffect, offerAd);
  show(startButton, !offerAd);
  interactable(startButton, CloudVariables::canSpin.get() == 1);
  if (offerAd) interactable(spinAgain, true);
  CheckEffect();
}

void WheelOfFortune::CheckEffect() {
  const bool free = CloudVariables::canSpin.get() == 1;
  show(spinEffect, free);
  show(mainMenuSpinEffect, free);
}

// Lists are cleared first, so a repeated call rebuilds them instead of adding duplicates. The
// stored numbers are indexes into the store's fishes.
void WheelOfFortune::collectPrizeSkins() {
  for (auto& list : prizeSkins) list.clear();
  SetSkins* skins = SetSkins::setSkins.get();
  if (!skins) {
    spdlog::warn("[wheel] no skins store in the scene; the fish segment pays its coins only");
    return;
  }
  // The order must match RarityOfDraw's results, 0 common to 4 legendary, since the drawn rarity
  // indexes prizeSkins directly.
  const std::vector<int>* sold[] = {&skins->commonSkins, &skins->uncommonSkins, &skins->rareSkins, &skins->epicSkins,
                                    &skins->legendarySkins};
  // Each list is copied, so the wheel prizes appended below don't enter the store's own lists.
  for (size_t k = 0; k < prizeSkins.size(); ++k) prizeSkins[k] = *sold[k];
  // Skins promised as wheel prizes join the store-sold ones of their rarity.
  for (size_t n = 0; n < skins->fishes.size(); ++n) {
    const FishButton* entry = skins->ReturnFish(static_cast<int>(n));
    if (!entry || !entry->wheelPrize) continue;
    const bool flags[] = {entry->common, entry->uncommon, entry->rare, entry->epic, entry->legendary};
    for (size_t k = 0; k < prizeSkins.size(); ++k)
      if (flags[k]) prizeSkins[k].push_back(static_cast<int>(n));
  }
}

// With a total of 48, draws 0-29 are common, 30-39 uncommon, 40-44 rare, 45-46 epic and 47
// legendary. The epic limit is counted down from the total (48 - 1 = 47), so the legendary share
// is the top of the range.
int WheelOfFortune::RarityOfDraw(int a) {
  if (a < RATIO_CHANCE_Common) return 0;
  if (a < RATIO_CHANCE_Common + RATIO_CHANCE_Uncommon) return 1;
  if (a < RATIO_CHANCE_Common + RATIO_CHANCE_Uncommon + RATIO_CHANCE_Rare) return 2;
  if (a < RATIO_TOTAL - RATIO_CHANCE_Legendary) return 3;
  return 4;
}

// Two draws: the first picks the rarity, the second a skin within it. A rarity's chance therefore
// doesn't depend on how many skins it holds: common stays at 30 in 48, shared among its skins. An
// empty list falls back to skin 0.
int WheelOfFortune::RandomFish() {
  const int rarity = RarityOfDraw(random.next(RATIO_TOTAL));
  const std::vector<int>& list = prizeSkins[static_cast<size_t>(rarity)];
  if (list.empty()) {
    spdlog::warn("[wheel] no prize skins of rarity {}; the first skin is given", rarity);
    return 0;
  }
  return list[static_cast<size_t>(random.next(static_cast<int>(list.size())))];
}

bool WheelOfFortune::SpinFromButton() {
  // Must be read before StartSpinning, which sets clickedWheel to 1 and canSpin to 0; read
  // afterwards, a free spin would look like a second one and the cooldown would not start.
  const bool freeSpin = !((CloudVariables::clickedWheel.get() != 0 && CloudVariables::canSpin.get() != 1) ||
                          CloudVariables::usedWheelAd.get() != 0);
  const int before = timesSpinned;
  StartSpinning();
  // StartSpinning returns nothing, so an unchanged count is how a refused spin is recognised.
  if (timesSpinned == before || !freeSpin) return false;
  // The free spin of this period is taken: the wheel timer starts its cooldown.
  if (DailyReward* timer = DailyReward::dailyReward.get()) timer->rewardClicked();
  return true;
}

// Draws the segment first and then turns the disc to it, so the animation shows a result already
// decided. The prize is credited in the same call, while the popup waits in a routine.
void WheelOfFortune::StartSpinning() {
  // Counts 0 to 4 pass and the fifth spin raises the count to 5, which is refused from then on.
  // Nothing is blocked or saved on a refusal.
  if (timesSpinned > kMaxSpins - 1) {
    spdlog::debug("[wheel] {} spins since the game started; no more until the next launch", timesSpinned);
    return;
  }
  BlockEverything();
  timesSpinned += 1;
  interactable(dismissButton, false);

  GameObject* disc = wheel.get();
  if (disc) disc->transform().setLocalRotation(initialWheelRotation);
  const int r = random.next(kSegments);
  segment = r;

  // Evaluated before the flags change below. For example, clickedWheel 1 with canSpin 0 is a
  // second spin, while clickedWheel 0 with usedWheelAd 0 is the free one.
  const bool secondSpin = (CloudVariables::clickedWheel.get() != 0 && CloudVariables::canSpin.get() != 1) ||
                          CloudVariables::usedWheelAd.get() != 0;
  if (secondSpin) {
    show(spinAgain, false);
    show(spinAgainEffect, false);
    show(startButton, true);
  } else {
    // The 9 seconds equal the default timeSpinning of 8 plus the 1 second the reward routines add,
    // so the offer appears along with the prize. The delay is a constant and does not follow a
    // changed timeSpinning.
    invoke("SetSpingAgain", kSpinAgainDelay, &WheelOfFortune::SetSpingAgain);
    CloudVariables::clickedWheel.set(1);
  }
  show(spinEffect, false);
  show(mainMenuSpinEffect, false);
  interactable(startButton, false);
  // The used spin is saved before the disc turns, so closing the game during the animation does
  // not give it back.
  CloudVariables::canSpin.set(0);
  CloudVariables::Save();

  if (disc) {
    // Five full turns and 45 degrees a segment past the first: segment r stops under the pointer.
    Transform* t = &disc->transform();
    const Quat from = initialWheelRotation;
    discAngle_ = 0;
    // Ends an earlier turn of this wheel, which would otherwise keep writing discAngle_ alongside
    // the new one.
    Tweens::kill(this);
    // The angle is relative to the resting rotation. Segment 0 ends at 1845 degrees (five turns
    // and 45), segment 3 at 1980 (five turns and 180), and segment 7 at 2160, exactly six turns.
    Tweens::to(
        *this, [this] { return discAngle_; },
        [this, t, from](float a) {
          discAngle_ = a;
          t->setLocalRotation(from * math::euler({0, 0, a}));
        },
        1845.0f + 45.0f * static_cast<float>(r), timeSpinning)
        .setEase(Ease::OutQuad);
  }
  // Runs even without a disc, since the prize doesn't depend on the animation.
  RewardPlayer(r);
}

void WheelOfFortune::RewardPlayer(int r) {
  UtilsSingleton* u = UtilsSingleton::utils.get();
  if (!u) {
    spdlog::warn("[wheel] no currency service (UtilsSingleton); segment {} paid nothing", r);
    return;
  }
  switch (r) {
    case 0: u->AddCoins(10); break;
    case 1: u->AddGems(1); break;
    case 2: u->AddCoins(50); break;
    case 3: u->AddGems(5); break;
    case 4: u->AddHeadstartReward(2); break;
    case 5: u->AddMagnetsReward(6); break;
    case 6: u->AddShieldReward(4); break;
    // Returns early because the fish has its own reward screen, and WheelReward's row table ends
    // at segment 6.
    case 7: {
      const int fish = RandomFish();
      u->GivePlayerSkinWheel(fish);
      startRoutine(WheelRewardFish(fish));
      return;
    }
    default:
      spdlog::warn("[wheel] there is no segment {}", r);
      return;
  }
  startRoutine(WheelReward(r));
}

// Only shows what RewardPlayer has already credited, so r must be 0 to 6. The panel is put back
// before the popup opens, and dismissing is allowed last.
Routine WheelOfFortune::WheelReward(int r) {
  co_await WaitForSeconds{timeSpinning + 1};
  SetEverythingNormal();
  if (WheelRewardsPopup* popup = wheelRewardPopup.get()) {
    popup->gameObject().setActive(true);
    using Show = void (WheelRewardsPopup::*)();
    // Indexed by segment, so the order must follow the cases in RewardPlayer: segment 4 pays head
    // starts and entry 4 shows the head start row. Changing one means changing the other.
    static constexpr Show kRows[] = {&WheelRewardsPopup::SetCoin1, &WheelRewardsPopup::SetGem1,
                                     &WheelRewardsPopup::SetCoin2, &WheelRewardsPopup::SetGem2,
                                     &WheelRewardsPopup::SetHeadStart, &WheelRewardsPopup::SetMagnet,
                                     &WheelRewardsPopup::SetShield};
    (popup->*kRows[r])();
  }
  interactable(dismissButton, true);
}

// The skin was given when the spin started; this only presents it. The menu canvas and the store
// are hidden before ChangeSkin puts the fish on display, and ReceiveFishWheel later brings the
// store back.
Routine WheelOfFortune::WheelRewardFish(int fish) {
  co_await WaitForSeconds{timeSpinning + 1};
  SetEverythingNormal();
  show(fishWheelReward, true);
  interactable(dismissButton, true);
  GameManager* gm = GameManager::gameManager.get();
  if (gm) show(gm->menuUICanvas, false);
  show(storeMenu, false);
  if (gm) gm->ChangeSkin(fish);
}

// Runs from the delayed call of a free spin and swaps the start button for the advertisement one.
void WheelOfFortune::SetSpingAgain() {
  show(spinAgain, true);
  show(spinAgainEffect, true);
  show(startButton, false);
  interactable(spinAgain, true);
}

// Moves the panel under the blocker, so it stays in the active blocker's hierarchy during the
// turn.
void WheelOfFortune::BlockEverything() {
  show(blockEverything, true);
  if (GameObject* panel = initialScale.get())
    if (GameObject* blocker = blockEverything.get()) panel->setParent(blocker, false);
}

void WheelOfFortune::SetEverythingNormal() {
  show(blockEverything, false);
  if (GameObject* panel = initialScale.get())
    if (GameObject* parent = previousParent.get()) panel->setParent(parent, false);
}

void WheelOfFortune::ReceiveFishWheel() {
  show(fishWheelReward, false);
  // The preview fish and its effect go; the chosen look comes back on the fish.
  if (GameManager* gm = GameManager::gameManager.get()) gm->SetPlayerSkinReadyToPlay();
  show(storeMenu, true);
}

// usedWheelAd is written only after the count shows that a spin really began, so a refusal at the
// launch limit does not use up the advertisement spin.
void WheelOfFortune::LetTheUserSpinAgain() {
  if (CloudVariables::usedWheelAd.get() != 0) {
    spdlog::warn("[wheel] the advertisement spin of this period is used; the next comes with the wheel timer");
    return;
  }
  const int before = timesSpinned;
  StartSpinning();
  if (timesSpinned == before) return;  // the launch's spins are used: the advertisement spin stays
  show(spinAgain, false);
  show(spinAgainEffect, false);
  show(startButton, true);
  show(mainMenuSpinEffect, false);
  CloudVariables::usedWheelAd.set(1);
  CloudVariables::Save();
}

}  // namespace marevo
