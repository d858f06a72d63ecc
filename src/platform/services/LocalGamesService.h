// The games service kept on this machine. The local user is the player the cloud save signed
// in. Achievement progress is a small JSON file of the profile ({"fish1": 100, "fish5": 40});
// the leaderboards ("leaderboard.global.json") and each player's saved games
// ("PLAYER.NAME.json") live in the cloud directory next to the players' records, so every
// profile that shares the directory sees them. Every file is written atomically and read as
// untrusted: one that is not what it should be is moved aside and changes nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/services/GamesService.h"

namespace marevo {

struct GamesLimits {
  static constexpr std::size_t maxFileBytes = 1024 * 1024;
  static constexpr std::size_t maxEntries = 10000;
  static constexpr std::int64_t maxScore = 1'000'000'000LL;
  static constexpr std::size_t maxSavedBytes = 256 * 1024;
  static constexpr std::size_t maxDescription = 256;
  static constexpr std::int64_t maxPlayedSeconds = 100LL * 365 * 24 * 3600;
};

class LocalGamesService : public GamesService {
 public:
  // An empty achievements path keeps progress in memory only; an empty cloud directory keeps no
  // leaderboard and no saved games. `signedInPlayer` answers the player signed in ("" for none).
  explicit LocalGamesService(std::string achievementsFile = {}, std::filesystem::path cloudDir = {},
                             std::function<std::string()> signedInPlayer = {});

  bool authenticate() override;
  bool authenticated() const override;
  std::string localUserId() const override;

  void reportPercent(std::string_view achievement, double percent) override;
  double progress(std::string_view achievement) const override;
  const std::map<std::string, double, std::less<>>& all() const { return progress_; }

  GamesStatus submitScore(std::string_view board, std::int64_t score) override;
  std::vector<LeaderboardEntry> topScores(std::string_view board, std::size_t count) const override;

  GamesStatus openSavedGame(std::string_view name, SavedGame& out) override;
  GamesStatus commitSavedGame(std::string_view name, const SavedGame& game) override;

  std::filesystem::path boardFile(std::string_view board) const;
  std::filesystem::path savedGameFile(std::string_view player, std::string_view name) const;

 private:
  void load();
  void write() const;
  // The board's best score per player; a damaged file is moved aside and reads as empty.
  std::map<std::string, std::int64_t> readBoard(std::string_view board) const;

  std::string file_;
  std::filesystem::path cloudDir_;
  std::function<std::string()> player_;
  std::map<std::string, double, std::less<>> progress_;
};

}  // namespace marevo
