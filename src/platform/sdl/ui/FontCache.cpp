// Atlas lookup by style and size; a font that fails to open is not retried every frame.
#include "platform/sdl/ui/FontCache.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace marevo {

GlyphAtlas* FontCache::atlas(int pixelSize, FontStyle style) {
  bool& failed = style == FontStyle::Bold ? boldFailed_ : regularFailed_;
  if (failed) return nullptr;
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  auto& slot = atlases_[{style, pixelSize}];
  if (!slot) {
    auto made = std::make_unique<GlyphAtlas>();
    if (!made->build(style == FontStyle::Bold ? boldPath_ : regularPath_, pixelSize)) {
      failed = true;
      atlases_.erase({style, pixelSize});
      return nullptr;
    }
    spdlog::debug("[ui] glyph atlas {} px {}: {} glyphs in {}x{}", pixelSize,
                  style == FontStyle::Bold ? "bold" : "regular", made->glyphCount(), made->width(), made->height());
    slot = std::move(made);
  }
  return slot.get();
}

void FontCache::release(const GlyphAtlas* atlas) {
  std::erase_if(atlases_, [atlas](const auto& entry) { return entry.second.get() == atlas; });
}

void FontCache::setFontPath(FontStyle style, std::string path) {
  if (style == FontStyle::Bold) {
    boldPath_ = std::move(path);
    boldFailed_ = false;
  } else {
    regularPath_ = std::move(path);
    regularFailed_ = false;
  }
  std::erase_if(atlases_, [style](const auto& entry) { return entry.first.first == style; });
}

}  // namespace marevo
