// Glyph rasterising with SDL_ttf and shelf packing into a growing single-channel image.
#include "platform/sdl/ui/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/sdl/ui/Utf8.h"

namespace marevo {

// A stored face marks the atlas as built: a second call changes nothing and still returns true. A
// size below 1 or a null face returns false and leaves the atlas unbuilt.
bool GlyphAtlas::build(std::shared_ptr<FontFace> face, int pixelSize) {
  if (face_) {
    spdlog::warn("[ui] glyph atlas already built; make a new one for another font or size");
    return true;
  }
  if (pixelSize < 1) {
    spdlog::warn("[ui] font size {} is not drawable; text skipped", pixelSize);
    return false;
  }
  if (!face) return false;
  face_ = std::move(face);
  pixelSize_ = pixelSize;
  TTF_Font* f = font();
  ascent_ = TTF_FontAscent(f);
  descent_ = TTF_FontDescent(f);
  lineSkip_ = TTF_FontLineSkip(f);
  // Glyphs are drawn into the image as labels ask for them and measured without ink, so an atlas
  // holds only what is shown (one tried while fitting a label holds no pixels at all). The width
  // fits a few dozen glyphs a row; the image grows downwards.
  width_ = pixelSize <= 24 ? 512 : pixelSize <= 64 ? 1024 : 2048;
  // No rows exist yet; the first reserve() makes them.
  height_ = 0;
  ++version_;
  return true;
}

// Finds room for a w x h glyph on the current shelf, or on a new one below it, and gives its
// corner in x and y. A glyph too wide for an empty row is refused before anything changes.
bool GlyphAtlas::reserve(int w, int h, int& x, int& y) {
  if (w + 2 * kPadding > width_) return false;
  // In a 512 wide image, a glyph 20 wide at x = 500 would end at 520, so it starts a new shelf
  // under the tallest glyph of this one.
  if (shelfX_ + w + kPadding > width_) {
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = kPadding;
    shelfHeight_ = 0;
  }
  // Rows double from 64, so a need for 150 goes through 128 to 256. The width never changes here,
  // which keeps the pixels already placed at the same index when the buffer grows.
  while (shelfY_ + h + kPadding > height_) {
    height_ = height_ ? height_ * 2 : 64;
    pixels_.resize(static_cast<size_t>(width_) * height_, 0);
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

// Gives the metrics entry of a character without drawing it. Characters the font lacks, or cannot
// measure, are remembered in missing_ so the font is asked only once.
GlyphAtlas::Slot* GlyphAtlas::slot(char32_t c) {
  if (!face_) return nullptr;
  if (auto it = glyphs_.find(c); it != glyphs_.end()) return &it->second;
  if (missing_.count(c)) return nullptr;
  TTF_Font* f = font();
  if (!TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) {
    spdlog::debug("[ui] font has no glyph for U+{:04X}", static_cast<unsigned>(c));
    missing_[c] = true;
    return nullptr;
  }
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) != 0) {
    missing_[c] = true;
    return nullptr;
  }
  Slot& s = glyphs_[c];
  s.glyph.advance = advance;
  s.glyph.offsetX = minx;
  return &s;
}

void GlyphAtlas::ink(char32_t c, AtlasGlyph& g) {
  ++rendered_;
  SDL_Surface* raw = TTF_RenderGlyph32_Blended(font(), static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
  if (raw) {
    // In this format each pixel is one 32-bit value with alpha in its top byte, which is what
    // alphaAt() reads.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (s && SDL_LockSurface(s) == 0) {
      // Crop to the ink: the surface is a whole line high and may carry side bearings.
      int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
      const auto alphaAt = [&](int x, int y) {
        // The pitch is in bytes and may include padding at the end of a row, so rows are stepped
        // by pitch / 4 pixels and not by the width.
        const auto* row = static_cast<const Uint32*>(s->pixels) + static_cast<size_t>(y) * (s->pitch / 4);
        return static_cast<std::uint8_t>(row[x] >> 24);
      };
      for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
          if (alphaAt(x, y) > 0) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
          }
      // x1 is still -1 when no pixel has ink, as for a space; such a glyph takes no room in the
      // image and keeps just its metrics.
      if (x1 >= x0) {
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        int ax = 0, ay = 0;
        // Room comes first because reserve() may resize pixels_, which the copy then writes into.
        if (reserve(w, h, ax, ay)) {
          for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
              pixels_[static_cast<size_t>(ay + y) * width_ + ax + x] = alphaAt(x0 + x, y0 + y);
          g.x = ax;
          g.y = ay;
          g.width = w;
          g.height = h;
          // Height of the ink's top above the baseline: with an ascent of 20 and the first inked
          // row at 6, it is 14.
          g.offsetY = ascent_ - y0;
        } else {
          spdlog::warn("[ui] glyph U+{:04X} at {} px does not fit the atlas; drawn blank", static_cast<unsigned>(c),
                       pixelSize_);
        }
      }
      SDL_UnlockSurface(s);
    }
    if (s) SDL_FreeSurface(s);
  }
}

const AtlasGlyph* GlyphAtlas::glyph(char32_t c) {
  Slot* s = slot(c);
  if (!s) return nullptr;
  if (!s->inked) {
    ink(c, s->glyph);
    // Set whatever ink() managed, so a glyph that could not be drawn is tried once and then stays
    // blank.
    s->inked = true;
    ++inked_;
    ++version_;
  }
  return &s->glyph;
}

int GlyphAtlas::kerning(char32_t left, char32_t right) const {
  if (!face_) return 0;
  return TTF_GetFontKerningSizeGlyphs32(font(), static_cast<Uint32>(left), static_cast<Uint32>(right));
}

// Adds up advances and kerning through slot(), so measuring draws nothing: advances of 10 and 9
// with a kerning of -1 give 18.
int GlyphAtlas::lineWidth(std::string_view utf8) {
  int pen = 0;
  char32_t previous = 0;
  for (size_t i = 0; i < utf8.size();) {
    // Utf8::next() moves i forward itself; the loop has no other step.
    const char32_t c = Utf8::next(utf8, i);
    const Slot* g = slot(c);
    if (!g) g = slot(U'?');
    // A character with neither its own glyph nor a '?' adds no width, and the next one is kerned
    // against the last that had one.
    if (!g) continue;
    if (previous) pen += kerning(previous, c);
    pen += g->glyph.advance;
    previous = c;
  }
  return pen;
}

Vec2 GlyphAtlas::measure(std::string_view utf8) {
  if (!face_) return {0, 0};
  int widest = 0, lines = 1;
  size_t start = 0;
  for (;;) {
    const size_t end = utf8.find('\n', start);
    widest = std::max(widest, lineWidth(utf8.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) break;
    ++lines;
    start = end + 1;
  }
  // The descent is negative below the baseline, so subtracting it adds height. Three lines with
  // skip 20, ascent 15 and descent -4 give 2 * 20 + 19 = 59; empty text is still one line high.
  const int height = (lines - 1) * lineSkip_ + (ascent_ - descent_);
  return {static_cast<float>(widest), static_cast<float>(height)};
}

}  // namespace marevo
