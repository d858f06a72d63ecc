// What a quest counts. The numbers are part of the saved and configured forms: never renumber.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace marevo {

enum class GoalType : int {
  Score2 = 0,        // +1 each run that reaches stage 2 (score 100)
  Score3 = 1,        // +1 each run that reaches stage 3 (score 200)
  Score4 = 2,        // +1 each run that reaches stage 4 (score 300)
  Score5 = 3,        // +1 each run that reaches stage 5 (score 400)
  Score2InARow = 4,  // consecutive runs, counted when stage 2 is reached
  Score3InARow = 5,
  Score4InARow = 6,
  Score5InARow = 7,
  Coin = 8,         // +1 per single coin picked up (not chest coins)
  CoinsInARow = 9,  // consecutive runs collecting at least requiredAmount coins
  CoinChest = 10,   // +1 per chest (of coins or of gems)
  Fish = 11,        // +1 per quest fish
};

struct GoalTypes {
  static constexpr int kCount = 12;
  static constexpr std::array<std::string_view, kCount> kNames = {
      "Score2",       "Score3",       "Score4", "Score5",      "Score2InARow", "Score3InARow",
      "Score4InARow", "Score5InARow", "Coin",   "CoinsInARow", "CoinChest",    "Fish"};

  static std::string_view name(GoalType t) { return kNames[static_cast<std::size_t>(t)]; }
  static std::optional<GoalType> fromName(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
      if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<GoalType>(i);
    return std::nullopt;
  }
  static bool inARow(GoalType t) {
    return (t >= GoalType::Score2InARow && t <= GoalType::Score5InARow) || t == GoalType::CoinsInARow;
  }
  // The stage (2-5) a score goal is about; 0 for the others.
  static int stageOf(GoalType t) {
    const int v = static_cast<int>(t);
    if (v <= 3) return v + 2;
    if (v <= 7) return v - 2;
    return 0;
  }
};

}  // namespace marevo
