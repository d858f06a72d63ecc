// The glyph atlas and text layout: every letter of the seven languages is there, measuring and
// alignment put the glyphs where the label's box says, nothing is rasterised twice.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/sdl/ui/FontCache.h"
#include "platform/sdl/ui/GlyphAtlas.h"
#include "platform/sdl/ui/LanguageSamples.h"
#include "platform/sdl/ui/TextLayout.h"
#include "platform/sdl/ui/Utf8.h"
#include "support/LogCapture.h"

namespace marevo {
namespace {

// Checks glyph rasterising, measuring and layout on the CPU side, without drawing a frame. A
// FontCache hands out an atlas for a pixel size and style, the atlas supplies metrics and glyph
// rectangles, and TextLayout turns a string and a box into placed quads or wrapped lines. The
// fixture holds a 32 pixel regular atlas borrowed from its own cache, and its tests are skipped
// when the font is absent, so they may use the pointer unchecked. Several tests compare the count
// of rendered glyphs before and after a call, which makes the order of calls part of what they
// check.
class GlyphAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    atlas = fonts.atlas(32, FontStyle::Regular);
    if (!atlas) GTEST_SKIP() << "DejaVu Sans is not installed";
  }
  FontCache fonts;
  GlyphAtlas* atlas = nullptr;
};

class LanguageGlyphs : public ::testing::TestWithParam<std::tuple<int, FontStyle>> {};

TEST_P(LanguageGlyphs, EveryLetterOfTheSampleHasAnInkedGlyphDrawnOnce) {
  const auto [language, style] = GetParam();
  // A cache of its own for each language and style, so that the count of rendered glyphs starts at
  // zero.
  FontCache fonts;
  GlyphAtlas* atlas = fonts.atlas(28, style);
  if (!atlas) GTEST_SKIP() << "DejaVu fonts are not installed";
  const std::string_view text = LanguageSamples::text(language);
  ASSERT_FALSE(text.empty());
  // Measuring the line draws nothing into the atlas.
  EXPECT_GT(atlas->lineWidth(text), 0);
  EXPECT_EQ(atlas->renderedGlyphs(), 0);
  int letters = 0;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = Utf8::next(text, i);
    // Fatal, since a broken sample would otherwise show up as a misleading missing glyph.
    ASSERT_NE(c, Utf8::kReplacement) << LanguageSamples::name(language) << " sample is not valid UTF-8";
    const AtlasGlyph* g = atlas->glyph(c);
    ASSERT_NE(g, nullptr) << LanguageSamples::name(language) << ": no glyph for U+" << std::hex
                          << static_cast<unsigned>(c);
    EXPECT_TRUE(atlas->contains(c));
    EXPECT_GT(g->advance, 0);
    // A space and a no-break space (0xA0) move the pen but leave no ink, so only their advance is
    // checked.
    if (c != U' ' && c != 0xA0) {
      EXPECT_GT(g->width, 0) << "U+" << std::hex << static_cast<unsigned>(c) << " has no ink";
      EXPECT_GT(g->height, 0);
      ++letters;
    }
  }
  EXPECT_GT(letters, 20);
  // Every glyph lies inside the atlas as it finally stands, and none is drawn a second time.
  const int rendered = atlas->renderedGlyphs();
  for (size_t i = 0; i < text.size();) {
    const AtlasGlyph* g = atlas->glyph(Utf8::next(text, i));
    EXPECT_LE(g->x + g->width, atlas->width());
    EXPECT_LE(g->y + g->height, atlas->height());
  }
  EXPECT_EQ(atlas->renderedGlyphs(), rendered);
  // One rasterising per stored glyph: a letter that occurs many times in the sample still counts
  // once.
  EXPECT_EQ(atlas->glyphCount(), rendered);
}

// Range leaves out its end, so the indexes run from 0 to kCount - 1, each in regular and bold.
INSTANTIATE_TEST_SUITE_P(SevenLanguages, LanguageGlyphs,
                         ::testing::Combine(::testing::Range(0, LanguageSamples::kCount),
                                            ::testing::Values(FontStyle::Regular, FontStyle::Bold)));

