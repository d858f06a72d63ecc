// The audio backend with no device: it keeps every voice's settings and advances playheads by real
// time x pitch, so the game's audio logic runs (and is testable) where no sound can be heard.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace marevo {

class NullAudioBackend : public AudioBackend {
 public:
  struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    float volumeScale = 1.0f;
    double playhead = 0;
  };
  struct Voice {
    AudioVoiceSettings settings;
    double playhead = 0;
    bool playing = false;
    std::vector<OneShot> oneShots;
  };

  std::string_view name() const override { return "null"; }

  AudioVoice createVoice() override;
  void destroyVoice(AudioVoice voice) override;
  void updateVoice(AudioVoice voice, const AudioVoiceSettings& settings) override;
  void play(AudioVoice voice) override;
  void pause(AudioVoice voice) override;
  void stop(AudioVoice voice) override;
  void seek(AudioVoice voice, double seconds) override;
  double playhead(AudioVoice voice) const override;
  bool playing(AudioVoice voice) const override;
  void playOneShot(AudioVoice voice, std::shared_ptr<const AudioClip> clip, float volumeScale) override;
  int oneShotCount(AudioVoice voice) const override;
  void advance(AudioVoice voice, double realSeconds) override;
  void setListener(const Vec3& position, const Quat& rotation) override;
  void setMasterVolume(float volume) override { masterVolume_ = volume; }

  // What a device would have been told; read by tests and diagnostics.
  const Voice* voice(AudioVoice voice) const;
  int voiceCount() const { return static_cast<int>(voices_.size()); }
  const Vec3& listenerPosition() const { return listenerPosition_; }
  const Quat& listenerRotation() const { return listenerRotation_; }
  float masterVolume() const { return masterVolume_; }

 private:
  Voice* find(AudioVoice voice);

  std::unordered_map<AudioVoice, Voice> voices_;
  AudioVoice nextVoice_ = 1;
  Vec3 listenerPosition_{0, 0, 0};
  Quat listenerRotation_{1, 0, 0, 0};
  float masterVolume_ = 1.0f;
};

}  // namespace marevo
