// The persistent preference store: int, float and text values by key. Reading a key that is
// absent, or stored as another kind, gives the default.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace marevo {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float getFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual std::string getString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  virtual void setFloat(std::string_view key, float value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  virtual void deleteKey(std::string_view key) = 0;
  virtual void deleteAll() = 0;
  // Makes every write so far durable.
  virtual void save() = 0;

  using Value = std::variant<int, float, std::string>;
  struct Entry {
    std::string key;
    Value value;
  };
  // Every stored key with its value, in key order.
  virtual std::vector<Entry> entries() const = 0;
};

}  // namespace marevo
