// The preference dump of --dump-prefs.
#include "persistence/PreferenceKeys.h"

#include <nlohmann/json.hpp>

#include <set>

namespace marevo {

// Builds the dump from one snapshot of the store's entries, in two passes over it. A declared key
// with no stored entry is left out; its default is not written.
std::string PrefKeys::dumpJson(const PreferenceStore& store) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  const auto entries = store.entries();
  auto put = [&out](const PreferenceStore::Entry& e) {
    std::visit([&](const auto& v) { out[e.key] = v; }, e.value);
  };
  // Remembers the table's names so that the second pass adds only the rest.
  std::set<std::string_view> declared;
  for (const PrefKeyInfo& k : all) {
    declared.insert(k.name);
    for (const auto& e : entries)
      if (e.key == k.name) put(e);
  }
  for (const auto& e : entries)
    if (!declared.count(e.key)) put(e);
  return out.dump(2);
}

}  // namespace marevo
