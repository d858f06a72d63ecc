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
  static constexpr int kCell = 192;  // pixels per icon at the reference canvas; mipmaps cover the small sizes
  static constexpr int kMinCell = 32;
  static constexpr int kColumns = 4;

  static const std::vector<std::string_view>& names();
  static bool isIcon(std::string_view name);

  // The cell that keeps as many texels per window pixel as kCell does on a reference-sized canvas:
  // a smaller window gets a smaller picture that looks the same.
  static int cellFor(float canvasScale);
  // Paints every icon in cells of `side` pixels (again only when that changes).
  void build(int side = kCell);
  bool built() const { return width_ > 0; }
  int cellSize() const { return cell_; }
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

  int cell_ = 0;
  int width_ = 0;
  int height_ = 0;
  // Shared by every atlas alive: the picture never changes once painted.
  std::shared_ptr<const std::vector<std::uint8_t>> pixels_;
};

}  // namespace marevo
