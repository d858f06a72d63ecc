// The marevo executable as a player or a script runs it: exit codes, dumps and a damaged profile.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

#include "persistence/Encodings.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

namespace marevo {
namespace {

using Result = test::GameResult;

Result run(std::vector<std::string> args, bool unprivileged = false) {
  return test::GameProcess::run(std::move(args), {.unprivileged = unprivileged});
}

// For sessions whose cloud folder is under test (a recorded session keeps its own).
Result runUnrecorded(std::vector<std::string> args) {
  return test::GameProcess::run(std::move(args), {.record = false});
}

TEST(Executable, ExitCodes) {
  test::TempDir dir;
  const std::string profile = (dir / "P").string();
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {{"--headless", "--frames", "600", "--profile", profile, "--cloud", (dir / "cloud").string()}, 0},
      {{"--version"}, 0},
      {{"--help"}, 0},
      {{"--bogus"}, 2},
      {{"--frames", "-3"}, 2},
      {{"--frames", "many"}, 2},
      {{"--seed", "x"}, 2},
      {{"--sign-in", "../other", "--profile", profile}, 2},
      {{"--press", "MenuCanvas/Play"}, 2},
      {{"--press", "MenuCanvas/Play@-1"}, 2},
      {{"--window", "10x10"}, 2},
      {{"--window", "1280x"}, 2},
      {{"--window", "wide"}, 2},
      {{"--revive", "sometimes"}, 2},
      {{"--ads", "plenty"}, 2},
      {{"--quit-when", "AdCanvas@soon"}, 2},
      {{"--headless", "--frames", "30", "--profile", profile, "--ads", "nofill", "--revive", "gems"}, 0},
      {{"--double", "ads"}, 2},                 // the autopilot's choice only
      {{"--bot", "--double", "twice"}, 2},      // no such way
      {{"--bot", "--double", "ads", "--headless", "--frames", "30", "--profile", profile}, 0},
      {{"--trailer"}, 2},  // a developer tool
      {{"--dev", "--trailer", "--headless", "--frames", "30", "--profile", profile}, 0},
      {{"--bot", "--map", "3"}, 2},                          // maps are the campaign's
      {{"--bot", "--mode", "campaign", "--map", "61"}, 2},   // there are 60
      {{"--bot", "--mode", "campaign", "--map", "0"}, 2},
      {{"--bot", "--mode", "sprint"}, 2},
      {{"--mode", "campaign"}, 2},                           // the autopilot's choice only
      {{"--bot", "--mode", "campaign", "--map", "99999999999999999999"}, 2},
      {{"--bot", "--mode", "event", "--map", "7"}, 2},       // the event has six
      {{"--bot", "--mode", "event", "--event", "off"}, 2},   // an event that is off has no maps
      {{"--event", "maybe"}, 2},
      {{"--event", "on", "--headless", "--frames", "30", "--profile", profile}, 0},
      {{"--bot", "--mode", "event", "--map", "1", "--headless", "--frames", "30", "--profile", profile}, 0},
      // Numbers past their range, with a sign, a prefix or nothing at all.
      {{"--headless", "--frames", "99999999999999999999", "--profile", profile}, 2},
      {{"--headless", "--frames", "1000000001", "--profile", profile}, 2},
      {{"--headless", "--frames", "+5", "--profile", profile}, 2},
      {{"--headless", "--frames", "0x10", "--profile", profile}, 2},
      {{"--headless", "--frames", "", "--profile", profile}, 2},
      {{"--headless", "--frames", "3", "--seed", "-1", "--profile", profile}, 2},
      {{"--headless", "--frames", "3", "--seed", "", "--profile", profile}, 2},
      {{"--headless", "--frames", "3", "--seed", "18446744073709551616", "--profile", profile}, 2},
      {{"--headless", "--frames", "3", "--seed", "18446744073709551615", "--profile", profile}, 0},
      {{"--headless", "--frames", "3", "--runs", "99999999999999999999", "--profile", profile}, 2},
      {{"--headless", "--press", "A@99999999999999999999", "--profile", profile}, 2},
      {{"--headless", "--quit-when", "A@99999999999999999999", "--profile", profile}, 2},
  };
  for (const auto& c : cases) {
    const Result r = run(c.args);
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    EXPECT_EQ(r.status, c.status) << line;
    if (c.status == 2) {
      EXPECT_NE(r.err.find("marevo: "), std::string::npos) << line << ": says why";
    }
  }
}

// The autopilot's runs go through the rewards popup and the results: the record's XP is the sum of
// the reported scores (no run counted twice) and its best score their maximum.
TEST(Executable, TheAutopilotsRunsAddTheirScoresAsXP) {
  test::TempDir dir;
  const std::string profile = (dir / "P").string();
  const Result r = run({"--headless", "--bot", "--runs", "2", "--seed", "3", "--profile", profile});
  ASSERT_EQ(r.status, 0);
  long long sum = 0, best = 0;
  int lines = 0, endless = 0;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    const auto report = nlohmann::json::parse(line, nullptr, false);
    if (report.is_discarded() || !report.contains("score")) continue;
    ++lines;
    sum += report["score"].get<long long>();
    // A campaign map's score is its percentage: it gives XP but is no best score.
    if (report["mode"] == "endless") {
      ++endless;
      best = std::max(best, report["score"].get<long long>());
    }
  }
  // A new profile swims map 1 first, as the menu asks, then the two runs asked for.
  ASSERT_EQ(lines, 3);
  ASSERT_EQ(endless, 2);
  const auto record = nlohmann::json::parse(run({"--profile", profile, "--dump-record"}).out);
  EXPECT_EQ(record["XP"].get<long long>(), sum);
  EXPECT_EQ(record["HighScore"].get<long long>(), best);
}

