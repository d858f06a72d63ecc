// Two profiles sharing one cloud directory are two devices of one player.
#include <gtest/gtest.h>

#include "persistence/CloudVariables.h"
#include "platform/cloudsave/CloudDocument.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "support/TempDir.h"

namespace marevo {
namespace {

using test::TempDir;

class TwoDevices : public ::testing::Test {
 protected:
  std::unique_ptr<CloudSaveService> open(const std::string& profile) {
    auto s = std::make_unique<CloudSaveService>();
    CloudVariables::registerAll(*s);
    s->openLocal(dir / profile);
    s->setCloudDirectory(dir / "cloud");
    s->setClock([this] { return ++clock; });
    s->initialize(true, true, true);
    return s;
  }
  // Sign in afresh (each sign-in loads and merges the cloud copy), then upload this device's copy.
  static void sync(CloudSaveService& s) {
    s.signOut();
    s.signIn("player1");
    s.pump();
    s.save();
    s.flush();
  }
  TempDir dir;
  std::int64_t clock = 1000;
};

TEST_F(TwoDevices, FreshRecordHoldsTheDefaults) {
  auto a = open("A");
  EXPECT_EQ(a->getString("FishSkins"), "0");
  EXPECT_EQ(a->getString("FishTrails"), "0");
  EXPECT_EQ(a->getString("dateNew"), "0");
  EXPECT_EQ(a->getCurrency("Coins"), 0);
  EXPECT_FALSE(a->getBool("premium"));
  EXPECT_EQ(a->record().values().size(), 33u);
  EXPECT_EQ(a->record().values().front().key, "SkinChosen");
  EXPECT_EQ(a->record().values().back().key, "tutorial");
}

TEST_F(TwoDevices, CoinsEarnedOnBothAddUpAndOtherRulesHold) {
  auto a = open("A");
  auto b = open("B");
  ASSERT_NE(a->deviceId(), b->deviceId());
  a->setCurrency("Coins", 100);
  a->setInt("HighScore", 250);
  b->setCurrency("Coins", 50);
  b->setInt("HighScore", 180);
  a->setInt("SkinChosen", 3);
  b->setInt("SkinChosen", 7);  // written last
  sync(*a);
  sync(*b);
  sync(*a);
  for (auto* s : {a.get(), b.get()}) {
    EXPECT_EQ(s->getCurrency("Coins"), 150);
    EXPECT_EQ(s->getInt("HighScore"), 250);
    EXPECT_EQ(s->getInt("SkinChosen"), 7);
  }
}

TEST_F(TwoDevices, RecordSurvivesRestartAndCurrencyNeverReadsNegative) {
  {
    auto a = open("A");
    a->setCurrency("Gems", 30);
    a->setCurrency("Coins", -5);
    EXPECT_EQ(a->getCurrency("Coins"), 0);
    a->setString("FishSkins", "0,12");
    a->save();
    a->flush();
  }
  auto again = open("A");
  EXPECT_EQ(again->getCurrency("Gems"), 30);
  EXPECT_EQ(again->getCurrency("Coins"), 0);
  EXPECT_EQ(again->getString("FishSkins"), "0,12");
}

TEST_F(TwoDevices, NotificationsArriveInOrderOnPump) {
  auto b = open("B");
  b->setCurrency("Coins", 40);
  sync(*b);
  auto a = open("A");
  std::vector<std::string> seen;
  a->initializeComplete.subscribe([&] { seen.push_back("init"); });
  a->signedInChanged.subscribe([&](bool in) { seen.push_back(in ? "signed-in" : "signed-out"); });
  a->newCloudValues.subscribe([&](const std::vector<std::string>& keys) {
    seen.push_back("new:" + keys.front() + ":" + std::to_string(a->getCurrency("Coins")));
  });
  a->cloudLoadComplete.subscribe([&](bool ok) { seen.push_back(ok ? "loaded" : "load-failed"); });
  a->signIn("player1");
  EXPECT_TRUE(seen.empty()) << "nothing is delivered outside pump";
  a->pump();
  EXPECT_EQ(seen, (std::vector<std::string>{"init", "signed-in", "new:Coins:40", "loaded"}));
  a->signOut();
  a->pump();
  EXPECT_EQ(seen.back(), "signed-out");
  EXPECT_EQ(a->playerId(), "");
}

TEST_F(TwoDevices, HostileCloudDocumentsChangeNothing) {
  const std::string big(CloudLimits::maxTextBytes + 1, 'x');
  const std::vector<std::pair<const char*, std::string>> documents = {
      {"garbage", "\x01\x02 not json at all"},
      {"empty", ""},
      {"truncated", R"({"format":1,"values":[{"key":"Coins","kind":"currency")"},
      {"wrong top level", R"([1,2,3])"},
      {"unknown format", R"({"format":99,"values":[]})"},
      {"wrong kind", R"({"format":1,"values":[{"key":"HighScore","kind":"int","rule":"highest","value":"999","time":1}]})"},
      {"bool as number", R"({"format":1,"values":[{"key":"premium","kind":"bool","rule":"highest","value":1,"time":1}]})"},
      {"negative additions", R"({"format":1,"values":[{"key":"Coins","kind":"currency","rule":"device","default":0,"devices":{"X":{"add":-500,"sub":0}}}]})"},
      {"positive subtractions", R"({"format":1,"values":[{"key":"Gems","kind":"currency","rule":"device","default":0,"devices":{"X":{"add":0,"sub":9}}}]})"},
      {"absurd total", R"({"format":1,"values":[{"key":"Coins","kind":"currency","rule":"device","default":0,"devices":{"X":{"add":99999999999999999,"sub":0}}}]})"},
      {"missing value", R"({"format":1,"values":[{"key":"HighScore","kind":"int","rule":"highest","time":1}]})"},
      {"int out of range", R"({"format":1,"values":[{"key":"HighScore","kind":"int","rule":"highest","value":9999999999,"time":1}]})"},
      {"unsafe device id", R"({"format":1,"values":[{"key":"Coins","kind":"currency","rule":"device","default":0,"devices":{"../x":{"add":5,"sub":0}}}]})"},
      {"huge string", R"({"format":1,"values":[{"key":"timer","kind":"string","rule":"latest","value":")" + big + R"(","time":99}]})"},
  };
  for (const auto& [name, doc] : documents) {
    TempDir fresh;
    std::filesystem::create_directories(fresh / "cloud");
    test::writeFile(fresh / "cloud" / "player1.json", doc);
    CloudSaveService s;
    CloudVariables::registerAll(s);
    s.openLocal(fresh / "A");
    s.setCloudDirectory(fresh / "cloud");
    s.setCurrency("Coins", 10);
    s.setInt("HighScore", 5);
    const std::string before = s.dumpJson();
    bool gotNewValues = false;
    s.newCloudValues.subscribe([&](const auto&) { gotNewValues = true; });
    s.initialize(true, true, true);
    s.signIn("player1");
    s.pump();
    EXPECT_FALSE(gotNewValues) << name;
    EXPECT_EQ(s.dumpJson(), before) << name;
  }
}

TEST_F(TwoDevices, PlayerIdsThatCouldEscapeTheCloudDirectoryAreRefused) {
  auto a = open("A");
  for (const char* bad : {"../evil", "a/b", "", ".hidden", "name with space"}) {
    EXPECT_FALSE(a->signIn(bad)) << bad;
    EXPECT_FALSE(a->isSignedIn()) << bad;
  }
}

}  // namespace
}  // namespace marevo
