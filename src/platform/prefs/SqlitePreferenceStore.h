// The preference store on SQLite (DIR/preferences.sqlite, WAL). Values are cached in memory
// for reads; every write is its own small transaction, so nothing written is lost to a crash.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/prefs/PreferenceStore.h"
#include "platform/storage/SqliteDatabase.h"

namespace marevo {

class SqlitePreferenceStore : public PreferenceStore {
 public:
  // Opens or creates the store; a damaged file is moved aside and the store starts empty.
  static std::unique_ptr<SqlitePreferenceStore> open(const std::filesystem::path& file);

  int getInt(std::string_view key, int defaultValue = 0) const override;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
  void setInt(std::string_view key, int value) override;
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  void save() override {}
  std::vector<Entry> entries() const override {
    std::vector<Entry> out;
    for (const auto& [k, v] : values_) out.push_back({k, v});
    return out;
  }

 private:
  explicit SqlitePreferenceStore(std::unique_ptr<SqliteDatabase> db);
  void write(std::string_view key, const Value& v);

  std::unique_ptr<SqliteDatabase> db_;
  bool toldReadOnly_ = false;
  SqliteStatement upsert_;
  SqliteStatement erase_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace marevo