TEST(Executable, TheAutopilotDeclinesTheDoublingWhenNoAdvertisementCanPlay) {
  for (const char* ads : {"nofill", "fail"}) {
    SCOPED_TRACE(ads);
    test::TempDir dir;
    // The frame limit only bounds a session that would otherwise never end.
    const Result r = run({"--headless", "--bot", "--double", "ads", "--ads", ads, "--runs", "1", "--seed", "5",
                          "--frames", "30000", "--profile", (dir / "P").string(), "--cloud", (dir / "C").string()});
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"run\":1"), std::string::npos) << "the run never reached its results";
  }
}

// Three campaign runs from a new profile play maps 1, 2 and 3 in turn; the record keeps the progress
// and the one-time rewards of maps 1 and 3.
TEST(Executable, TheAutopilotPlaysTheCampaignMapByMap) {
  test::TempDir dir;
  const std::string profile = (dir / "P").string();
  const std::string cloud = (dir / "cloud").string();
  const Result r =
      run({"--headless", "--bot", "--mode", "campaign", "--runs", "3", "--profile", profile, "--cloud", cloud});
  ASSERT_EQ(r.status, 0);
  std::vector<int> maps;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    const auto report = nlohmann::json::parse(line, nullptr, false);
    if (report.is_discarded() || !report.contains("map")) continue;
    maps.push_back(report["map"].get<int>());
    EXPECT_TRUE(report["completed"].get<bool>()) << line;
    EXPECT_EQ(report["score"].get<int>(), 100) << line;
  }
  EXPECT_EQ(maps, (std::vector<int>{1, 2, 3}));
  const auto record = nlohmann::json::parse(run({"--profile", profile, "--cloud", cloud, "--dump-record"}).out);
  EXPECT_EQ(record["campaign"].get<int>(), 3);
  EXPECT_EQ(record["campaignRewards"].get<std::string>(), "1;3;");
}

// A player who reached level 5 through the campaign finishes event map 1: the record holds the
// candies, the vault and the map's flags.
TEST(Executable, AFinishedEventMapIsInTheRecord) {
  test::TempDir dir;
  const std::string profile = (dir / "P").string();
  const std::string cloud = (dir / "cloud").string();
  ASSERT_EQ(run({"--headless", "--bot", "--mode", "campaign", "--runs", "7", "--profile", profile, "--cloud", cloud})
                .status,
            0);
  const Result r = run({"--headless", "--bot", "--mode", "event", "--map", "1", "--profile", profile, "--cloud", cloud});
  ASSERT_EQ(r.status, 0);
  const auto line = nlohmann::json::parse(r.out.substr(0, r.out.find('\n')), nullptr, false);
  ASSERT_FALSE(line.is_discarded()) << r.out << r.err;
  EXPECT_EQ(line["mode"], "event");
  EXPECT_EQ(line["completed"], true);
  const int candies = line["candies"].get<int>();
  EXPECT_GE(candies, 3);
  const auto record = nlohmann::json::parse(run({"--profile", profile, "--cloud", cloud, "--dump-record"}).out);
  EXPECT_EQ(record["Candies"].get<int>(), candies);
  EXPECT_EQ(record["CandiesOnVault"].get<int>(), candies);
  const auto progress = Encodings::decodeEventProgress(record["HalloweenProgress"].get<std::string>());
  ASSERT_TRUE(progress);
  EXPECT_EQ(std::count((*progress)[0].begin(), (*progress)[0].end(), true), candies);
  EXPECT_EQ(std::count((*progress)[1].begin(), (*progress)[1].end(), true), 0);
}

