// The stage table: what a good file gives, what a bad one is told, and that the stage speeds put
// each stage change where the sections of the next stage begin.
#include <cmath>

#include "RunScene.h"
#include "world/content/ContentError.h"

namespace marevo::test {
namespace {

// Uses the scene fixture for the table it loads in SetUp(). The first test judges that table as
// data, two more build the scene to see the table at work in the manager and in a run, and the
// parser tests feed in small texts made on the spot. A change to the colours or speeds in the data
// file can therefore fail tests here without any change in code.
class StageTableTest : public RunScene {};

// Straight-line distance in red, green and blue, with alpha left out. Two colours that differ by
// 0.09 in each channel are about 0.156 apart and pass the 0.15 limit used below; with 0.08 in each
// they are about 0.139 apart and do not.
float distance(const Color& a, const Color& b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

TEST_F(StageTableTest, EveryStageLooksLikeItsOwnPlaceAndIsFasterThanTheLast) {
  for (int n = 0; n < StageTable::kStages; ++n) {
    const StageLook& s = table.stages[static_cast<size_t>(n)];
    EXPECT_FALSE(s.name.empty());
    // Starts at n + 1, so each of the ten pairs is compared once and no stage is compared with
    // itself. Stages far apart in order must differ too, not just neighbours.
    for (int m = n + 1; m < StageTable::kStages; ++m) {
      const StageLook& o = table.stages[static_cast<size_t>(m)];
      EXPECT_GT(distance(s.background, o.background), 0.15f) << n + 1 << " vs " << m + 1;
      EXPECT_GT(distance(s.fog, o.fog), 0.15f) << n + 1 << " vs " << m + 1;
      // Stricter than the parser, which accepts equal speeds, as the sample text further down
      // shows with 8 in all five stages.
      EXPECT_GT(o.speed, s.speed);
    }
  }
}

TEST_F(StageTableTest, EachStageChangeHappensWhereTheNextStageOfTheTunnelBegins) {
  build();
  gm->loadGame();
  const double start = engine.gameTimeExact();
  // The z at which stages 2 to 5 begin, so entry next - 2 belongs to stage next. From stage 2 to 3
  // it is 541.07 - 242.4 = 298.67 units in 30 s, about 10 units a second. A changed stage speed
  // moves the fish off these marks.
  const float stageDistances[] = {242.4f, 541.07f, 899.8f, 1318.4f};
  // The first 30 s run from the start of the count, 1.3 s after loading, and not from loadGame().
  double lastChange = start + 1.3;
  for (int next = 2; next <= 5; ++next) {
    const std::string label = "Stage " + std::to_string(next);
    // Waits at most 2400 frames, which is 40 s at 60 frames a second and leaves ten to spare.
    ASSERT_TRUE(backend.runUntil([&] { return banner->text() == label; }, 60 * 40));
    // About 30 s per stage, and the fish within a frame's swim of the stretch's start.
    EXPECT_NEAR(engine.gameTimeExact() - lastChange, 30.0, 0.05);
    // Each stage is timed from the change actually seen, so being a frame late once does not add
    // up over the four stages.
    lastChange = engine.gameTimeExact();
    EXPECT_NEAR(pc->transform().position().z, stageDistances[next - 2], 1.0f) << label;
  }
}

TEST_F(StageTableTest, BadFilesAreRefusedWithFilePathAndExpectation) {
  // One valid entry, which the helpers below edit as text. Their search strings must match it to
  // the character: a string that is not found makes replace() throw.
  const std::string good = R"({"stage": 1, "name": "A", "speed": 8, "background": "#102030", "water": "#102030",
      "light": "#102030", "fog": "#102030", "ambient": "#102030", "text": "#102030"})";
  // Puts the given entry first and adds valid entries for stages 2 to 5. The 10 is the length of
  // "stage": 1 with its quotes, the piece that gets the new number.
  auto five = [&](const std::string& first) {
    std::string rest;
    for (int n = 2; n <= 5; ++n) {
      std::string e = good;
      e.replace(e.find("\"stage\": 1"), 10, "\"stage\": " + std::to_string(n));
      rest += "," + e;
    }
    return R"({"stages": [)" + first + rest + "]}";
  };
  // Changes one piece of the first entry, so most errors are expected under /stages/0. Raising its
  // speed to 50 is the exception: the fault shows at /stages/1, where 8 follows 50.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string e = good;
    e.replace(e.find(from), from.size(), to);
    return five(e);
  };
  // Cuts off the closing brace, adds the lightning block as a second top-level key and closes the
  // object again.
  auto storm = [&](const std::string& lightning) {
    std::string text = five(good);
    return text.substr(0, text.size() - 1) + R"(, "lightning": )" + lightning + "}";
  };
  // The unedited text must pass, so that a refusal below comes from the one change made. It also
  // shows that the lightning block may be left out.
  ASSERT_NO_THROW(StageTable::parse(five(good), "stages.json"));
  // Both limits are met exactly and accepted: 2.8 is 0.8 after 2, and 9.2 is 0.8 before the end of
  // the cycle at 10. In the refused cases 2.5 follows too closely and 9.5 comes too late.
  const StageTable stormy = StageTable::parse(storm(R"({"cycle": 10, "flashes": [2, 2.8, 9.2]})"), "stages.json");
  EXPECT_EQ(stormy.lightning.flashes, (std::vector<float>{2, 2.8f, 9.2f}));

