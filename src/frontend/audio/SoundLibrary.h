// Every clip the game plays, made by code and looked up by name. The effects are tiny and made at
// once; a music track is composed when it is first played (see MusicComposer).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace marevo {

class SoundLibrary {
 public:
  static constexpr int kSampleRate = 22050;

  // Music ("menu", "play", "stage5", "event") and every effect of SoundEffects.
  static SoundLibrary build(int sampleRate = kSampleRate);

  // nullptr, with a log line naming the clip, when there is no such clip.
  std::shared_ptr<const AudioClip> clip(std::string_view name) const;
  bool has(std::string_view name) const { return clips_.find(name) != clips_.end(); }
  std::vector<std::string> names() const;
  std::size_t size() const { return clips_.size(); }
  // Bytes of sample data the clips hold now (music not yet composed holds none).
  std::size_t bytes() const {
    std::size_t n = 0;
    for (const auto& [name, clip] : clips_) n += clip->bytes();
    return n;
  }

  static const std::vector<std::string_view>& musicNames();
  static std::vector<std::string_view> effectNames();

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace marevo
