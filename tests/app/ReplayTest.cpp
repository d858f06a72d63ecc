// Recording a session and playing it back: the same run lines, headless; a damaged recording or
// one from another version of the game is refused with status 2 and a message naming the fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/input/InputRecording.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace marevo {
namespace {

using Result = test::GameResult;

Result run(std::vector<std::string> args) { return test::GameProcess::run(std::move(args)); }

int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(Replay, TenAutopilotRunsPlayedBackHeadlessGiveTheSameLines) {
  test::TempDir dir;
  const std::string recording = (dir / "ten.rec").string();
  const Result recorded = run({"--headless", "--bot", "--runs", "10", "--profile", (dir / "P").string(), "--cloud",
                               (dir / "cloud").string(), "--record", recording});
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  // The ten runs asked for, after the map 1 a new player's menu asks for first.
  ASSERT_EQ(lineCount(recorded.out), 11) << recorded.out;
  const std::string first = recorded.out.substr(0, recorded.out.find('\n'));
  EXPECT_NE(first.find("\"mode\":\"campaign\""), std::string::npos) << first;
  EXPECT_NE(first.find("\"map\":1,"), std::string::npos) << first;
  // No seed was given: the recording chose one and keeps it.
  const Result replayed = run({"--headless", "--replay", recording});
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(replayed.out, recorded.out);
  // And again: a replay changes nothing, not even the profile it played in.
  EXPECT_EQ(run({"--headless", "--replay", recording}).out, recorded.out);
  const Result record = run({"--profile", (dir / "P").string(), "--dump-record"});
  EXPECT_NE(record.out.find("\"XP\""), std::string::npos);
}

// A test's autopilot session is recorded as it runs, so a failure can be played again: the file
// it leaves replays to the very lines the test saw.
TEST(Replay, ATestsAutopilotSessionIsRecordedForItsReplay) {
  test::TempDir dir;
  const Result played = run({"--headless", "--bot", "--runs", "1", "--profile", (dir / "P").string()});
  ASSERT_EQ(played.status, 0) << played.err;
  const std::vector<std::filesystem::path> made = test::GameProcess::takeRecordings();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].filename(), "Replay.ATestsAutopilotSessionIsRecordedForItsReplay.rec");
  ASSERT_TRUE(std::filesystem::exists(made[0]));
  EXPECT_NE(played.out.find("\"score\""), std::string::npos) << "no run line to compare";
  EXPECT_EQ(run({"--headless", "--replay", made[0].string()}).out, played.out);
  std::filesystem::remove(made[0]);
}

TEST(Replay, DamagedAndForeignRecordingsAreRefused) {
  test::TempDir dir;
  const std::filesystem::path good = dir / "good.rec";
  ASSERT_EQ(run({"--headless", "--frames", "90", "--profile", (dir / "P").string(), "--record", good.string(),
                 "--press", "TermsCanvas/Card/Accept@60"})
                .status,
            0);
  const std::string bytes = test::readFile(good);
  ASSERT_GT(bytes.size(), 100u);

  // The same recording made by another version of the game, its checksum intact.
  std::string error;
  std::optional<InputRecording> other = InputRecording::load(good.string(), error);
  ASSERT_TRUE(other) << error;
  other->header["version"] = "0.0.0-elsewhere";
  ASSERT_TRUE(other->save((dir / "foreign.rec").string(), error)) << error;

  std::string flipped = bytes;
  flipped[bytes.size() / 2] = flipped[bytes.size() / 2] == '1' ? '2' : '1';
  std::string badLine = bytes;
  badLine.insert(bytes.find("\nE "), "\nZ nonsense");
  struct Case {
    const char* name;
    std::string content;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"cut short", bytes.substr(0, bytes.size() * 2 / 3), "damaged"},
      {"one byte changed", flipped, "damaged"},
      {"a line added", badLine, "damaged"},
      {"not a recording", "P3\n1 1\n255\n0 0 0\n", "not a marevo recording"},
      {"another format", "marevo-recording 9\nH {}\nE 0\nC 0\n", "format 9"},
      {"empty", "", "not a marevo recording"},
      {"another version", test::readFile(dir / "foreign.rec"), "0.0.0-elsewhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir / "case.rec";
    test::writeFile(file, c.content);
    const Result r = run({"--headless", "--replay", file.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // The good one still plays.
  EXPECT_EQ(run({"--headless", "--replay", good.string()}).status, 0);
}

}  // namespace
}  // namespace marevo
