// The in-place callable: it owns exactly one copy of what it captured, through copies, moves,
// reassignment and reset, and keeps the state of mutable callables.
#include <gtest/gtest.h>

#include <memory>

#include "platform/tween/InplaceFunction.h"

namespace marevo {
namespace {

TEST(InplaceFunction, OwnsItsCapturesThroughCopyMoveAndReset) {
  auto token = std::make_shared<int>(7);
  {
    InplaceFunction<int()> f = [token] { return *token; };
    EXPECT_EQ(token.use_count(), 2);
    InplaceFunction<int()> copy = f;
    EXPECT_EQ(token.use_count(), 3);
    InplaceFunction<int()> moved = std::move(copy);
    EXPECT_EQ(token.use_count(), 3);
    EXPECT_FALSE(copy);  // NOLINT(bugprone-use-after-move): a moved-from one is empty
    EXPECT_EQ(moved(), 7);
    f = moved;
    EXPECT_EQ(token.use_count(), 3);
    f = nullptr;
    EXPECT_EQ(token.use_count(), 2);
    EXPECT_FALSE(f);
    moved = [] { return 3; };
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(moved(), 3);
  }
  EXPECT_EQ(token.use_count(), 1);
}

TEST(InplaceFunction, KeepsMutableStateAndPassesArguments) {
  InplaceFunction<int(int)> counter = [total = 0](int add) mutable { return total += add; };
  EXPECT_EQ(counter(2), 2);
  EXPECT_EQ(counter(5), 7);
  InplaceFunction<int(int)> fork = counter;
  EXPECT_EQ(fork(1), 8);
  EXPECT_EQ(counter(1), 8) << "a copy has its own state";

  int (*plain)(int) = nullptr;
  InplaceFunction<int(int)> empty = plain;
  EXPECT_FALSE(empty) << "a null function pointer makes an empty callable";
}

}  // namespace
}  // namespace marevo
