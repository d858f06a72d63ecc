// Writing and strict reading of the saved quest lists.
#include "progression/QuestsToLoad.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace marevo {

// Turns the two lists into JSON text and back, refusing malformed input. The ordered object fixes
// the key order, so equal lists give equal text, which SaveQuestProgress needs when it compares
// before writing.
std::string QuestsToLoad::toJson() const {
  nlohmann::ordered_json j;
  j["questsToLoad"] = questsToLoad;
  j["questProgress"] = questProgress;
  return j.dump();
}

std::optional<QuestsToLoad> QuestsToLoad::fromJson(std::string_view text) {
  // With exceptions switched off, bad text comes back as a discarded value.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  QuestsToLoad out;
  auto list = [&doc](const char* key, std::vector<int>& into) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;  // a list left out reads as empty
    if (!it->is_array() || it->size() > 64) return false;
    for (const auto& v : *it) {
      if (!v.is_number_integer()) return false;
      // Read wide first, so 3000000000 is refused instead of being cut down to a wrong int.
      const auto n = v.get<long long>();
      if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
      into.push_back(static_cast<int>(n));
    }
    return true;
  };
  if (!list("questsToLoad", out.questsToLoad) || !list("questProgress", out.questProgress)) return std::nullopt;
  return out;
}

}  // namespace marevo
