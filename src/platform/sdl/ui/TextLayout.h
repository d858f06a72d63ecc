// Places the glyphs of a label in its box: line breaks, word wrap at the box width, the nine
// alignments. Pure geometry in atlas pixels, so it is tested without a window.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/Text.h"

namespace marevo {

class GlyphAtlas;

struct PlacedGlyph {
  Vec2 min{0, 0};  // lower-left corner relative to the box's lower-left, y up
  Vec2 size{0, 0};
  Vec2 uvMin{0, 0};  // atlas texture coordinates (v goes down the atlas rows)
  Vec2 uvMax{0, 0};
};

class TextLayout {
 public:
  // Glyph quads of the text in a box of this size (pixels). Lines longer than the box break at
  // spaces; a single word wider than the box overflows rather than being cut.
  static std::vector<PlacedGlyph> layout(GlyphAtlas& atlas, std::string_view text, Vec2 box, TextAlignment alignment);
  // The lines the text breaks into at this width.
  static std::vector<std::string_view> lines(GlyphAtlas& atlas, std::string_view text, float maxWidth);

  // Whether the text, wrapped at the box width, fits the box at this atlas's size.
  static bool fits(GlyphAtlas& atlas, std::string_view text, Vec2 box);
  // Labels shrink to fit their box, down to this share of their own size, so a long word in one
  // language does not spill out of a button laid out for another.
  static constexpr float kMinFitScale = 0.6f;
  // The largest pixel size from `pixelSize` down to kMinFitScale of it at which the text fits
  // (the smallest one tried when none does). `atlasFor` gives the atlas of a size, or nullptr.
  static int fittingSize(const std::function<GlyphAtlas*(int)>& atlasFor, std::string_view text, Vec2 box,
                         int pixelSize);
};

}  // namespace marevo
