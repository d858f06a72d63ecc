// The random generators: ranges as the game relies on them, and one seed, one sequence.
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/Random.h"

namespace marevo {
namespace {

TEST(Random, IntRangeExcludesItsUpperBoundFloatRangeIncludesIt) {
  Random::initState(5);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    seen.insert(v);
    const float f = Random::Range(2.0f, 3.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
    const float u = Random::value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(Random::Range(7, 7), 7) << "an empty range gives its lower bound";
  EXPECT_EQ(Random::Range(7, 3), 7);
}

TEST(Random, OneSeedGivesOneSequenceForBothGenerators) {
  auto draw = [] {
    Random::initState(42);
    SeededRandom own;  // seeded from the engine generator
    std::vector<double> out;
    for (int i = 0; i < 5; ++i) {
      out.push_back(Random::Range(0, 1000));
      out.push_back(own.next(0, 1000));
      out.push_back(own.nextDouble());
    }
    return out;
  };
  EXPECT_EQ(draw(), draw());
  SeededRandom a(1), b(2);
  EXPECT_NE(a.next(), b.next());
}

}  // namespace
}  // namespace marevo
