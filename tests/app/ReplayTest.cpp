// Recording a session and playing it back: the same run lines, headless; a damaged recording or
// one from another version of the game is refused with status 2 and a message naming the fault.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/input/InputRecording.h"
#include "support/TempDir.h"

namespace marevo {
namespace {

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The game as a script runs it (no shell): standard output collected, standard error kept apart.
Result run(std::vector<std::string> args, const test::TempDir& dir) {
  const std::string errFile = (dir / "stderr.txt").string();
  int outPipe[2];
  if (pipe(outPipe) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    if (FILE* err = std::fopen(errFile.c_str(), "w")) dup2(fileno(err), STDERR_FILENO);
    dup2(outPipe[1], STDOUT_FILENO);
    close(outPipe[0]);
    close(outPipe[1]);
    std::vector<char*> argv;
    std::string binary = MAREVO_BINARY;
    argv.push_back(binary.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  close(outPipe[1]);
  Result r;
  std::array<char, 4096> buf;
  ssize_t n;
  while ((n = read(outPipe[0], buf.data(), buf.size())) > 0) r.out.append(buf.data(), static_cast<size_t>(n));
  close(outPipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = slurp(errFile);
  return r;
}

int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(Replay, TenAutopilotRunsPlayedBackHeadlessGiveTheSameLines) {
  test::TempDir dir;
  const std::string recording = (dir / "ten.rec").string();
  const Result recorded = run({"--headless", "--bot", "--runs", "10", "--profile", (dir / "P").string(), "--cloud",
                               (dir / "cloud").string(), "--record", recording},
                              dir);
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  // The ten runs asked for, after the map 1 a new player's menu asks for first.
  ASSERT_EQ(lineCount(recorded.out), 11) << recorded.out;
  const std::string first = recorded.out.substr(0, recorded.out.find('\n'));
  EXPECT_NE(first.find("\"mode\":\"campaign\""), std::string::npos) << first;
  EXPECT_NE(first.find("\"map\":1,"), std::string::npos) << first;
  // No seed was given: the recording chose one and keeps it.
  const Result replayed = run({"--headless", "--replay", recording}, dir);
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(replayed.out, recorded.out);
  // And again: a replay changes nothing, not even the profile it played in.
  EXPECT_EQ(run({"--headless", "--replay", recording}, dir).out, recorded.out);
  const Result record = run({"--profile", (dir / "P").string(), "--dump-record"}, dir);
  EXPECT_NE(record.out.find("\"XP\""), std::string::npos);
}

TEST(Replay, DamagedAndForeignRecordingsAreRefused) {
  test::TempDir dir;
  const std::filesystem::path good = dir / "good.rec";
  ASSERT_EQ(run({"--headless", "--frames", "90", "--profile", (dir / "P").string(), "--record", good.string(),
                 "--press", "TermsCanvas/Card/Accept@60"},
                dir)
                .status,
            0);
  const std::string bytes = slurp(good);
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
      {"another version", slurp(dir / "foreign.rec"), "0.0.0-elsewhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir / "case.rec";
    write(file, c.content);
    const Result r = run({"--headless", "--replay", file.string()}, dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // The good one still plays.
  EXPECT_EQ(run({"--headless", "--replay", good.string()}, dir).status, 0);
}

}  // namespace
}  // namespace marevo
