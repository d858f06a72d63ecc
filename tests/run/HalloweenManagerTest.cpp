// The event's progress: the stored text, which maps open, the "n/9" labels, and an unreadable
// text kept as it was while the maps play empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/CloudVariables.h"
#include "persistence/Encodings.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/engine/Engine.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "run/event/HalloweenManager.h"
#include "run/event/HalloweenRequiredLocalization.h"
#include "support/LogCapture.h"

namespace marevo {
namespace {

class Halloween : public ::testing::Test {
 protected:
  void SetUp() override { CloudVariables::registerAll(cloud); }
  // The manager as the scene makes it: its six map buttons and labels set before it wakes.
  HalloweenManager& make() {
    HalloweenManager h;
    for (int i = 0; i < HalloweenManager::kMaps; ++i) {
      h.halloweenButtons.emplace_back(engine.createObject("Map" + std::to_string(i + 1)).addComponent<Button>());
      h.candyProgress.emplace_back(engine.createObject("Label" + std::to_string(i + 1)).addComponent<Text>());
    }
    return engine.createObject("HalloweenManager").addComponent<HalloweenManager>(h);
  }
  std::vector<std::string> labels(HalloweenManager& h) {
    h.RefreshUIHalloweenMaps();
    std::vector<std::string> out;
    for (const auto& t : h.candyProgress) out.push_back(t->text());
    return out;
  }
  std::vector<bool> open(HalloweenManager& h) {
    h.RefreshUIHalloweenMaps();
    std::vector<bool> out;
    for (const auto& b : h.halloweenButtons) out.push_back(b->interactable());
    return out;
  }
  static std::vector<bool> flags(std::initializer_list<int> collected) {
    std::vector<bool> f(HalloweenManager::kCandies, false);
    for (int k : collected) f[static_cast<size_t>(k - 1)] = true;
    return f;
  }
  CloudSaveService cloud;
  Engine engine;
};

TEST_F(Halloween, ANewPlayerSeesSixEmptyMapsOnlyTheFirstOpenAndTheCloudLoadStoresThem) {
  HalloweenManager& h = make();
  EXPECT_EQ(labels(h), std::vector<std::string>(6, "0/9"));
  EXPECT_EQ(open(h), (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_EQ(CloudVariables::HalloweenProgress.get(), "");
  h.CheckHalloween();
  const auto stored = Encodings::decodeEventProgress(CloudVariables::HalloweenProgress.get());
  ASSERT_TRUE(stored);
  for (const auto& map : *stored)
    for (bool candy : map) EXPECT_FALSE(candy);
  // The text is compact JSON under Base64: {"halloweenMaps":[{"pos1":false,...
  EXPECT_EQ(HalloweenManager::Base64Decode(CloudVariables::HalloweenProgress.get())->substr(0, 34),
            R"({"halloweenMaps":[{"pos1":false,"p)");
}

TEST_F(Halloween, ThreeCandiesOnAMapOpenTheNextTwoDoNot) {
  HalloweenManager& h = make();
  h.CheckHalloween();
  h.HalloweenMapCompleted(0, flags({1, 2}));
  EXPECT_EQ(labels(h)[0], "2/9");
  EXPECT_FALSE(h.CheckIfMapHasCompleted(0));
  EXPECT_FALSE(open(h)[1]);
  h.HalloweenMapCompleted(0, flags({1, 2, 5}));
  EXPECT_EQ(labels(h)[0], "3/9");
  EXPECT_TRUE(h.CheckIfMapHasCompleted(0));
  EXPECT_EQ(open(h), (std::vector<bool>{true, true, false, false, false, false}));
  h.HalloweenMapCompleted(1, flags({1, 3, 4, 9}));
  EXPECT_EQ(labels(h)[1], "4/9");
  EXPECT_TRUE(open(h)[2]);
  // What was stored reads back the same in a new session.
  Engine later;
  HalloweenManager& again = later.createObject("M").addComponent<HalloweenManager>();
  EXPECT_EQ(again.flagsOf(0), (std::array<bool, 9>{true, true, false, false, true, false, false, false, false}));
  EXPECT_EQ(again.candiesOn(1), 4);
  EXPECT_FALSE(again.mapOpen(3));
}

TEST_F(Halloween, AMapIndexOutsideTheSixStoresNothing) {
  HalloweenManager& h = make();
  h.CheckHalloween();
  const std::string before = CloudVariables::HalloweenProgress.get();
  testing::LogCapture log;
  for (int id : {-1, 6, 60}) h.HalloweenMapCompleted(id, flags({1, 2, 3}));
  EXPECT_EQ(CloudVariables::HalloweenProgress.get(), before);
  EXPECT_TRUE(log.any("not an event map"));
}

TEST_F(Halloween, AnUnreadableProgressIsKeptAsItIsAndTheMapsPlayEmptyUntilOneIsCompleted) {
  auto b64 = [](const std::string& json) { return HalloweenManager::Base64Encode(json); };
  std::string fiveMaps = R"({"halloweenMaps":[)";
  for (int m = 0; m < 5; ++m)
    fiveMaps +=
        std::string(m ? "," : "") +
        R"({"pos1":true,"pos2":true,"pos3":true,"pos4":false,"pos5":false,"pos6":false,"pos7":false,"pos8":false,"pos9":false})";
  fiveMaps += "]}";
  std::string eightFlags = R"({"halloweenMaps":[)";
  for (int m = 0; m < 6; ++m)
    eightFlags +=
        std::string(m ? "," : "") +
        R"({"pos1":true,"pos2":true,"pos3":true,"pos4":false,"pos5":false,"pos6":false,"pos7":false,"pos8":false})";
  eightFlags += "]}";
  const std::string bad[] = {
      "not base64 at all!",                                            // not the alphabet
      "eyJoYWxsb3dlZW5NYXBzIjpb",                                      // Base64 of a cut-off JSON text
      "abc",                                                           // not a whole number of groups
      b64("[1,2,3]"),                                                  // JSON, not the object
      b64(R"({"maps":[]})"),                                           // another key
      b64(fiveMaps),                                                   // five maps
      b64(eightFlags),                                                 // eight flags a map
      b64(R"({"halloweenMaps":[1,2,3,4,5,6]})"),                       // maps that are not objects
      b64(std::string(R"({"halloweenMaps":[{"pos1":"yes")") + "}]}"),  // a flag that is not true or false
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    CloudVariables::HalloweenProgress.set(text);
    testing::LogCapture log;
    Engine session;
    HalloweenManager& h = session.createObject("M").addComponent<HalloweenManager>();
    h.CheckHalloween();  // the cloud load reads it again: still kept, logged once
    EXPECT_EQ(CloudVariables::HalloweenProgress.get(), text);
    EXPECT_TRUE(h.unreadableProgress);
    EXPECT_EQ(log.lines().size(), 1u);
    for (int m = 0; m < HalloweenManager::kMaps; ++m) EXPECT_EQ(h.candiesOn(m), 0);
    EXPECT_TRUE(h.mapOpen(0));
    EXPECT_FALSE(h.mapOpen(1));
    // A completed map writes a fresh progress from the maps in memory.
    h.HalloweenMapCompleted(0, flags({2, 4, 6}));
    const auto stored = Encodings::decodeEventProgress(CloudVariables::HalloweenProgress.get());
    ASSERT_TRUE(stored);
    EXPECT_EQ(HalloweenManager::EnoughCandyToProgress((*stored)[0]), 3);
    EXPECT_FALSE(h.unreadableProgress);
  }
}

// The event note's text by language index: 1 to 6 their own, anything else English; a language
// without a text of its own falls back to English too.
TEST(HalloweenRequiredLocalization, PicksTheTextOfTheLanguageAndEnglishOtherwise) {
  const std::vector<std::string> seven{"en", "pt", "es", "it", "fr", "ru", "de"};
  const std::vector<std::string> two{"en", "pt"};
  struct Case {
    const std::vector<std::string>* strings;
    int language;
    std::string shown;
  };
  const Case cases[] = {{&seven, 0, "en"},  {&seven, 1, "pt"},  {&seven, 2, "es"}, {&seven, 3, "it"},
                        {&seven, 4, "fr"},  {&seven, 5, "ru"},  {&seven, 6, "de"}, {&seven, 7, "en"},
                        {&seven, -1, "en"}, {&seven, 42, "en"}, {&two, 1, "pt"},   {&two, 5, "en"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    EXPECT_EQ(HalloweenRequiredLocalization::pick(*c.strings, c.language), c.shown);
  }
  EXPECT_EQ(HalloweenRequiredLocalization::pick({}, 3), "");
}

TEST(HalloweenRequiredLocalization, ShowsTheTextOfTheLanguageEachTimeItIsShown) {
  Engine engine;
  GameObject& note = engine.createObject("Note");
  Text& label = note.addComponent<Text>();
  auto& loc = note.addComponent<HalloweenRequiredLocalization>();
  loc.strings = {"en", "pt", "es", "it", "fr", "ru", "de"};
  for (int language : {5, 0, 9, 2}) {
    SCOPED_TRACE(language);
    Localization::setLanguageIndex(language);
    note.setActive(false);
    note.setActive(true);
    EXPECT_EQ(label.text(), HalloweenRequiredLocalization::pick(loc.strings, language));
  }
  Localization::setLanguageIndex(0);
}

}  // namespace
}  // namespace marevo