TEST_F(GlyphAtlasTest, SizesSharingOneFontEachDrawAndMeasureAtTheirOwnSize) {
  // Alone, each size as a font opened for it draws it.
  FontCache alone;
  // Copied by value, so later work on the atlas cannot alter the reference. The two separate
  // caches keep each reference size free of the other's influence.
  const AtlasGlyph smallAlone = *alone.atlas(32, FontStyle::Regular)->glyph(U'M');
  const int smallWordAlone = alone.atlas(32, FontStyle::Regular)->lineWidth("Wave AV");
  FontCache other;
  const AtlasGlyph bigAlone = *other.atlas(64, FontStyle::Regular)->glyph(U'M');
  const int wordAlone = other.atlas(64, FontStyle::Regular)->lineWidth("Wave AV");
  // Interleaved on one cache, the font switches size back and forth between them.
  GlyphAtlas* big = fonts.atlas(64, FontStyle::Regular);
  ASSERT_NE(big, nullptr);
  // The calls alternate 64, 32, 64, 32 on purpose. If the shared font kept the previous size, one
  // of these results would differ from its reference.
  EXPECT_EQ(big->lineWidth("Wave AV"), wordAlone);
  const AtlasGlyph smallShared = *atlas->glyph(U'M');
  const AtlasGlyph bigShared = *big->glyph(U'M');
  EXPECT_EQ(atlas->lineWidth("Wave AV"), smallWordAlone) << "measured at 32 px again, after 64";
  for (const auto& [shared, own] : {std::pair{smallShared, smallAlone}, std::pair{bigShared, bigAlone}}) {
    // Size, advance and vertical offset are compared, but not x and y, which tell where the glyph
    // was packed and not how it was drawn.
    EXPECT_EQ(shared.width, own.width);
    EXPECT_EQ(shared.height, own.height);
    EXPECT_EQ(shared.advance, own.advance);
    EXPECT_EQ(shared.offsetY, own.offsetY);
  }
  // Twice the pixel size should give about twice the height; one and a half times is asked for, to
  // allow for rounding.
  EXPECT_GT(bigShared.height, smallShared.height * 3 / 2);
  EXPECT_EQ(big->ascent(), other.atlas(64, FontStyle::Regular)->ascent());
}

TEST_F(GlyphAtlasTest, GlyphsDoNotOverlapInTheAtlas) {
  const std::string_view russian = LanguageSamples::text(5);
  std::vector<AtlasGlyph> seen;
  for (size_t i = 0; i < russian.size();) {
    const AtlasGlyph* g = atlas->glyph(Utf8::next(russian, i));
    // Glyphs without ink have no area that could overlap.
    if (g && g->width > 0) seen.push_back(*g);
  }
  for (size_t a = 0; a < seen.size(); ++a)
    for (size_t b = a + 1; b < seen.size(); ++b) {
      const AtlasGlyph &p = seen[a], &q = seen[b];
      if (p.x == q.x && p.y == q.y) continue;  // the same glyph met twice
      // Two rectangles are apart when one ends at or before the start of the other on either axis.
      // Touching is allowed: x 0 with width 10 and a neighbour at x 10 pass.
      const bool apart = p.x + p.width <= q.x || q.x + q.width <= p.x || p.y + p.height <= q.y || q.y + q.height <= p.y;
      EXPECT_TRUE(apart) << "glyphs at (" << p.x << "," << p.y << ") and (" << q.x << "," << q.y << ") overlap";
    }
}

