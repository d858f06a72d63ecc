// The cloud-save service: typed variables with merge rules, kept on the device and in the
// player's cloud copy; sign-in, automatic cloud load and merge, and four notifications that are
// delivered on the main thread from pump(). The cloud is a directory with one document per player.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloudsave/CloudRecord.h"

namespace marevo {

class RecordStore;

template <class... Args>
class Notification {
 public:
  using Listener = std::function<void(Args...)>;
  int subscribe(Listener l) {
    listeners_.push_back({nextId_, std::move(l)});
    return nextId_++;
  }
  void unsubscribe(int id) { std::erase_if(listeners_, [id](const auto& e) { return e.first == id; }); }
  void operator()(Args... args) const {
    auto copy = listeners_;  // a listener may unsubscribe
    for (const auto& [id, l] : copy) l(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

class CloudSaveService {
 public:
  CloudSaveService();
  ~CloudSaveService();
  CloudSaveService(const CloudSaveService&) = delete;
  CloudSaveService& operator=(const CloudSaveService&) = delete;

  // The registered service of the process (the first made that is still alive).
  static CloudSaveService* instance();

  // ---- registration (before openLocal) ----
  // Values outside minValue..maxValue are refused from the cloud and clamped when written.
  void registerInt(std::string_view key, MergeRule rule, int defaultValue, int minValue = INT32_MIN,
                   int maxValue = INT32_MAX);
  void registerBool(std::string_view key, MergeRule rule, bool defaultValue);
  void registerString(std::string_view key, MergeRule rule, std::string_view defaultValue);
  void registerCurrency(std::string_view key, std::int64_t defaultValue = 0);

  // ---- where things live ----
  // Loads this profile's record (save.sqlite with its device identity); false, with the reason
  // in localError(), when the profile cannot hold a record; the record then keeps working in
  // memory only.
  bool openLocal(const std::filesystem::path& profileDir);
  const std::string& localError() const { return localError_; }
  // The record was read but cannot be written: nothing made now is kept.
  bool readOnly() const;
  void setCloudDirectory(std::filesystem::path dir) { cloudDir_ = std::move(dir); }
  // Milliseconds used to stamp writes (injectable for tests).
  void setClock(std::function<std::int64_t()> msNow) { clock_ = std::move(msNow); }
  const std::string& deviceId() const { return deviceId_; }

  // ---- values ----
  int getInt(std::string_view key);
  bool getBool(std::string_view key);
  std::string getString(std::string_view key);
  // Whole units; a total below 0 reads as 0 and the clamp is written back.
  std::int64_t getCurrency(std::string_view key);
  void setInt(std::string_view key, int v);
  void setBool(std::string_view key, bool v);
  void setString(std::string_view key, std::string_view v);
  void setCurrency(std::string_view key, std::int64_t v);
  const CloudRecord& record() const { return record_; }

  // ---- saving ----
  // Asks for a save; every save asked for in one frame is committed once, by flush().
  void save();
  bool savePending() const { return savePending_; }
  // Commits an asked-for save now (and uploads when signed in with cloud saving on).
  void flush();
  // Flushes and refreshes the backup; the game calls it when it exits.
  void shutdown();

  // ---- service ----
  void initialize(bool cloudSaveEnabled, bool autoSignIn, bool autoCloudLoad);
  bool initialized() const { return initialized_; }
  bool isSignedIn() const { return signedIn_; }
  const std::string& playerId() const { return playerId_; }
  // Local accounts: letters, digits, '_' and '-' only; false (logged) for anything else.
  bool signIn(std::string_view playerId);
  void signOut();
  // The player this profile signs in as when automatic sign-in is on.
  void rememberPlayer(std::string_view playerId);
  static bool isValidPlayerId(std::string_view playerId);
  // Whether this record has merged that player's cloud copy before (kept with the record).
  bool hasMergedCloudOf(std::string_view playerId) const { return mergedPlayers_.contains(std::string(playerId)); }

  Notification<> initializeComplete;
  Notification<bool> signedInChanged;
  Notification<bool> cloudLoadComplete;
  Notification<const std::vector<std::string>&> newCloudValues;

  // Runs queued work and delivers queued notifications, in order; the engine calls it each frame.
  void pump();

  // The record as one JSON object, keys in creation order (what readers see).
  std::string dumpJson();
  // Sets every registered key of a dumpJson() object (a replay starting from a recorded
  // profile); keys it does not know or values of the wrong kind are logged and skipped.
  void restoreJson(const std::string& json);

 private:
  CloudValue* value(std::string_view key, CloudKind kind);
  std::int64_t nowMillis() const;
  // Clamps write times and drops values outside their range, each drop logged.
  void sanitize(CloudRecord& incoming, std::string_view source) const;
  void stamp(CloudValue& v);
  void loadFromCloud();
  bool upload();
  std::filesystem::path cloudFile(std::string_view playerId) const;

  CloudRecord record_;
  std::unique_ptr<RecordStore> store_;
  std::filesystem::path profileDir_;
  std::filesystem::path cloudDir_;
  std::string deviceId_ = "local";
  std::set<std::string> mergedPlayers_;
  std::map<std::string, std::pair<int, int>, std::less<>> ranges_;
  std::string localError_;
  std::function<std::int64_t()> clock_;
  std::int64_t lastStamp_ = 0;
  bool savePending_ = false;
  std::optional<std::chrono::steady_clock::time_point> retryAt_;

  bool initialized_ = false;
  bool cloudSaveEnabled_ = true;
  bool autoSignIn_ = true;
  bool autoCloudLoad_ = true;
  bool signedIn_ = false;
  std::string playerId_;
  std::string rememberedPlayer_;
  std::deque<std::function<void()>> queue_;
};

}  // namespace marevo
