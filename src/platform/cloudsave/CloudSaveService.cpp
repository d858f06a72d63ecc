// Cloud-save service over the profile's record store and the cloud directory.
#include "platform/cloudsave/CloudSaveService.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/cloudsave/CloudDocument.h"
#include "platform/cloudsave/RecordStore.h"
#include "platform/storage/SafeFile.h"

namespace marevo {

namespace fs = std::filesystem;

namespace {

// Keeps registered values in record_, loads them from the profile's store over their defaults, and
// exchanges them with one JSON document per player. Setters change memory only: a caller must also
// ask with save(), and flush() then commits to the store and uploads when signed in. Registration
// has to come before openLocal(), which matches stored values against it by key, kind and rule.
// Sign-in and initialization queue their notifications and the cloud load, and pump() runs that
// queue in order. Copies read from the store or the cloud pass through sanitize() before they
// touch record_.
CloudSaveService* registered = nullptr;

// Sixteen random hex digits, 64 bits in all. Currency totals are filed under this id, so two
// devices sharing one would write to the same entry.
std::string newDeviceId() {
  std::random_device rd;
  std::uniform_int_distribution<int> hex(0, 15);
  std::string id;
  for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[hex(rd)];
  return id;
}

// Wall-clock time, because write times are compared between devices; the retry delay in flush()
// uses the steady clock instead.
std::int64_t systemMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;

// Pins a result at the limit instead of letting it pass: with a limit of 100, 90 + 30 gives 100.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b, std::int64_t limit) {
  const std::int64_t sum = a + b;  // both within +-limit (far below the int64 range)
  return std::clamp(sum, -limit, limit);
}

}  // namespace

CloudSaveService::CloudSaveService() {
  // A service made while another is registered works, but instance() does not return it.
  if (!registered) registered = this;
}

CloudSaveService::~CloudSaveService() {
  // Runs before the members go, since it still needs the record and the store to commit a pending
  // save.
  shutdown();
  if (registered == this) registered = nullptr;
}

CloudSaveService* CloudSaveService::instance() { return registered; }

// ---------------------------------------------------------------- registration

void CloudSaveService::registerInt(std::string_view key, MergeRule rule, int defaultValue, int minValue, int maxValue) {
  // Kept apart from the value because setInt() clamps to this range while sanitize() drops
  // incoming values outside it. The default goes in without stamp(), so registering does not
  // advance lastStamp_.
  ranges_[std::string(key)] = {minValue, maxValue};
  CloudValue v;
  v.key = key;
  v.kind = CloudKind::Int;
  v.rule = rule;
  v.number = defaultValue;
  record_.add(std::move(v));
}

void CloudSaveService::registerBool(std::string_view key, MergeRule rule, bool defaultValue) {
  CloudValue v;
  v.key = key;
  v.kind = CloudKind::Bool;
  v.rule = rule;
  // Booleans share the number field with integers, as 0 or 1; getBool() takes anything but 0 as
  // true.
  v.number = defaultValue ? 1 : 0;
  record_.add(std::move(v));
}

void CloudSaveService::registerString(std::string_view key, MergeRule rule, std::string_view defaultValue) {
  CloudValue v;
  v.key = key;
  v.kind = CloudKind::String;
  v.rule = rule;
  v.text = defaultValue;
  record_.add(std::move(v));
}

void CloudSaveService::registerCurrency(std::string_view key, std::int64_t defaultValue) {
  CloudValue v;
  v.key = key;
  v.kind = CloudKind::Currency;
  // Callers cannot choose the rule, because reads and writes of a currency work on this device's
  // own entry in devices. The default stays in its own field and is not booked as an addition of a
  // device.
  v.rule = MergeRule::PerDevice;
  v.currencyDefault = defaultValue;
  record_.add(std::move(v));
}

// ---------------------------------------------------------------- local

