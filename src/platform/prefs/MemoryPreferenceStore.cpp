// In-memory preference values.
#include "platform/prefs/MemoryPreferenceStore.h"

namespace marevo {

// Looks values up by key and returns the caller's default when the key is absent or holds another
// kind.
int MemoryPreferenceStore::getInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float MemoryPreferenceStore::getFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // Kinds are not converted: a stored int 3 read as a float gives the default.
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string MemoryPreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

void MemoryPreferenceStore::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  // Erasing by iterator works for a string_view key without building a string; an absent key is
  // left as a no-op.
  if (it != values_.end()) values_.erase(it);
}

}  // namespace marevo
