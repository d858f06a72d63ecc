// Caustic frames: a loop that closes, a tile without seams, real contrast, frames that move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/sdl/gl/CausticTextures.h"

namespace marevo {
namespace {

// Side of the square test frames in texels; each frame holds kN * kN = 4096 bytes, one brightness
// per texel.
constexpr int kN = 64;

// Average distance between two frames in grey levels, 0 to 255. The loop runs over a, so b must be
// at least as long, and an empty a would divide by zero.
double meanAbsDiff(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  double s = 0;
  for (std::size_t i = 0; i < a.size(); ++i) s += std::abs(int(a[i]) - int(b[i]));
  return s / static_cast<double>(a.size());
}

TEST(CausticTexturesTest, TheLoopClosesAndFramesMove) {
  const auto f0 = CausticTextures::generate(0, 16, kN);
  const auto f1 = CausticTextures::generate(1, 16, kN);
  const auto f16 = CausticTextures::generate(16, 16, kN);
  ASSERT_EQ(f0.size(), static_cast<std::size_t>(kN * kN));
  EXPECT_EQ(f0, f16) << "frame N is frame 0 again";
  EXPECT_GT(meanAbsDiff(f0, f1), 1.0) << "consecutive frames differ";
  // Frame 8 of 16 lies half a loop away from frame 0, the farthest a frame can be from it.
  EXPECT_LT(meanAbsDiff(f0, f1), meanAbsDiff(f0, CausticTextures::generate(8, 16, kN)))
      << "the next frame is closer than the opposite one";
}

TEST(CausticTexturesTest, BrightRidgesOnDarkWater) {
  const auto f = CausticTextures::generate(3, 16, kN);
  const auto [lo, hi] = std::minmax_element(f.begin(), f.end());
  EXPECT_LT(*lo, 20);
  EXPECT_GT(*hi, 200);
  const auto bright = std::count_if(f.begin(), f.end(), [](std::uint8_t v) { return v > 128; });
  // Integer division makes the bounds 81 and 2048 of the 4096 texels.
  EXPECT_GT(bright, kN * kN / 50) << "enough lines to see";
  EXPECT_LT(bright, kN * kN / 2) << "lines, not a sheet of light";
}

TEST(CausticTexturesTest, TilesWithoutASeam) {
  const auto f = CausticTextures::generate(5, 16, kN);
  auto at = [&](int x, int y) { return int(f[static_cast<std::size_t>(y) * kN + x]); };
  // Neighbours across the wrap differ no more than neighbours anywhere else do, on average.
  double wrap = 0, inside = 0;
  for (int y = 0; y < kN; ++y) {
    // One index serves both directions: y picks a row for the left-right wrap and a column for the
    // top-bottom wrap.
    wrap += std::abs(at(kN - 1, y) - at(0, y)) + std::abs(at(y, kN - 1) - at(y, 0));
    for (int x = 0; x + 1 < kN; ++x) inside += std::abs(at(x + 1, y) - at(x, y)) + std::abs(at(y, x + 1) - at(y, x));
  }
  // Each line has 63 inner neighbour pairs but a single pair across the wrap, so this brings both
  // sums to the same scale.
  inside /= (kN - 1);
  EXPECT_LT(wrap, inside * 1.5);
  // The lower bound catches a border that merely repeats itself, which would make the wrap too
  // smooth.
  EXPECT_GT(wrap, inside * 0.5);
}

TEST(CausticTexturesTest, FrameNumbersFromNames) {
  EXPECT_EQ(CausticTextures::frameNumber("caust_07"), 7);
  EXPECT_EQ(CausticTextures::frameNumber("caustic_15"), 15);
  EXPECT_EQ(CausticTextures::frameNumber("3"), 3);
  // A name without digits gives -1, which keeps 0 free as a real frame number.
  EXPECT_EQ(CausticTextures::frameNumber("caustics"), -1);
  EXPECT_EQ(CausticTextures::frameNumber(""), -1);
}

}  // namespace
}  // namespace marevo
