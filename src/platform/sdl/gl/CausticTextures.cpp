// The distance to the nearest and second-nearest seed gives thin bright ridges where cells meet,
// which reads as light focused by ripples.
#include "platform/sdl/gl/CausticTextures.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace marevo {

namespace {
// A fixed hash, so every run draws the same water.
float hash01(int x, int y, int k) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                    static_cast<std::uint32_t>(k) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}
}  // namespace

std::vector<std::uint8_t> CausticTextures::generate(int frame, int frameCount, int size) {
  size = std::max(4, size);
  frameCount = std::max(1, frameCount);
  const float turn = 2.0f * 3.14159265f * static_cast<float>(((frame % frameCount) + frameCount) % frameCount) /
                     static_cast<float>(frameCount);
  // Seeds in cell units, each circling its cell's centre at its own radius and start angle.
  float sx[kCells][kCells];
  float sy[kCells][kCells];
  for (int j = 0; j < kCells; ++j) {
    for (int i = 0; i < kCells; ++i) {
      const float radius = 0.15f + 0.2f * hash01(i, j, 1);
      const float start = 6.2831853f * hash01(i, j, 2);
      const float dir = hash01(i, j, 3) < 0.5f ? -1.0f : 1.0f;
      sx[j][i] = static_cast<float>(i) + 0.5f + radius * std::cos(start + dir * turn);
      sy[j][i] = static_cast<float>(j) + 0.5f + radius * std::sin(start + dir * turn);
    }
  }
  std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float px = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * kCells;
      const float py = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * kCells;
      const int cx = static_cast<int>(px);
      const int cy = static_cast<int>(py);
      float d1 = 1e9f, d2 = 1e9f;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int ci = cx + dx, cj = cy + dy;
          // Wrapping the cell index and shifting the seed keeps the tile seamless.
          const int wi = ((ci % kCells) + kCells) % kCells;
          const int wj = ((cj % kCells) + kCells) % kCells;
          const float qx = sx[wj][wi] + static_cast<float>(ci - wi);
          const float qy = sy[wj][wi] + static_cast<float>(cj - wj);
          // Squared: the root is taken for the two nearest only.
          const float d = (px - qx) * (px - qx) + (py - qy) * (py - qy);
          if (d < d1) {
            d2 = d1;
            d1 = d;
          } else if (d < d2) {
            d2 = d;
          }
        }
      }
      const float edge = std::clamp(1.0f - (std::sqrt(d2) - std::sqrt(d1)) * 4.0f, 0.0f, 1.0f);
      const float v = edge * edge * edge;
      out[static_cast<std::size_t>(y) * size + x] = static_cast<std::uint8_t>(std::lround(v * 255.0f));
    }
  }
  return out;
}

int CausticTextures::frameNumber(std::string_view name) {
  std::size_t end = name.size();
  std::size_t begin = end;
  while (begin > 0 && std::isdigit(static_cast<unsigned char>(name[begin - 1]))) --begin;
  if (begin == end || end - begin > 6) return -1;
  int n = 0;
  for (std::size_t i = begin; i < end; ++i) n = n * 10 + (name[i] - '0');
  return n;
}

}  // namespace marevo
