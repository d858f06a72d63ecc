// The sound-making tools: a tone fills exactly its envelope, wrapped material folds back onto the
// start, a glide ends on its ratio, and the generator is deterministic.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/audio/Synth.h"

namespace marevo {
namespace {

constexpr int kRate = 8000;

struct EnvelopeCase {
  double start;
  double duration;
  float release;
};

class SynthEnvelopeTest : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(SynthEnvelopeTest, AToneSoundsExactlyForItsHoldAndRelease) {
  const EnvelopeCase c = GetParam();
  std::vector<float> out(kRate * 2);
  Synth::Tone t;
  t.hz = 440;
  t.start = c.start;
  t.duration = c.duration;
  t.release = c.release;
  t.attack = 0.001f;
  Synth::addTone(out, kRate, t);
  std::size_t first = out.size(), last = 0;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (out[i] != 0.0f) {
      first = std::min(first, i);
      last = i;
    }
  const double end = c.start + c.duration + c.release;
  EXPECT_NEAR(static_cast<double>(first) / kRate, c.start, 2.0 / kRate);
  EXPECT_NEAR(static_cast<double>(last) / kRate, end, 2.0 / kRate);
}

INSTANTIATE_TEST_SUITE_P(Envelopes, SynthEnvelopeTest,
                         ::testing::Values(EnvelopeCase{0.0, 0.1, 0.05f}, EnvelopeCase{0.5, 0.25, 0.2f},
                                           EnvelopeCase{1.0, 0.5, 0.4f}));

TEST(SynthTest, WrappedToneFoldsItsOverrunOntoTheStart) {
  Synth::Tone t;
  t.hz = 300;
  t.start = 0.8;
  t.duration = 0.3;
  t.release = 0.1f;
  std::vector<float> wrapped(kRate);
  Synth::addTone(wrapped, kRate, t, true);
  std::vector<float> open(kRate * 2);
  Synth::addTone(open, kRate, t, false);
  for (std::size_t i = 0; i < wrapped.size(); ++i) ASSERT_FLOAT_EQ(wrapped[i], open[i] + open[i + kRate]) << i;
}

TEST(SynthTest, AGlideEndsOnItsRatio) {
  // Count zero crossings in the first and last tenth of a tone gliding up an octave.
  std::vector<float> out(kRate);
  Synth::Tone t;
  t.hz = 200;
  t.duration = 1.0;
  t.release = 0.001f;
  t.attack = 0.001f;
  t.glide = 2.0f;
  Synth::addTone(out, kRate, t);
  auto crossings = [&](std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += (out[i - 1] < 0) != (out[i] < 0);
    return n;
  };
  const int early = crossings(0, kRate / 10);
  const int late = crossings(kRate * 9 / 10, kRate - 8);
  EXPECT_NEAR(early / 2, 20 * 1.04, 2);  // about 200 Hz x 0.1 s, slightly raised already
  EXPECT_NEAR(late / 2, 40 * 0.97, 2);   // about 400 Hz near the end
}

TEST(SynthTest, NormaliseSetsThePeakAndLeavesSilenceAlone) {
  std::vector<float> v{0.1f, -0.4f, 0.2f};
  Synth::normalise(v, 0.8f);
  EXPECT_FLOAT_EQ(Synth::peak(v), 0.8f);
  EXPECT_FLOAT_EQ(v[0], 0.2f);
  std::vector<float> quiet(10, 0.0f);
  Synth::normalise(quiet, 0.8f);
  EXPECT_FLOAT_EQ(Synth::peak(quiet), 0.0f);
}

TEST(SynthTest, RandomIsTheSameForTheSameSeed) {
  Synth::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const auto x = a.next();
    EXPECT_EQ(x, b.next());
    differs |= x != c.next();
    const float u = a.unit();
    b.unit();
    c.unit();
    EXPECT_GE(u, 0.0f);
    EXPECT_LT(u, 1.0f);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace marevo
