// Line breaking and alignment of label text.
#include "platform/sdl/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/ui/GlyphAtlas.h"
#include "platform/sdl/ui/Utf8.h"

namespace marevo {

// Wrapping leaves a word wider than the box whole, so each line's width is checked again. One
// pixel of slack across and four down absorb small overruns: three lines of 20 pixels still fit a
// box 56 high.
bool TextLayout::fits(GlyphAtlas& atlas, std::string_view text, Vec2 box) {
  const auto broken = lines(atlas, text, box.x);
  for (std::string_view line : broken)
    if (static_cast<float>(atlas.lineWidth(line)) > box.x + 1) return false;
  return static_cast<float>(broken.size()) * static_cast<float>(atlas.lineSkip()) <= box.y + 4;
}

int TextLayout::fittingSize(const std::function<GlyphAtlas*(int)>& atlasFor, std::string_view text, Vec2 box,
                            int pixelSize) {
  // Never below one pixel, even for tiny labels.
  const int smallest = std::max(1, static_cast<int>(std::floor(static_cast<float>(pixelSize) * kMinFitScale)));
  int size = pixelSize;
  // A size of 40 goes to 38, 36 and so on down to 24. That smallest size is returned without being
  // measured. A missing atlas ends the search at the size just asked for.
  while (size > smallest) {
    GlyphAtlas* atlas = atlasFor(size);
    if (!atlas || fits(*atlas, text, box)) return size;
    // Steps of about 6 %, so a shrunk label needs few atlases.
    size = std::max(smallest, size - std::max(1, size / 16));
  }
  return smallest;
}

// The lines are views into the given text, which must outlive them. Empty text gives one empty
// line.
std::vector<std::string_view> TextLayout::lines(GlyphAtlas& atlas, std::string_view text, float maxWidth) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
    // Greedy: take words while the line still fits.
    while (static_cast<float>(atlas.lineWidth(paragraph)) > maxWidth) {
      size_t cut = std::string_view::npos;
      for (size_t space = paragraph.find(' '); space != std::string_view::npos;
           space = paragraph.find(' ', space + 1)) {
        // cut keeps the last space that still fitted.
        if (static_cast<float>(atlas.lineWidth(paragraph.substr(0, space))) > maxWidth) break;
        cut = space;
      }
      if (cut == std::string_view::npos || cut == 0) {
        // The first word alone is too wide: it gets a line of its own.
        cut = paragraph.find(' ');
        // A single word is left and cannot be broken; it is added whole below.
        if (cut == std::string_view::npos) break;
      }
      out.push_back(paragraph.substr(0, cut));
      // Spaces at the break are dropped, so the next line does not begin with one.
      size_t next = cut;
      while (next < paragraph.size() && paragraph[next] == ' ') ++next;
      paragraph = paragraph.substr(next);
    }
    out.push_back(paragraph);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

std::vector<PlacedGlyph> TextLayout::layout(GlyphAtlas& atlas, std::string_view text, Vec2 box,
                                            TextAlignment alignment) {
  std::vector<PlacedGlyph> out;
  if (!atlas.valid() || text.empty()) return out;
  const std::vector<std::string_view> rows = lines(atlas, text, box.x);
  const int a = static_cast<int>(alignment);
  const int column = a % 3;  // 0 left, 1 centre, 2 right
  const int row = a / 3;     // 0 upper, 1 middle, 2 lower
  // The last line counts its ink height instead of a full line skip. Descent is zero or negative,
  // so subtracting it adds: three rows with skip 20, ascent 15 and descent -4 make 40 + 19 = 59.
  const float blockHeight =
      static_cast<float>((static_cast<int>(rows.size()) - 1) * atlas.lineSkip() + atlas.ascent() - atlas.descent());
  // y points up from the box's bottom, so the block's top is the box height for upper, and the
  // block's own height for lower.
  float top = box.y;
  if (row == 1) top = (box.y + blockHeight) * 0.5f;
  if (row == 2) top = blockHeight;
  // Baseline and pen start on whole pixels, and the steps added to them are integers, so bitmaps
  // stay on the pixel grid.
  float baseline = std::round(top - static_cast<float>(atlas.ascent()));
  for (std::string_view line : rows) {
    const float width = static_cast<float>(atlas.lineWidth(line));
    float pen = column == 0 ? 0 : column == 1 ? (box.x - width) * 0.5f : box.x - width;
    pen = std::round(pen);
    char32_t previous = 0;
    for (size_t i = 0; i < line.size();) {
      char32_t c = Utf8::next(line, i);
      const AtlasGlyph* g = atlas.glyph(c);
      if (!g) {
        // c changes too, so that kerning uses the glyph really drawn.
        c = U'?';
        g = atlas.glyph(c);
      }
      if (!g) continue;
      if (previous) pen += static_cast<float>(atlas.kerning(previous, c));
      previous = c;
      if (g->width > 0) {
        PlacedGlyph p;
        p.min = {pen + static_cast<float>(g->offsetX), baseline + static_cast<float>(g->offsetY - g->height)};
        p.size = {static_cast<float>(g->width), static_cast<float>(g->height)};
        // Still in atlas pixels here; the division by the atlas size follows after the loop.
        p.uvMin = {static_cast<float>(g->x), static_cast<float>(g->y)};
        p.uvMax = {static_cast<float>(g->x + g->width), static_cast<float>(g->y + g->height)};
        out.push_back(p);
      }
      // Blank glyphs such as the space make no quad but still move the pen.
      pen += static_cast<float>(g->advance);
    }
    baseline -= static_cast<float>(atlas.lineSkip());
  }
  // Normalised last: a glyph added on the way may have grown the atlas.
  const Vec2 inv{1.0f / static_cast<float>(atlas.width()), 1.0f / static_cast<float>(atlas.height())};
  for (PlacedGlyph& p : out) {
    p.uvMin *= inv;
    p.uvMax *= inv;
  }
  return out;
}

}  // namespace marevo
