// Clips written as WAV files: the header describes the samples that follow, and a bad path is
// reported, not thrown.
#include <gtest/gtest.h>

#include <cstdint>

#include "frontend/audio/WavWriter.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace marevo {
namespace {

std::uint32_t field(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

TEST(WavWriterTest, HeaderDescribesTheSamples) {
  test::TempDir dir;
  auto clip = AudioClip::create("ramp", 22050, 2, {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -0.25f});
  ASSERT_NE(clip, nullptr);
  const auto file = dir / "ramp.wav";
  ASSERT_TRUE(WavWriter::write(*clip, file.string()));
  const std::string bytes = test::readFile(file);
  ASSERT_EQ(bytes.size(), 44u + 6 * 2);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(field(bytes, 4, 4), bytes.size() - 8);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(field(bytes, 22, 2), 2u);      // channels
  EXPECT_EQ(field(bytes, 24, 4), 22050u);  // rate
  EXPECT_EQ(field(bytes, 34, 2), 16u);     // bits
  EXPECT_EQ(field(bytes, 40, 4), 12u);     // data bytes
  EXPECT_EQ(static_cast<std::int16_t>(field(bytes, 46, 2)), 32767);
  EXPECT_EQ(static_cast<std::int16_t>(field(bytes, 48, 2)), -32767);
  EXPECT_EQ(static_cast<std::int16_t>(field(bytes, 52, 2)), 32767);  // over 1 is clamped
}

TEST(WavWriterTest, AnUnwritablePathIsReported) {
  testing::LogCapture log;
  auto clip = AudioClip::silent("quiet", 0.1f);
  EXPECT_FALSE(WavWriter::write(*clip, "/nonexistent-folder/quiet.wav"));
  EXPECT_TRUE(log.any("quiet"));
}

}  // namespace
}  // namespace marevo