// A map plays the same on every run: two new players on map 2 print the same line.
TEST(Executable, ACampaignMapPlaysTheSameEachTime) {
  test::TempDir dir;
  auto line = [&](const std::string& name) {
    const std::string profile = (dir / name).string();
    const std::string cloud = (dir / (name + "-cloud")).string();
    // Map 2 is open once map 1 is done.
    EXPECT_EQ(
        run({"--headless", "--bot", "--mode", "campaign", "--map", "1", "--profile", profile, "--cloud", cloud}).status,
        0);
    const Result r =
        run({"--headless", "--bot", "--mode", "campaign", "--map", "2", "--profile", profile, "--cloud", cloud});
    EXPECT_EQ(r.status, 0);
    return r.out;
  };
  const std::string first = line("A");
  EXPECT_NE(first.find("\"map\":2"), std::string::npos) << first;
  EXPECT_EQ(line("B"), first);
}

TEST(Executable, NewProfileRecordHasTheDefaultsInOrder) {
  test::TempDir dir;
  const Result r = run({"--profile", (dir / "P").string(), "--dump-record"});
  ASSERT_EQ(r.status, 0);
  const auto doc = nlohmann::ordered_json::parse(r.out);
  ASSERT_EQ(doc.size(), 33u);
  EXPECT_EQ(doc.begin().key(), "SkinChosen");
  EXPECT_EQ(doc["FishSkins"], "0");
  EXPECT_EQ(doc["dateNew"], "0");
  EXPECT_EQ(doc["Coins"], 0);
  EXPECT_EQ(doc["premium"], false);
  EXPECT_EQ(nlohmann::json::parse(run({"--profile", (dir / "P").string(), "--dump-prefs"}).out).size(), 0u);
}

TEST(Executable, ScriptedPressesGoThroughTheInterface) {
  test::TempDir dir;
  const std::string profile = (dir / "P").string();
  // The loading screen comes first; the terms panel is up well before frame 40.
  ASSERT_EQ(run({"--headless", "--frames", "60", "--profile", profile, "--press",
                 "TermsCanvas/Card/TermsOfService/Toggle@38", "--press", "TermsCanvas/Card/Privacy/Toggle@39",
                 "--press", "TermsCanvas/Card/Accept@40"})
                .status,
            0);
  const auto prefs = nlohmann::json::parse(run({"--profile", profile, "--dump-prefs"}).out);
  EXPECT_TRUE(prefs.contains("termsNConditions2")) << prefs.dump();
}

TEST(Executable, TheAutopilotOnANewProfileLeavesTheFirstStartSettings) {
  test::TempDir dir;
  const std::string profile = (dir / "P").string();
  ASSERT_EQ(run({"--headless", "--bot", "--frames", "400", "--profile", profile, "--seed", "5"}).status, 0);
  const auto prefs = nlohmann::json::parse(run({"--profile", profile, "--dump-prefs"}).out);
  EXPECT_TRUE(prefs.contains("termsNConditions2")) << prefs.dump();
  EXPECT_EQ(prefs.value("vibration", -1), 0);
  EXPECT_EQ(prefs.value("notifications", -1), 1);
  ASSERT_TRUE(prefs.contains("graphicsQuality"));
  EXPECT_EQ(prefs["graphicsQuality"].get<int>(), 2) << "fixed 1/60 s frames measure as 60 a second";
  EXPECT_EQ(prefs.value("basicTutorial", -1), 1) << "the autopilot answered the steering panel";
}

TEST(Executable, GarbageOverTheRecordIsKeptAsideAndTheGameRuns) {
  test::TempDir dir;
  const std::string profile = (dir / "P").string();
  ASSERT_EQ(run({"--headless", "--frames", "1", "--profile", profile}).status, 0);
  std::filesystem::remove(dir / "P" / "save.sqlite.bak");
  test::writeFile(dir / "P" / "save.sqlite", std::string(3000, 'G'));
  EXPECT_EQ(run({"--headless", "--profile", profile, "--frames", "60"}).status, 0);
  int kept = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir / "P"))
    if (e.path().filename().string().starts_with("save.sqlite.corrupt-")) ++kept;
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(run({"--profile", profile, "--dump-record"}).status, 0);
}

