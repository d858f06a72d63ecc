// The shipped catalogues load, hold what the store's browsing assumes, and bad files are refused
// with the file, the JSON path and what was expected.
#include <gtest/gtest.h>

#include "app/BuildInfo.h"
#include "store/Catalogue.h"
#include "world/content/ContentError.h"

namespace marevo {
namespace {

// Checks the skin and trail tables that ship with the game against the fixed positions the store
// jumps to, then checks how broken skin files are refused. The first test loads the real data
// directory, so an edit to the tables can fail it. The second works on text in memory: one valid
// skin and damaged variants, each expected to throw a ContentError.
TEST(Catalogue, ShippedTablesHoldTheRarityRangesTheStoreAssumes) {
  const Catalogue c = Catalogue::load(dataDirectory());
  ASSERT_GE(c.skins.size(), 36u);
  ASSERT_GE(c.trails.size(), 10u);
  // Gives the number of the first entry with that rarity in table order, or -1 if there is none,
  // which fails the comparisons below.
  auto firstOf = [&](const std::string& rarity) {
    for (const auto& s : c.skins)
      if (s.rarity == rarity) return s.number;
    return -1;
  };
  EXPECT_EQ(firstOf("uncommon"), 7);
  EXPECT_EQ(firstOf("rare"), 13);
  EXPECT_EQ(firstOf("epic"), 22);
  EXPECT_EQ(firstOf("legendary"), 28);
  EXPECT_EQ(firstOf("eventSkin"), 35);
  // With 28 as the first legendary and 35 as the first event skin, 34 is the last place before the
  // event skins.
  EXPECT_EQ(c.skins[34].rarity, "legendary");
  for (int t = 0; t < static_cast<int>(c.trails.size()); ++t) {
    const bool event = c.trails[static_cast<size_t>(t)].candiesPrice > 0;
    // Compares both ways: a candy price before trail 7 fails, and so does a missing one from 7 on.
    EXPECT_EQ(event, t >= 7) << "trail " << t << ": the event trails start at 7";
  }
  for (const auto& s : c.skins) {
    // An empty first text marks a skin without a requirement; once the first is filled, every
    // language needs its text.
    if (s.requirements[0].empty()) continue;
    for (const auto& text : s.requirements) EXPECT_FALSE(text.empty()) << "skin " << s.number;
  }
}

TEST(Catalogue, BadFilesNameTheirPath) {
  const std::string good =
      R"({"skins":[{"number":0,"name":"A","rarity":"common","coinsPrice":0,"gemsPrice":0,"candyPrice":0,)"
      R"("requirements":["","","","","","",""],"look":{"shape":"round","pattern":"none","body":"#ff0000",)"
      R"("accent":"#00ff00","fins":"#0000ff","length":1}}]})";
  // Proves the base text valid, so each refusal below comes from the one edit made to it.
  ASSERT_NO_THROW(Catalogue::parseSkins(good, "skins.json"));
  const std::pair<std::string, std::string> cases[] = {
      {"{", "skins.json: /: valid JSON"},
      {R"({"skins":[]})", "skins.json: /skins: a list of entries"},
      {std::string(good).replace(good.find("\"rarity\":\"common\""), 17, "\"rarity\":\"shiny\""),
       "skins.json: /skins/0/rarity: one of"},
      {std::string(good).replace(good.find("#ff0000"), 7, "red"), "skins.json: /skins/0/look/body: a colour"},
      {std::string(good).replace(good.find("\"number\":0"), 10, "\"number\":3"), "skins.json: /skins/0/number"},
      {std::string(good).replace(good.find("\"length\":1"), 10, "\"length\":9"), "skins.json: /skins/0/look/length"},
  };
  for (const auto& [text, message] : cases) {
    try {
      Catalogue::parseSkins(text, "skins.json");
      ADD_FAILURE() << "accepted: " << message;
    } catch (const ContentError& e) {
      // rfind from position 0 matches only at the start, so the message may go on after the
      // expected part.
      EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace marevo