bool CloudSaveService::openLocal(const fs::path& profileDir) {
  profileDir_ = profileDir;
  localError_.clear();
  if (!SafeFile::makePrivateDirectory(profileDir, &localError_)) {
    spdlog::error("[cloudsave] the profile {} cannot be used: {}", profileDir.string(), localError_);
    return false;
  }
  if (auto player = SafeFile::readSmall(profileDir / "player", 256)) {
    while (!player->empty() && (player->back() == '\n' || player->back() == '\r')) player->pop_back();
    if (isValidPlayerId(*player)) rememberedPlayer_ = *player;
  }

  // Opened before the device id is settled, since the id stored with the record takes precedence.
  // When opening fails the identity stays empty, and the branches below still supply an id for the
  // memory-only session.
  store_ = RecordStore::open(profileDir);
  RecordStore::Identity identity;
  if (store_) identity = store_->loadIdentity();
  mergedPlayers_ = identity.mergedPlayers;
  // The identity goes with the record; a record from before kept it in a file of its own.
  if (!identity.deviceId.empty()) {
    deviceId_ = identity.deviceId;
  } else if (auto id = SafeFile::readSmall(profileDir / "device-id", 256)) {
    while (!id->empty() && (id->back() == '\n' || id->back() == '\r')) id->pop_back();
    deviceId_ = isSafeIdentifier(*id) ? *id : newDeviceId();
  } else {
    deviceId_ = newDeviceId();
  }
  if (!store_) {
    localError_ = "the save record cannot be opened or made there";
    spdlog::error("[cloudsave] the record of {} stays in memory only", profileDir.string());
    return false;
  }
  CloudRecord stored = store_->load();
  sanitize(stored, profileDir.string());
  // Stored values replace registered defaults. A key nobody registered is added as it stands,
  // because a commit rewrites all rows from record_ and would otherwise delete it.
  for (const CloudValue& v : stored.values()) {
    CloudValue* mine = record_.find(v.key);
    if (!mine) {
      record_.add(v);
    } else if (mine->kind == v.kind && mine->rule == v.rule) {
      *mine = v;
    } else {
      spdlog::warn("[cloudsave] stored '{}' has another kind or rule; its default is used", v.key);
    }
  }
  // Starts the stamps from the newest loaded write, so a new write is later than the loaded ones
  // even if the clock was set back, up to the time limit.
  for (const CloudValue& v : record_.values()) lastStamp_ = std::max(lastStamp_, v.writeTime);
  if (identity.deviceId != deviceId_) save();  // the identity is kept with the next commit
  return true;
}

bool CloudSaveService::readOnly() const { return store_ && store_->readOnly(); }

std::int64_t CloudSaveService::nowMillis() const { return clock_ ? clock_() : systemMillis(); }

void CloudSaveService::sanitize(CloudRecord& incoming, std::string_view source) const {
  // A write time past tomorrow is from a broken clock or a forged copy: it would win every
  // later merge and push every later write out of range.
  const std::int64_t latest = std::min(CloudLimits::maxTime, nowMillis() + kDayMs);
  std::erase_if(incoming.values(), [&](CloudValue& v) {
    v.writeTime = std::clamp<std::int64_t>(v.writeTime, 0, latest);
    const auto range = ranges_.find(v.key);
    // An integer out of range is removed, not clamped: with a range of 0..10, an incoming 11
    // disappears and the value already in record_ stays. Keys without a registered range pass.
    if (v.kind == CloudKind::Int && range != ranges_.end() &&
        (v.number < range->second.first || v.number > range->second.second)) {
      spdlog::error("[cloudsave] {}: '{}' = {} refused: outside {}..{}", source, v.key, v.number,
                    range->second.first, range->second.second);
      return true;
    }
    return false;
  });
}

// ---------------------------------------------------------------- values

CloudValue* CloudSaveService::value(std::string_view key, CloudKind kind) {
  CloudValue* v = record_.find(key);
  if (!v) {
    spdlog::error("[cloudsave] no variable '{}' is registered", key);
    return nullptr;
  }
  if (v->kind != kind) {
    spdlog::error("[cloudsave] '{}' is a {}, not a {}", key, toString(v->kind), toString(kind));
    return nullptr;
  }
  return v;
}

// Each stamp is later than the previous one and than the value's own, until the maximum is
// reached. With the clock at 500, a last stamp of 900 and a value written at 950, the result is
// 951.
void CloudSaveService::stamp(CloudValue& v) {
  const std::int64_t now = nowMillis();
  lastStamp_ = std::min(std::max({now, lastStamp_ + 1, v.writeTime + 1}), CloudLimits::maxTime);
  v.writeTime = lastStamp_;
}