TEST_F(GlyphAtlasTest, MeasuringAddsAdvancesAndStacksLines) {
  const Vec2 one = atlas->measure("Score");
  const Vec2 two = atlas->measure("Score\nScore");
  // Five letters at 32 pixels must measure between 64 and 160, a loose range that does not depend
  // on exact font metrics.
  EXPECT_GT(one.x, 32 * 2);
  EXPECT_LT(one.x, 32 * 5);
  EXPECT_EQ(two.x, one.x);
  // A further line adds the line skip, while a single line is ascent minus descent. The descent is
  // negative: 30 and -8 would give 38.
  EXPECT_EQ(two.y - one.y, static_cast<float>(atlas->lineSkip()));
  EXPECT_EQ(one.y, static_cast<float>(atlas->ascent() - atlas->descent()));
  // Longer text measures longer; Cyrillic is measured like Latin.
  EXPECT_GT(atlas->measure("Счёт 1234").x, atlas->measure("Счёт").x);
  EXPECT_EQ(atlas->measure("").x, 0);
}

TEST_F(GlyphAtlasTest, AtlasesAreCachedPerSizeAndStyle) {
  EXPECT_EQ(fonts.atlas(32, FontStyle::Regular), atlas);
  EXPECT_NE(fonts.atlas(32, FontStyle::Bold), atlas);
  EXPECT_NE(fonts.atlas(33, FontStyle::Regular), atlas);
  // The fixture's atlas, the bold one and the 33 pixel one. Counted before the oversized request
  // below, which may add another.
  EXPECT_EQ(fonts.atlasCount(), 3);
  // Sizes beyond the drawable range share the clamped atlas.
  EXPECT_EQ(fonts.atlas(100000, FontStyle::Regular), fonts.atlas(FontCache::kMaxPixelSize, FontStyle::Regular));
}

TEST_F(GlyphAtlasTest, ALetterOutsideTheBuiltSetIsRenderedOnceOnFirstUse) {
  const char32_t arrow = 0x2192;  // →, not among the language letters
  // If the arrow ever joins the prebuilt letters, this stops the test, which would otherwise no
  // longer exercise drawing on demand.
  ASSERT_FALSE(atlas->contains(arrow));
  const auto version = atlas->version();
  const int rendered = atlas->renderedGlyphs();
  ASSERT_NE(atlas->glyph(arrow), nullptr);
  EXPECT_EQ(atlas->renderedGlyphs(), rendered + 1);
  // The version has to rise with the new glyph, so that a holder of an earlier state can tell that
  // the atlas has changed.
  EXPECT_GT(atlas->version(), version);
  atlas->glyph(arrow);
  atlas->measure("→→→");
  EXPECT_EQ(atlas->renderedGlyphs(), rendered + 1);
}

TEST_F(GlyphAtlasTest, AMissingFontLogsAndLeavesTextUndrawn) {
  testing::LogCapture log;
  FontCache broken;
  broken.setFontPath(FontStyle::Regular, "/nonexistent/NoSuchFont.ttf");
  EXPECT_EQ(broken.atlas(20, FontStyle::Regular), nullptr);
  // Another size of the same file fails again but must not add a second log line.
  EXPECT_EQ(broken.atlas(24, FontStyle::Regular), nullptr);
  EXPECT_TRUE(log.any("[ui] font '/nonexistent/NoSuchFont.ttf' cannot be opened"));
  EXPECT_EQ(log.lines().size(), 1u) << "a failing font is reported once, not every frame";
}

TEST_F(GlyphAtlasTest, BadUtf8ReadsAsReplacementAndDrawsAsQuestionMark) {
  const std::string bad = "A\xC3";  // cut in the middle of a two-byte letter
  size_t i = 0;
  EXPECT_EQ(Utf8::next(bad, i), U'A');
  // The lone lead byte is consumed as one replacement, taking i from 1 to 2. Without that step,
  // the loops that walk a text with next() would not end.
  EXPECT_EQ(Utf8::next(bad, i), Utf8::kReplacement);
  EXPECT_EQ(i, bad.size());
  const auto glyphs = TextLayout::layout(*atlas, bad, {400, 100}, TextAlignment::MiddleLeft);
  EXPECT_EQ(glyphs.size(), 2u);
}

struct AlignCase {
  TextAlignment alignment;
  int column;  // 0 left, 1 centre, 2 right
  int row;     // 0 upper, 1 middle, 2 lower
};

