// String tables: strict files, lookup by language, labels that follow the language choice.
#include <gtest/gtest.h>

#include "app/BuildInfo.h"
#include "frontend/LocalizedText.h"
#include "frontend/StringTable.h"
#include "platform/engine/Engine.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "world/content/ContentError.h"

namespace marevo {
namespace {

// Feeds small JSON texts to StringTable and checks which it refuses, then reads texts back through
// Strings and a LocalizedText label while the language changes. A key holds seven texts, picked by
// language index: 0 gives "Play", 1 "Jogar" and 5 "Играть". Strings works on one table set with
// Strings::use().
constexpr const char* kGood = R"({"menu.play": ["Play", "Jogar", "Jugar", "Gioca", "Jouer", "Играть", "Spielen"]})";

TEST(StringTable, RefusesBadFilesNamingTheEntry) {
  struct Case {
    const char* text;
    const char* path;
  };
  // The path is empty when the file as a whole is wrong, names the key when the number of texts is
  // wrong, and adds the zero-based position when one text is: "/a/6" is the seventh, a number
  // instead of a string.
  const Case cases[] = {
      {"not json", ""},
      {"[1]", ""},
      {R"({"a": ["1", "2"]})", "/a"},
      {R"({"a": ["1", "2", "3", "4", "5", "6", 7]})", "/a/6"},
      {R"({"a": ["1", "2", "", "4", "5", "6", "7"]})", "/a/2"},
  };
  for (const Case& c : cases) {
    StringTable t;
    try {
      t.addFile("strings/x.json", c.text);
      ADD_FAILURE() << c.text;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.jsonPath(), c.path) << c.text;
      EXPECT_EQ(e.file(), "strings/x.json");
    }
  }
}

TEST(StringTable, AKeyLivesInOneFile) {
  StringTable t;
  t.addFile("strings/a.json", kGood);
  EXPECT_THROW(t.addFile("strings/b.json", kGood), ContentError);
  // The refused second file leaves the first one's entry in place.
  EXPECT_EQ(t.size(), 1u);
}

TEST(StringTable, TheShippedTablesLoad) {
  const StringTable t = StringTable::load(dataDirectory());
  EXPECT_TRUE(t.contains("common.play"));
}

struct LocalizedLabels : test::EngineFixture {};

TEST_F(LocalizedLabels, FollowTheLanguageChoiceAndFormat) {
  StringTable t;
  t.addFile("strings/a.json", kGood);
  t.addFile("strings/b.json", R"({"n": ["{0} of {1}", "{0} de {1}", "x", "x", "x", "x", "x"]})");
  Strings::use(&t);
  Localization::setLanguageIndex(0);
  GameObject& g = engine.createObject("Label");
  Text& label = g.addComponent<Text>();
  g.addComponent<LocalizedText>().key = "menu.play";
  frames(1);
  EXPECT_EQ(label.text(), "Play");
  Localization::setLanguageIndex(5);
  // The label takes up the new language when a frame runs, whereas Strings::format() below answers
  // in it at once.
  frames(1);
  EXPECT_EQ(label.text(), "Играть");
  Localization::setLanguageIndex(1);
  EXPECT_EQ(Strings::format("n", {"3", "5"}), "3 de 5");
  EXPECT_EQ(Strings::text("no.such.key"), "no.such.key");
  // The table is a local of this test, so Strings must let go of it before it is destroyed.
  Strings::use(nullptr);
}

}  // namespace
}  // namespace marevo
