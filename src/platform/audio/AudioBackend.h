// The seam between audio sources and a sound device. A backend owns voices (one per source) and
// the playhead of each; the null backend keeps no device, a device backend plugs in here later.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Math.h"

namespace marevo {

using AudioVoice = std::uint32_t;
inline constexpr AudioVoice kNoVoice = 0;

// Everything about a voice except its playhead; sources push it whenever a setting or their pose changes.
struct AudioVoiceSettings {
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  float spatialBlend = 0.0f;  // 0: flat, 1: fully positioned in 3-D
  Vec3 position{0, 0, 0};
};

class AudioBackend {
 public:
  virtual ~AudioBackend();

  virtual std::string_view name() const = 0;

  virtual AudioVoice createVoice() = 0;
  virtual void destroyVoice(AudioVoice voice) = 0;
  virtual void updateVoice(AudioVoice voice, const AudioVoiceSettings& settings) = 0;

  // Starts or resumes from the current playhead.
  virtual void play(AudioVoice voice) = 0;
  // Keeps the playhead.
  virtual void pause(AudioVoice voice) = 0;
  // Ends the clip and its one-shots and rewinds to 0.
  virtual void stop(AudioVoice voice) = 0;
  virtual void seek(AudioVoice voice, double seconds) = 0;
  virtual double playhead(AudioVoice voice) const = 0;
  virtual bool playing(AudioVoice voice) const = 0;

  // Layers a clip over the voice without touching its own clip or playhead.
  virtual void playOneShot(AudioVoice voice, std::shared_ptr<const AudioClip> clip, float volumeScale) = 0;
  virtual int oneShotCount(AudioVoice voice) const = 0;

  // Real seconds since the voice was last advanced. A backend whose device keeps its own clock
  // only refreshes its view of the playhead here.
  virtual void advance(AudioVoice voice, double realSeconds) = 0;

  virtual void setListener(const Vec3& position, const Quat& rotation) = 0;
  virtual void setMasterVolume(float volume) = 0;
};

}  // namespace marevo
