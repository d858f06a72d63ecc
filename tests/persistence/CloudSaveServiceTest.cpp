// Two profiles sharing one cloud directory are two devices of one player.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "persistence/CloudVariables.h"
#include "platform/cloudsave/CloudDocument.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "support/TempDir.h"

namespace marevo {
namespace {

using test::TempDir;

// Each profile folder under dir acts as one device, while the cloud folder and the clock are
// shared by every service that open creates. Opening the same profile name again stands for a
// restart of that device.
class TwoDevices : public ::testing::Test {
 protected:
  // Variables are registered before the local record is opened, and the directory and clock are
  // set before initialize. The clock callback captures the fixture, so a service must not outlive
  // the test that opened it.
  std::unique_ptr<CloudSaveService> open(const std::string& profile) {
    auto s = std::make_unique<CloudSaveService>();
    CloudVariables::registerAll(*s);
    s->openLocal(dir / profile);
    s->setCloudDirectory(dir / "cloud");
    // Each reading is later than the one before, on both devices together, so the order of writes
    // in a test is the order of their stamps.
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
  // The count and the first and last keys pin the registered set and its order, so adding a
  // variable means updating this test.
  EXPECT_EQ(a->record().values().size(), 33u);
  EXPECT_EQ(a->record().values().front().key, "SkinChosen");
  EXPECT_EQ(a->record().values().back().key, "tutorial");
}

// Each variable shows a different rule: coins add up per device to 100 + 50 = 150, the high score
// keeps the larger 250, and the skin follows the later stamp. The order of the two skin writes
// therefore decides the result.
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
  // Three syncs are needed. The first uploads A's copy, the second merges it into B and uploads
  // the result, and the third brings B's share back to A, which would otherwise still show 100
  // coins.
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
    // The inner scope destroys this service before the profile is opened again, so the later reads
    // must come from what save and flush stored.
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
  // Initialization has already run inside open when the handlers are attached below. They still
  // receive "init", because events wait for pump.
  auto a = open("A");
  std::vector<std::string> seen;
  a->initializeComplete.subscribe([&] { seen.push_back("init"); });
  a->signedInChanged.subscribe([&](bool in) { seen.push_back(in ? "signed-in" : "signed-out"); });
  a->newCloudValues.subscribe([&](const std::vector<std::string>& keys) {
    // The handler reads the balance back from the service, so "new:Coins:40" proves that the
    // record is already merged when the event arrives.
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

// A cloud copy whose Coins were earned one by one on `devices` devices.
std::string manyDevices(size_t devices) {
  std::string doc = R"({"format":1,"values":[{"key":"Coins","kind":"currency","rule":"device","default":0,"devices":{)";
  // Every device adds one coin, so the balance equals the device count: two devices give
  // "reinstall0" and "reinstall1" and a balance of 2. The comma goes before each entry but the
  // first.
  for (size_t i = 0; i < devices; ++i) doc += (i ? "," : "") + ("\"reinstall" + std::to_string(i) + "\":{\"add\":1,\"sub\":0}");
  return doc + "}}]}";
}

// Each document must be refused as a whole: no new-values event and a dump identical to the one
// taken before sign-in. The rows range from text that is not JSON to well-formed JSON with a wrong
// type, sign, range or size.
TEST_F(TwoDevices, HostileCloudDocumentsChangeNothing) {
  // One byte over the limit, the smallest text that must be refused.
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
      {"absurd XP", R"({"format":1,"values":[{"key":"XP","kind":"int","rule":"highest","value":2147483647,"time":1}]})"},
      {"nested 100000 deep", R"({"format":1,"values":[)" + std::string(100000, '[') + std::string(100000, ']') + "]}"},
      {"too many devices", manyDevices(CloudLimits::maxDevices + 1)},
      {"huge string", R"({"format":1,"values":[{"key":"timer","kind":"string","rule":"latest","value":")" + big + R"(","time":99}]})"},
  };
  for (const auto& [name, doc] : documents) {
    // Every row gets its own folders, so no record or cloud copy from an earlier row can affect
    // it.
    TempDir fresh;
    std::filesystem::create_directories(fresh / "cloud");
    test::writeFile(fresh / "cloud" / "player1.json", doc);
    CloudSaveService s;
    CloudVariables::registerAll(s);
    s.openLocal(fresh / "A");
    s.setCloudDirectory(fresh / "cloud");
    // Non-default local values make a loss visible: a record reset to its defaults would no longer
    // match the dump.
    s.setCurrency("Coins", 10);
    s.setInt("HighScore", 5);
    const std::string before = s.dumpJson();
    bool gotNewValues = false;
    s.newCloudValues.subscribe([&](const auto&) { gotNewValues = true; });
    s.initialize(true, true, true);
    s.signIn("player1");
    // Events are delivered only by pump, so without this call the check for new values would pass
    // whatever the document did.
    s.pump();
    EXPECT_FALSE(gotNewValues) << name;
    EXPECT_EQ(s.dumpJson(), before) << name;
  }
}

// Reinstalls make new devices; no count of them ever changes a balance, here or elsewhere.
TEST_F(TwoDevices, ManyDevicesNeverChangeABalance) {
  // One below the limit leaves room for the entry that the service adds for its own device. One
  // above the limit is among the refused documents in the previous test.
  for (const size_t devices : {size_t{64}, size_t{65}, size_t{300}, CloudLimits::maxDevices - 1}) {
    TempDir fresh;
    std::filesystem::create_directories(fresh / "cloud");
    test::writeFile(fresh / "cloud" / "player1.json", manyDevices(devices));
    // One coin for each listed device plus the 10 that A earns itself: 64 devices give 74.
    const auto expected = static_cast<std::int64_t>(devices) + 10;
    {
      CloudSaveService a;
      CloudVariables::registerAll(a);
      a.openLocal(fresh / "A");
      a.setCloudDirectory(fresh / "cloud");
      a.setCurrency("Coins", 10);
      a.initialize(true, false, true);
      a.signIn("player1");
      a.pump();
      EXPECT_EQ(a.getCurrency("Coins"), expected) << devices << " devices merged";
      a.save();
      a.flush();
    }
    // This service gets no cloud directory and does not sign in, so the total can come only from
    // A's local record.
    CloudSaveService again;
    CloudVariables::registerAll(again);
    again.openLocal(fresh / "A");
    EXPECT_EQ(again.getCurrency("Coins"), expected) << devices << " devices: the stored record is kept whole";
    // B is a new profile with no coins of its own. It reaches the full total only if A's upload
    // kept every device entry, including A's own.
    CloudSaveService b;
    CloudVariables::registerAll(b);
    b.openLocal(fresh / "B");
    b.setCloudDirectory(fresh / "cloud");
    b.initialize(true, false, true);
    b.signIn("player1");
    b.pump();
    EXPECT_EQ(b.getCurrency("Coins"), expected) << devices << " devices: the cloud copy is whole";
  }
}

// The device identity lives with the record: a profile whose identity file cannot be written
// stays one device.
TEST_F(TwoDevices, DeviceIdentityStaysWithTheRecord) {
  std::filesystem::create_directories(dir / "A" / "device-id");  // neither readable nor writable as a file
  std::string first;
  {
    auto a = open("A");
    first = a->deviceId();
    a->setCurrency("Coins", 30);
    a->save();
    a->flush();
  }
  for (int start = 0; start < 3; ++start) {
    auto a = open("A");
    // With no usable identity file, the same id after a restart has to come from the stored
    // record.
    EXPECT_EQ(a->deviceId(), first) << "start " << start;
    // A second entry here would mean that coins had been booked under another identity.
    EXPECT_EQ(a->record().find("Coins")->devices.size(), 1u) << "start " << start;
  }
}

// A stamp at the largest allowed time (a forged copy, a clock far ahead) never makes a later
// local write invalid.
TEST_F(TwoDevices, FarFutureWriteTimesNeverPoisonLaterWrites) {
  // The cloud value is pasted into the JSON as it stands, so a string has to bring its own quotes.
  // The kind also selects which setter and getter the test uses.
  struct Case {
    const char* key;
    const char* kind;
    const char* rule;
    std::string cloudValue;
    std::int64_t cloudTime;
  };
  // At this limit no later valid stamp is left for the local write, and one below it leaves
  // exactly one. The last row covers the other end with a negative time.
  const std::int64_t top = CloudLimits::maxTime;
  const Case cases[] = {
      {"XP", "int", "highest", "121", top},
      {"XP", "int", "highest", "121", top - 1},
      {"timer", "string", "latest", "\"10:00:00\"", top},
      {"SkinChosen", "int", "latest", "3", top},
      {"SkinChosen", "int", "latest", "3", -5},
  };
  for (const Case& c : cases) {
    TempDir fresh;
    std::filesystem::create_directories(fresh / "cloud");
    test::writeFile(fresh / "cloud" / "player1.json",
                    std::string(R"({"format":1,"values":[{"key":")") + c.key + R"(","kind":")" + c.kind +
                        R"(","rule":")" + c.rule + R"(","value":)" + c.cloudValue +
                        R"(,"time":)" + std::to_string(c.cloudTime) + "}]}");
    {
      CloudSaveService a;
      CloudVariables::registerAll(a);
      // No test clock is set here, so the local write meets the cloud stamp under the service's
      // own clock.
      a.openLocal(fresh / "A");
      a.setCloudDirectory(fresh / "cloud");
      a.initialize(true, false, true);
      a.signIn("player1");
      a.pump();
      if (std::string(c.kind) == "string") {
        a.setString(c.key, "11:00:00");
      } else {
        a.setInt(c.key, 200);
      }
      a.save();
      a.flush();
    }
    CloudSaveService again;
    CloudVariables::registerAll(again);
    // Reading through a new service checks the stored form: the later value must still load, and
    // must not have given way to the cloud's.
    again.openLocal(fresh / "A");
    if (std::string(c.kind) == "string") {
      EXPECT_EQ(again.getString(c.key), "11:00:00") << c.key << " at " << c.cloudTime;
    } else {
      EXPECT_EQ(again.getInt(c.key), 200) << c.key << " at " << c.cloudTime;
    }
    for (const CloudValue& v : again.record().values())
      EXPECT_LE(v.writeTime, top) << v.key << ": every stamp stays valid";
  }
}

// A link planted where the cloud copy is written never sends the write outside the cloud
// directory, whatever name it is planted under.
TEST_F(TwoDevices, PlantedLinksNeverRedirectTheCloudWrite) {
  namespace fs = std::filesystem;
  fs::create_directories(dir / "cloud");
  test::writeFile(dir / "outside.txt", "keep me");
  // The names a predictable writer would use next, and the document's own name.
  for (int n = 1; n <= 300; ++n)
    fs::create_symlink(dir / "outside.txt",
                       dir / "cloud" / (".player1.json.tmp-" + std::to_string(getpid()) + "-" + std::to_string(n)));
  auto a = open("A");
  a->signIn("player1");
  a->pump();
  // The amount differs each time (5, 6, 7), so every save has a new balance to write.
  for (int i = 0; i < 3; ++i) {
    a->setCurrency("Coins", 5 + i);
    a->save();
    a->flush();
  }
  EXPECT_EQ(test::readFile(dir / "outside.txt"), "keep me");
  // is_symlink examines the entry itself and does not follow it, so a link left under the
  // document's name would be noticed.
  EXPECT_FALSE(fs::is_symlink(dir / "cloud" / "player1.json"));

  // The existing document has to go first, because create_symlink fails when the name is already
  // taken.
  fs::remove(dir / "cloud" / "player1.json");
  fs::create_symlink(dir / "outside.txt", dir / "cloud" / "player1.json");
  a->setCurrency("Coins", 9);
  a->save();
  a->flush();
  EXPECT_EQ(test::readFile(dir / "outside.txt"), "keep me");
  EXPECT_FALSE(fs::is_symlink(dir / "cloud" / "player1.json")) << "the link itself is replaced";
}

// The player id becomes a file name, as in "player1.json". Separators, a leading dot, a space and
// an empty id are therefore refused: signIn returns false and the service stays signed out.
TEST_F(TwoDevices, PlayerIdsThatCouldEscapeTheCloudDirectoryAreRefused) {
  auto a = open("A");
  for (const char* bad : {"../evil", "a/b", "", ".hidden", "name with space"}) {
    EXPECT_FALSE(a->signIn(bad)) << bad;
    EXPECT_FALSE(a->isSignedIn()) << bad;
  }
}

}  // namespace
}  // namespace marevo
