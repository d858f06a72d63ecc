// Sign-in, the second saved game and its merge, the games screens.
#include "services/GooglePlayManager.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <ctime>
#include <limits>

#include "persistence/PreferenceKeys.h"
#include "persistence/UtilsSingleton.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registration.h"
#include "platform/services/GamesService.h"
#include "progression/DailyReward.h"
#include "progression/DailyRewardQuest.h"
#include "progression/QuestGiver.h"
#include "services/AchievementsScreen.h"
#include "services/AdsManager.h"
#include "services/LeaderboardScreen.h"
#include "services/LoginLogout.h"

namespace marevo {

using json = nlohmann::ordered_json;

namespace {

// Signs the player in and keeps a second copy of the progress as a saved game in the games
// service. MarevoLogin ends in LoadFromCloud, whose result passes through opened, bytesRead,
// decodePayload and merge; SaveToCloud also goes through opened, and m_saving tells the two apart.
// A loaded payload is checked in full before merge sees it, and it replaces the device's progress
// only if its XP is higher. loggedInAs_ and saveString carry the account and the last loaded copy
// from one call to the next.
constexpr std::size_t kMaxSkins = 256;
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

// Accepts whole numbers from 0 to the largest int, so a later get<int> keeps the value: -1 and
// 2147483648 are refused, and so is 3.0, which is parsed as floating point.
bool wholeInt(const nlohmann::json& v) {
  if (!v.is_number_integer()) return false;
  // Unsigned values are compared as such, because one above the signed 64-bit range would change
  // if it were read as int64_t.
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(kIntMax);
  const auto n = v.get<std::int64_t>();
  return n >= 0 && n <= kIntMax;
}

// The skins object of "playerSkins" ({"skins": [{"skin": 3, "hasSkin": true}, ...]}), checked.
std::optional<json> checkedSkins(const nlohmann::json& v) {
  // Size 1 together with the key leaves no room for another member. The order of the tests
  // matters: v is const, and operator[] on a const object needs the key to be present.
  if (!v.is_object() || v.size() != 1 || !v.contains("skins") || !v["skins"].is_array() ||
      v["skins"].size() > kMaxSkins)
    return std::nullopt;
  json out;
  out["skins"] = json::array();
  for (const auto& s : v["skins"]) {
    // One bad entry refuses the whole list, so skins are taken over completely or not at all.
    if (!s.is_object() || s.size() != 2 || !s.contains("skin") || !wholeInt(s["skin"]) || !s.contains("hasSkin") ||
        !s["hasSkin"].is_boolean())
      return std::nullopt;
    out["skins"].push_back({{"skin", s["skin"].get<int>()}, {"hasSkin", s["hasSkin"].get<bool>()}});
  }
  return out;
}

// The loops that write and reset the preferences run over this list. The names double as payload
// keys, so a field added here must also be added to PopulateGameSave and decodePayload.
const IntPref* const kIntFields[] = {&PrefKeys::finalScore, &PrefKeys::gems,    &PrefKeys::coins,
                                     &PrefKeys::doubleXP,   &PrefKeys::shield,  &PrefKeys::magnets,
                                     &PrefKeys::XP,         &PrefKeys::headstarts};

std::string localDateTime() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[64];
  // The form of %c depends on the locale, so this text is for display and not for reading back.
  std::strftime(buf, sizeof buf, "%c", &tm);
  return buf;
}

}  // namespace

void GooglePlayManager::awake() {
  if (!registerInstance(Instance, *this)) return;
  Engine::current().dontDestroyOnLoad(gameObject());
  if (!platform) {
    platform = true;
    spdlog::debug("[games] games platform activated with saved games");
  }
  // A player who signs in later (the options' sign-in control) is logged in the same way.
  if (CloudSaveService* cloud = CloudSaveService::instance()) {
    // The handler holds a handle and not this, so a signal that comes after the component is gone
    // finds null and stops.
    Handle<GooglePlayManager> self(*this);
    signInSubscription_ = cloud->signedInChanged.subscribe([self](bool in) {
      GooglePlayManager* me = self.get();
      if (!me) return;
      GamesService* games = GamesService::current();
      // A signal for the account already logged in is skipped, which avoids loading its saved game
      // again.
      if (in && games && games->localUserId() != me->loggedInAs_) me->MarevoLogin();
      if (!in) {
        // Cleared so that the same account passes the id test above when it signs in again.
        me->loggedInAs_.clear();
        if (LoginLogout* l = me->loginLogout.get()) l->ChangeLoginLogout();
      }
    });
  }
  MarevoLogin();
}

void GooglePlayManager::onDestroy() {
  // An instance turned away in awake never subscribed, so it has nothing to undo.
  if (Instance.get() != this) return;
  if (CloudSaveService* cloud = CloudSaveService::instance()) cloud->signedInChanged.unsubscribe(signInSubscription_);
}

