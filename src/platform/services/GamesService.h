// The games service: the local user, achievement progress, leaderboards and named saved games.
// The game holds one instance at a time (use/current); with none in use, nothing is reported.
// Calls answer at once; a network service would deliver the same answers on the main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marevo {

struct LeaderboardEntry {
  std::string player;
  std::int64_t score = 0;
};

// A saved game as opened: its bytes (empty when nothing was saved yet), the total played time
// and the description of the last commit.
struct SavedGame {
  bool hasData = false;
  std::string data;
  std::int64_t playedSeconds = 0;
  std::string description;
};

enum class GamesStatus { Success, NotAuthenticated, BadInput, InternalError };
std::string_view statusName(GamesStatus s);

class GamesService {
 public:
  virtual ~GamesService() = default;

  // ---- the local user ----
  // True when a player is signed in (the local user is who the cloud save signed in).
  virtual bool authenticate() = 0;
  virtual bool authenticated() const = 0;
  virtual std::string localUserId() const = 0;

  // ---- achievements ----
  // Progress as current out of goal: current / goal x 100 percent, capped at complete.
  void reportProgress(std::string_view achievement, int current, int goal);
  // Progress in percent (0 to 100). A value lower than the recorded one does not lower it.
  virtual void reportPercent(std::string_view achievement, double percent) = 0;
  // The recorded progress in percent (0 when never reported).
  virtual double progress(std::string_view achievement) const = 0;
  bool unlocked(std::string_view achievement) const { return progress(achievement) >= 100.0; }

  // ---- leaderboards ----
  // Submits the local user's score; a board keeps each player's best.
  virtual GamesStatus submitScore(std::string_view board, std::int64_t score) = 0;
  // Best first; at most `count` entries.
  virtual std::vector<LeaderboardEntry> topScores(std::string_view board, std::size_t count) const = 0;

  // ---- saved games (of the local user) ----
  virtual GamesStatus openSavedGame(std::string_view name, SavedGame& out) = 0;
  virtual GamesStatus commitSavedGame(std::string_view name, const SavedGame& game) = 0;

  static void use(GamesService* service);
  static GamesService* current();
};

}  // namespace marevo
