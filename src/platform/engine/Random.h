// Random numbers: the engine's shared generator and a plain seeded generator for the game's own
// random fields. Both are deterministic for a seed, on every platform.
#pragma once

#include <cstdint>

namespace marevo {

// PCG32: small, fast, and the same sequence everywhere.
class SeededRandom {
 public:
  SeededRandom();  // seeded from the engine's generator, so --seed fixes it too
  explicit SeededRandom(std::uint64_t seed) { reseed(seed); }
  void reseed(std::uint64_t seed);
  std::uint32_t nextU32();
  // [0, 2^31 - 1)
  int next();
  // [0, max); 0 when max <= 0
  int next(int maxExclusive);
  // [min, max); min when max <= min
  int next(int minInclusive, int maxExclusive);
  // [0, 1)
  double nextDouble();

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 1;
};

// The engine generator, reached through static calls as the game uses it.
class Random {
 public:
  // [min, max) for ints (min when max <= min); [min, max] for floats.
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]
  static void initState(std::uint64_t seed);
  static SeededRandom& generator();
};

}  // namespace marevo
