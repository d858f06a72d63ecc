// Local achievements, leaderboards and saved games with their files.
#include "platform/services/LocalGamesService.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/services/ServiceFiles.h"

namespace marevo {

namespace fs = std::filesystem;

namespace {

// Keeps achievement progress in memory with a file behind it, while leaderboards and saved games
// are read from their files on each call. Achievements are loaded once by the constructor and
// written whole after each rise. The other calls ask the callback who is signed in where they need
// a player, check names and ranges, and then build a file path from the checked names. Content
// read back is tested in full before use, and a file that fails is moved aside and treated as
// holding nothing.
constexpr const char* kTag = "games";

// Ids become parts of file names, so only ASCII letters, digits, underscore and hyphen pass, 1 to
// 64 of them. Without dots and slashes, a name cannot leave the cloud directory or blur the dots
// that separate player and name.
bool validId(std::string_view id) {
  if (id.empty() || id.size() > 64) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

bool wholeIn(const nlohmann::json& v, std::int64_t lo, std::int64_t hi) {
  if (!v.is_number_integer()) return false;
  // The JSON library stores parsed non-negative integers as unsigned. Comparing them unsigned
  // keeps 18446744073709551615 from turning into -1. This branch accepts only ranges whose low end
  // is 0 or less; the callers here pass 0.
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi) && lo <= 0;
  const auto n = v.get<std::int64_t>();
  return n >= lo && n <= hi;
}

}  // namespace

LocalGamesService::LocalGamesService(std::string file, fs::path cloudDir, std::function<std::string()> signedInPlayer)
    : file_(std::move(file)), cloudDir_(std::move(cloudDir)), player_(std::move(signedInPlayer)) {
  load();
}

// ---------------------------------------------------------------- the local user

bool LocalGamesService::authenticate() { return authenticated(); }

// An id that is empty or unfit for a file name counts as nobody signed in, so the calls that check
// this first can use the id in paths.
bool LocalGamesService::authenticated() const { return validId(localUserId()); }

// Asked anew on each call, so a change of player takes effect without rebuilding the service.
std::string LocalGamesService::localUserId() const { return player_ ? player_() : std::string(); }

// ---------------------------------------------------------------- achievements

void LocalGamesService::load() {
  if (file_.empty()) return;
  auto text = ServiceFiles::readLimited(file_, GamesLimits::maxFileBytes, kTag);
  std::error_code ec;
  if (!text) {
    // No text can mean a missing file, which is normal on a first run, or one that could not be
    // read; only an existing file is moved.
    if (fs::exists(file_, ec)) ServiceFiles::moveAside(file_, kTag);
    return;
  }
  const auto doc = ServiceFiles::parseLimited(*text);
  bool good = doc && doc->is_object();
  if (good) {
    for (const auto& [id, value] : doc->items()) {
      // One bad id or a value outside 0 to 100 rejects the whole file rather than just that entry.
      if (!validId(id) || !value.is_number() || value.get<double>() < 0 || value.get<double>() > 100) {
        good = false;
        break;
      }
      progress_[id] = value.get<double>();
    }
  }
  if (!good) {
    // Entries before the bad one were already stored in the loop, so they are dropped here.
    progress_.clear();
    spdlog::error("[games] {} is not an achievement list; progress starts from none", file_);
    ServiceFiles::moveAside(file_, kTag);
  }
}

void LocalGamesService::write() const {
  if (file_.empty()) return;
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const auto& [id, value] : progress_) doc[id] = value;
  ServiceFiles::writeAtomically(file_, doc.dump(), kTag);
}

void LocalGamesService::reportPercent(std::string_view achievement, double percent) {
  if (!validId(achievement)) {
    spdlog::warn("[games] refused an achievement id '{}'", achievement);
    return;
  }
  percent = std::clamp(percent, 0.0, 100.0);
  auto it = progress_.find(achievement);
  // With 40 recorded, a report of 30 or 40 changes nothing and spares the file write; 150 arrives
  // here as 100.
  if (it != progress_.end() && it->second >= percent) return;  // progress never goes back
  progress_[std::string(achievement)] = percent;
  spdlog::debug("[games] achievement {} at {:.0f}%", achievement, percent);
  write();
}

double LocalGamesService::progress(std::string_view achievement) const {
  auto it = progress_.find(achievement);
  return it == progress_.end() ? 0.0 : it->second;
}

// ---------------------------------------------------------------- leaderboards

fs::path LocalGamesService::boardFile(std::string_view board) const {
  // The name is joined as given; submitScore() and topScores() check it with validId() before they
  // get here.
  return cloudDir_ / ("leaderboard." + std::string(board) + ".json");
}

std::map<std::string, std::int64_t> LocalGamesService::readBoard(std::string_view board) const {
  std::map<std::string, std::int64_t> best;
  const fs::path file = boardFile(board);
  std::error_code ec;
  // A board nobody has scored on has no file, and that is an empty board, not an error.
  if (!fs::exists(file, ec)) return best;
  auto text = ServiceFiles::readLimited(file, GamesLimits::maxFileBytes, kTag);
  const auto doc = text ? ServiceFiles::parseLimited(*text) : std::nullopt;
  // The order matters: each test relies on the one before, since indexing a const JSON object by a
  // key it lacks is undefined.
  bool good = doc && doc->is_object() && doc->contains("scores") && (*doc)["scores"].is_array() &&
              (*doc)["scores"].size() <= GamesLimits::maxEntries;
  if (good) {
    for (const auto& e : (*doc)["scores"]) {
      if (!e.is_object() || !e.contains("player") || !e["player"].is_string() || !e.contains("score") ||
          !validId(e["player"].get<std::string>()) || !wholeIn(e["score"], 0, GamesLimits::maxScore)) {
        good = false;
        break;
      }
      // A new slot starts at 0, the lowest score allowed, so a player listed twice with 50 and 80
      // ends up with 80.
      auto& slot = best[e["player"].get<std::string>()];
      slot = std::max(slot, e["score"].get<std::int64_t>());
    }
  }
  if (!good) {
    spdlog::error("[games] leaderboard {} is not a list of scores; it is set aside", file.string());
    ServiceFiles::moveAside(file, kTag);
    // Scores read before the bad entry are discarded too; a later submitScore() then starts a new
    // board.
    best.clear();
  }
  return best;
}

