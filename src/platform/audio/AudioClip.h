// A sound held in memory: interleaved 16-bit samples at a sample rate (made from float samples;
// 16 bits is what every device plays and half the memory of floats). Clips are immutable once made
// and shared between sources, so a clip is always handed around as std::shared_ptr<const AudioClip>.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace marevo {

class AudioClip {
 public:
  // Returns nullptr (and logs why) for a rate or channel count that is not positive, or samples that
  // do not fill whole frames.
  static std::shared_ptr<const AudioClip> create(std::string name, int sampleRate, int channels,
                                                 std::vector<float> samples);
  // A clip of silence; handy as a stand-in and in tests where only the length matters.
  static std::shared_ptr<const AudioClip> silent(std::string name, float seconds, int sampleRate = 44100,
                                                 int channels = 1);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  std::span<const std::int16_t> pcm() const { return pcm_; }
  // The samples decoded to floats in -1..1 (a copy, for analysis and tests).
  std::vector<float> samples() const;
  // Samples per channel.
  std::size_t frameCount() const { return pcm_.size() / static_cast<std::size_t>(channels_); }
  float length() const { return static_cast<float>(static_cast<double>(frameCount()) / sampleRate_); }

 private:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> pcm)
      : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), pcm_(std::move(pcm)) {}

  std::string name_;
  int sampleRate_ = 44100;
  int channels_ = 1;
  std::vector<std::int16_t> pcm_;
};

}  // namespace marevo
