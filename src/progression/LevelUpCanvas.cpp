/*
 * Fills a level-up popup from a reward row, then credits the player with what the popup shows.
 * fill must run before GetRewards, because the coins, gems and items are read back from the label
 * texts, and the fish and trail from the fields that fill sets. GetRewards credits on each call,
 * so a filled popup needs exactly one. It also hides the rows without an amount and has
 * arrangeRows place the rest.
 */
#include "progression/LevelUpCanvas.h"

#include <charconv>
#include <string>
#include <vector>

#include "frontend/StringTable.h"
#include "persistence/CloudVariables.h"
#include "persistence/UtilsSingleton.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "store/Catalogue.h"
#include "store/TrailsManager.h"

namespace marevo {

namespace {
// Reads the number a label starts with: "250" gives 250. An absent label, an empty text, a leading
// plus sign or a number too big for an int gives 0, since from_chars then leaves v untouched.
int number(const Handle<Text>& label) {
  if (!label) return 0;
  const std::string& s = label->text();
  int v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}
void write(const Handle<Text>& label, int v) {
  if (label) label->setText(std::to_string(v));
}
}  // namespace

void LevelUpCanvas::fill(int reachedLevel, const LevelUpReward& row) {
  write(level, reachedLevel);
  write(coins, row.Coins);
  write(gems, row.Gems);
  write(magnet, row.magnet);
  write(headstart, row.headstart);
  write(shield, row.shield);
  trail = row.trail;
  if (Text* t = trailName.get()) {
    t->gameObject().setActive(trail != 0);
    if (trail != 0) t->setText(Strings::format("levels.newTrail", {Strings::text("trails.name." + std::to_string(trail))}));
  }
  if (row.fish != 0) {
    skin = row.fish;
    const UtilsSingleton* u = UtilsSingleton::utils.get();
    // A skin number beyond the catalogue leaves the name label as it was instead of reading past
    // the end.
    if (fishName && u && u->catalogue && row.fish < static_cast<int>(u->catalogue->skins.size()))
      fishName->setText(u->catalogue->skins[static_cast<size_t>(row.fish)].name);
  }
}

void LevelUpCanvas::GetRewards() {
  if (useSkin && skin != 0) {
    useSkin->gameObject().setActive(true);
    // Cleared first, so that a second call does not leave two listeners on the button.
    useSkin->onClick().removeAllListeners();
    // The listener holds copies instead of this, so it does not depend on the component still
    // being there when the button is pressed.
    Handle<Button> button = useSkin;
    const int fish = skin;
    useSkin->onClick().addListener([button, fish] {
      // The chosen skin changes without a save; the next save keeps it.
      CloudVariables::SkinChosen.set(fish);
      if (button) button->gameObject().setActive(false);
    });
  }
  UtilsSingleton* u = UtilsSingleton::utils.get();
  // Ties each label to the method that credits its amount, so one loop handles both the credit and
  // the row's visibility.
  struct Part {
    const Handle<Text>& label;
    void (UtilsSingleton::*credit)(std::int64_t);
  };
  const Part parts[] = {{coins, &UtilsSingleton::AddCoins},
                        {gems, &UtilsSingleton::AddGems},
                        {magnet, &UtilsSingleton::AddMagnetsReward},
                        {headstart, &UtilsSingleton::AddHeadstartReward},
                        {shield, &UtilsSingleton::AddShieldReward}};
  for (const Part& p : parts) {
    const int amount = number(p.label);
    // The label's parent is the whole row, so hiding it also hides whatever else stands in it.
    GameObject* row = p.label ? p.label->gameObject().parent() : nullptr;
    if (amount > 0) {
      if (u) (u->*p.credit)(amount);
      if (row) row->setActive(true);
    } else if (row) {
      row->setActive(false);
    }
  }
  if (skin != 0 && u) u->GivePlayerSkin(skin);
  if (trail != 0) TrailsManager::GivePlayerTrail(trail);
  // Comes last because it places only the rows that the loop above left active.
  arrangeRows();
}

// The rows shown stand centred, three to a line, from where the first row was placed.
void LevelUpCanvas::arrangeRows() {
  std::vector<RectTransform*> shown;
  for (const Handle<Text>* label : {&coins, &gems, &magnet, &headstart, &shield}) {
    GameObject* row = *label ? (*label)->gameObject().parent() : nullptr;
    if (row && row->activeSelf())
      if (auto* rt = row->getComponent<RectTransform>()) shown.push_back(rt);
  }
  if (shown.empty()) return;
  // Remembered at the first layout, before any row is moved. Only its height is used below, as x
  // is computed around 0.
  if (!rowsPlaced_) {
    firstRowAt_ = coins && coins->gameObject().parent()
                      ? RectTransform::ensure(*coins->gameObject().parent()).anchoredPosition()
                      : shown.front()->anchoredPosition();
    rowsPlaced_ = true;
  }
  constexpr float kStepX = 270, kStepY = 120;
  // Rounds up: 5 rows give (5 + 2) / 3 = 2 lines.
  const size_t lines = (shown.size() + 2) / 3;
  for (size_t n = 0; n < shown.size(); ++n) {
    const size_t line = n / 3;
    // Lines before the last hold 3, the last holds the rest. With 5 rows the first line stands at
    // x -270, 0 and 270, and the second at -135 and 135.
    const size_t inLine = line + 1 < lines ? 3 : shown.size() - line * 3;
    const float x = (static_cast<float>(n % 3) - (static_cast<float>(inLine) - 1) / 2) * kStepX;
    shown[n]->setAnchoredPosition({x, firstRowAt_.y - kStepY * static_cast<float>(line)});
  }
}

void LevelUpCanvas::SetReceiveToOnlyRemovePopup() {
  if (!receive) return;
  receive->onClick().removeAllListeners();
  // Runtime and persistent listeners are cleared by separate calls. Leaving either kind would let
  // the button do more than hide the popup.
  receive->onClick().removePersistentListeners();
  GameObject* self = &gameObject();
  Handle<GameObject> popup(self);
  receive->onClick().addListener([popup] {
    if (popup) popup->setActive(false);
  });
}

void LevelUpCanvas::Destroy() { Engine::current().destroy(gameObject()); }

}  // namespace marevo