// Logs go to standard error: standard output holds only what the option promises, whatever was
// wrong with the files.
TEST(Executable, StandardOutputHoldsOnlyWhatTheOptionPromises) {
  test::TempDir dir;
  const std::string profile = (dir / "P").string();
  ASSERT_EQ(run({"--headless", "--frames", "1", "--profile", profile}).status, 0);
  const std::vector<std::pair<const char*, std::string>> damage = {
      {"garbage record", std::string(3000, 'G')}, {"empty record", ""}, {"header only", "SQLite format 3"}};
  for (const auto& [name, bytes] : damage) {
    test::writeFile(dir / "P" / "save.sqlite", bytes);
    std::filesystem::remove(dir / "P" / "save.sqlite-wal");
    test::writeFile(dir / "P" / "device-id", "not a device id!");
    const Result r = run({"--profile", profile, "--dump-record"});
    EXPECT_EQ(r.status, 0) << name;
    EXPECT_FALSE(nlohmann::json::parse(r.out, nullptr, false).is_discarded()) << name << ": " << r.out;
    EXPECT_FALSE(r.err.empty()) << name << ": the damage is reported, on standard error";
  }
  test::writeFile(dir / "cloud" / "player1.json", "{{{ not a save");
  const Result bot = runUnrecorded({"--headless", "--bot", "--frames", "300", "--profile", profile, "--cloud",
                          (dir / "cloud").string(), "--sign-in", "player1"});
  ASSERT_EQ(bot.status, 0);
  std::istringstream in(bot.out);
  for (std::string line; std::getline(in, line);)
    EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
}

// A new profile is the player's alone: the folder 0700, every file in it 0600.
TEST(Executable, NewProfilesArePrivate) {
  test::TempDir dir;
  const auto profile = dir / "P";
  ASSERT_EQ(runUnrecorded({"--headless", "--bot", "--frames", "400", "--profile", profile.string(), "--cloud",
                           (dir / "cloud").string(), "--sign-in", "player1"})
                .status,
            0);
  namespace fs = std::filesystem;
  for (const fs::path& folder : {profile, dir / "cloud"}) {
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
    int files = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
      ++files;
      EXPECT_EQ(e.status().permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
          << e.path();
    }
    EXPECT_GT(files, 0) << folder;
  }
}

// A profile folder that cannot be written: an intact record is read as it is and says it
// cannot keep new progress; a folder with no record says the profile cannot be used.
TEST(Executable, AReadOnlyProfileSaysSo) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  const auto played = dir / "Played";
  // Progress that is not the defaults, brought in from the player's cloud copy.
  fs::create_directories(dir / "cloud");
  test::writeFile(dir / "cloud" / "player1.json",
                  R"({"format":1,"values":[{"key":"XP","kind":"int","rule":"highest","value":321,"time":5}]})");
  ASSERT_EQ(run({"--headless", "--frames", "30", "--profile", played.string(), "--cloud", (dir / "cloud").string(),
                 "--sign-in", "player1"})
                .status,
            0);
  const auto before = nlohmann::json::parse(run({"--profile", played.string(), "--dump-record"}).out);
  ASSERT_EQ(before["XP"], 321);
  const auto empty = dir / "Empty";
  fs::create_directories(empty);
  for (const auto& folder : {played, empty}) {
    for (const auto& e : fs::directory_iterator(folder)) fs::permissions(e.path(), fs::perms::owner_read);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    test::Unprivileged::hand(folder);
  }
  const Result intact = run({"--profile", played.string(), "--dump-record"}, true);
  EXPECT_EQ(intact.status, 0) << intact.err;
  EXPECT_EQ(nlohmann::json::parse(intact.out, nullptr, false), before) << "what the record holds, not defaults";
  EXPECT_NE(intact.err.find("cannot be written"), std::string::npos) << intact.err;
  const Result play = run({"--headless", "--frames", "60", "--profile", played.string()}, true);
  EXPECT_EQ(play.status, 0) << "the game plays on: " << play.err;

  for (const auto& args : {std::vector<std::string>{"--profile", empty.string(), "--dump-record"},
                           std::vector<std::string>{"--headless", "--frames", "10", "--profile", empty.string()}}) {
    const Result r = run(args, true);
    EXPECT_EQ(r.status, 1) << args.back();
    EXPECT_TRUE(r.out.empty()) << "no defaults passed off as the record: " << r.out;
    EXPECT_NE(r.err.find("cannot be used"), std::string::npos) << r.err;
  }
  for (const auto& folder : {played, empty}) fs::permissions(folder, fs::perms::owner_all);
  int kept = 0;
  for (const auto& e : fs::directory_iterator(played))
    if (e.path().filename().string().find("corrupt") != std::string::npos) ++kept;
  EXPECT_EQ(kept, 0) << "nothing was taken for damaged";
}

}  // namespace
}  // namespace marevo
