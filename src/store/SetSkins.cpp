// Skins store: ownership, the buy and select panel, browsing the row and the rarity tabs.
#include "store/SetSkins.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "frontend/SoundManager.h"
#include "frontend/UiBuild.h"
#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registration.h"
#include "platform/services/Analytics.h"
#include "services/AchievementReports.h"
#include "platform/services/Localization.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "store/ButtonSkinColorsChanger.h"
#include "store/FishButton.h"
#include "store/RotatePlayerSkins.h"

namespace marevo {

namespace {

// Runs the skins store around one number, currentFishInt, which indexes the row of models and
// names the skin in front. Swipes and tabs go through switchTo, which animates the row, replaces
// the rarity effect and then shows the select or buy panel according to the owned list. The
// panel's click leads back to SelectSkin or BuySkin, which write the cloud record. While a switch
// is moving, the switching flag refuses another one. awake has to run first, as it registers the
// instance, sorts the sold skins by rarity and remembers the row's starting position.
void setTurntable(GameObject& model, bool on) {
  if (auto* turn = model.getComponent<RotatePlayerSkins>()) turn->setEnabled(on);
}

std::vector<int> ownedSkins() { return StorePage::owned(CloudVariables::FishSkins, "skins"); }

}  // namespace

void SetSkins::awake() {
  // When the registration is refused, the rarity lists, the row position and the panel are left
  // untouched.
  if (!registerInstance(setSkins, *this)) return;
  for (const auto& g : fishes) {
    FishButton* entry = g ? g->getComponent<FishButton>() : nullptr;
    if (!entry) continue;
    if (g->name() == "0") SetSelectButton(*entry);
    // Skins that are not sold stay out of the rarity lists, though they still stand in the row.
    if (!entry->sold()) continue;
    const int n = entry->number();
    // The flags are tested in order and the first one set decides, so a skin lands in one list at
    // most.
    if (entry->common)
      commonSkins.push_back(n);
    else if (entry->uncommon)
      uncommonSkins.push_back(n);
    else if (entry->rare)
      rareSkins.push_back(n);
    else if (entry->epic)
      epicSkins.push_back(n);
    else if (entry->legendary)
      legendarySkins.push_back(n);
  }
  // Kept so that ResetSkinsState can put the row back after browsing has moved it.
  if (GameObject* row = fishParent.get()) fishParentInitialPos = row->transform().localPosition();
  if (GameObject* front = model(currentFishInt)) selectedSkin = *front;
  refreshFrontTexts();
}

void SetSkins::lateUpdate() {
  // The stage stands in the world only while its screen is up.
  GameObject* s = stage.get();
  GameObject* screen = skinsScreen.get();
  // activeInHierarchy also turns false when a parent of the screen is hidden, so the stage follows
  // that too. SetActive is called only when the two differ.
  if (s && screen && s->activeSelf() != screen->activeInHierarchy()) s->setActive(screen->activeInHierarchy());
}

// Null for a number outside the row and for an empty slot. switchTo relies on this to refuse a
// step past either end.
GameObject* SetSkins::model(int n) const {
  if (n < 0 || n >= static_cast<int>(fishes.size())) return nullptr;
  return fishes[static_cast<size_t>(n)].get();
}

FishButton* SetSkins::ReturnFish(int n) const {
  GameObject* g = model(n);
  return g ? g->getComponent<FishButton>() : nullptr;
}

// ---------------------------------------------------------------- ownership

bool SetSkins::CheckIfPlayerHasSkin(int n) { return owns(CloudVariables::FishSkins, n, "skins"); }

void SetSkins::reportFishAchievements(int count) {
  AchievementReports::fishOwned(count);
}

// Adds the skin to the owned list and reports the new total. The first skin is not counted: a list
// of 0, 4 and 9 has three entries and reports 2. When the list cannot be read, nothing is added or
// reported.
void SetSkins::GivePlayerSkin(int n) {
  if (!give(CloudVariables::FishSkins, n, "skins")) return;
  reportFishAchievements(static_cast<int>(ownedSkins().size()) - 1);
}

// Worth of a skin by rarity; the first flag set decides, and an entry with none of the five gives
// 0.
int SetSkins::ReturnDuplicateValue(const FishButton& entry) {
  if (entry.common) return 30;
  if (entry.uncommon) return 60;
  if (entry.rare) return 100;
  if (entry.epic) return 150;
  if (entry.legendary) return 300;
  return 0;
}

// A language index outside 0 to 6 falls back to the first text, which keeps the array access in
// bounds.
std::string SetSkins::CorrectRequirement(const std::array<std::string, 7>& texts) {
  const int index = Localization::currentLanguageIndex();
  return texts[index >= 0 && index <= 6 ? static_cast<size_t>(index) : 0];
}

// Refuses a skin that is not owned. Otherwise it records the choice, closes the skins screen and
// returns to the menu when there is a game manager.
void SetSkins::SelectSkin(FishButton& entry) {
  const int n = entry.number();
  if (!CheckIfPlayerHasSkin(n)) {
    spdlog::warn("[store] skin {} is not owned; buy it before choosing it", n);
    return;
  }
  // Written before SetPlayerSkinReadyToPlay and Save, so that both run with the new choice in the
  // record.
  CloudVariables::SkinChosen.set(n);
  StorePage::show(skinsScreen, false);
  if (GameManager* gm = GameManager::gameManager.get()) {
    StorePage::show(gm->SkinsUICanvas, false);
    StorePage::show(gm->menuUICanvas, true);
    gm->SetPlayerSkinReadyToPlay();
  }
  CloudVariables::Save();
}

// Sets the choice without an ownership check, a change of screen or a save; those are left to the
// caller.
void SetSkins::SelectSkinInt(int n) { CloudVariables::SkinChosen.set(n); }

void SetSkins::BuySkin(FishButton& entry) {
  const int n = entry.number();
  if (!entry.sold()) {
    spdlog::warn("[store] skin {} is not sold; it is obtained another way", n);
    return;
  }
  // Payment comes before anything else changes: when pay returns false, the panel, the owned list
  // and the model's look stay as they are.
  if (!pay(entry.price(), "skin " + std::to_string(n))) return;
  Analytics::customEvent("Buy " + entry.gameObject().name());
  StorePage::show(buy, false);
  SetSelectButton(entry);
  GivePlayerSkin(n);
  entry.NormalShader();
}

// ---------------------------------------------------------------- panel state

void SetSkins::SetSelectButton(FishButton& entry) {
  // The click holds a handle instead of a reference, so a press after the entry is gone does
  // nothing.
  Handle<FishButton> e(entry);
  showSelectPanel([this, e] {
    if (FishButton* f = e.get()) SelectSkin(*f);
  });
}

void SetSkins::SetBuyButton(FishButton& entry) { SetBuyButton(entry, TimeManager::IsInHalloweenEvent()); }

// A sold skin passes an empty requirement, which makes showBuyPanel show its price; any other skin
// passes its text in the current language and shows that instead. Taking eventOn as an argument
// lets a caller decide it without asking TimeManager.
void SetSkins::SetBuyButton(FishButton& entry, bool eventOn) {
  lastFishButtonClicked = Handle<FishButton>(entry);
  Handle<FishButton> e(entry);
  showBuyPanel(entry.price(), entry.sold() ? std::string() : CorrectRequirement(entry.Requirements), eventOn, [this, e] {
    if (FishButton* f = e.get()) BuySkin(*f);
  });
}

// Follows the same flag order as the rarity tests above, but yields null for an entry without
// flags, where tabFor falls back to the common tab.
GameObject* SetSkins::effectFor(const FishButton& entry) const {
  if (entry.common) return commonEffect.get();
  if (entry.uncommon) return uncommonEffect.get();
  if (entry.rare) return rareEffect.get();
  if (entry.epic) return epicEffect.get();
  if (entry.legendary) return legendaryEffect.get();
  if (entry.eventSkin) return eventEffect.get();
  return nullptr;
}

void SetSkins::SetEffect(int n) {
  FishButton* entry = ReturnFish(n);
  GameObject* tpl = entry ? effectFor(*entry) : nullptr;
  if (!tpl) return;  // no rarity: the old effect stays
  Engine& engine = Engine::current();
  if (GameObject* old = effect.get()) engine.destroy(*old);
  // Measured on the stage, which may face any way in the world.
  GameObject* spot = fishParent ? fishParent->parent() : nullptr;
  // Parented beside the row, not inside it, so the effect stays at the front spot while the row
  // slides.
  GameObject& fx = engine.instantiate(*tpl, spot);
  fx.transform().setLocalPosition({0, 0, kEffectAhead});
  fx.transform().setLocalRotation(math::identity());
  // The template's own scale is kept as a factor: a template at 2 with effectScale 0.5 ends at 1.
  fx.transform().setLocalScale(tpl->transform().localScale() * effectScale);
  effect = fx;
  // The game manager gets the new instance because the previous one was just destroyed; SkinsMenu
  // shows the effect through that handle.
  if (GameManager* gm = GameManager::gameManager.get()) gm->effect = fx;
}

ButtonSkinColorsChanger* SetSkins::tabFor(const FishButton& entry) const {
  if (entry.uncommon) return uncommonButton.get();
  if (entry.rare) return rareButton.get();
  if (entry.epic) return epicButton.get();
  if (entry.legendary) return legendaryButton.get();
  if (entry.eventSkin) return eventButton.get();
  return commonButton.get();
}

void SetSkins::SetDisabledSkinsButton() {
  for (const auto* tab : {&commonButton, &uncommonButton, &rareButton, &epicButton, &legendaryButton, &eventButton})
    if (ButtonSkinColorsChanger* t = tab->get()) t->setAlpha(ButtonSkinColorsChanger::kTranslucent);
}

// Dims all six tabs first and then lights the one of the front skin, so no earlier tab stays lit.
void SetSkins::CheckButtonsRarity() {
  SetDisabledSkinsButton();
  if (FishButton* entry = ReturnFish(currentFishInt))
    if (ButtonSkinColorsChanger* tab = tabFor(*entry)) tab->setAlpha(ButtonSkinColorsChanger::kOpaque);
}

void SetSkins::CheckPlayerSkins() {
  // Read once for the whole row; asking CheckIfPlayerHasSkin for each model would parse the list
  // again every time.
  const std::vector<int> owned = ownedSkins();
  for (size_t n = 0; n < fishes.size(); ++n) {
    FishButton* entry = ReturnFish(static_cast<int>(n));
    if (!entry) continue;
    const bool has = std::find(owned.begin(), owned.end(), static_cast<int>(n)) != owned.end();
    if (has)
      entry->NormalShader();
    else
      entry->TransparentShader();
  }
}

// Works on currentFishInt, so switchTo must update that number before calling it.
void SetSkins::showFrontPanel() {
  FishButton* entry = ReturnFish(currentFishInt);
  if (!entry) return;
  if (CheckIfPlayerHasSkin(currentFishInt))
    SetSelectButton(*entry);
  else
    SetBuyButton(*entry);
  refreshFrontTexts();
}

void SetSkins::refreshFrontTexts() {
  FishButton* entry = ReturnFish(currentFishInt);
  if (!entry) return;
  // Both stay in the current language as the player changes it.
  if (Text* name = skinName.get()) UiBuild::localize(*name, "skins.name." + std::to_string(currentFishInt));
  if (Text* rarity = skinRarity.get()) UiBuild::localize(*rarity, "skins." + entry->GetRarity());
}

void SetSkins::ResetSkinsPosition() { showFrontPanel(); }

void SetSkins::ResetSkinsState() {
  StorePage::show(select, true);
  StorePage::show(buy, false);
  if (GameObject* row = fishParent.get()) row->transform().setLocalPosition(fishParentInitialPos);
}

void SetSkins::SkinsMenu() {
  if (GameManager* gm = GameManager::gameManager.get()) StorePage::show(gm->effect, true);
}

void SetSkins::SetNormalSwitchButton() {
  tabAlpha(switchFishButton, iconOfFishButton, ButtonSkinColorsChanger::kOpaque);
}

void SetSkins::SetTransparentSwitchButton() {
  tabAlpha(switchFishButton, iconOfFishButton, ButtonSkinColorsChanger::kTranslucent);
}

// ---------------------------------------------------------------- browsing

void SetSkins::layOutRow(int n) {
  for (size_t k = 0; k < fishes.size(); ++k) {
    GameObject* g = fishes[k].get();
    if (!g) continue;
    const bool front = static_cast<int>(k) == n;
    Transform& t = g->transform();
    t.setLocalPosition({kSpacing * static_cast<float>(k), 0, front ? 0.0f : kBackDepth});
    t.setLocalScale(Vec3(front ? 1.0f : kBackScale));
    t.setLocalRotation(math::euler({0, 90, 0}));
    setTurntable(*g, front);
  }
  if (GameObject* row = fishParent.get()) {
    // Only x changes; the row keeps its own height and depth.
    Vec3 p = row->transform().localPosition();
    p.x = -kSpacing * static_cast<float>(n);
    row->transform().setLocalPosition(p);
  }
  currentFishInt = n;
  if (GameObject* front = model(n)) selectedSkin = *front;
}

// Refuses while another switch is moving, for the skin already in front, and for a number without
// a model. With relative the row moves by a step from where it is, otherwise to the target's
// absolute place. slowShrink stretches the scaling of both models to one second.
bool SetSkins::switchTo(int target, bool relative, bool slowShrink) {
  if (switching || target == currentFishInt) return false;
  GameObject* next = model(target);
  if (!next) return false;
  switching = true;
  // With the default 0.5 this is 0.3 seconds, so the moves finish before the scaling does.
  // timeToSwitchSkin has to stay above 0.2 for the time to be positive.
  const float moveTime = timeToSwitchSkin - 0.2f;
  if (GameObject* current = model(currentFishInt)) {
    Transform& t = current->transform();
    // Scaling can outlast the switching lock, so an animation from the previous switch may still
    // be running on this model and would compete with the new one.
    Tweens::kill(&t);
    setTurntable(*current, false);
    Tweens::scale(t, kBackScale, slowShrink ? 1.0f : timeToSwitchSkin);
    Tweens::rotateLocalEuler(t, {0, 90, 0}, timeToSwitchSkin);
    // The old front model goes back by 0.95 and the new one comes forward by the same amount. Both
    // moves are relative, so they depend on each model starting at its proper depth.
    Tweens::moveLocalBy(t, {0, 0, kBackDepth}, moveTime);
  }
  if (GameObject* row = fishParent.get()) {
    Transform& rt = row->transform();
    Tweens::kill(&rt);
    // From skin 3 to 4 the step is -0.58; the row moves left to bring a higher number forward.
    const float step = -kSpacing * static_cast<float>(target - currentFishInt);
    if (relative) {
      Tweens::moveLocalBy(rt, {step, 0, 0}, moveTime);
    } else {
      // A jump to skin 7 ends at x = -4.06 whatever the row's present x, with y and z kept.
      Vec3 end = rt.localPosition();
      end.x = -kSpacing * static_cast<float>(target);
      Tweens::moveLocal(rt, end, moveTime);
    }
  }
  // Set after the step was computed from the old number, and before showFrontPanel reads the new
  // one.
  currentFishInt = target;
  SetEffect(target);
  selectedSkin = *next;
  showFrontPanel();
  Transform& nt = next->transform();
  Tweens::kill(&nt);
  Tweens::scale(nt, 1.0f, slowShrink ? 1.0f : timeToSwitchSkin).setEase(Ease::OutBounce);
  setTurntable(*next, true);
  Tweens::moveLocalBy(nt, {0, 0, -kBackDepth}, moveTime);
  // Lifts the lock when the moves are due to end, not the longer scaling.
  invoke("TurnSwitchingOff", moveTime, &SetSkins::TurnSwitchingOff);
  return true;
}

void SetSkins::playSwitchSound() {
  if (SoundManager* sounds = SoundManager::soundManager.get()) sounds->PlayWooshNextSkin();
}

void SetSkins::TurnSwitchingOff() { switching = false; }

// Remembers in the preferences that the featured legendary skin was visited and hides the hint on
// the legendary tab.
void SetSkins::markTurtleChecked() {
  PrefKeys::turtleSkinChecked.set(1);
  StorePage::show(legendaryButtonEffect, false);
}

void SetSkins::RightSwipeClick() {
  // switchTo overwrites currentFishInt, so the starting number is saved for the test below:
  // leaving 33 to the right arrives at the featured skin, 34.
  const int from = currentFishInt;
  if (!switchTo(from + 1, true, false)) return;
  playSwitchSound();
  if (from == kFeaturedLegendary - 1) markTurtleChecked();
  CheckButtonsRarity();
}

void SetSkins::LeftSwipeClick() {
  if (currentFishInt - 1 < 0) return;
  if (!switchTo(currentFishInt - 1, true, true)) return;
  playSwitchSound();
  CheckButtonsRarity();
}

void SetSkins::CommonSkins() { switchTo(0, false, false); }
void SetSkins::UncommonSkins() { switchTo(kFirstUncommon, false, false); }
void SetSkins::RareSkins() { switchTo(kFirstRare, false, false); }
void SetSkins::EpicSkins() { switchTo(kFirstEpic, false, false); }

// Until the featured skin has been visited, the tab leads to 34 and marks it once the switch is
// accepted. After that, or when 34 is already in front, it leads to 28, the first legendary skin.
void SetSkins::LegendarySkins() {
  if (switching) return;
  if (PrefKeys::turtleSkinChecked.get() != 1 && currentFishInt != kFeaturedLegendary) {
    if (switchTo(kFeaturedLegendary, false, false)) markTurtleChecked();
    return;
  }
  switchTo(kFirstLegendary, false, false);
}

void SetSkins::EventSkins() {
  if (switching) return;
  markTurtleChecked();
  switchTo(kFirstEvent, false, false);
}

}  // namespace marevo
