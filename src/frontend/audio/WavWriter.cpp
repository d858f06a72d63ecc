// RIFF/WAVE with one fmt chunk and one data chunk, little-endian as the format requires.
#include "frontend/audio/WavWriter.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace marevo {

namespace {
// Assembles the whole WAV image in memory, a 44-byte header followed by the samples, and then
// writes it in one call. Numbers are appended lowest byte first by shifting, so the result doesn't
// depend on the host's byte order.
void put(std::vector<char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
// Copies exactly four characters, without the terminator; a shorter tag would be read past its
// end.
void put(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
}  // namespace

bool WavWriter::write(const AudioClip& clip, const std::string& path) {
  const auto channels = static_cast<std::uint32_t>(clip.channels());
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
  const std::vector<std::int16_t> pcm = clip.pcm();
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  put(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36.
  put(out, 36 + dataBytes, 4);
  put(out, "WAVE");
  put(out, "fmt ");
  put(out, 16, 4);
  put(out, 1, 2);  // integer PCM
  put(out, channels, 2);
  put(out, rate, 4);
  // Bytes per second: 44100 Hz in stereo gives 176400.
  put(out, rate * channels * 2, 4);
  put(out, channels * 2, 2);
  put(out, 16, 2);
  put(out, "data");
  put(out, dataBytes, 4);
  for (std::int16_t v : pcm) put(out, static_cast<std::uint16_t>(v), 2);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file.write(out.data(), static_cast<std::streamsize>(out.size()));
  // Catches both a failed open and a failed write.
  if (!file) {
    spdlog::warn("[audio] could not write '{}' to {}; check the folder exists and is writable", clip.name(), path);
    return false;
  }
  return true;
}

}  // namespace marevo
