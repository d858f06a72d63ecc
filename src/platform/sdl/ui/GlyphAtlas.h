// The glyphs of one font at one pixel size, each rendered once with SDL_ttf into a single-channel
// atlas image the first time it is drawn (kept on the CPU; the renderer uploads it when its
// version changes). Measuring needs no ink, so it renders nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/sdl/ui/FontFace.h"

namespace marevo {

struct AtlasGlyph {
  int x = 0, y = 0;           // top-left of the bitmap in the atlas (rows go down)
  int width = 0, height = 0;  // 0 for blank glyphs (space)
  int offsetX = 0;            // bitmap left edge relative to the pen
  int offsetY = 0;            // bitmap top edge above the baseline
  int advance = 0;
};

class GlyphAtlas {
 public:
  static constexpr int kPadding = 2;  // keeps linear filtering from bleeding between neighbours

  GlyphAtlas() = default;
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Draws with this font at this size; false (logged) without a font. The atlas then stays empty
  // and every glyph reads as missing.
  bool build(std::shared_ptr<FontFace> face, int pixelSize);
  bool valid() const { return face_ != nullptr; }
  int pixelSize() const { return pixelSize_; }

  // The glyph of a code point, rendered on first use and cached; nullptr when the font has none.
  const AtlasGlyph* glyph(char32_t c);
  // Already drawn into the atlas (asking renders nothing).
  bool contains(char32_t c) const {
    const auto it = glyphs_.find(c);
    return it != glyphs_.end() && it->second.inked;
  }
  // Pixels to add between two glyphs (negative pulls them together).
  int kerning(char32_t left, char32_t right) const;

  int ascent() const { return ascent_; }
  int descent() const { return descent_; }  // below the baseline: zero or negative
  int lineSkip() const { return lineSkip_; }
  // Width of the widest line and height of the block of lines, in pixels.
  Vec2 measure(std::string_view utf8);
  // Width of one line (no line breaks expected).
  int lineWidth(std::string_view utf8);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Bumped whenever pixels change, so the uploaded texture can follow.
  std::uint64_t version() const { return version_; }
  // How many glyphs were rasterised so far (each at most once).
  int renderedGlyphs() const { return rendered_; }
  // Glyphs drawn into the atlas.
  int glyphCount() const { return inked_; }

 private:
  struct Slot {
    AtlasGlyph glyph;
    bool inked = false;  // drawn into the image; before that only its advance and bearing are known
  };
  // The glyph's measures, taken on first use; nullptr when the font has none.
  Slot* slot(char32_t c);
  void ink(char32_t c, AtlasGlyph& g);
  bool reserve(int w, int h, int& x, int& y);

  // The shared font set to this atlas's size.
  TTF_Font* font() const { return face_->at(pixelSize_); }

  std::shared_ptr<FontFace> face_;
  int pixelSize_ = 0;
  int ascent_ = 0;
  int descent_ = 0;
  int lineSkip_ = 0;
  int width_ = 0;
  int height_ = 0;
  int shelfX_ = kPadding;
  int shelfY_ = kPadding;
  int shelfHeight_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::unordered_map<char32_t, Slot> glyphs_;
  std::unordered_map<char32_t, bool> missing_;  // code points the font lacks, logged once
  std::uint64_t version_ = 0;
  int rendered_ = 0;
  int inked_ = 0;
};

}  // namespace marevo
