// Validation of clip data at the one place clips are made.
#include "platform/audio/AudioClip.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace marevo {

std::shared_ptr<const AudioClip> AudioClip::create(std::string name, int sampleRate, int channels,
                                                   std::vector<float> samples) {
  if (sampleRate <= 0) {
    spdlog::warn("[audio] clip '{}' needs a sample rate above 0 (got {}); no clip made", name, sampleRate);
    return nullptr;
  }
  if (channels <= 0) {
    spdlog::warn("[audio] clip '{}' needs at least one channel (got {}); no clip made", name, channels);
    return nullptr;
  }
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    spdlog::warn("[audio] clip '{}' has {} samples, not a whole number of {}-channel frames; no clip made", name,
                 samples.size(), channels);
    return nullptr;
  }
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float x = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
    pcm[i] = static_cast<std::int16_t>(std::lround(x * 32767.0f));
  }
  samples = {};
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), sampleRate, channels, std::move(pcm)));
}

std::vector<float> AudioClip::samples() const {
  std::vector<float> out(pcm_.size());
  for (std::size_t i = 0; i < pcm_.size(); ++i) out[i] = static_cast<float>(pcm_[i]) / 32767.0f;
  return out;
}

std::shared_ptr<const AudioClip> AudioClip::silent(std::string name, float seconds, int sampleRate, int channels) {
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    spdlog::warn("[audio] silent clip '{}' needs a length of 0 s or more (got {}); no clip made", name, seconds);
    return nullptr;
  }
  if (sampleRate <= 0 || channels <= 0) return create(std::move(name), sampleRate, channels, {});
  const auto frames = static_cast<std::size_t>(std::llround(static_cast<double>(seconds) * sampleRate));
  return create(std::move(name), sampleRate, channels, std::vector<float>(frames * static_cast<std::size_t>(channels)));
}

}  // namespace marevo
