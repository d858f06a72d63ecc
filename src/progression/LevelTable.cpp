/*
 * Turns the level JSON into two parallel lists, thresholds and rewards, or throws ContentError at
 * the first problem found. load reads the file and passes its text to parse, which checks the
 * outer shape first, then the thresholds, then the reward rows. A table is returned only when all
 * of these checks have passed, so callers never get a partly filled one.
 */
#include "progression/LevelTable.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

#include "world/content/ContentError.h"
#include "world/content/ContentFile.h"

namespace marevo {

using nlohmann::json;

namespace {

// A reward row must state each of these, even when the value is 0.
const std::set<std::string> kRowFields = {"level", "coins", "gems", "magnet", "headstart", "shield", "fish"};
// Rows that give no trail may leave it out.
constexpr const char* kTrailField = "trail";

// Refuses strings and fractions as well as values out of range. Even 5.0 fails, because the JSON
// library stores it as a floating-point number. The ceiling keeps the result within an int.
int wholeAtLeast(const json& v, int least, const std::string& file, const std::string& path) {
  if (!v.is_number_integer() || v.get<long long>() < least || v.get<long long>() > 1000000000)
    throw ContentError(file, path, "a whole number of at least " + std::to_string(least));
  return v.get<int>();
}

}  // namespace

LevelTable LevelTable::parse(const std::string& text, const std::string& file, int skinCount, int trailCount) {
  // The last argument turns the library's exceptions off: bad syntax comes back as a discarded
  // value and is reported as ContentError like the other problems.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw ContentError(file, "", "valid JSON");
  if (!doc.is_object()) throw ContentError(file, "", "an object with \"xpThresholds\" and \"rewards\"");
  for (const auto& [key, value] : doc.items()) {
    (void)value;
    if (key != "xpThresholds" && key != "rewards")
      throw ContentError(file, "/" + key, "only \"xpThresholds\" and \"rewards\"");
  }
  // Level 1 has no entry, so 30 levels make 29 thresholds and 29 reward rows.
  const int rows = kLevels - 1;
  if (!doc.contains("xpThresholds") || !doc["xpThresholds"].is_array() || doc["xpThresholds"].size() != rows)
    throw ContentError(file, "/xpThresholds", "a list of " + std::to_string(rows) + " thresholds");
  if (!doc.contains("rewards") || !doc["rewards"].is_array() || doc["rewards"].size() != rows)
    throw ContentError(file, "/rewards", "a list of " + std::to_string(rows) + " reward rows");

  LevelTable t;
  int previous = 0;
  for (int i = 0; i < rows; ++i) {
    const std::string path = "/xpThresholds/" + std::to_string(i);
    const int v = wholeAtLeast(doc["xpThresholds"][static_cast<size_t>(i)], 1, file, path);
    if (i == 0 && v != kFirstThreshold) throw ContentError(file, path, "100 (level 2 begins at 100 XP)");
    // A repeated threshold would give a level no width, and LevelingSystem::levelFor divides by
    // that width.
    if (i > 0 && v <= previous) throw ContentError(file, path, "a threshold above the one before");
    previous = v;
    t.levelXPReq.push_back(static_cast<float>(v));
  }
  for (int i = 0; i < rows; ++i) {
    const std::string path = "/rewards/" + std::to_string(i);
    const json& r = doc["rewards"][static_cast<size_t>(i)];
    if (!r.is_object()) throw ContentError(file, path, "an object");
    for (const auto& [key, value] : r.items()) {
      (void)value;
      if (!kRowFields.count(key) && key != kTrailField)
        throw ContentError(file, path + "/" + key, "one of level, coins, gems, magnet, headstart, shield, fish, trail");
    }
    for (const std::string& key : kRowFields)
      if (!r.contains(key)) throw ContentError(file, path + "/" + key, "present");
    // Row 0 belongs to level 2, so row 5 must say level 7. The number is checked but not stored,
    // because a row's position alone tells its level.
    if (wholeAtLeast(r["level"], 0, file, path + "/level") != i + 2)
      throw ContentError(file, path + "/level", "level " + std::to_string(i + 2) + " (rows in level order)");
    LevelUpReward row;
    row.Coins = wholeAtLeast(r["coins"], 0, file, path + "/coins");
    row.Gems = wholeAtLeast(r["gems"], 0, file, path + "/gems");
    row.magnet = wholeAtLeast(r["magnet"], 0, file, path + "/magnet");
    row.headstart = wholeAtLeast(r["headstart"], 0, file, path + "/headstart");
    row.shield = wholeAtLeast(r["shield"], 0, file, path + "/shield");
    row.fish = wholeAtLeast(r["fish"], 0, file, path + "/fish");
    // With 12 skins, for example, a row may give 1 to 11, or 0 for no fish.
    if (row.fish >= skinCount)
      throw ContentError(file, path + "/fish", "a skin number below " + std::to_string(skinCount) + " (or 0)");
    // Without the field the row keeps its default of 0, no trail.
    if (r.contains(kTrailField)) {
      row.trail = wholeAtLeast(r[kTrailField], 0, file, path + "/trail");
      if (row.trail >= trailCount)
        throw ContentError(file, path + "/trail", "a trail number below " + std::to_string(trailCount) + " (or 0)");
    }
    t.rewards.push_back(row);
  }
  return t;
}

LevelTable LevelTable::load(const std::string& dataDir, int skinCount, int trailCount) {
  const std::string file = dataDir + "/levels.json";
  return parse(readContentFile(file), file, skinCount, trailCount);
}

}  // namespace marevo