void GooglePlayManager::onApplicationFocus(bool focused) {
  if (!focused) SaveToCloud();
}

bool GooglePlayManager::Authenticated() const {
  GamesService* games = GamesService::current();
  return games && games->authenticated();
}

// ---------------------------------------------------------------- sign-in

void GooglePlayManager::MarevoLogin() {
  GamesService* games = GamesService::current();
  if (!games || !games->authenticate()) {
    spdlog::info("[games] Failed to login!");
    return;
  }
  spdlog::info("[games] Logged in sucessfully!");
  const std::string id = games->localUserId();
  // Progress made under another account must not pass to this one, so a differing stored id resets
  // the device first. With no id stored yet, the progress is kept for the account that signs in.
  if (PrefKeys::playerID.exists() && PrefKeys::playerID.get() != id) {
    // Dropped so that PlayerWantsSync cannot apply the previous account's copy.
    saveString = nullptr;
    PopulatePreferencesToZero();
  }
  PrefKeys::playerID.set(id);
  loggedInAs_ = id;
  // After a change of account the device's XP is 0, so a saved copy with any XP above that is
  // taken over.
  LoadFromCloud();
  if (LoginLogout* l = loginLogout.get()) l->setLabel("Logout");
}

// ---------------------------------------------------------------- the saved game

void GooglePlayManager::LoadFromCloud() {
  spdlog::info("[games] Loading game progress from the cloud.");
  // Set before opened() is called, which branches on it.
  m_saving = false;
  GamesService* games = GamesService::current();
  if (!games) return;
  SavedGame game;
  const GamesStatus status = games->openSavedGame(m_saveName, game);
  opened(status, game);
}

void GooglePlayManager::SaveToCloud() {
  // Also proves that a service exists, so current() is used below without a null test.
  if (!Authenticated()) {
    spdlog::info("[games] Not authenticated!");
    return;
  }
  spdlog::info("[games] Saving progress to the cloud... filename: {}", m_saveName);
  m_saving = true;
  SavedGame game;
  const GamesStatus status = GamesService::current()->openSavedGame(m_saveName, game);
  opened(status, game);
}

void GooglePlayManager::opened(GamesStatus status, const SavedGame& game) {
  if (status != GamesStatus::Success) {
    spdlog::warn("[games] Error opening game: {}", statusName(status));
    return;
  }
  if (!m_saving) {
    bytesRead(status, game);
    return;
  }
  GamesService* games = GamesService::current();
  if (!games) return;
  const json payload = PopulateGameSave();
  const int now = static_cast<int>(Time::realtimeSinceStartup());
  SavedGame update;
  update.data = payload.dump();
  update.hasData = true;
  // realtimeSinceStartup counts the whole session and totalAdded is the part already credited.
  // With 300 s in the saved game, now at 90 and totalAdded at 60, 330 is written.
  update.playedSeconds = game.playedSeconds + (now - totalAdded);
  update.description = "Saved at " + localDateTime();
  const GamesStatus committed = games->commitSavedGame(m_saveName, update);
  totalAdded = now;
  if (committed == GamesStatus::Success) {
    spdlog::info("[games] Game {} written", update.description);
  } else {
    spdlog::warn("[games] Error saving game: {}", statusName(committed));
  }
}

void GooglePlayManager::bytesRead(GamesStatus status, const SavedGame& game) {
  spdlog::info("[games] SaveGameLoaded, success={}", statusName(status));
  // Success means the game was opened, not that it holds anything; one without data leaves the
  // device as it is.
  if (!game.hasData) {
    spdlog::info("[games] No data saved to the cloud yet...");
    return;
  }
  spdlog::info("[games] Decoding cloud data from bytes.");
  const auto other = decodePayload(game.data);
  if (!other) {
    // A copy without content or a damaged one is not progress: it is refused and the device
    // copy stays as it is (resetting it would lose what the player holds here).
    spdlog::warn("[games] Loaded save string doesn't have any content this game can use; nothing was changed");
    return;
  }
  spdlog::info("[games] Merging with existing game progress.");
  merge(*other);
}

void GooglePlayManager::merge(const json& other) {
  // Kept even if the device copy wins below, so a later PlayerWantsSync can still apply it.
  saveString = other;
  // XP decides for the save as a whole, and fields are not combined. Equal XP, say 500 and 500,
  // keeps the device; 501 in the saved copy replaces every field.
  if (PrefKeys::XP.get() >= other["XP"].get<int>()) return;  // the device copy stays
  if (GameObject* popup = mergePopup.get()) popup->setActive(true);
  PlayerWantsSync();
}