  struct Case {
    std::string text;
    std::string path;
    std::string expected;
  };
  // Each row pairs a text with the place and the wording that its message has to contain. The row
  // with "txt" has both an unknown field and a missing "text", and the message must name the
  // unknown one.
  const Case cases[] = {
      {"{", "/", "valid JSON"},
      {R"({"stages": []})", "/stages", "a list of 5 stages"},
      {R"({"levels": []})", "/stages", "a list of 5 stages"},
      {with("\"speed\": 8", "\"speed\": -1"), "/stages/0/speed", "above 0"},
      {with("\"speed\": 8", "\"speed\": \"fast\""), "/stages/0/speed", "above 0"},
      {with("\"fog\": \"#102030\"", "\"fog\": \"blue\""), "/stages/0/fog", "colour"},
      {with("\"water\": \"#102030\"", "\"water\": \"#10203g\""), "/stages/0/water", "colour"},
      {with("\"text\": \"#102030\"", "\"txt\": \"#102030\""), "/stages/0/txt", "no such field"},
      {with("\"stage\": 1", "\"stage\": 3"), "/stages/0/stage", "the number 1"},
      {with(", \"ambient\": \"#102030\"", ""), "/stages/0/ambient", "missing"},
      {with("\"speed\": 8", "\"speed\": 50"), "/stages/1/speed", "no lower than the previous"},
      {storm(R"({"cycle": 0, "flashes": []})"), "/lightning/cycle", "above 0"},
      {storm(R"({"cycle": 10})"), "/lightning", "\"flashes\""},
      {storm(R"({"cycle": 10, "flashes": [9.5]})"), "/lightning/flashes/0", "0.8 before its end"},
      {storm(R"({"cycle": 10, "flashes": [2, 2.5]})"), "/lightning/flashes/1", "0.8 after the last"},
      {storm(R"({"cycle": 10, "flashes": [-1]})"), "/lightning/flashes/0", "seconds into the cycle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    try {
      // The path is just a label for messages here, since parse() works on the text it is given.
      StageTable::parse(c.text, "data/stages.json");
      // Reached when nothing was thrown, which means that a bad text went through.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      const std::string message = e.what();
      // The file is checked twice: as a field of its own for code that asks, and inside the
      // message for whoever reads it.
      EXPECT_EQ(e.file(), "data/stages.json");
      EXPECT_NE(message.find("data/stages.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.path), std::string::npos) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
}

TEST_F(StageTableTest, AMissingFileIsNamed) {
  try {
    StageTable::load("/nonexistent-dir");
    ADD_FAILURE() << "loaded";
  } catch (const ContentError& e) {
    // load() takes a directory and adds the file name, so the error names the full path and not
    // just the folder.
    EXPECT_EQ(e.file(), "/nonexistent-dir/stages.json");
  }
}

TEST_F(StageTableTest, TheManagerTakesTheTablesColoursAndSpeeds) {
  build();
  for (int stage = 1; stage <= 5; ++stage) {
    // The manager counts stages from 1 and the table from 0. No game has to be loaded, because
    // build() has already applied the table.
    const StageLook& s = table.stages[static_cast<size_t>(stage - 1)];
    const GameManager::Look look = gm->stageLook(stage);
    EXPECT_TRUE(near(look.background, s.background));
    EXPECT_TRUE(near(look.water, s.water));
    EXPECT_TRUE(near(look.directional, s.light));
    EXPECT_TRUE(near(look.fog, s.fog));
    EXPECT_TRUE(near(look.ambient, s.ambient));
    EXPECT_TRUE(near(look.text, s.text));
    EXPECT_FLOAT_EQ(gm->stageSpeed(stage), s.speed);
  }
}

}  // namespace
}  // namespace marevo::test