// Adds a parameter to the fixture above, whose SetUp and skip apply here as well.
class TextAlignmentTest : public GlyphAtlasTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignmentTest, TheInkSitsWhereTheAlignmentSays) {
  const AlignCase c = GetParam();
  const Vec2 box{600, 300};
  const auto glyphs = TextLayout::layout(*atlas, "Moedas 12", box, c.alignment);
  ASSERT_EQ(glyphs.size(), 8u);  // the space has no ink
  // Starts inverted, so the first glyph sets both corners and the loop grows them to the bounds of
  // all the ink.
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const auto& g : glyphs) {
    lo = glm::min(lo, g.min);
    hi = glm::max(hi, g.min + g.size);
    EXPECT_GT(g.uvMax.x, g.uvMin.x);
    EXPECT_LE(g.uvMax.x, 1.0f);
    EXPECT_LE(g.uvMax.y, 1.0f);
  }
  const float slack = 4;  // side bearings and the descender gap
  const float inkW = hi.x - lo.x;
  if (c.column == 0) {
    EXPECT_NEAR(lo.x, 0, slack);
  }
  if (c.column == 1) {
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, box.x * 0.5f, slack);
  }
  if (c.column == 2) {
    EXPECT_NEAR(hi.x, box.x, slack);
  }
  // Glyphs piled on one spot could still pass the column checks; a minimum width rules that out.
  EXPECT_GT(inkW, 100);
  const float lineTop = box.y, ascent = static_cast<float>(atlas->ascent());
  // With an ascent of 30 in the 300 high box, the top of the ink must lie above 270 and no higher
  // than 300.
  if (c.row == 0) {
    EXPECT_LE(hi.y, lineTop);
    EXPECT_GT(hi.y, lineTop - ascent);
  }
  if (c.row == 1) {
    // The line is centred, not its ink, and this text has no descenders, so the ink sits off
    // centre. The tolerance is 0.35 of the pixel size, 11.2 at 32.
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, box.y * 0.5f, atlas->pixelSize() * 0.35f);
  }
  if (c.row == 2) {
    EXPECT_GE(lo.y, 0);
    // The baseline stays above the box's bottom by the descent. With a descent of -8 the lowest
    // ink must be from 0 to below 10.
    EXPECT_LT(lo.y, static_cast<float>(-atlas->descent()) + 2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    NineWays, TextAlignmentTest,
    ::testing::Values(AlignCase{TextAlignment::UpperLeft, 0, 0}, AlignCase{TextAlignment::UpperCenter, 1, 0},
                      AlignCase{TextAlignment::UpperRight, 2, 0}, AlignCase{TextAlignment::MiddleLeft, 0, 1},
                      AlignCase{TextAlignment::MiddleCenter, 1, 1}, AlignCase{TextAlignment::MiddleRight, 2, 1},
                      AlignCase{TextAlignment::LowerLeft, 0, 2}, AlignCase{TextAlignment::LowerCenter, 1, 2},
                      AlignCase{TextAlignment::LowerRight, 2, 2}));

TEST_F(GlyphAtlasTest, LongLinesWrapAtSpacesWithinTheBox) {
  const std::string text = "Съешь же ещё этих мягких французских булок";
  // At 45 percent of the full width two lines hold about 90 percent of the text, so at least three
  // are needed.
  const float width = atlas->measure(text).x * 0.45f;
  const auto lines = TextLayout::lines(*atlas, text, width);
  ASSERT_GE(lines.size(), 3u);
  for (const auto& line : lines) {
    EXPECT_LE(atlas->lineWidth(line), width) << std::string(line);
    EXPECT_FALSE(line.empty());
    // The space at a break is dropped and does not indent the next line.
    EXPECT_NE(line.front(), ' ');
  }
  // A word wider than the box keeps a line of its own instead of being cut.
  const auto single = TextLayout::lines(*atlas, "Größe", 10);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0], "Größe");
}

}  // namespace
}  // namespace marevo