GamesStatus LocalGamesService::submitScore(std::string_view board, std::int64_t score) {
  if (!authenticated()) return GamesStatus::NotAuthenticated;
  if (!validId(board) || score < 0 || score > GamesLimits::maxScore || cloudDir_.empty()) {
    spdlog::warn("[games] refused a score of {} for leaderboard '{}'", score, board);
    return GamesStatus::BadInput;
  }
  auto best = readBoard(board);
  const std::string me = localUserId();
  auto it = best.find(me);
  // A score that does not beat the recorded one is still a Success, and the file is left
  // untouched.
  if (it != best.end() && it->second >= score) return GamesStatus::Success;  // the board keeps the best
  best[me] = score;
  nlohmann::ordered_json doc;
  doc["board"] = std::string(board);
  doc["scores"] = nlohmann::ordered_json::array();
  for (const auto& [player, s] : best) doc["scores"].push_back({{"player", player}, {"score", s}});
  if (!ServiceFiles::writeAtomically(boardFile(board), doc.dump(), kTag)) return GamesStatus::InternalError;
  spdlog::debug("[games] {} scored {} on {}", me, score, board);
  return GamesStatus::Success;
}

std::vector<LeaderboardEntry> LocalGamesService::topScores(std::string_view board, std::size_t count) const {
  std::vector<LeaderboardEntry> out;
  if (!validId(board) || cloudDir_.empty()) return out;
  for (const auto& [player, s] : readBoard(board)) out.push_back({player, s});
  // The map yields players in id order and the stable sort keeps that order for equal scores, so
  // ties rank the same way each time.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
  if (out.size() > count) out.resize(count);
  return out;
}

// ---------------------------------------------------------------- saved games

fs::path LocalGamesService::savedGameFile(std::string_view player, std::string_view name) const {
  // Player ids hold no dots, so this can never be a player's record ("PLAYER.json").
  return cloudDir_ / (std::string(player) + "." + std::string(name) + ".json");
}

GamesStatus LocalGamesService::openSavedGame(std::string_view name, SavedGame& out) {
  // Cleared first, so whatever status is returned, the caller never sees data from an earlier
  // open.
  out = SavedGame{};
  if (!authenticated()) return GamesStatus::NotAuthenticated;
  if (!validId(name) || cloudDir_.empty()) return GamesStatus::BadInput;
  const fs::path file = savedGameFile(localUserId(), name);
  std::error_code ec;
  if (!fs::exists(file, ec)) return GamesStatus::Success;  // a new saved game, no data yet
  auto text = ServiceFiles::readLimited(file, GamesLimits::maxFileBytes, kTag);
  const auto doc = text ? ServiceFiles::parseLimited(*text) : std::nullopt;
  // Presence, type and size are all tested before anything is copied into out, so a damaged file
  // cannot fill it halfway.
  const bool good = doc && doc->is_object() && doc->contains("playedSeconds") &&
                    wholeIn((*doc)["playedSeconds"], 0, GamesLimits::maxPlayedSeconds) &&
                    doc->contains("description") && (*doc)["description"].is_string() &&
                    (*doc)["description"].get_ref<const std::string&>().size() <= GamesLimits::maxDescription &&
                    doc->contains("data") && (*doc)["data"].is_string() &&
                    (*doc)["data"].get_ref<const std::string&>().size() <= GamesLimits::maxSavedBytes;
  if (!good) {
    spdlog::error("[games] saved game {} is damaged; it is set aside and counts as none", file.string());
    ServiceFiles::moveAside(file, kTag);
    // After damage the caller gets the same answer as for a new saved game: Success with hasData
    // false.
    return GamesStatus::Success;
  }
  out.playedSeconds = (*doc)["playedSeconds"].get<std::int64_t>();
  out.description = (*doc)["description"].get<std::string>();
  out.data = (*doc)["data"].get<std::string>();
  // Derived from the content: a game committed with empty data reads back as having none, though
  // its time and description are returned.
  out.hasData = !out.data.empty();
  return GamesStatus::Success;
}

GamesStatus LocalGamesService::commitSavedGame(std::string_view name, const SavedGame& game) {
  if (!authenticated()) return GamesStatus::NotAuthenticated;
  // Too much data or a time out of range is refused, while a long description is merely shortened
  // below.
  if (!validId(name) || cloudDir_.empty() || game.data.size() > GamesLimits::maxSavedBytes ||
      game.playedSeconds < 0 || game.playedSeconds > GamesLimits::maxPlayedSeconds)
    return GamesStatus::BadInput;
  nlohmann::ordered_json doc;
  doc["playedSeconds"] = game.playedSeconds;
  doc["description"] = game.description.substr(0, GamesLimits::maxDescription);
  doc["data"] = game.data;
  std::string text;
  try {
    // The text is complete before the file is touched, so data that cannot be encoded leaves the
    // earlier save in place.
    text = doc.dump();
  } catch (const nlohmann::json::exception&) {  // bytes that are not UTF-8
    return GamesStatus::BadInput;
  }
  return ServiceFiles::writeAtomically(savedGameFile(localUserId(), name), text, kTag) ? GamesStatus::Success
                                                                                        : GamesStatus::InternalError;
}

}  // namespace marevo
