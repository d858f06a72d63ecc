// The marevo executable as a player or a script runs it: no shell (each argument is passed as it
// is), standard output collected, standard error kept apart.
//
// A headless autopilot session is recorded on the way (--record) into the recordings folder. The
// file is removed when the test passes; when it fails, the test's output names the file and the
// --replay command that plays the same session again, in a window or headless.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace marevo::test {

struct GameResult {
  int status = -1;
  std::string out;
  std::string err;
};

class GameProcess {
 public:
  struct Options {
    bool unprivileged = false;  // drop to the unprivileged account first (root runs the tests)
    // Off for sessions whose cloud folder is under test: a recording session keeps its cloud in a
    // scratch folder of its own, so that the file alone decides what it plays.
    bool record = true;
  };

  static GameResult run(std::vector<std::string> args) { return run(std::move(args), Options{}); }
  static GameResult run(std::vector<std::string> args, const Options& options);

  // Where the recordings of failing tests are kept (MAREVO_TEST_RECORDINGS overrides it).
  static std::filesystem::path recordingsFolder();
  // The recordings made since the last call, taken off the list.
  static std::vector<std::filesystem::path> takeRecordings();
};

}  // namespace marevo::test