void GooglePlayManager::PlayerWantsSync() {
  if (saveString.is_null()) return;
  // A copy, so nothing called during the reset can alter the values about to be written.
  const json other = saveString;
  // The reset has to come first, as it would otherwise erase the values just taken over. It also
  // clears what the payload does not carry, such as the allowances and canSpin.
  PopulatePreferencesToZero();
  PopulatePreferences(other);
  // The reset has already drawn zeros, so the fields are filled again.
  if (UtilsSingleton* u = UtilsSingleton::utils.get()) u->PopulateTextFields();
  if (QuestGiver* giver = QuestGiver::questGiver.get()) giver->AcceptQuest();
}

json GooglePlayManager::PopulateGameSave() {
  json save;
  save["maxScoreIndicator"] = PrefKeys::maxScoreIndicator.get();
  save["finalScore"] = PrefKeys::finalScore.get();
  save["gems"] = PrefKeys::gems.get();
  save["coins"] = PrefKeys::coins.get();
  save["doubleXP"] = PrefKeys::doubleXP.get();
  save["shield"] = PrefKeys::shield.get();
  save["magnets"] = PrefKeys::magnets.get();
  save["XP"] = PrefKeys::XP.get();
  save["headstarts"] = PrefKeys::headstarts.get();
  // With exceptions turned off, unreadable text gives a discarded value; checkedSkins refuses it
  // as not an object, and an empty list is saved.
  const nlohmann::json stored = nlohmann::json::parse(PrefKeys::playerSkins.get(), nullptr, false);
  const auto skins = checkedSkins(stored);
  save["playerFishes"] = skins ? *skins : json{{"skins", json::array()}};
  return save;
}

void GooglePlayManager::PopulatePreferences(const json& save) {
  // Nothing is checked from here on: the save must have come through decodePayload, with all ten
  // members present.
  PrefKeys::maxScoreIndicator.set(save["maxScoreIndicator"].get<float>());
  // The payload's keys are the preference keys' names.
  for (const IntPref* key : kIntFields) key->set(save[std::string(key->name)].get<int>());
  PrefKeys::playerSkins.set(save["playerFishes"].dump());
}

void GooglePlayManager::PopulatePreferencesToZero() {
  PrefKeys::maxScoreIndicator.set(0.0f);
  for (const IntPref* key : kIntFields) key->set(0);
  PrefKeys::playerSkins.erase();
  if (UtilsSingleton* u = UtilsSingleton::utils.get()) u->PopulateTextFields();
  if (DailyRewardQuest* quests = DailyRewardQuest::dailyRewardQuest.get()) quests->rewardClicked();
  if (DailyReward* wheel = DailyReward::dailyReward.get()) wheel->rewardClicked();
  // Instance() creates a manager if there is none, so the stored allowances are zeroed in any
  // scene.
  AdsManager::Instance().SetAllowances(0);
  // Written after the wheel's call, so canSpin ends at 0 whatever that call did.
  PrefKeys::canSpin.set(0);
}

std::optional<json> GooglePlayManager::decodePayload(std::string_view bytes) {
  // Tested before parsing, so an oversized text costs no parse.
  if (bytes.size() > 256 * 1024) return std::nullopt;
  const nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
  // Ten members are the indicator, eight integers and the skins. As each is looked up below, the
  // count rules out extras; a field added to PopulateGameSave must raise it, or the game would
  // refuse its own saves.
  if (!doc.is_object() || doc.size() != 10) return std::nullopt;
  json out;
  // An absent key becomes a null value, which the number test refuses.
  const auto& m = doc.contains("maxScoreIndicator") ? doc["maxScoreIndicator"] : nlohmann::json();
  // The range is tested on the double, before it is narrowed: 1e300 is finite but does not fit a
  // float.
  if (!m.is_number() || !std::isfinite(m.get<double>()) || std::fabs(m.get<double>()) > 1e7) return std::nullopt;
  out["maxScoreIndicator"] = m.get<float>();
  for (const char* key : {"finalScore", "gems", "coins", "doubleXP", "shield", "magnets", "XP", "headstarts"}) {
    if (!doc.contains(key) || !wholeInt(doc[key])) return std::nullopt;
    out[key] = doc[key].get<int>();
  }
  if (!doc.contains("playerFishes")) return std::nullopt;
  const auto skins = checkedSkins(doc["playerFishes"]);
  if (!skins) return std::nullopt;
  out["playerFishes"] = *skins;
  return out;
}

// ---------------------------------------------------------------- screens

void GooglePlayManager::ShowAchievements() {
  // show refreshes the tiles itself, so nothing has to be prepared here; without a screen the call
  // does nothing.
  if (AchievementsScreen* s = achievementsScreen.get()) s->show();
}

void GooglePlayManager::ShowLeaderboards() {
  if (LeaderboardScreen* s = leaderboardScreen.get()) s->show();
}

}  // namespace marevo
