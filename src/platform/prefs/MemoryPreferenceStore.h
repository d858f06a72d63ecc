// A preference store held in memory: for tests, and the fallback when no profile can be opened.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/prefs/PreferenceStore.h"

namespace marevo {

// Keeps preferences in one sorted map for as long as the object lives, with each key holding a
// single value of one kind.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  int getInt(std::string_view key, int defaultValue = 0) const override;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
  // Replaces the old value whatever its kind, so a key set as text and then as int no longer reads
  // as text.
  void setInt(std::string_view key, int value) override { values_[std::string(key)] = value; }
  void setFloat(std::string_view key, float value) override { values_[std::string(key)] = value; }
  void setString(std::string_view key, std::string_view value) override {
    values_[std::string(key)] = std::string(value);
  }
  bool hasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
  void deleteKey(std::string_view key) override;
  void deleteAll() override { values_.clear(); }
  // Nothing to write: values are lost with the object.
  void save() override {}
  std::vector<Entry> entries() const override {
    std::vector<Entry> out;
    // The map iterates in key order, which gives the order entries() promises.
    for (const auto& [k, v] : values_) out.push_back({k, v});
    return out;
  }

 private:
  // The transparent comparison lets lookups use a string_view directly; the setters still build a
  // string for operator[].
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace marevo
