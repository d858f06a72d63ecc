// Test entry point: quiet logs unless MAREVO_TEST_LOG is set; a failing test keeps the recordings
// of the sessions it ran.
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <cstdlib>

#include "support/FailureRecordings.h"

int main(int argc, char** argv) {
  spdlog::set_level(std::getenv("MAREVO_TEST_LOG") ? spdlog::level::debug : spdlog::level::off);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new marevo::test::FailureRecordings);
  return RUN_ALL_TESTS();
}
