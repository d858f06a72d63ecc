#include "support/FailureRecordings.h"

#include <cstdio>
#include <filesystem>

#include "support/GameProcess.h"

namespace marevo::test {

void FailureRecordings::OnTestEnd(const ::testing::TestInfo& test) {
  const bool failed = test.result() && test.result()->Failed();
  for (const std::filesystem::path& file : GameProcess::takeRecordings()) {
    std::error_code ec;
    if (!failed) {
      std::filesystem::remove(file, ec);
      continue;
    }
    if (std::filesystem::exists(file, ec)) {
      std::printf("[ RECORDED ] %s\n  play it again: %s --replay '%s'   (with --headless: its run lines)\n",
                  test.name(), MAREVO_BINARY, file.c_str());
    } else {
      // The recording is written when the game ends; a crash or a kill leaves none.
      std::printf("[ RECORDED ] %s: the session ended before it could write %s\n", test.name(), file.c_str());
    }
  }
  std::fflush(stdout);
}

}  // namespace marevo::test
