// Strict reading of the store prices.
#include "store/StoreTable.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "world/content/ContentError.h"
#include "world/content/ContentFile.h"

namespace marevo {

// Turns the text of the price file into three checked coin prices. load reads the file and hands
// its text to parse, which checks the whole document, then the powerups object, then each key, and
// throws ContentError at the first mismatch.
StoreTable StoreTable::parse(const std::string& text, const std::string& file) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw ContentError(file, "", "valid JSON");
  if (!doc.is_object()) throw ContentError(file, "", "an object of prices");
  const nlohmann::json* powerups = doc.contains("powerups") ? &doc["powerups"] : nullptr;
  if (!powerups || !powerups->is_object()) throw ContentError(file, "/powerups", "an object of coin prices");
  auto price = [&](const char* key) {
    const std::string path = std::string("/powerups/") + key;
    if (!powerups->contains(key)) throw ContentError(file, path, "a price (missing)");
    const nlohmann::json& v = (*powerups)[key];
    // The range is checked on the long long before it is narrowed to int, so 4294967297 is refused
    // instead of wrapping to 1. JSON's 5.0 is refused too, being a float.
    if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 1000000)
      throw ContentError(file, path, "a whole number of coins from 1 to 1000000");
    return v.get<int>();
  };
  StoreTable t;
  t.magnetPrice = price("magnet");
  t.headStartPrice = price("headStart");
  t.shieldPrice = price("shield");
  return t;
}

StoreTable StoreTable::load(const std::string& dataDir) {
  const std::string file = dataDir + "/store.json";
  return parse(readContentFile(file), file);
}

}  // namespace marevo
