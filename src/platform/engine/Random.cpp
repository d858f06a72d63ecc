// PCG32 generator and the engine's shared instance.
#include "platform/engine/Random.h"

namespace marevo {

namespace {
// Derives integers, ranges and fractions from one 32-bit generator step. The static Random calls
// and default-constructed SeededRandom objects draw from this single instance, so each use shifts
// the sequence for the others.
SeededRandom& shared() {
  static SeededRandom instance(0x5eed5eedULL);
  return instance;
}
}  // namespace

SeededRandom::SeededRandom() { reseed((static_cast<std::uint64_t>(shared().nextU32()) << 32) | shared().nextU32()); }

void SeededRandom::reseed(std::uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the generator to reach its full period.
  inc_ = (seed << 1u) | 1u;
  nextU32();
  state_ += seed ^ 0x853c49e6748fea9bULL;
  nextU32();
}

std::uint32_t SeededRandom::nextU32() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined when rot is 0, into 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int SeededRandom::next() { return static_cast<int>(nextU32() % 2147483647u); }

int SeededRandom::next(int maxExclusive) { return next(0, maxExclusive); }

int SeededRandom::next(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Scales by multiplying: span 10 and draw 2^31 give offset 5. The 64-bit span keeps wide ranges
  // from overflowing.
  return static_cast<int>(minInclusive + static_cast<std::int64_t>((static_cast<std::uint64_t>(nextU32()) * span) >> 32));
}

double SeededRandom::nextDouble() { return nextU32() / 4294967296.0; }

int Random::Range(int minInclusive, int maxExclusive) { return shared().next(minInclusive, maxExclusive); }

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // Dividing by 2^32 - 1 lets the largest draw reach exactly 1.
  const float t = static_cast<float>(shared().nextU32() / 4294967295.0);
  return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::value() { return static_cast<float>(shared().nextU32() / 4294967295.0); }

void Random::initState(std::uint64_t seed) { shared().reseed(seed); }

SeededRandom& Random::generator() { return shared(); }

}  // namespace marevo
