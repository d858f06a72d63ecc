// Builds the clips: the effects now, the music when it is first played.
#include "frontend/audio/SoundLibrary.h"

#include <spdlog/spdlog.h>

#include "frontend/audio/MusicComposer.h"
#include "frontend/audio/SoundEffects.h"

namespace marevo {

// Gathers music and effects into one map from name to clip, which clip() and names() read. build()
// registers deferred music clips first and then renders the effects, so an effect sharing a
// track's name would replace it. A clip that could not be made is left out, and a sample rate of 0
// or less gives an empty library.
SoundLibrary SoundLibrary::build(int sampleRate) {
  SoundLibrary library;
  if (sampleRate <= 0) {
    spdlog::warn("[audio] the sound library needs a sample rate above 0 (got {}); no sounds made", sampleRate);
    return library;
  }
  for (std::string_view name : musicNames())
    if (auto c = MusicComposer::compose(name, sampleRate)) library.clips_[c->name()] = std::move(c);
  for (const SoundEffects::Entry& e : SoundEffects::entries())
    if (auto c = SoundEffects::make(e.name, sampleRate)) library.clips_[std::string(e.name)] = std::move(c);
  return library;
}

std::shared_ptr<const AudioClip> SoundLibrary::clip(std::string_view name) const {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  spdlog::warn("[audio] no sound named '{}' in the library", name);
  return nullptr;
}

std::vector<std::string> SoundLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, c] : clips_) out.push_back(name);
  return out;
}

// The views point into the names held by the static recipe table, so they stay valid after the
// call; the list is built once, on first use.
const std::vector<std::string_view>& SoundLibrary::musicNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n;
    for (const auto& r : MusicComposer::recipes()) n.push_back(r.name);
    return n;
  }();
  return names;
}

std::vector<std::string_view> SoundLibrary::effectNames() {
  std::vector<std::string_view> names;
  for (const auto& e : SoundEffects::entries()) names.push_back(e.name);
  return names;
}

}  // namespace marevo
