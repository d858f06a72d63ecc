// Clips held as repeated blocks and read a chunk at a time: what a stream hands out, across block
// joins and the loop point, is exactly the clip's own samples, with nothing skipped or doubled.
#include <gtest/gtest.h>

#include <numeric>
#include <ostream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"
#include "support/LogCapture.h"

namespace marevo {
namespace {

// Builds clips from runs of consecutive sample values, so a skipped, doubled or misplaced sample
// shows up as a wrong number. The clip tests check storage, range reads, quantising, refusals and
// deferred making on AudioClip itself. The stream tests then take the clip's pcm() as the truth
// and compare it with what AudioStream::fill hands out after a seek, with and without looping.
// Positions and returned lengths count frames, while buffers hold samples, two to a frame in the
// stereo clips.
AudioClip::Block ramp(std::int16_t from, std::size_t samples) {
  std::vector<std::int16_t> v(samples);
  std::iota(v.begin(), v.end(), from);
  return std::make_shared<const std::vector<std::int16_t>>(std::move(v));
}

// Blocks A B A of a stereo clip: 7 + 5 + 7 frames.
std::shared_ptr<const AudioClip> abaClip() {
  // The values 100 to 113 and -50 to -41 do not overlap, so a sample tells which block it came
  // from. Both counts are even, as a stereo block needs whole frames.
  const AudioClip::Block a = ramp(100, 14), b = ramp(-50, 10);
  return AudioClip::sequence("aba", 8000, 2, {a, b, a});
}

std::vector<std::int16_t> concat(std::initializer_list<std::vector<std::int16_t>> parts) {
  std::vector<std::int16_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(AudioClipBlocksTest, ABlockRepeatedIsHeldOnceAndReadsInOrder) {
  const auto clip = abaClip();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 19u);
  // The repeated block counts once: 24 samples of 2 bytes make 48, where 38 samples stored flat
  // would take 76.
  EXPECT_EQ(clip->bytes(), (14u + 10u) * sizeof(std::int16_t));
  const std::vector<std::int16_t> a = *ramp(100, 14), b = *ramp(-50, 10);
  EXPECT_EQ(clip->pcm(), concat({a, b, a}));
  // A read that starts inside one block and ends inside the next.
  std::vector<std::int16_t> part(2 * 6);
  // Twelve samples ask for 6 frames, 5 to 10: two from the end of the first block, which holds
  // frames 0 to 6, and four from the next.
  EXPECT_EQ(clip->read(5, part), 6u);
  const std::vector<std::int16_t> all = clip->pcm();
  EXPECT_EQ(part, std::vector<std::int16_t>(all.begin() + 10, all.begin() + 22));
  // Frame 19 is one past the last, so a read there gives 0 frames.
  EXPECT_EQ(clip->read(19, part), 0u);
}

TEST(AudioClipBlocksTest, MadeWholeItQuantisesAsItAlwaysDid) {
  const auto clip = AudioClip::create("c", 8000, 1, {0.0f, 0.5f, -1.0f, 2.0f, -7.0f, std::nanf("")});
  ASSERT_NE(clip, nullptr);
  // Scaling is by 32767 with rounding, so 0.5 gives 16383.5 and then 16384. Values beyond 1 and -1
  // are clamped, and NaN becomes 0.
  EXPECT_EQ(clip->pcm(), (std::vector<std::int16_t>{0, 16384, -32767, 32767, -32767, 0}));
  EXPECT_EQ(clip->blockCount(), 1u);
}

TEST(AudioClipBlocksTest, ABlockOfPartFramesOrAMissingBlockIsRefused) {
  testing::LogCapture log;
  // Three samples cannot be split into stereo frames. The three refusals here return null and
  // leave three log lines between them.
  EXPECT_EQ(AudioClip::sequence("odd", 8000, 2, {ramp(0, 4), ramp(0, 3)}), nullptr);
  EXPECT_EQ(AudioClip::sequence("gap", 8000, 1, {ramp(0, 4), nullptr}), nullptr);
  EXPECT_EQ(AudioClip::sequence("rate", 0, 1, {ramp(0, 4)}), nullptr);
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST(AudioClipBlocksTest, ADeferredClipIsMadeOnceWhenFirstReadAndAgainAfterUnload) {
  int made = 0;
  // The frame count is given up front, so it can be asked for without running the maker.
  const auto clip = AudioClip::deferred("later", 8000, 2, 19, [&made] {
    ++made;
    return std::vector<AudioClip::Block>{ramp(100, 14), ramp(-50, 10), ramp(100, 14)};
  });
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 19u);
  EXPECT_FALSE(clip->ready());
  EXPECT_EQ(clip->bytes(), 0u);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(clip->pcm(), abaClip()->pcm());
  // The pcm() call above has already made the clip, so preparing it must not run the maker again.
  clip->prepare();
  EXPECT_EQ(made, 1);
  clip->unload();
  EXPECT_EQ(clip->bytes(), 0u);
  // Unloading drops the samples but keeps the maker, so this read builds them a second time.
  EXPECT_EQ(clip->pcm(), abaClip()->pcm());
  EXPECT_EQ(made, 2);
}

TEST(AudioClipBlocksTest, ADeferredClipThatComesOutTheWrongLengthPlaysSilent) {
  testing::LogCapture log;
  const auto clip = AudioClip::deferred("short", 8000, 1, 10, [] { return std::vector<AudioClip::Block>{ramp(1, 4)}; });
  ASSERT_NE(clip, nullptr);
  // The maker yields 4 frames against the declared 10. The clip keeps its declared length and
  // fills it with zeros, and the log names the clip.
  EXPECT_EQ(clip->pcm(), std::vector<std::int16_t>(10, 0));
  EXPECT_TRUE(log.any("short"));
}

struct ChunkCase {
  std::size_t chunkFrames;
  std::size_t startFrame;
};
// GoogleTest prints the parameter with this when a case fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const ChunkCase& c) {
  return os << c.chunkFrames << " frames from " << c.startFrame;
}

class AudioStreamLoopTest : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(AudioStreamLoopTest, ALoopGoesFromTheLastFrameStraightToTheFirst) {
  const auto clip = abaClip();
  const std::vector<std::int16_t> whole = clip->pcm();
  AudioStream stream(clip, true);
  stream.seek(GetParam().startFrame);
  std::vector<std::int16_t> played;
  std::vector<std::size_t> starts;
  std::vector<std::int16_t> chunk(2 * GetParam().chunkFrames);
  // Runs until at least 116 samples, or 58 frames, are out, so even a start at frame 0 passes the
  // loop point three times.
  while (played.size() < 3 * whole.size() + 2) {
    // Must be read before fill, which moves the cursor on.
    starts.push_back(stream.frameAfter(stream.cursor(), 0));
    ASSERT_EQ(stream.fill(chunk), GetParam().chunkFrames);
    played.insert(played.end(), chunk.begin(), chunk.end());
  }
  // With 23-frame chunks from frame 3, sample 32 maps to (6 + 32) % 38 = 0, so the clip begins
  // again in the middle of the first chunk.
  for (std::size_t i = 0; i < played.size(); ++i)
    ASSERT_EQ(played[i], whole[(2 * GetParam().startFrame + i) % whole.size()]) << "sample " << i;
  // Each chunk knows which clip frame it starts on, so a device's playhead maps back exactly.
  for (std::size_t c = 0; c < starts.size(); ++c)
    EXPECT_EQ(starts[c], (GetParam().startFrame + c * GetParam().chunkFrames) % clip->frameCount()) << c;
  EXPECT_FALSE(stream.finished());
}

// The cases include a chunk of exactly one clip, chunks longer than the clip, a single fill that
// crosses the loop point three times (50 from 18), and a start at 19, one past the end, which
// wraps to frame 0.
INSTANTIATE_TEST_SUITE_P(Chunks, AudioStreamLoopTest,
                         ::testing::Values(ChunkCase{1, 0}, ChunkCase{4, 0}, ChunkCase{19, 0}, ChunkCase{23, 3},
                                           ChunkCase{50, 18}, ChunkCase{7, 19}));

TEST(AudioStreamTest, WithoutALoopItEndsOnTheLastFrame) {
  const auto clip = abaClip();
  const std::vector<std::int16_t> all = clip->pcm();
  AudioStream stream(clip, false);
  // Seven frames are left from 12, so fills of 5 give 5, then 2, then 0.
  stream.seek(12);
  std::vector<std::int16_t> chunk(2 * 5);
  EXPECT_EQ(stream.fill(chunk), 5u);
  EXPECT_EQ(stream.fill(chunk), 2u);
  EXPECT_EQ(std::vector<std::int16_t>(chunk.begin(), chunk.begin() + 4),
            std::vector<std::int16_t>(all.end() - 4, all.end()));
  EXPECT_TRUE(stream.finished());
  EXPECT_EQ(stream.fill(chunk), 0u);
  // Seeking back clears the finished state, so the same stream can play again.
  stream.seek(0);
  EXPECT_FALSE(stream.finished());
}

}  // namespace
}  // namespace marevo