int CloudSaveService::getInt(std::string_view key) {
  const CloudValue* v = value(key, CloudKind::Int);
  return v ? static_cast<int>(v->number) : 0;
}

bool CloudSaveService::getBool(std::string_view key) {
  const CloudValue* v = value(key, CloudKind::Bool);
  return v && v->number != 0;
}

std::string CloudSaveService::getString(std::string_view key) {
  const CloudValue* v = value(key, CloudKind::String);
  return v ? v->text : std::string();
}

// Not a pure read: a negative total changes this device's entry. A total of -5 adds 5 to its
// additions and returns 0, but asks for no save.
std::int64_t CloudSaveService::getCurrency(std::string_view key) {
  CloudValue* v = value(key, CloudKind::Currency);
  if (!v) return 0;
  const std::int64_t total = v->currencyTotal();
  if (total >= 0) return total;
  // Never negative: the clamp is written back as an addition of this device.
  CurrencyTotals& mine = v->devices[deviceId_];
  mine.additions = saturatingAdd(mine.additions, -total, CloudLimits::maxAmount);
  return 0;
}

void CloudSaveService::setInt(std::string_view key, int n) {
  if (const auto range = ranges_.find(key); range != ranges_.end()) {
    // Clamping here keeps a written value within what sanitize() accepts when the record is loaded
    // again. With a range of 0..100, 140 is stored as 100.
    const int kept = std::clamp(n, range->second.first, range->second.second);
    if (kept != n) spdlog::warn("[cloudsave] '{}' = {} is outside its range; {} is kept", key, n, kept);
    n = kept;
  }
  if (CloudValue* v = value(key, CloudKind::Int)) {
    v->number = n;
    stamp(*v);
  }
}

void CloudSaveService::setBool(std::string_view key, bool b) {
  if (CloudValue* v = value(key, CloudKind::Bool)) {
    v->number = b ? 1 : 0;
    stamp(*v);
  }
}

void CloudSaveService::setString(std::string_view key, std::string_view text) {
  // Text over the limit is refused whole, not cut, so the earlier text and its write time stay.
  // The limit counts bytes, not characters.
  if (text.size() > CloudLimits::maxTextBytes) {
    spdlog::error("[cloudsave] '{}' refused: {} bytes of text is more than a save holds", key, text.size());
    return;
  }
  if (CloudValue* v = value(key, CloudKind::String)) {
    v->text = text;
    stamp(*v);
  }
}

void CloudSaveService::setCurrency(std::string_view key, std::int64_t n) {
  // Checked before anything else because v is dereferenced below without a test; an unknown key or
  // another kind ends here.
  if (!value(key, CloudKind::Currency)) return;
  n = std::clamp(n, -CloudLimits::maxAmount, CloudLimits::maxAmount);
  // Read through getCurrency() so that a negative total is first brought to 0 and the difference
  // is taken from what callers see.
  const std::int64_t current = getCurrency(key);
  CloudValue* v = value(key, CloudKind::Currency);
  CurrencyTotals& mine = v->devices[deviceId_];
  // Only the change is booked, on this device's entry, leaving the entries of other devices alone.
  // Going from 100 to 70 adds -30 to subtractions, which are thus kept as negative amounts; going
  // from 70 to 90 adds 20 to additions.
  const std::int64_t diff = n - current;
  if (diff > 0) {
    mine.additions = saturatingAdd(mine.additions, diff, CloudLimits::maxAmount);
  } else {
    mine.subtractions = saturatingAdd(mine.subtractions, diff, CloudLimits::maxAmount);
  }
}

// ---------------------------------------------------------------- saving

void CloudSaveService::save() { savePending_ = true; }

void CloudSaveService::flush() {
  if (!savePending_) return;
  const auto now = std::chrono::steady_clock::now();
  // During the wait after a failed commit the request stays pending, so a later flush picks it up.
  // The upload waits with it.
  if (store_ && retryAt_ && now < *retryAt_) return;
  // Cleared before the commit so that the failure branch can set it again. A read-only store does
  // not set it, since trying again each second could not help.
  savePending_ = false;
  retryAt_.reset();
  if (store_) {
    if (store_->save(record_, {deviceId_, mergedPlayers_})) {
      store_->backupIfDue(false);
    } else if (!store_->readOnly()) {
      // A commit that failed (the disk busy or full) is tried again a second later.
      savePending_ = true;
      retryAt_ = now + std::chrono::seconds(1);
    }
  }
  // Also reached without a store, so a session kept in memory only can still upload.
  if (signedIn_ && cloudSaveEnabled_) upload();
}

