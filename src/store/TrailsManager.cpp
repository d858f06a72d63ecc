// Trails page: ownership, the buy and select panel, browsing the row and the two tabs, and the
// chosen fish riding every trail.
#include "store/TrailsManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "frontend/SoundManager.h"
#include "frontend/UiBuild.h"
#include "persistence/CloudVariables.h"
#include "persistence/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registration.h"
#include "platform/render/VirtualCamera.h"
#include "platform/services/Analytics.h"
#include "services/AchievementReports.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "store/ButtonSkinColorsChanger.h"
#include "store/FishButton.h"
#include "store/SetSkins.h"
#include "store/Trail.h"

namespace marevo {

// Keeps the row of trails, the camera and the buy or select panel in step with currentTrailInt,
// the trail in front. A swipe or a tab goes through switchTo, which slides the row, moves the
// index and the camera and refreshes the panel; the panel's buttons lead to BuyTrail or
// SelectTrail, which work on the saved record. The fish copies are spawned separately and reused
// while the skin template stays the same. Browsing finds a trail by its place in the list, buying
// and selecting by its object's name, so the two must agree.
void TrailsManager::awake() {
  if (!registerInstance(trailsManager, *this)) return;
  for (const auto& g : trails)
    if (g && g->name() == "0")
      if (Trail* entry = g->getComponent<Trail>()) SetSelectButton(*entry);
  // ResetSkinsState puts the row back at this place.
  if (GameObject* row = trailParent.get()) trailParentInitialPos = row->transform().localPosition();
  if (GameObject* front = model(currentTrailInt)) selectedTrail = *front;
}

void TrailsManager::lateUpdate() {
  // The stage and its camera stand in the world only while the page is up.
  GameObject* page = trailsPage.get();
  if (!page) return;
  const bool up = page->activeInHierarchy();
  // setActive is called only when the state differs, so a page that stays up or down costs a
  // comparison a frame.
  if (GameObject* s = stage.get(); s && s->activeSelf() != up) s->setActive(up);
  if (VirtualCamera* cam = cameraFreeLook.get(); cam && cam->gameObject().activeSelf() != up)
    cam->gameObject().setActive(up);
}

// The bounds check for switchTo and ReturnTrail: a number outside the list gives null, so callers
// test the pointer and not the index.
GameObject* TrailsManager::model(int n) const {
  if (n < 0 || n >= static_cast<int>(trails.size())) return nullptr;
  return trails[static_cast<size_t>(n)].get();
}

Trail* TrailsManager::ReturnTrail(int n) const {
  GameObject* g = model(n);
  return g ? g->getComponent<Trail>() : nullptr;
}

// ---------------------------------------------------------------- ownership

bool TrailsManager::CheckIfPlayerHasTrail(int n) { return owns(CloudVariables::FishTrails, n, "trails"); }

void TrailsManager::GivePlayerTrail(int n) {
  if (!give(CloudVariables::FishTrails, n, "trails")) return;
  // One is taken off the count, so a list holding 0, 3 and 7 reports 2.
  AchievementReports::trailsOwned(static_cast<int>(owned(CloudVariables::FishTrails, "trails").size()) - 1);
}

void TrailsManager::BuyTrail(Trail& entry) {
  const int n = entry.number();
  if (!entry.Requirements.empty()) {
    spdlog::warn("[store] trail {} is not sold; it is obtained another way", n);
    return;
  }
  // Nothing below runs unless the price was charged, so a short purse leaves the panel and the
  // record as they were.
  if (!pay(entry.price(), "trail " + std::to_string(n))) return;
  Analytics::customEvent("Buy trail " + entry.gameObject().name());
  StorePage::show(buy, false);
  SetSelectButton(entry);
  GivePlayerTrail(n);
}

void TrailsManager::SelectTrail(Trail& entry) {
  const int n = entry.number();
  if (!CheckIfPlayerHasTrail(n)) {
    spdlog::warn("[store] trail {} is not owned; buy it before choosing it", n);
    return;
  }
  CloudVariables::TrailChosen.set(n);
  // Only the return to the menu needs the GameManager; the choice is set and saved without it as
  // well.
  if (GameManager* gm = GameManager::gameManager.get()) {
    StorePage::show(gm->SkinsUICanvas, false);
    StorePage::show(gm->menuUICanvas, true);
    gm->SetPlayerSkinReadyToPlay();
  }
  CloudVariables::Save();
}

// Sets the choice without SelectTrail's ownership check, Save call or return to the menu.
void TrailsManager::SelectSkinInt(int n) { CloudVariables::TrailChosen.set(n); }

// ---------------------------------------------------------------- panel state

void TrailsManager::SetSelectButton(Trail& entry) {
  // The click handler keeps a handle and looks the trail up when it fires, so a click after the
  // trail is gone does nothing.
  Handle<Trail> e(entry);
  showSelectPanel([this, e] {
    if (Trail* t = e.get()) SelectTrail(*t);
  });
}

void TrailsManager::SetBuyButton(Trail& entry) { SetBuyButton(entry, TimeManager::IsInHalloweenEvent()); }

void TrailsManager::SetBuyButton(Trail& entry, bool eventOn) {
  lastFishButtonClicked = Handle<Trail>(entry);
  Handle<Trail> e(entry);
  // The requirement text is the same in every language.
  showBuyPanel(entry.price(), entry.Requirements, eventOn, [this, e] {
    if (Trail* t = e.get()) BuyTrail(*t);
  });
}

void TrailsManager::SetDisabledSkinsButton() {
  for (const auto* tab : {&normalButton, &eventButton})
    if (ButtonSkinColorsChanger* t = tab->get()) t->setAlpha(ButtonSkinColorsChanger::kTranslucent);
}

// Both tabs are dimmed first and then one is lit, so at most one is opaque; with no trail in front
// both stay dim.
void TrailsManager::CheckButtonsRarity() {
  SetDisabledSkinsButton();
  Trail* entry = ReturnTrail(currentTrailInt);
  if (!entry) return;
  ButtonSkinColorsChanger* tab = entry->normalTrail() ? normalButton.get() : eventButton.get();
  if (tab) tab->setAlpha(ButtonSkinColorsChanger::kOpaque);
}

// Reads currentTrailInt for the ownership test, the panel and the name, so switchTo must move the
// index before calling it.
void TrailsManager::showFrontPanel() {
  Trail* entry = ReturnTrail(currentTrailInt);
  if (!entry) return;
  if (CheckIfPlayerHasTrail(currentTrailInt))
    SetSelectButton(*entry);
  else
    SetBuyButton(*entry);
  if (Text* name = trailName.get()) UiBuild::localize(*name, "trails.name." + std::to_string(currentTrailInt));
}

void TrailsManager::ResetTrailsPosition() { showFrontPanel(); }

void TrailsManager::ResetSkinsState() {
  StorePage::show(select, true);
  StorePage::show(buy, false);
  if (GameObject* row = trailParent.get()) row->transform().setLocalPosition(trailParentInitialPos);
}

void TrailsManager::TrailsMenu() {
  if (GameManager* gm = GameManager::gameManager.get()) StorePage::show(gm->effect, false);
}

void TrailsManager::SetNormalSwitchButton() {
  tabAlpha(switchTrailButton, iconOfTrailButton, ButtonSkinColorsChanger::kOpaque);
}

void TrailsManager::SetTransparentSwitchButton() {
  tabAlpha(switchTrailButton, iconOfTrailButton, ButtonSkinColorsChanger::kTranslucent);
}

// ---------------------------------------------------------------- browsing

void TrailsManager::layOutRow(int n) {
  // Trail k stands at k * kSpacing and the row is moved back by n * kSpacing, which brings trail n
  // to 0: for n = 3, 3 - 3 = 0.
  for (size_t k = 0; k < trails.size(); ++k)
    if (GameObject* g = trails[k].get()) g->transform().setLocalPosition({kSpacing * static_cast<float>(k), 0, 0});
  if (GameObject* row = trailParent.get()) {
    Vec3 p = row->transform().localPosition();
    p.x = -kSpacing * static_cast<float>(n);
    row->transform().setLocalPosition(p);
  }
  currentTrailInt = n;
  if (GameObject* front = model(n)) {
    selectedTrail = *front;
    if (VirtualCamera* cam = cameraFreeLook.get()) {
      cam->setFollow(front);
      cam->setLookAt(front);
    }
  }
}

bool TrailsManager::switchTo(int target) {
  // Refusing a second switch while one runs keeps two slides from overlapping; the swipe handlers
  // take the false as a sign to skip the sound and the tabs.
  if (switching || target == currentTrailInt) return false;
  GameObject* next = model(target);
  if (!next) return false;
  switching = true;
  // With the default 0.5 the slide lasts 0.3 seconds. The same time goes to invoke below, so
  // switching is released about when the row arrives.
  const float moveTime = timeToSwitchSkin - 0.2f;
  if (GameObject* row = trailParent.get()) {
    Transform& rt = row->transform();
    // An older tween left on this row would pull it towards another target during the slide.
    Tweens::kill(&rt);
    Vec3 end = rt.localPosition();
    end.x = -kSpacing * static_cast<float>(target);
    Tweens::moveLocal(rt, end, moveTime);
  }
  currentTrailInt = target;
  selectedTrail = *next;
  if (VirtualCamera* cam = cameraFreeLook.get()) {
    cam->setFollow(next);
    cam->setLookAt(next);
  }
  showFrontPanel();
  invoke("TurnSwitchingOff", moveTime, &TrailsManager::TurnSwitchingOff);
  return true;
}

void TrailsManager::TurnSwitchingOff() { switching = false; }

void TrailsManager::RightSwipeClick() {
  // Past the last trail model finds nothing, so switchTo returns false and the row stays put.
  if (!switchTo(currentTrailInt + 1)) return;
  if (SoundManager* sounds = SoundManager::soundManager.get()) sounds->PlayWooshNextSkin();
  CheckButtonsRarity();
}

void TrailsManager::LeftSwipeClick() {
  if (currentTrailInt - 1 < 0 || !switchTo(currentTrailInt - 1)) return;
  if (SoundManager* sounds = SoundManager::soundManager.get()) sounds->PlayWooshNextSkin();
  CheckButtonsRarity();
}

void TrailsManager::NormalTrails() { switchTo(0); }
void TrailsManager::EventTrails() { switchTo(kFirstEventTrail); }

// ---------------------------------------------------------------- the fish on the trails

void TrailsManager::SpawnCurrentFishOnTrails() {
  SetSkins* skins = SetSkins::setSkins.get();
  FishButton* chosen = skins ? skins->ReturnFish(CloudVariables::SkinChosen.get()) : nullptr;
  if (!chosen && skins) chosen = skins->ReturnFish(0);
  GameObject* tpl = chosen ? chosen->fishTemplate.get() : nullptr;
  if (!tpl) {
    spdlog::warn("[store] no skin template to ride the trails");
    return;
  }
  // The copies are kept when they came from this very template, so opening the page again does not
  // build them anew.
  if (previousFish.get() == tpl && !trailFish.empty()) return;
  ClearTrailFish();
  Engine& engine = Engine::current();
  for (const auto& g : trails) {
    Trail* entry = g ? g->getComponent<Trail>() : nullptr;
    if (!entry) continue;
    GameObject* spot = entry->fishSpot ? entry->fishSpot.get() : g.get();
    GameObject& copy = engine.instantiate(*tpl, spot);
    copy.transform().setLocalPosition({0, 0, 0});
    copy.transform().setLocalRotation(tpl->transform().localRotation());
    // Entries without a Trail were skipped above, so an index in trailFish need not be a trail
    // number.
    trailFish.emplace_back(copy);
  }
  previousFish = Handle<GameObject>(tpl);
}

void TrailsManager::ClearTrailFish() {
  Engine& engine = Engine::current();
  // Copies already destroyed elsewhere read as null and are passed over. Emptying the list also
  // makes the next spawn build again, even for the same template.
  for (const auto& f : trailFish)
    if (GameObject* g = f.get()) engine.destroy(*g);
  trailFish.clear();
}

}  // namespace marevo
