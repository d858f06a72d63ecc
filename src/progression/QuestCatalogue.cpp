// Strict reading of the quest pools.
#include "progression/QuestCatalogue.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

#include "world/content/ContentError.h"
#include "world/content/ContentFile.h"

namespace marevo {

using nlohmann::json;

namespace {

// These names are required as well as permitted: fieldsOnly wants an exact match.
const std::set<std::string> kQuestFields = {"goal", "rewardCoin", "rewardGem", "infiniteOnly", "description"};
const std::set<std::string> kGoalFields = {"goalType", "requiredAmount", "requiredInARowAmount", "scoreNeeded"};

// Carries the file name into the error messages. It is held by reference, so the string must
// outlive the reader, as it does within parse.
struct Reader {
  const std::string& file;

  // Unknown fields are looked for before missing ones, so a misspelt name is reported as such,
  // with the allowed names beside it, and not as a missing value.
  void fieldsOnly(const json& obj, const std::string& path, const std::set<std::string>& allowed) const {
    if (!obj.is_object()) throw ContentError(file, path, "an object");
    for (const auto& [key, value] : obj.items()) {
      (void)value;
      if (!allowed.count(key)) {
        std::string names;
        for (const auto& a : allowed) names += (names.empty() ? "" : ", ") + a;
        throw ContentError(file, path + "/" + key, "no such field (" + names + ")");
      }
    }
    for (const auto& key : allowed)
      if (!obj.contains(key)) throw ContentError(file, path + "/" + key, "a value (missing)");
  }
  // Both bounds are included. The key must already have been checked by fieldsOnly, or at would
  // throw the JSON library's own exception instead of ContentError.
  int integer(const json& obj, const std::string& path, const char* key, int lo, int hi) const {
    const json& v = obj.at(key);
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
      throw ContentError(file, path + "/" + key,
                         "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return v.get<int>();
  }
};

QuestGoal readGoal(const Reader& r, const json& g, const std::string& path) {
  // Has to come first: the lookups below use [] on constant JSON, which is undefined for a key
  // that is not there.
  r.fieldsOnly(g, path, kGoalFields);
  QuestGoal goal;
  const json& type = g["goalType"];
  // A goalType that is not a string, such as a plain number, counts as an unknown name and gets
  // the same error.
  const auto kind = type.is_string() ? GoalTypes::fromName(type.get<std::string>()) : std::nullopt;
  if (!kind) {
    std::string names;
    for (auto n : GoalTypes::kNames) names += (names.empty() ? "" : ", ") + std::string(n);
    throw ContentError(r.file, path + "/goalType", "one of " + names);
  }
  goal.goalType = *kind;
  goal.requiredAmount = r.integer(g, path, "requiredAmount", 1, 100000);
  // In-a-row goals need a count of at least 1. The others must still have the field, but with 0 or
  // a negative number, so a Coin goal with a count of 3 is refused.
  if (GoalTypes::inARow(goal.goalType)) {
    goal.requiredInARowAmount = r.integer(g, path, "requiredInARowAmount", 1, 1000);
  } else {
    goal.requiredInARowAmount = r.integer(g, path, "requiredInARowAmount", -1000, 0);
  }
  goal.scoreNeeded = r.integer(g, path, "scoreNeeded", 0, 100000);
  return goal;
}

Quest readQuest(const Reader& r, const json& q, const std::string& path) {
  r.fieldsOnly(q, path, kQuestFields);
  Quest quest;
  quest.goal = readGoal(r, q["goal"], path + "/goal");
  quest.rewardCoin = r.integer(q, path, "rewardCoin", 0, 100000);
  quest.rewardGem = r.integer(q, path, "rewardGem", 0, 100000);
  // The two sides are equal when both rewards are set or neither is. 50 coins with 2 gems fails,
  // and so does 0 with 0, while 0 coins with 2 gems passes.
  if ((quest.rewardCoin > 0) == (quest.rewardGem > 0))
    throw ContentError(r.file, path + "/rewardCoin", "a reward in coins or in gems (exactly one of them above 0)");
  if (!q["infiniteOnly"].is_boolean()) throw ContentError(r.file, path + "/infiniteOnly", "true or false");
  quest.infiniteOnly = q["infiniteOnly"].get<bool>();
  const json& texts = q["description"];
  if (!texts.is_array() || texts.size() != quest.description.size())
    throw ContentError(r.file, path + "/description", "a list of 7 texts (en, pt, es, it, fr, ru, de)");
  // The order matters: text i is the one Quest::text returns for language index i.
  for (std::size_t i = 0; i < quest.description.size(); ++i) {
    if (!texts[i].is_string() || texts[i].get<std::string>().empty())
      throw ContentError(r.file, path + "/description/" + std::to_string(i), "a non-empty text");
    quest.description[i] = texts[i].get<std::string>();
  }
  return quest;
}

}  // namespace

// Stops at the first problem, so a catalogue is returned only when its pools have all been read in
// full.
QuestCatalogue QuestCatalogue::parse(const std::string& text, const std::string& file) {
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw ContentError(file, "", "valid JSON");
  Reader r{file};
  std::set<std::string> poolNames;
  // The top-level names follow from kPools, so raising that count makes a further list required in
  // the file.
  for (int i = 1; i <= kPools; ++i) poolNames.insert("questsStage" + std::to_string(i));
  r.fieldsOnly(doc, "", poolNames);
  QuestCatalogue c;
  for (int p = 0; p < kPools; ++p) {
    // Lists are numbered from 1 and pools from 0: questsStage1 fills pools[0].
    const std::string name = "questsStage" + std::to_string(p + 1);
    const json& list = doc[name];
    if (!list.is_array() || list.size() < kMinimumPerPool)
      throw ContentError(file, "/" + name, "a list of at least " + std::to_string(kMinimumPerPool) + " quests");
    auto& pool = c.pools[static_cast<std::size_t>(p)];
    // Makes room for the whole list at once, so quests already read are not moved while the pool
    // grows.
    pool.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
      pool.push_back(readQuest(r, list[i], "/" + name + "/" + std::to_string(i)));
  }
  return c;
}

QuestCatalogue QuestCatalogue::load(const std::string& dataDir) {
  const std::string file = dataDir + "/quests.json";
  // The path is passed along with the text so that errors can name the file.
  return parse(readContentFile(file), file);
}

}  // namespace marevo
