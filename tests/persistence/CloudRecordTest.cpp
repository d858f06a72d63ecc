// Merge rules of the save record, by table and as properties over random histories.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/cloudsave/CloudRecord.h"
#include "platform/engine/Random.h"

namespace marevo {
namespace {

// Fills in a whole-number value and leaves the text at its default. The time matters to Latest,
// which compares stamps. Highest goes by the number alone: 250 at time 1 beats 180 at time 9.
CloudValue intValue(std::string key, MergeRule rule, std::int64_t n, std::int64_t time) {
  CloudValue v;
  v.key = std::move(key);
  v.kind = CloudKind::Int;
  v.rule = rule;
  v.number = n;
  v.writeTime = time;
  return v;
}
// A bool travels in number as 0 or 1 under Highest, so true beats false whatever the stamps: false
// at 9 merged with true at 1 gives 1.
CloudValue boolValue(std::string key, bool b, std::int64_t time) {
  CloudValue v = intValue(std::move(key), MergeRule::Highest, b ? 1 : 0, time);
  v.kind = CloudKind::Bool;
  return v;
}
CloudValue textValue(std::string key, MergeRule rule, std::string text, std::int64_t time) {
  CloudValue v;
  v.key = std::move(key);
  v.kind = CloudKind::String;
  v.rule = rule;
  v.text = std::move(text);
  v.writeTime = time;
  return v;
}

// One row of the table: what the local record must hold after the merge. Only one expected field
// is checked, chosen by the local value's kind, so text rows carry an unused 0 and number rows an
// unused empty text. The changed flag says whether merge should report the key.
struct MergeCase {
  const char* name;
  CloudValue local;
  CloudValue cloud;
  std::int64_t expectNumber;
  std::string expectText;
  bool changed;
};

TEST(CloudMerge, RulesTable) {
  const MergeCase cases[] = {
      {"highest keeps the larger local", intValue("HighScore", MergeRule::Highest, 250, 1),
       intValue("HighScore", MergeRule::Highest, 180, 9), 250, "", false},
      {"highest takes the larger cloud", intValue("HighScore", MergeRule::Highest, 180, 9),
       intValue("HighScore", MergeRule::Highest, 250, 1), 250, "", true},
      {"latest takes the later cloud", intValue("SkinChosen", MergeRule::Latest, 3, 5),
       intValue("SkinChosen", MergeRule::Latest, 7, 9), 7, "", true},
      {"latest keeps the later local", intValue("SkinChosen", MergeRule::Latest, 3, 9),
       intValue("SkinChosen", MergeRule::Latest, 7, 5), 3, "", false},
      {"latest at equal times takes the cloud", intValue("SkinChosen", MergeRule::Latest, 3, 5),
       intValue("SkinChosen", MergeRule::Latest, 7, 5), 7, "", true},
      {"true wins", boolValue("premium", false, 9), boolValue("premium", true, 1), 1, "", true},
      {"true stays", boolValue("premium", true, 1), boolValue("premium", false, 9), 1, "", false},
      {"owned lists unite, local order first", textValue("FishSkins", MergeRule::UnionList, "0,4,9", 1),
       textValue("FishSkins", MergeRule::UnionList, "0,12", 2), 0, "0,4,9,12", true},
      {"equal-length lists unite too", textValue("FishSkins", MergeRule::UnionList, "0,12", 1),
       textValue("FishSkins", MergeRule::UnionList, "0,3", 2), 0, "0,12,3", true},
      {"a cloud list that does not parse is ignored", textValue("FishSkins", MergeRule::UnionList, "0,12", 1),
       textValue("FishSkins", MergeRule::UnionList, "0,x", 2), 0, "0,12", false},
      {"longer text wins", textValue("note", MergeRule::Highest, "abc", 9), textValue("note", MergeRule::Highest, "abcd", 1),
       0, "abcd", true},
      {"another kind keeps local", intValue("XP", MergeRule::Highest, 5, 1), boolValue("XP", true, 9), 5, "", false},
      {"another rule keeps local", intValue("XP", MergeRule::Highest, 5, 1), intValue("XP", MergeRule::Latest, 9, 9), 5,
       "", false},
  };
  for (const auto& c : cases) {
    // New records for each row hold just that row's key, so a non-empty result can only come from
    // that key.
    CloudRecord local, cloud;
    local.add(c.local);
    cloud.add(c.cloud);
    const auto changed = local.merge(cloud);
    const CloudValue& v = *local.find(c.local.key);
    if (c.local.kind == CloudKind::String) {
      EXPECT_EQ(v.text, c.expectText) << c.name;
    } else {
      EXPECT_EQ(v.number, c.expectNumber) << c.name;
    }
    EXPECT_EQ(!changed.empty(), c.changed) << c.name;
  }
}

// Each device's totals merge on their own: the larger additions and the lower subtractions win.
// A's {100, -30} and {80, -40} become {100, -40}, or 60, and B's 50 brings the balance to 110. A
// variable the local record lacks is added and reported too.
TEST(CloudMerge, CurrencyPerDeviceAndMissingVariablesAdded) {
  CloudValue coins;
  coins.key = "Coins";
  coins.kind = CloudKind::Currency;
  coins.rule = MergeRule::PerDevice;
  CloudRecord a, b;
  coins.devices["A"] = {100, -30};
  a.add(coins);
  coins.devices.clear();
  coins.devices["A"] = {80, -40};
  coins.devices["B"] = {50, 0};
  b.add(coins);
  b.add(intValue("HighScore", MergeRule::Highest, 7, 1));
  const auto changed = a.merge(b);
  const CloudValue& merged = *a.find("Coins");
  EXPECT_EQ(merged.devices.at("A"), (CurrencyTotals{100, -40}));
  EXPECT_EQ(merged.devices.at("B"), (CurrencyTotals{50, 0}));
  EXPECT_EQ(merged.currencyTotal(), 110);
  ASSERT_NE(a.find("HighScore"), nullptr);
  EXPECT_EQ(changed, (std::vector<std::string>{"Coins", "HighScore"}));
}

// ---- properties over random histories ----

struct Device {
  std::string id;
  CloudRecord record;
};

// The functions view and randomWrite use the result of find without a null check, so every key
// they name must be added here.
CloudRecord emptyRecord() {
  CloudRecord r;
  r.add(intValue("HighScore", MergeRule::Highest, 0, 0));
  r.add(intValue("SkinChosen", MergeRule::Latest, 0, 0));
  r.add(boolValue("premium", false, 0));
  r.add(textValue("FishSkins", MergeRule::UnionList, "0", 0));
  CloudValue c;
  c.key = "Coins";
  c.kind = CloudKind::Currency;
  c.rule = MergeRule::PerDevice;
  r.add(c);
  return r;
}

// Comparable view: lists as sets, everything else as read.
struct View {
  std::int64_t high, skin, premium, coins;
  // A union puts the local items first, so its text depends on the merge direction: "0,4" with
  // "0,12" gives "0,4,12" one way and "0,12,4" the other. As sets the two are equal.
  std::set<int> skins;
  std::map<std::string, CurrencyTotals> devices;
  bool operator==(const View&) const = default;
};
View view(const CloudRecord& r) {
  View v{};
  v.high = r.find("HighScore")->number;
  v.skin = r.find("SkinChosen")->number;
  v.premium = r.find("premium")->number;
  v.coins = r.find("Coins")->currencyTotal();
  v.devices = r.find("Coins")->devices;
  auto ids = parseIdList(r.find("FishSkins")->text);
  if (ids) v.skins = {ids->begin(), ids->end()};
  return v;
}

// Makes one random write that respects its variable's merge rule: the high score, the owned skins
// and premium only grow, and a chosen skin gets a new stamp.
void randomWrite(Device& d, SeededRandom& rng, std::int64_t time) {
  switch (rng.next(4)) {
    case 0: {
      auto* v = d.record.find("HighScore");
      v->number = std::max<std::int64_t>(v->number, rng.next(1000));
      break;
    }
    case 1: {
      auto* v = d.record.find("SkinChosen");
      v->number = rng.next(36);
      v->writeTime = time;
      break;
    }
    case 2: {
      auto* v = d.record.find("FishSkins");
      auto ids = *parseIdList(v->text);
      const int id = rng.next(36);
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
      v->text = joinIdList(ids);
      if (rng.next(5) == 0) d.record.find("premium")->number = 1;
      break;
    }
    default: {
      // A device books only under its own id, and the sign picks the total: 30 raises additions,
      // -30 lowers subtractions. Since neither total ever moves back, merge can keep the further
      // one without losing a write.
      auto& t = d.record.find("Coins")->devices[d.id];
      const int delta = rng.next(-50, 100);
      (delta >= 0 ? t.additions : t.subtractions) += delta;
      break;
    }
  }
}

TEST(CloudMerge, PropertiesOverRandomHistories) {
  // The fixed seed replays the same histories, so the trial number in a failure message is enough
  // to find the case again.
  SeededRandom rng(20261223);
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<Device> devices = {{"A", emptyRecord()}, {"B", emptyRecord()}, {"C", emptyRecord()}};
    std::int64_t clock = 1;
    for (int step = 0; step < 30; ++step) {
      Device& d = devices[static_cast<size_t>(rng.next(3))];
      // Each step has its own stamp, so two skin writes never tie. A tie takes the incoming value:
      // 3 and 7 at equal times would give 7 one way and 3 the other, breaking the commutative
      // check.
      randomWrite(d, rng, clock++);
      if (rng.next(4) == 0) {
        // This may pick the same device again, so merging a record with itself is covered as well.
        Device& other = devices[static_cast<size_t>(rng.next(3))];
        const View before = view(d.record);
        d.record.merge(other.record);
        const View after = view(d.record);
        // Nothing goes down: device totals, highest values, write times.
        EXPECT_GE(after.high, before.high);
        EXPECT_GE(after.premium, before.premium);
        // std::includes needs both ranges sorted, which std::set provides.
        EXPECT_TRUE(std::includes(after.skins.begin(), after.skins.end(), before.skins.begin(), before.skins.end()));
        for (const auto& [id, t] : before.devices) {
          EXPECT_GE(after.devices.at(id).additions, t.additions);
          // Subtractions are zero or negative, so "nothing is lost" means they may only become
          // lower.
          EXPECT_LE(after.devices.at(id).subtractions, t.subtractions);
        }
      }
    }
    const CloudRecord& a = devices[0].record;
    const CloudRecord& b = devices[1].record;
    const CloudRecord& c = devices[2].record;
    // The left record is taken by value, so the three devices keep their state for the later
    // checks.
    auto merged = [](CloudRecord x, const CloudRecord& y) {
      x.merge(y);
      return x;
    };
    EXPECT_EQ(view(merged(a, b)), view(merged(b, a))) << "commutative, trial " << trial;
    EXPECT_EQ(view(merged(merged(a, b), c)), view(merged(a, merged(b, c)))) << "associative, trial " << trial;
    const CloudRecord ab = merged(a, b);
    EXPECT_EQ(view(merged(ab, b)), view(ab)) << "idempotent, trial " << trial;
    // The view omits stamps and list order, so this also asks merge itself whether it changed a
    // key.
    EXPECT_TRUE(merged(ab, b).merge(b).empty()) << "a payload applied twice changes nothing";
    // Everyone syncs through everyone: all converge.
    for (int round = 0; round < 2; ++round)
      for (auto& d : devices)
        for (const auto& o : devices) d.record.merge(o.record);
    // In the first round A takes in B and C, then B and C take in A's full result. The second
    // round must leave that agreement intact.
    EXPECT_EQ(view(devices[0].record), view(devices[1].record));
    EXPECT_EQ(view(devices[1].record), view(devices[2].record));
  }
}

}  // namespace
}  // namespace marevo