// May be called more than once, as the destructor does after the game has: with nothing pending
// flush() returns at once, and an unchanged record needs no new backup.
void CloudSaveService::shutdown() {
  retryAt_.reset();  // the last chance: no waiting
  flush();
  if (store_) store_->backupIfDue(true);
}

// ---------------------------------------------------------------- cloud

bool CloudSaveService::isValidPlayerId(std::string_view id) { return isSafeIdentifier(id); }

// The id becomes part of a file name without a check here; signIn() validates it before it is
// stored in playerId_.
fs::path CloudSaveService::cloudFile(std::string_view playerId) const {
  return cloudDir_ / (std::string(playerId) + ".json");
}

// Reads, merges and rewrites the player's document. The merge happens in a temporary record, so
// values from other devices do not enter record_ here; loadFromCloud() does that.
bool CloudSaveService::upload() {
  if (cloudDir_.empty()) return false;
  std::error_code ec;
  fs::create_directories(cloudDir_, ec);
  const fs::path file = cloudFile(playerId_);
  CloudRecord cloud;
  if (auto text = SafeFile::readSmall(file, CloudLimits::maxDocumentBytes)) {
    if (auto decoded = decodeCloudDocument(*text, file.string())) {
      cloud = std::move(*decoded);
      sanitize(cloud, file.string());
    }
  }
  // What the cloud holds from other devices is kept; this device's copy is merged in.
  cloud.merge(record_);
  // Counted after the merge, because devices from both sides add up only there. Over the limit the
  // existing document is left untouched.
  if (mostDevices(cloud) > CloudLimits::maxDevices) {
    spdlog::error("[cloudsave] {} not written: a currency would name more than {} devices", file.string(),
                  CloudLimits::maxDevices);
    return false;
  }
  return SafeFile::writeAtomically(cloudFile(playerId_), encodeCloudDocument(cloud, playerId_));
}

void CloudSaveService::loadFromCloud() {
  // This runs from the queue, so the player may have signed out since signIn() asked for it.
  if (!signedIn_) return;
  const fs::path file = cloudFile(playerId_);
  std::error_code ec;
  if (cloudDir_.empty()) {
    cloudLoadComplete(true);
    return;
  }
  // A copy, because newCloudValues listeners run before the insert below and may sign out or
  // change the player.
  const std::string player = playerId_;
  // symlink_status looks at the entry itself, so a dangling link counts as present and not as an
  // empty cloud.
  if (!fs::exists(fs::symlink_status(file, ec))) {
    // Nothing in the cloud yet: the next save uploads this record, which is then the player's.
    mergedPlayers_.insert(player);
    save();
    cloudLoadComplete(true);
    return;
  }
  auto text = SafeFile::readSmall(file, CloudLimits::maxDocumentBytes);
  auto cloud = text ? decodeCloudDocument(*text, file.string()) : std::nullopt;
  // The record is unchanged and the player is not marked as merged, so a later successful load
  // still counts as the first.
  if (!cloud) {
    cloudLoadComplete(false);
    return;
  }
  sanitize(*cloud, file.string());
  const std::vector<std::string> changed = record_.merge(*cloud);
  if (!changed.empty()) newCloudValues(changed);
  // From now on this record holds what it had plus the player's copy; the listeners above
  // could still tell this was the first merge.
  if (mergedPlayers_.insert(player).second) save();
  cloudLoadComplete(true);
}

void CloudSaveService::initialize(bool cloudSaveEnabled, bool autoSignIn, bool autoCloudLoad) {
  // Set before the sign-in below, which reads autoCloudLoad_ to decide whether to queue a load. A
  // repeated call updates these settings but does not queue initializeComplete again, and that
  // notification comes ahead of the sign-in's own.
  cloudSaveEnabled_ = cloudSaveEnabled;
  autoSignIn_ = autoSignIn;
  autoCloudLoad_ = autoCloudLoad;
  if (!initialized_) {
    initialized_ = true;
    queue_.push_back([this] { initializeComplete(); });
  }
  if (autoSignIn_ && !signedIn_ && !rememberedPlayer_.empty()) signIn(rememberedPlayer_);
}

