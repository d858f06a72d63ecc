// The seasonal event: the six maps' candy flags (in memory and in the record's "HalloweenProgress"),
// which maps are open, the event menu's buttons and labels, and the event's colours and music.
// One instance, `halloweenManager`.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "run/event/CandyState.h"
#include "run/event/HalloweenMaps.h"

namespace marevo {

class AudioClip;
class Button;
class Image;
class GameManager;
class Text;

class HalloweenManager : public Behaviour<HalloweenManager> {
 public:
  static inline Handle<HalloweenManager> halloweenManager;
  static constexpr int kMaps = 6;
  static constexpr int kCandies = 9;

  bool halloweenActive = false;
  Handle<GameObject> halloweenButton;
  std::shared_ptr<const AudioClip> halloweenMusic;
  Handle<GameObject> halloweenGameOverMenu;
  Color waterColor{0.55f, 0.25f, 0.05f, 0.6f};
  Color directionalColor{1.0f, 0.55f, 0.2f, 1};
  Color fogColor{0.2f, 0.08f, 0.25f, 1};
  Color ambientColor{0.28f, 0.16f, 0.3f, 1};
  Color halloweenTextColor{1.0f, 0.6f, 0.1f, 1};
  Color halloweenBackgroundColor{0.16f, 0.07f, 0.22f, 1};
  float halloweenColorSwitchTime = 2;
  Handle<GameManager> gameManager;
  HalloweenMaps halloweenMaps;
  std::vector<Handle<Button>> halloweenButtons;
  std::vector<Handle<Text>> candyProgress;
  // Per map button, one mark per candy in flag order: lit once that candy is collected.
  std::vector<std::vector<Handle<Image>>> candyMarks;
  Color collectedMark{1.0f, 0.52f, 0.10f, 1.0f};
  Color missingMark{1.0f, 1.0f, 1.0f, 0.22f};
  int numberOfCandyToProgressLevel = 3;
  int maxNumberOfCandyPerMap = kCandies;
  // The stored progress could not be read: it is kept untouched, and the maps play empty in
  // memory until a completed map writes a new one.
  bool unreadableProgress = false;

  void awake() override;

  // Once the record is loaded: reads the progress, or writes an empty one.
  void CheckHalloween();
  void LoadSavedHalloweenMaps();
  // A map swum to its end: its flags replace the stored ones and the progress is saved.
  void HalloweenMapCompleted(int halloweenMapId, const std::vector<bool>& candyStates);
  void SaveHalloweenMapsProgression();
  void ChangeTheArray(const std::vector<bool>& booleans, int id);
  static std::array<bool, kCandies> GetArrayOfPos(const HalloweenMap& map);
  static int EnoughCandyToProgress(std::span<const bool> candyStates);
  // More than two candies of that map are collected.
  bool CheckIfMapHasCompleted(int map) const;
  void RefreshUIHalloweenMaps();
  void HalloweenColors();
  static std::string Base64Encode(const std::string& text);
  static std::optional<std::string> Base64Decode(const std::string& text);

  // The flags of map index `map` (all false outside 0..5).
  std::array<bool, kCandies> flagsOf(int map) const;
  int candiesOn(int map) const;
  std::array<CandyState, kCandies> CandyStatesOf(int map) const;
  // Map index `map` can be played: the first always, the others once the one before holds three.
  bool mapOpen(int map) const;
  // Where map index `map`'s end marker stands: each map a little longer than the one before.
  static float mapLength(int map) { return 240.0f + 30.0f * static_cast<float>(map); }
  // Six maps without a candy.
  static HalloweenMaps emptyMaps();

 private:
  std::string encoded() const;
};

}  // namespace marevo
