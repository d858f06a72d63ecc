// A sound player on a scene object: a clip with volume, pitch, loop, mute and 3-D position taken from
// its transform. It advances in its own frame update by real time (audio goes on at time scale 0),
// stops when its object is deactivated or it is disabled, and never resumes on its own.
#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Component.h"

namespace marevo {

class AudioSource : public Behaviour<AudioSource> {
 public:
  AudioSource() = default;
  // A copy takes the settings, not the voice or what is playing.
  AudioSource(const AudioSource& other)
      : Behaviour(other), settings_(other.settings_), playOnAwake_(other.playOnAwake_) {}
  ~AudioSource() override;

  const std::shared_ptr<const AudioClip>& clip() const { return settings_.clip; }
  // Changing the clip stops the source.
  void setClip(std::shared_ptr<const AudioClip> clip);
  float volume() const { return settings_.volume; }
  void setVolume(float volume);  // clamped to [0, 1]
  float pitch() const { return settings_.pitch; }
  void setPitch(float pitch);  // 0 or more
  bool loop() const { return settings_.loop; }
  void setLoop(bool loop);
  bool mute() const { return settings_.mute; }
  void setMute(bool mute);
  float spatialBlend() const { return settings_.spatialBlend; }
  void setSpatialBlend(float blend);  // clamped to [0, 1]
  // Plays the first time the source goes live; re-enabling it later starts nothing.
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool value) { playOnAwake_ = value; }

  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Playhead in seconds of the clip.
  float time() const;
  // Moves the playhead, playing or not; a time outside [0, clip length] is refused.
  void setTime(float seconds);

  // Restarts from 0 when already playing; otherwise starts from the playhead (0 after a stop).
  void play();
  void pause();
  void unpause();
  void stop();
  // Layers a clip over whatever plays, at volume x volumeScale; a stop ends it too.
  void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  int oneShotsPlaying() const;

  void awake() override;
  void onEnable() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  bool ready(const char* what) const;
  // Makes sure the voice lives in the current backend, carrying over what played in an old one.
  AudioVoice voice();
  void push();
  void releaseVoice();

  AudioVoiceSettings settings_;
  bool playOnAwake_ = true;
  bool paused_ = false;
  bool playedOnAwake_ = false;
  AudioVoice voice_ = kNoVoice;
  std::uint64_t voiceGeneration_ = 0;
  // Last state read from the backend, to carry over to a replacement backend.
  double lastPlayhead_ = 0;
  bool lastPlaying_ = false;
};

}  // namespace marevo
