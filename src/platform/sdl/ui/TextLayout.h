// Places the glyphs of a label in its box: line breaks, word wrap at the box width, the nine
// alignments. Pure geometry in atlas pixels, so it is tested without a window.
#pragma once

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
};

}  // namespace marevo
