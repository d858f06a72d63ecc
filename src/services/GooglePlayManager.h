// The games service as the game uses it: sign-in of the local player with the reset when a
// different player signs in on this device, the second saved game "game_save_name" (a legacy copy
// of the economy kept in preference keys, merged when the cloud copy has more XP), saving it when
// the game goes to the background, and the achievements and leaderboard screens. Kept across
// scene loads; reached through GooglePlayManager::Instance.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class LoginLogout;
class AchievementsScreen;
class LeaderboardScreen;
struct SavedGame;
enum class GamesStatus;

class GooglePlayManager : public Behaviour<GooglePlayManager> {
 public:
  static inline Handle<GooglePlayManager> Instance;
  static inline bool platform = false;  // the games platform, activated once per application
  static constexpr std::string_view m_saveName = "game_save_name";
  static constexpr std::string_view kLeaderboard = "global";

  nlohmann::ordered_json saveString;  // the current saved-game object; null while empty
  bool m_saving = false;
  int totalAdded = 0;  // whole seconds since start already counted as played time
  Handle<GameObject> mergePopup;
  Handle<LoginLogout> loginLogout;
  Handle<AchievementsScreen> achievementsScreen;
  Handle<LeaderboardScreen> leaderboardScreen;

  void awake() override;
  void onDestroy() override;
  void onApplicationFocus(bool focused) override;

  void MarevoLogin();
  void LoadFromCloud();
  void SaveToCloud();
  void PlayerWantsSync();
  void ShowAchievements();
  void ShowLeaderboards();
  bool Authenticated() const;

  // The payload from the preference keys, keys in their stored order.
  static nlohmann::ordered_json PopulateGameSave();
  void PopulatePreferences(const nlohmann::ordered_json& save);
  void PopulatePreferencesToZero();

  // A payload read from the saved game, checked whole: the ten keys with their kinds, whole
  // numbers within the int range, at most 256 skins. nullopt (logged) for anything else.
  static std::optional<nlohmann::ordered_json> decodePayload(std::string_view bytes);

 private:
  void opened(GamesStatus status, const SavedGame& game);
  void bytesRead(GamesStatus status, const SavedGame& game);
  void merge(const nlohmann::ordered_json& other);
  std::string loggedInAs_;
  int signInSubscription_ = 0;
};

}  // namespace marevo
