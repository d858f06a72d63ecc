// The save record: 33 typed variables by key, in creation order, each with its default and
// merge rule. Game code reads and writes progress only through these properties.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/cloudsave/CloudRecord.h"

namespace marevo {

class CloudSaveService;

struct CloudInt {
  std::string_view key;
  MergeRule rule;
  int defaultValue;
  int minValue = INT32_MIN;  // values outside are refused from the cloud, clamped when written
  int maxValue = INT32_MAX;
  int get() const;
  void set(int v) const;
};

struct CloudBool {
  std::string_view key;
  MergeRule rule;
  bool defaultValue;
  bool get() const;
  void set(bool v) const;
};

struct CloudString {
  std::string_view key;
  MergeRule rule;
  std::string_view defaultValue;
  std::string get() const;
  void set(std::string_view v) const;
};

// Whole units; never reads below 0.
struct CloudCurrency {
  std::string_view key;
  std::int64_t get() const;
  void set(std::int64_t v) const;
  void add(std::int64_t delta) const { set(get() + delta); }
};

struct CloudVariables {
  static constexpr CloudInt SkinChosen{"SkinChosen", MergeRule::Latest, 0};
  static constexpr CloudBool headStartTutorial{"headStartTutorial", MergeRule::Highest, false};
  static constexpr CloudBool premium{"premium", MergeRule::Highest, false};
  static constexpr CloudCurrency Coins{"Coins"};
  static constexpr CloudCurrency Gems{"Gems"};
  static constexpr CloudCurrency Magnets{"Magnets"};
  static constexpr CloudCurrency Headstarts{"Headstarts"};
  static constexpr CloudCurrency Shields{"Shields"};
  // A point every 0.285 s: a billion is decades of play, anything past it is forged.
  static constexpr int kMaxScore = 1'000'000'000;
  static constexpr CloudInt HighScore{"HighScore", MergeRule::Highest, 0, 0, kMaxScore};
  static constexpr CloudBool magnetTutorial{"magnetTutorial", MergeRule::Highest, false};
  static constexpr CloudBool shieldTutorial{"shieldTutorial", MergeRule::Highest, false};
  // Owned ids merge as a union so no device's skin or trail is ever dropped.
  static constexpr CloudString FishSkins{"FishSkins", MergeRule::UnionList, "0"};
  static constexpr CloudInt canSpin{"canSpin", MergeRule::Latest, 0};
  static constexpr CloudInt clickedWheel{"clickedWheel", MergeRule::Latest, 0};
  static constexpr CloudInt usedWheelAd{"usedWheelAd", MergeRule::Latest, 0};
  static constexpr CloudBool movementTutorial{"movementTutorial", MergeRule::Highest, false};
  static constexpr CloudInt XP{"XP", MergeRule::Highest, 0, 0, kMaxScore};
  static constexpr CloudBool RatedGame{"RatedGame", MergeRule::Highest, false};
  static constexpr CloudString timerQuest{"timerQuest", MergeRule::Latest, ""};
  static constexpr CloudBool facebook{"facebook", MergeRule::Highest, false};
  static constexpr CloudBool twitter{"twitter", MergeRule::Highest, false};
  static constexpr CloudBool instagram{"instagram", MergeRule::Highest, false};
  static constexpr CloudString timer{"timer", MergeRule::Latest, ""};
  static constexpr CloudString dateNew{"dateNew", MergeRule::Latest, "0"};
  static constexpr CloudString dateQuestNew{"dateQuestNew", MergeRule::Latest, "0"};
  static constexpr CloudString FishTrails{"FishTrails", MergeRule::UnionList, "0"};
  static constexpr CloudInt TrailChosen{"TrailChosen", MergeRule::Latest, 0};
  static constexpr CloudCurrency Candies{"Candies"};
  static constexpr CloudString HalloweenProgress{"HalloweenProgress", MergeRule::Latest, ""};
  static constexpr CloudCurrency CandiesOnVault{"CandiesOnVault"};
  static constexpr CloudInt campaign{"campaign", MergeRule::Highest, 0};
  static constexpr CloudString campaignRewards{"campaignRewards", MergeRule::Latest, ""};
  static constexpr CloudBool tutorial{"tutorial", MergeRule::Latest, false};

  static constexpr int count = 33;

  // Registers the 33 variables with the service, in creation order.
  static void registerAll(CloudSaveService& service);
  // Asks the service for a save (committed at the end of the frame).
  static void Save();
};

}  // namespace marevo
