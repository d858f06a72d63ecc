// Procedural caustic frames: bright cell-edge lines of a tileable cellular pattern whose seeds
// circle in place, so frame n of N and frame n + N are the same picture and the animation loops.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace marevo {

class CausticTextures {
 public:
  static constexpr int kSize = 128;
  static constexpr int kCells = 5;  // seeds per side of the tile

  // One frame as kSize x kSize grey bytes.
  static std::vector<std::uint8_t> generate(int frame, int frameCount, int size = kSize);
  // The frame number a texture name ends with ("caust_07" gives 7), or -1 when it has none.
  static int frameNumber(std::string_view name);
};

}  // namespace marevo
