// The interface icons ("coin", "gem", "candy", "magnet", "shield", "headstart", "pause", "play",
// "star", "lock", "check", "gear", "fish", "flag") painted by code from distance fields into one premultiplied RGBA image.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace marevo {

class IconAtlas {
 public:
  static constexpr int kCell = 192;  // pixels per icon; mipmaps cover the small sizes
  static constexpr int kColumns = 4;

  static const std::vector<std::string_view>& names();
  static bool isIcon(std::string_view name);

  // Paints every icon (once; later calls do nothing).
  void build();
  bool built() const { return width_ > 0; }
  // Lets the picture go once it is uploaded; cells keep working, samples read as zero.
  void releasePixels();
  // Texture coordinates of the icon's cell (v runs down the rows); false for a name that is no icon.
  bool cell(std::string_view name, Vec2& uvMin, Vec2& uvMax) const;
  // Premultiplied RGBA at a point of the icon given in [0,1]^2 (x right, y up); zero for no icon.
  std::array<std::uint8_t, 4> sample(std::string_view name, Vec2 at) const;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const {
    static const std::vector<std::uint8_t> none;
    return pixels_ ? *pixels_ : none;
  }

 private:
  int indexOf(std::string_view name) const;
  void paint();

  int width_ = 0;
  int height_ = 0;
  // Shared by every atlas alive: the picture never changes once painted.
  std::shared_ptr<const std::vector<std::uint8_t>> pixels_;
};

}  // namespace marevo
