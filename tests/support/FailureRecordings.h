// Keeps the recordings of a failing test and says how to play them; a passing test's go.
#pragma once

#include <gtest/gtest.h>

namespace marevo::test {

class FailureRecordings : public ::testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const ::testing::TestInfo& test) override;
};

}  // namespace marevo::test
