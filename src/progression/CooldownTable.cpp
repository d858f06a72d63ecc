// Strict reading of the cooldown table.
#include "progression/CooldownTable.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

#include "persistence/DateTime.h"
#include "world/content/ContentError.h"
#include "world/content/ContentFile.h"

namespace marevo {

using nlohmann::json;

namespace {

// Accepts an object with exactly the allowed keys: an unknown key is refused, and so is a missing
// one. Callers can then read the fields without testing for them.
void fieldsOnly(const json& obj, const std::string& file, const std::string& path,
                const std::set<std::string>& allowed) {
  if (!obj.is_object()) throw ContentError(file, path, "an object");
  for (const auto& [key, value] : obj.items()) {
    (void)value;
    if (!allowed.count(key)) throw ContentError(file, path + "/" + key, "no such field");
  }
  for (const auto& key : allowed)
    if (!obj.contains(key)) throw ContentError(file, path + "/" + key, "a value (missing)");
}

int part(const json& obj, const std::string& file, const std::string& path, const char* key, int hi) {
  const json& v = obj.at(key);
  // The type is tested first, so the conversions see only whole numbers. Comparing as long long
  // lets 3000000000 fail the range test instead of being narrowed to an int.
  if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > hi)
    throw ContentError(file, path + "/" + key, "a whole number from 0 to " + std::to_string(hi));
  return v.get<int>();
}

Cooldown readCooldown(const json& obj, const std::string& file, const std::string& path) {
  fieldsOnly(obj, file, path, {"hours", "minutes", "seconds"});
  Cooldown c;
  c.hours = part(obj, file, path, "hours", 999);
  c.minutes = part(obj, file, path, "minutes", 59);
  c.seconds = part(obj, file, path, "seconds", 59);
  // Each part may be zero by itself, so 0:0:0 gets through part() and is caught only by this
  // reading.
  const std::string asText =
      std::to_string(c.hours) + ":" + std::to_string(c.minutes) + ":" + std::to_string(c.seconds);
  const auto d = parseDuration(asText);
  if (!d || *d <= 0) throw ContentError(file, path, "a cooldown above zero");
  return c;
}

}  // namespace

CooldownTable CooldownTable::parse(const std::string& text, const std::string& file) {
  // With exceptions turned off, malformed text comes back as a discarded value, which is then
  // reported as a ContentError like the other faults.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw ContentError(file, "", "valid JSON");
  // Must precede the lookups below: the document is const, and its [] operator may not be given a
  // missing key.
  fieldsOnly(doc, file, "", {"wheel", "quests"});
  CooldownTable t;
  t.wheel = readCooldown(doc["wheel"], file, "/wheel");
  t.quests = readCooldown(doc["quests"], file, "/quests");
  return t;
}

CooldownTable CooldownTable::load(const std::string& dataDir) {
  const std::string file = dataDir + "/cooldowns.json";
  return parse(readContentFile(file), file);
}

}  // namespace marevo
