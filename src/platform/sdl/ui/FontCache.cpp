// Atlas lookup by style and size; a font that fails to open is not retried every frame.
#include "platform/sdl/ui/FontCache.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace marevo {

// One failure at any size stops the whole style, until setFontPath() clears its flag.
GlyphAtlas* FontCache::atlas(int pixelSize, FontStyle style) {
  bool& failed = style == FontStyle::Bold ? boldFailed_ : regularFailed_;
  if (failed) return nullptr;
  // Clamped before the lookup, so out-of-range sizes share an entry: 300 and 256 both find the
  // atlas for 256.
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  // This lookup inserts an empty entry when there is none, which is why the failure path below has
  // to erase it; the slot reference is dead after that.
  auto& slot = atlases_[{style, pixelSize}];
  if (!slot) {
    // Every size of a style draws with the one opened font.
    std::shared_ptr<FontFace>& face = style == FontStyle::Bold ? boldFace_ : regularFace_;
    if (!face) face = FontFace::open(style == FontStyle::Bold ? boldPath_ : regularPath_, pixelSize);
    auto made = std::make_unique<GlyphAtlas>();
    if (!made->build(face, pixelSize)) {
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

// The pointer is only compared, so an unknown one removes nothing. A match is destroyed, and the
// caller must not use it again.
void FontCache::release(const GlyphAtlas* atlas) {
  std::erase_if(atlases_, [atlas](const auto& entry) { return entry.second.get() == atlas; });
}

void FontCache::setFontPath(FontStyle style, std::string path) {
  if (style == FontStyle::Bold) {
    boldPath_ = std::move(path);
    boldFailed_ = false;
    boldFace_.reset();
  } else {
    regularPath_ = std::move(path);
    regularFailed_ = false;
    regularFace_.reset();
  }
  // Atlases already built still hold glyphs of the old font, so they go too, and pointers handed
  // out for this style become invalid.
  std::erase_if(atlases_, [style](const auto& entry) { return entry.first.first == style; });
}

}  // namespace marevo
