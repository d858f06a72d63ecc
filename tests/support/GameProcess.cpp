/*
 * Starts the game binary as a child process, waits for it to end and returns its exit status with
 * both output streams. Before the fork, a session that qualifies gets a recording file of its own,
 * whose path joins a list held for the whole test program. run() adds to that list and
 * takeRecordings() empties it, so it has to be taken between tests to keep one test's files apart
 * from the next's.
 */
#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "support/Unprivileged.h"

namespace marevo::test {

namespace {

std::vector<std::filesystem::path>& pending() {
  static std::vector<std::filesystem::path> list;
  return list;
}

bool has(const std::vector<std::string>& args, const char* flag) {
  return std::find(args.begin(), args.end(), flag) != args.end();
}

// Worth a recording: an autopilot session that plays through, not one that only prints a dump.
bool recordable(const std::vector<std::string>& args) {
  return has(args, "--bot") && has(args, "--headless") && !has(args, "--record") && !has(args, "--replay") &&
         !has(args, "--dump-record") && !has(args, "--dump-prefs");
}

std::filesystem::path nextRecording() {
  std::string name = "session";
  if (const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info())
    name = std::string(t->test_suite_name()) + "." + t->name();
  // Parameterised tests have slashes in their names, which would otherwise be read as folders.
  std::replace(name.begin(), name.end(), '/', '_');
  const std::filesystem::path folder = GameProcess::recordingsFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Only paths still pending count as taken, not files on disk: a test's second session gets "-2",
  // while a file left by an earlier run is reused and removed by run().
  for (int n = 1;; ++n) {
    std::filesystem::path p = folder / (name + (n == 1 ? "" : "-" + std::to_string(n)) + ".rec");
    if (std::find(pending().begin(), pending().end(), p) == pending().end()) return p;
  }
}

}  // namespace

std::filesystem::path GameProcess::recordingsFolder() {
  if (const char* dir = std::getenv("MAREVO_TEST_RECORDINGS"); dir && *dir) return dir;
  return MAREVO_TEST_RECORDINGS;
}

std::vector<std::filesystem::path> GameProcess::takeRecordings() {
  std::vector<std::filesystem::path> made;
  made.swap(pending());
  return made;
}

GameResult GameProcess::run(std::vector<std::string> args, const Options& options) {
  if (options.record && recordable(args)) {
    const std::filesystem::path file = nextRecording();
    std::error_code ec;
    std::filesystem::remove(file, ec);
    pending().push_back(file);
    args.push_back("--record");
    args.push_back(file.string());
  }
  int outPipe[2];
  if (pipe(outPipe) != 0) return {};
  // Standard error goes to a file because the parent reads only the pipe; with a second pipe, a
  // child filling it would block both sides.
  FILE* errFile = std::tmpfile();
  if (!errFile) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(fileno(errFile), STDERR_FILENO);
    close(outPipe[0]);
    close(outPipe[1]);
    if (options.unprivileged && !Unprivileged::become()) _exit(126);
    std::vector<char*> argv;
    std::string binary = MAREVO_BINARY;
    argv.push_back(binary.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  // Without this the parent would hold a write end itself and read() would never reach end of
  // file.
  close(outPipe[1]);
  GameResult r;
  std::array<char, 4096> buf;
  ssize_t n;
  while ((n = read(outPipe[0], buf.data(), buf.size())) > 0) r.out.append(buf.data(), static_cast<size_t>(n));
  close(outPipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The child wrote through the same file offset, which now stands at the end.
  std::rewind(errFile);
  while ((n = static_cast<ssize_t>(std::fread(buf.data(), 1, buf.size(), errFile))) > 0)
    r.err.append(buf.data(), static_cast<size_t>(n));
  std::fclose(errFile);
  return r;
}

}  // namespace marevo::test
