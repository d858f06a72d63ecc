// Event progress, the event menu's state and the event's look.
#include "run/event/HalloweenManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "persistence/CloudVariables.h"
#include "persistence/Encodings.h"
#include "platform/engine/Registration.h"
#include "platform/tween/Easing.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"

namespace marevo {

namespace {

// Keeps six maps of nine candy flags in memory and moves them to and from one encoded text in the
// cloud record. awake and CheckHalloween fill the flags from that text; a finished map goes
// through HalloweenMapCompleted, which replaces its flags and saves all six maps together. The
// queries build on flagsOf: candiesOn counts its result, and completion, open maps and the menu's
// labels follow from that count. The helper here reaches pos1 to pos9 by number, so k must lie in
// 0 to 8.
bool* flag(HalloweenMap& m, int k) {
  bool* all[] = {&m.pos1, &m.pos2, &m.pos3, &m.pos4, &m.pos5, &m.pos6, &m.pos7, &m.pos8, &m.pos9};
  return all[k];
}

}  // namespace

HalloweenMaps HalloweenManager::emptyMaps() {
  HalloweenMaps maps;
  maps.halloweenMaps.resize(kMaps);
  return maps;
}

void HalloweenManager::awake() {
  if (GameObject* b = halloweenButton.get(); b && !halloweenActive) b->setActive(false);
  registerInstance(halloweenManager, *this);
  // A record loaded before the scene is read now; an empty one is written at the cloud load.
  if (CloudVariables::HalloweenProgress.get().empty())
    halloweenMaps = emptyMaps();
  else
    LoadSavedHalloweenMaps();
}

// An unreadable text is not empty, so it takes the loading branch and is kept; only an empty
// record gets the fresh set written.
void HalloweenManager::CheckHalloween() {
  if (!CloudVariables::HalloweenProgress.get().empty()) {
    LoadSavedHalloweenMaps();
    return;
  }
  unreadableProgress = false;
  halloweenMaps = emptyMaps();
  SaveHalloweenMapsProgression();
}

void HalloweenManager::LoadSavedHalloweenMaps() {
  const std::string text = CloudVariables::HalloweenProgress.get();
  const auto decoded = Encodings::decodeEventProgress(text);
  if (!decoded) {
    // Never overwritten here: a later build or another device may still read it.
    if (!unreadableProgress)
      spdlog::error(
          "[event] the stored event progress ({} characters) cannot be read; it is kept as it is and "
          "the maps start empty until one is completed",
          text.size());
    // Set after the test above, so repeated loads of an unreadable text log the error once.
    unreadableProgress = true;
    halloweenMaps = emptyMaps();
    return;
  }
  unreadableProgress = false;
  // Gives the list its six entries first, since the loop below indexes them directly.
  halloweenMaps = emptyMaps();
  for (int m = 0; m < kMaps; ++m)
    for (int k = 0; k < kCandies; ++k)
      *flag(halloweenMaps.halloweenMaps[static_cast<size_t>(m)], k) =
          (*decoded)[static_cast<size_t>(m)][static_cast<size_t>(k)];
}

// The flags replace the old ones and are not merged, so candyStates must also carry candies from
// earlier runs: with the first two stored, a list holding only the third leaves one candy.
void HalloweenManager::HalloweenMapCompleted(int halloweenMapId, const std::vector<bool>& candyStates) {
  if (halloweenMapId < 0 || halloweenMapId >= kMaps) {
    spdlog::warn("[event] map index {} is not an event map; nothing stored", halloweenMapId);
    return;
  }
  ChangeTheArray(candyStates, halloweenMapId);
  SaveHalloweenMapsProgression();
}

std::string HalloweenManager::encoded() const {
  Encodings::EventProgress out{};
  for (int m = 0; m < kMaps; ++m) out[static_cast<size_t>(m)] = flagsOf(m);
  return Encodings::encodeEventProgress(out);
}

// Writes all six maps, so after an unreadable load this is the step that replaces the kept text;
// the mark is cleared because the record then comes from memory.
void HalloweenManager::SaveHalloweenMapsProgression() {
  unreadableProgress = false;
  CloudVariables::HalloweenProgress.set(encoded());
  CloudVariables::Save();
}

void HalloweenManager::ChangeTheArray(const std::vector<bool>& booleans, int id) {
  if (id < 0 || id >= kMaps) return;
  // The list is public; at any size other than six it is swapped for empty maps before indexing,
  // which drops the flags of every map.
  if (static_cast<int>(halloweenMaps.halloweenMaps.size()) != kMaps) halloweenMaps = emptyMaps();
  HalloweenMap& map = halloweenMaps.halloweenMaps[static_cast<size_t>(id)];
  if (booleans.size() != static_cast<size_t>(kCandies))
    spdlog::warn("[event] map {} reported {} candies, not {}; the missing ones count as not collected", id + 1,
                 booleans.size(), kCandies);
  // Always writes nine flags: a list of 7 clears pos8 and pos9, and entries past the ninth are
  // ignored.
  for (int k = 0; k < kCandies; ++k)
    *flag(map, k) = k < static_cast<int>(booleans.size()) && booleans[static_cast<size_t>(k)];
}

std::array<bool, HalloweenManager::kCandies> HalloweenManager::GetArrayOfPos(const HalloweenMap& map) {
  return {map.pos1, map.pos2, map.pos3, map.pos4, map.pos5, map.pos6, map.pos7, map.pos8, map.pos9};
}

int HalloweenManager::EnoughCandyToProgress(std::span<const bool> candyStates) {
  return static_cast<int>(std::count(candyStates.begin(), candyStates.end(), true));
}

// An index outside the list gives nine false flags, so candiesOn returns 0 for it and callers need
// no range check.
std::array<bool, HalloweenManager::kCandies> HalloweenManager::flagsOf(int map) const {
  if (map < 0 || map >= static_cast<int>(halloweenMaps.halloweenMaps.size())) return {};
  return GetArrayOfPos(halloweenMaps.halloweenMaps[static_cast<size_t>(map)]);
}

int HalloweenManager::candiesOn(int map) const {
  const auto flags = flagsOf(map);
  return EnoughCandyToProgress(flags);
}

// This limit is fixed at three candies, while mapOpen follows numberOfCandyToProgressLevel, which
// starts at 3; change them together to keep both answers alike.
bool HalloweenManager::CheckIfMapHasCompleted(int map) const { return candiesOn(map) > 2; }

// Only the map directly before counts: index 2 opens once index 1 holds three candies, whatever
// index 0 holds. Negative indexes and 6 upwards are closed.
bool HalloweenManager::mapOpen(int map) const {
  if (map == 0) return true;
  return map > 0 && map < kMaps && candiesOn(map - 1) >= numberOfCandyToProgressLevel;
}

void HalloweenManager::RefreshUIHalloweenMaps() {
  for (size_t i = 0; i < halloweenButtons.size(); ++i)
    if (Button* b = halloweenButtons[i].get()) b->setInteractable(mapOpen(static_cast<int>(i)));
  for (size_t i = 0; i < candyProgress.size(); ++i)
    if (Text* t = candyProgress[i].get())
      t->setText(std::to_string(candiesOn(static_cast<int>(i))) + "/" + std::to_string(maxNumberOfCandyPerMap));
  // Buttons, labels and marks are separate lists, each walked by its own length, so one may be
  // shorter or empty; marks past the ninth keep their colour.
  for (size_t i = 0; i < candyMarks.size(); ++i) {
    const auto states = CandyStatesOf(static_cast<int>(i));
    for (size_t k = 0; k < candyMarks[i].size() && k < states.size(); ++k)
      if (Image* mark = candyMarks[i][k].get()) mark->setColor(states[k].state ? collectedMark : missingMark);
  }
}

std::array<CandyState, HalloweenManager::kCandies> HalloweenManager::CandyStatesOf(int map) const {
  std::array<CandyState, kCandies> states{};
  const auto flags = flagsOf(map);
  for (size_t k = 0; k < states.size(); ++k) states[k].state = flags[k];
  return states;
}

void HalloweenManager::HalloweenColors() {
  // The handle set on this object comes first and the global manager is the fallback; with
  // neither, the colours stay as they are.
  GameManager* gm = gameManager.get();
  if (!gm) gm = GameManager::gameManager.get();
  if (!gm) return;
  gm->tweenList.clear();
  const GameManager::Look look{halloweenBackgroundColor, waterColor, directionalColor, fogColor, ambientColor,
                               halloweenTextColor};
  gm->tweenLook(look, halloweenColorSwitchTime, Ease::Linear, true);
}

std::string HalloweenManager::Base64Encode(const std::string& text) { return Encodings::base64Encode(text); }

std::optional<std::string> HalloweenManager::Base64Decode(const std::string& text) {
  return Encodings::base64Decode(text);
}

}  // namespace marevo
