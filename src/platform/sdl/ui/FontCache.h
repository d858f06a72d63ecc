// The glyph atlases in use, one per font style and pixel size, each built the first time a label
// asks for it and kept for the life of the cache; the atlases of a style share one opened font.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/sdl/ui/GlyphAtlas.h"

namespace marevo {

enum class FontStyle : std::uint8_t { Regular, Bold };

class FontCache {
 public:
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 256;
  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // The atlas for this size (clamped to the drawable range); nullptr when the font cannot be opened
  // (logged once per style).
  GlyphAtlas* atlas(int pixelSize, FontStyle style);
  int atlasCount() const { return static_cast<int>(atlases_.size()); }
  // Drops an atlas nobody draws with any more (the window changed size, say).
  void release(const GlyphAtlas* atlas);
  // Lets tests point a style at another file (a missing one, say).
  void setFontPath(FontStyle style, std::string path);

 private:
  std::map<std::pair<FontStyle, int>, std::unique_ptr<GlyphAtlas>> atlases_;
  std::shared_ptr<FontFace> regularFace_;
  std::shared_ptr<FontFace> boldFace_;
  std::string regularPath_ = kRegularPath;
  std::string boldPath_ = kBoldPath;
  bool regularFailed_ = false;
  bool boldFailed_ = false;
};

}  // namespace marevo