void CloudSaveService::rememberPlayer(std::string_view playerId) {
  // An empty id is allowed and means nobody: signOut() uses it so that automatic sign-in has no
  // player to use.
  if (!playerId.empty() && !isValidPlayerId(playerId)) {
    spdlog::error("[cloudsave] player id '{}' refused: use letters, digits, '_' or '-'", playerId);
    return;
  }
  rememberedPlayer_ = playerId;
  if (!profileDir_.empty()) SafeFile::writeAtomically(profileDir_ / "player", rememberedPlayer_ + "\n");
}

bool CloudSaveService::signIn(std::string_view playerId) {
  if (!isValidPlayerId(playerId)) {
    spdlog::error("[cloudsave] sign-in refused: player id '{}' must be letters, digits, '_' or '-'", playerId);
    return false;
  }
  // Signing in again as the same player queues no notification and no load. For another player,
  // signOut() first flushes under the old id.
  if (signedIn_ && playerId_ == playerId) return true;
  if (signedIn_) signOut();
  signedIn_ = true;
  playerId_ = playerId;
  rememberPlayer(playerId);
  queue_.push_back([this] { signedInChanged(true); });
  if (autoCloudLoad_) queue_.push_back([this] { loadFromCloud(); });
  return true;
}

void CloudSaveService::signOut() {
  if (!signedIn_) return;
  // Must come before playerId_ is cleared, since the upload is addressed by it. A save committed
  // after that stays on the device.
  flush();
  signedIn_ = false;
  playerId_.clear();
  rememberPlayer("");
  queue_.push_back([this] { signedInChanged(false); });
}

void CloudSaveService::pump() {
  while (!queue_.empty()) {
    // Taken off the queue before it runs, because a task may append more. Those run in this same
    // call, as when an initializeComplete listener signs in.
    auto task = std::move(queue_.front());
    queue_.pop_front();
    task();
  }
}

void CloudSaveService::restoreJson(const std::string& json) {
  // With exceptions turned off, bad JSON yields a discarded value, which is not an object and so
  // ends in the warning below.
  const nlohmann::json in = nlohmann::json::parse(json, nullptr, false);
  if (!in.is_object()) {
    spdlog::warn("[cloudsave] restore: not a JSON object; nothing changed");
    return;
  }
  for (const auto& [key, v] : in.items()) {
    const CloudValue* known = record_.find(key);
    if (!known) {
      spdlog::warn("[cloudsave] restore: no variable '{}' is registered; skipped", key);
      continue;
    }
    // Integers and currencies need a JSON integer, so 5.0 is skipped as the wrong kind.
    const bool fits = known->kind == CloudKind::String ? v.is_string()
                      : known->kind == CloudKind::Bool ? v.is_boolean()
                                                       : v.is_number_integer();
    if (!fits) {
      spdlog::warn("[cloudsave] restore: '{}' holds the wrong kind of value; skipped", key);
      continue;
    }
    // Going through the setters applies their ranges, limits and stamps. A currency is restored as
    // a difference: with 20 now and 50 in the dump, this device adds 30.
    switch (known->kind) {
      case CloudKind::Int: setInt(key, v.get<int>()); break;
      case CloudKind::Bool: setBool(key, v.get<bool>()); break;
      case CloudKind::String: setString(key, v.get<std::string>()); break;
      case CloudKind::Currency: setCurrency(key, v.get<std::int64_t>()); break;
    }
  }
  save();
}

std::string CloudSaveService::dumpJson() {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (size_t i = 0; i < record_.values().size(); ++i) {
    const CloudValue v = record_.values()[i];
    switch (v.kind) {
      case CloudKind::Int: out[v.key] = v.number; break;
      case CloudKind::Bool: out[v.key] = v.number != 0; break;
      case CloudKind::String: out[v.key] = v.text; break;
      // Taken through getCurrency() so the dump shows 0 for a negative total; that can write a
      // correction into the record, so dumping is not purely a read.
      case CloudKind::Currency: out[v.key] = getCurrency(v.key); break;
    }
  }
  return out.dump(2);
}

}  // namespace marevo
