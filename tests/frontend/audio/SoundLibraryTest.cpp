// The synthesised clips: each one exists with its length, is audible and never clips; music is
// muffled, has no silent stretch, and joins its patterns (and its end to its start) without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>

#include "frontend/audio/MusicComposer.h"
#include "frontend/audio/SoundEffects.h"
#include "frontend/audio/SoundLibrary.h"
#include "frontend/audio/Synth.h"
#include "support/LogCapture.h"

namespace marevo {
namespace {

// Measures the generated clips by their samples: length, peak, loudness, joins between patterns
// and exact fingerprints. Effects and music come from SoundLibrary::build(), but a music track is
// composed only when its samples are first read and can be unloaded again. The fixture's tests
// share one library per suite, so a track composed for one test may already be there for the next.
// Tests about composing, unloading or bad requests make their own library or clips.
struct ClipCase {
  const char* name;
  float minSeconds;
  float maxSeconds;
  float minRms;
};

// GoogleTest uses this to print the parameter, so a failure names the clip.
std::ostream& operator<<(std::ostream& os, const ClipCase& c) { return os << c.name; }

class SoundLibraryTest : public ::testing::Test {
 protected:
  // Runs once per suite and not per test, so composed tracks are reused. SoundClipTest is a suite
  // of its own and fills the same static member again for itself.
  static void SetUpTestSuite() { library = SoundLibrary::build(); }
  static void TearDownTestSuite() { library.reset(); }
  static std::optional<SoundLibrary> library;
};
std::optional<SoundLibrary> SoundLibraryTest::library;

class SoundClipTest : public SoundLibraryTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(SoundClipTest, ExistsWithItsLengthIsAudibleAndNeverClips) {
  const ClipCase& c = GetParam();
  ASSERT_TRUE(library->has(c.name));
  auto clip = library->clip(c.name);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->sampleRate(), SoundLibrary::kSampleRate);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_GE(clip->length(), c.minSeconds);
  EXPECT_LE(clip->length(), c.maxSeconds);
  const std::vector<float> samples = clip->samples();
  // Full scale is 1.0, and anything above it would be cut off.
  EXPECT_LE(Synth::peak(samples), 1.0f);
  EXPECT_GT(Synth::rms(samples), c.minRms);
}

INSTANTIATE_TEST_SUITE_P(Clips, SoundClipTest,
                         ::testing::Values(ClipCase{"menu", 60, 120, 0.05f}, ClipCase{"play", 100, 160, 0.05f},
                                           ClipCase{"stage5", 60, 120, 0.05f}, ClipCase{"event", 60, 120, 0.05f},
                                           ClipCase{"button", 0.05f, 0.3f, 0.02f}, ClipCase{"coin", 0.2f, 0.8f, 0.02f},
                                           ClipCase{"skin", 0.5f, 1.5f, 0.02f}, ClipCase{"toggle", 0.05f, 0.2f, 0.02f},
                                           ClipCase{"level_up", 0.8f, 2.0f, 0.02f},
                                           ClipCase{"death", 0.6f, 1.6f, 0.02f},
                                           ClipCase{"next_skin", 0.15f, 0.5f, 0.02f},
                                           ClipCase{"whoosh_in", 0.25f, 0.8f, 0.02f},
                                           ClipCase{"whoosh_out", 0.25f, 0.8f, 0.02f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundLibraryTest, HoldsExactlyTheMusicAndTheEffects) {
  EXPECT_EQ(library->size(), SoundLibrary::musicNames().size() + SoundLibrary::effectNames().size());
  EXPECT_EQ(SoundLibrary::musicNames().size(), 4u);
}

TEST_F(SoundLibraryTest, TheGamesSeekMarksFallInsideThePlayMusic) {
  auto play = library->clip("play");
  ASSERT_NE(play, nullptr);
  // The last mark needs 91.3 + 5 = 96.3 s of music, which fits the 100 s that the length check
  // demands at least.
  for (float mark : {31.3f, 61.3f, 91.3f}) EXPECT_LT(mark + 5.0f, play->length()) << mark;
}

TEST_F(SoundLibraryTest, MusicHasNoSilentStretch) {
  for (std::string_view name : SoundLibrary::musicNames()) {
    auto clip = library->clip(name);
    ASSERT_NE(clip, nullptr);
    // Two seconds of frames. The clips have one channel, so frames and samples count the same.
    const auto window = static_cast<std::size_t>(2 * clip->sampleRate());
    const std::vector<float> all = clip->samples();
    for (std::size_t at = 0; at + window <= clip->frameCount(); at += window)
      ASSERT_GT(Synth::rms(std::span<const float>(all).subspan(at, window)), 0.02f)
          << name << " at " << at / clip->sampleRate() << " s";
  }
}

TEST_F(SoundLibraryTest, MusicJoinsItsPatternsAndLoopsWithoutAClick) {
  for (const MusicComposer::Recipe& recipe : MusicComposer::recipes()) {
    auto clip = library->clip(recipe.name);
    ASSERT_NE(clip, nullptr);
    const auto s = clip->samples();
    const std::size_t n = s.size();
    const std::size_t pattern = MusicComposer::patternFrames(recipe, clip->sampleRate());
    ASSERT_GT(pattern, 0u);
    // The track is a whole number of patterns, so the multiples of the pattern length are exactly
    // its joins, with 0 standing for the end-to-start one.
    ASSERT_EQ(n % pattern, 0u) << recipe.name;
    // A click is a kink: the bend |x[i+1] - 2 x[i] + x[i-1]| around a join (the end-to-start one
    // included) must stay within what the music itself does almost everywhere.
    auto bend = [&](std::size_t i) { return std::abs(s[(i + 1) % n] - 2 * s[i % n] + s[(i + n - 1) % n]); };
    std::vector<float> bends(n);
    for (std::size_t i = 0; i < n; ++i) bends[i] = bend(i);
    // Puts the 99.9 % value in its place without a full sort: of 1512000 bends, only the 1512 from
    // that position on are as large or larger. It also shuffles the array, so the loop below
    // computes its bends afresh from the samples.
    std::nth_element(bends.begin(), bends.begin() + static_cast<std::ptrdiff_t>(n * 999 / 1000), bends.end());
    const float usual = bends[n * 999 / 1000];
    for (std::size_t at = 0; at < n; at += pattern) {
      float worst = 0;
      // Looks at eight samples around the join. Adding n keeps the unsigned index from going below
      // zero when at is 0, and bend() wraps it back into the track.
      for (std::size_t k = at + n - 4; k < at + n + 4; ++k) worst = std::max(worst, bend(k));
      EXPECT_LE(worst, usual) << recipe.name << " join at " << at;
    }
  }
}

TEST_F(SoundLibraryTest, MusicSoundsMuffledAsUnderwater) {
  for (std::string_view name : SoundLibrary::musicNames()) {
    auto clip = library->clip(name);
    ASSERT_NE(clip, nullptr);
    const auto s = clip->samples();
    // The first difference weighs each frequency by 2 sin(pi f / rate): mostly low content keeps it small.
    double diff = 0, level = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
      diff += static_cast<double>(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
      level += static_cast<double>(s[i]) * s[i];
    }
    // Dividing by the level makes the result independent of loudness. A pure tone at about 3.2 %
    // of the sample rate would give just 0.2, so the bulk of the music must lie below that.
    EXPECT_LT(std::sqrt(diff / level), 0.2) << name;
  }
}

// FNV-1a over the 16-bit samples, low byte first.
std::uint64_t fingerprint(const std::vector<std::int16_t>& pcm) {
  // The expected fingerprints depend on this start value and on the byte order, so changing either
  // one changes them all.
  std::uint64_t h = 1469598103934665603ull;
  for (std::int16_t v : pcm) {
    // Made unsigned before it is split, so a negative sample gives two plain bytes: -1 becomes
    // 0xff and 0xff.
    const auto u = static_cast<std::uint16_t>(v);
    h = (h ^ (u & 0xffu)) * 1099511628211ull;
    h = (h ^ (u >> 8)) * 1099511628211ull;
  }
  return h;
}

// The tracks as they sounded when each was mixed into one whole buffer; holding a pattern per tune
// must not change a single sample.
TEST_F(SoundLibraryTest, MusicSoundsAsWhenMixedWhole) {
  struct Track {
    const char* name;
    std::size_t frames;
    std::uint64_t fingerprint;
  };
  for (const Track& t : {Track{"menu", 1924320, 0xa51d0ded2a4a13feull}, Track{"play", 2713920, 0xd511c2d5a4e803f6ull},
                         Track{"stage5", 1512000, 0x16cb404b78378e10ull},
                         Track{"event", 1764000, 0xc2d136fe23ae5792ull}}) {
    auto clip = library->clip(t.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frameCount(), t.frames) << t.name;
    // A single changed sample is enough to fail here, so any deliberate change to the music needs
    // new fingerprints.
    EXPECT_EQ(fingerprint(clip->pcm()), t.fingerprint) << t.name;
  }
}

TEST_F(SoundLibraryTest, MusicHoldsEachPatternOnce) {
  for (const MusicComposer::Recipe& recipe : MusicComposer::recipes()) {
    auto clip = library->clip(recipe.name);
    ASSERT_NE(clip, nullptr);
    const std::size_t pattern = MusicComposer::patternFrames(recipe, clip->sampleRate());
    // Composes the track first, since an unread one takes up 0 bytes.
    clip->prepare();
    // Two bytes per sample for one pattern per tune, however often the track repeats it. A recipe
    // with no melodies still holds one pattern.
    EXPECT_EQ(clip->bytes(), pattern * static_cast<std::size_t>(std::max(1, recipe.melodies)) * sizeof(std::int16_t))
        << recipe.name;
  }
}

TEST(SoundLibraryMusicTest, IsComposedWhenFirstReadAndTheSameAfterBeingLetGo) {
  // A library of its own, because in the shared one another test may already have composed this
  // track.
  const SoundLibrary library = SoundLibrary::build();
  auto clip = library.clip("stage5");
  ASSERT_NE(clip, nullptr);
  const MusicComposer::Recipe* recipe = MusicComposer::recipe("stage5");
  ASSERT_NE(recipe, nullptr);
  // Its length is known before a note is made.
  EXPECT_FALSE(clip->ready());
  EXPECT_EQ(clip->frameCount(), MusicComposer::trackFrames(*recipe, SoundLibrary::kSampleRate));
  EXPECT_EQ(clip->bytes(), 0u);
  // Taken while no track is composed, so unloading has to bring the total back to exactly this
  // number.
  const std::size_t before = library.bytes();
  const std::vector<std::int16_t> first = clip->pcm();
  EXPECT_TRUE(clip->ready());
  EXPECT_GT(library.bytes(), before);
  clip->unload();
  EXPECT_FALSE(clip->ready());
  EXPECT_EQ(library.bytes(), before);
  // Reading again composes the track anew, and the result must match the copy taken before
  // unloading.
  EXPECT_EQ(clip->pcm(), first);
}

// Both calls make the clip from scratch, so any randomness in an effect has to start from the same
// state each time.
TEST(SoundEffectsTest, AreTheSameEveryBuild) {
  for (std::string_view name : SoundLibrary::effectNames()) {
    auto a = SoundEffects::make(name, SoundLibrary::kSampleRate);
    auto b = SoundEffects::make(name, SoundLibrary::kSampleRate);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->pcm(), b->pcm()) << name;
  }
}

TEST(SoundEffectsTest, StartAndEndAtRest) {
  for (std::string_view name : SoundLibrary::effectNames()) {
    auto clip = SoundEffects::make(name, SoundLibrary::kSampleRate);
    ASSERT_NE(clip, nullptr);
    const std::vector<float> s = clip->samples();
    // A jump from silence at either end would be heard as a click. The start must be zero, while
    // the end may have faded to just under 0.01.
    EXPECT_FLOAT_EQ(s.front(), 0.0f) << name;
    EXPECT_LT(std::abs(s.back()), 0.01f) << name;
  }
}

TEST(SoundLibraryNamesTest, UnknownNamesAndBadRatesAreReportedNotMade) {
  testing::LogCapture log;
  EXPECT_EQ(SoundEffects::make("kazoo", SoundLibrary::kSampleRate), nullptr);
  EXPECT_EQ(MusicComposer::compose("disco", SoundLibrary::kSampleRate), nullptr);
  EXPECT_EQ(SoundEffects::make("coin", 0), nullptr);
  EXPECT_EQ(SoundLibrary::build(-1).size(), 0u);
  EXPECT_EQ(SoundLibrary().clip("coin"), nullptr);
  // One line for each of the five requests above: building at a bad rate reports once, not once
  // per clip, and asking an empty library for a clip is reported too.
  EXPECT_EQ(log.lines().size(), 5u);
  EXPECT_TRUE(log.any("kazoo"));
  EXPECT_TRUE(log.any("disco"));
}

}  // namespace
}  // namespace marevo
