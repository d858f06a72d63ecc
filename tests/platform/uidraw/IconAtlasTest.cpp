// The code-painted icons: each has ink, transparent corners, its own look, and unknown names
// are no icon.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/sdl/ui/IconAtlas.h"

namespace marevo {
namespace {

// Probe points are fractions of the icon's own cell, from 0 to 1 on both axes, so they hold
// whatever size the atlas is painted at.
struct IconCase {
  const char* name;
  Vec2 probe;   // a point that must carry the icon's main colour
  int channel;  // its strongest channel there: 0 red, 1 green, 2 blue, -1 white
};

class IconAtlasTest : public ::testing::TestWithParam<IconCase> {
 protected:
  // Painted on the first call and then shared by the parameter cases, which saves building an
  // atlas per icon. It is handed out as const, so one case cannot change what the next one
  // samples.
  static const IconAtlas& atlas() {
    static IconAtlas a = [] {
      IconAtlas made;
      made.build();
      return made;
    }();
    return a;
  }
};

TEST_P(IconAtlasTest, HasInkOfItsColourAndClearCorners) {
  const IconCase c = GetParam();
  // An assert, because the samples below mean nothing for a name that is no icon.
  ASSERT_TRUE(IconAtlas::isIcon(c.name));
  const auto p = atlas().sample(c.name, c.probe);
  // Colours are premultiplied, so the channel checks below speak of the icon's own colour only
  // where the probe is close to opaque.
  EXPECT_GT(p[3], 240) << "opaque at the probe";
  // White has no strongest channel. Instead the weakest of the three must still be above 240.
  if (c.channel < 0) {
    EXPECT_GT(std::min({p[0], p[1], p[2]}), 240);
  } else {
    for (int k = 0; k < 3; ++k)
      if (k != c.channel) {
        // A strict comparison: for channel 0, red must beat both green and blue, and a tie fails.
        EXPECT_GT(p[static_cast<size_t>(c.channel)], p[static_cast<size_t>(k)]) << "channel " << k;
      }
  }
  // One hundredth in from the edges of a 192-texel cell is texel 1.92, so these points lie inside
  // the cell and not on its border.
  for (const Vec2 corner : {Vec2{0.01f, 0.01f}, Vec2{0.99f, 0.01f}, Vec2{0.01f, 0.99f}, Vec2{0.99f, 0.99f}})
    EXPECT_EQ(atlas().sample(c.name, corner)[3], 0) << "corner " << corner.x << "," << corner.y;
  // Premultiplied: no channel exceeds the alpha anywhere on a row through the middle.
  for (float x = 0; x < 1; x += 0.01f) {
    // The slack of one step is for rounding. The bytes are promoted to int before the addition, so
    // an alpha of 255 gives a limit of 256 and does not wrap to 0.
    const auto q = atlas().sample(c.name, {x, 0.5f});
    EXPECT_LE(std::max({q[0], q[1], q[2]}), q[3] + 1);
  }
}

// The icon name becomes the suffix of the test's name, where the framework accepts only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllIcons, IconAtlasTest,
                         ::testing::Values(IconCase{"coin", {0.3f, 0.5f}, 0}, IconCase{"gem", {0.5f, 0.3f}, 2},
                                           IconCase{"candy", {0.1f, 0.5f}, 0}, IconCase{"magnet", {0.5f, 0.26f}, 0},
                                           IconCase{"shield", {0.7f, 0.5f}, 2}, IconCase{"headstart", {0.5f, 0.8f}, 0},
                                           IconCase{"pause", {0.35f, 0.5f}, -1}, IconCase{"play", {0.4f, 0.5f}, -1},
                                           IconCase{"star", {0.5f, 0.5f}, 0}, IconCase{"lock", {0.25f, 0.3f}, 0},
                                           IconCase{"check", {0.8f, 0.75f}, 1}, IconCase{"flag", {0.5f, 0.72f}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reduces an icon to a coarse fingerprint and relies on a set to drop repeats, so two icons that
// look alike show up as a set smaller than the name list.
TEST(IconAtlasNames, EveryIconIsDifferentAndOtherNamesAreNone) {
  IconAtlas atlas;
  atlas.build();
  // Adding or removing an icon means changing this number too.
  EXPECT_EQ(IconAtlas::names().size(), 18u);
  std::set<std::vector<int>> looks;
  for (std::string_view name : IconAtlas::names()) {
    std::vector<int> look;
    // Points at 0.1, 0.3, 0.5, 0.7 and 0.9 on both axes give 25 samples of four channels, a list
    // of 100 numbers. Dividing by 32 leaves eight bands, so 200 and 223 both become 6 and a slight
    // change of shade does not count as a different look.
    for (float y = 0.1f; y < 1; y += 0.2f)
      for (float x = 0.1f; x < 1; x += 0.2f)
        for (std::uint8_t v : atlas.sample(name, {x, y})) look.push_back(v / 32);
    looks.insert(look);
    Vec2 lo, hi;
    // The corners are read only after cell() has returned true, since a refused name need not fill
    // them in.
    ASSERT_TRUE(atlas.cell(name, lo, hi));
    EXPECT_GT(hi.x, lo.x);
    EXPECT_LE(hi.x, 1.0f);
    EXPECT_LE(hi.y, 1.0f);
  }
  EXPECT_EQ(looks.size(), IconAtlas::names().size());
  Vec2 lo, hi;
  // A panel is a sprite name the renderer draws, but it has no cell in this atlas.
  EXPECT_FALSE(atlas.cell("panel", lo, hi));
  EXPECT_FALSE(IconAtlas::isIcon(""));
  // Sampling an unknown name gives clear pixels and needs no check by the caller.
  EXPECT_EQ(atlas.sample("banana", {0.5f, 0.5f})[3], 0);
}

TEST(IconAtlasCells, ASmallerWindowGetsASmallerPictureThatLooksTheSame) {
  // The expected cell is 192 times the scale, held between 32 and 192: 0.5 gives 96 and two thirds
  // give 128, while 0.1 would give 19.2 and is raised to 32, and 2 stays at 192.
  struct Case {
    float scale;
    int cell;
  };
  // Texels per window pixel stay those of the full cell on a reference-sized canvas.
  for (const Case c : {Case{1, 192}, Case{2, 192}, Case{0.5f, 96}, Case{2.0f / 3, 128}, Case{0.1f, 32},
                       Case{0, 32}})
    EXPECT_EQ(IconAtlas::cellFor(c.scale), c.cell) << c.scale;

  IconAtlas full, half;
  full.build();
  half.build(96);
  EXPECT_EQ(half.cellSize(), 96);
  EXPECT_EQ(half.width() * 2, full.width());
  EXPECT_EQ(half.height() * 2, full.height());
  // Each texel of the half picture against the mean of the four full ones it covers.
  for (std::string_view name : IconAtlas::names()) {
    double difference = 0;
    int samples = 0;
    // Looking at one texel in three on both axes gives 32 x 32 points, or 4096 channel values per
    // icon.
    for (int j = 0; j < 96; j += 3)
      for (int i = 0; i < 96; i += 3) {
        // The half texel puts the lookup on a texel's centre: texel 0 of 96 is read at 0.5 / 96,
        // not on the line between two texels.
        const auto at = [](int texel, int cell) { return (static_cast<float>(texel) + 0.5f) / static_cast<float>(cell); };
        const auto b = half.sample(name, {at(i, 96), 1 - at(j, 96)});
        for (size_t k = 0; k < 4; ++k) {
          int sum = 0;
          // Texel i of the half picture covers texels 2i and 2i + 1 of the full one, so 3 covers 6
          // and 7.
          for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) sum += full.sample(name, {at(2 * i + dx, 192), 1 - at(2 * j + dy, 192)})[k];
          difference += std::abs(sum / 4.0 - b[k]);
          ++samples;
        }
      }
    // The limit is on the mean over the icon, so a few texels along an outline may differ by more
    // than 3.
    EXPECT_LT(difference / samples, 3.0) << name;
  }
  // Building an atlas that already holds a picture must replace it completely: the size and a
  // sampled colour have to equal those of one built at 192 from the start.
  half.build(192);
  EXPECT_EQ(half.width(), full.width()) << "painted again at the finer cell";
  EXPECT_EQ(half.sample("coin", {0.3f, 0.5f}), full.sample("coin", {0.3f, 0.5f}));
}

}  // namespace
}  // namespace marevo
