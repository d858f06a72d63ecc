// The end screen's tiles and controls.
#include "run/AfterReviveCampaign.h"

#include <string>

#include "frontend/StringTable.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/CampaignManager.h"
#include "run/GameManager.h"
#include "run/LockCampaignMaps.h"
#include "world/player/PlayerController.h"

namespace marevo {

namespace {
const Vec2 kLeftTile{-197, 273};
const Vec2 kRightTile{197, 273};
}  // namespace

// Kept because onEnable moves the label to x 0 for the last map and needs the scene's position to
// restore it for the others.
void AfterReviveCampaign::awake() {
  if (Text* t = currentMap.get())
    if (auto* rt = t->gameObject().getComponent<RectTransform>()) defaultCurrentMapPosition = rt->anchoredPosition();
}

// The index picks a child of the strip, so the strip's children must stand in map order. Any
// missing piece or an index out of range gives an empty handle, and that tile is simply absent.
Handle<GameObject> AfterReviveCampaign::copyButton(int index, const Vec2& at) {
  LockCampaignMaps* strip = lockCampaignMaps.get();
  Text* label = currentMap.get();
  if (!strip || !label) return {};
  const auto& buttons = strip->gameObject().children();
  if (index < 0 || index >= static_cast<int>(buttons.size())) return {};
  // The copy goes two levels above the label, beside the label's parent rather than inside it.
  GameObject* holder = label->gameObject().parent() ? label->gameObject().parent()->parent() : nullptr;
  if (!holder) return {};
  Engine& e = Engine::current();
  GameObject& copy = e.instantiate(*buttons[static_cast<size_t>(index)], holder);
  // Stops any tween on the copy's transform, which could otherwise override the position and scale
  // set below.
  Tweens::kill(&copy.transform());
  // A picture of the button, not a button.
  if (auto* b = copy.getComponent<Button>()) e.destroy(*b);
  RectTransform& rt = RectTransform::ensure(copy);
  // Anchors are set first because the anchored position is measured from them; centred anchors
  // make the tile offsets count from the holder's middle.
  rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.setAnchoredPosition(at);
  copy.transform().setLocalScale(Vec3(1));
  return Handle<GameObject>(copy);
}

// The tiles are rebuilt at each opening, so the previous copies are destroyed first or they would
// pile up.
void AfterReviveCampaign::onEnable() {
  Engine& e = Engine::current();
  if (GameObject* g = leftMap.get()) e.destroy(*g);
  if (GameObject* g = rightMap.get()) e.destroy(*g);
  GameManager* gm = GameManager::gameManager.get();
  if (!gm) return;
  const int map = gm->currentCampaignMap;
  // Maps are counted from 0 here: index 58 still has a next tile, 59, while index 59 gives 60 >=
  // 60 and is the last.
  const bool last = map + 1 >= CampaignManager::kMaps;
  leftMap = copyButton(map, last ? Vec2(0, kLeftTile.y) : kLeftTile);
  rightMap = last ? Handle<GameObject>() : copyButton(map + 1, kRightTile);
  if (Text* t = currentMap.get()) {
    // The labels show numbers from 1, so index 4 reads 5 here and 6 on the next tile.
    t->setText(std::to_string(map + 1));
    if (auto* rt = t->gameObject().getComponent<RectTransform>())
      rt->setAnchoredPosition(last ? Vec2(0, defaultCurrentMapPosition.y) : defaultCurrentMapPosition);
  }
  if (Text* t = nextMap.get()) {
    t->setText(std::to_string(map + 2));
    t->gameObject().setActive(!last);
  }
  if (Button* b = nextLevelButton.get()) {
    b->gameObject().setActive(!last);
    b->setInteractable(CampaignManager::CheckIfCompleted(map));
  }
  if (Text* t = outcome.get()) {
    const PlayerController* pc = PlayerController::playerController.get();
    const CampaignManager* cm = CampaignManager::campaignManager.get();
    // Only the unfinished case reads the score, and without a player it shows 0.
    if (cm && cm->lastRunCompleted)
      t->setText(Strings::text("campaign.mapComplete"));
    else
      t->setText(Strings::format("campaign.mapReached", {std::to_string(pc ? pc->currentScore() : 0)}));
  }
}

// Without a game manager it returns before hiding the screen, so the player isn't left with
// nothing.
void AfterReviveCampaign::RestartMap() {
  GameManager* gm = GameManager::gameManager.get();
  if (!gm) return;
  gameObject().setActive(false);
  gm->SelectMapFromGameOver(gm->currentCampaignMap);
  gm->loadGameCampaign();
}

// The limit keeps the selected index at 59 or below. Unlike RestartMap, it resets the flocks
// before the new map is selected.
void AfterReviveCampaign::NextMap() {
  GameManager* gm = GameManager::gameManager.get();
  if (!gm || gm->currentCampaignMap + 1 >= CampaignManager::kMaps) return;
  gameObject().setActive(false);
  gm->resetFlocks();
  gm->SelectMapFromGameOver(gm->currentCampaignMap + 1);
  gm->loadGameCampaign();
}

}  // namespace marevo
