// Source state lives in the backend's voice; the component pushes settings and reads the playhead.
#include "platform/audio/AudioSource.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace marevo {

// Plays clips through a backend voice while keeping the settings, and a last known playhead and
// playing state, on the component. The voice is obtained through one accessor, which also moves it
// when the backend has been replaced. The per-frame update refreshes the last known state, and
// that is what a move restores. Disabling stops playback; destruction gives the voice back.
AudioSource::~AudioSource() { releaseVoice(); }

void AudioSource::releaseVoice() {
  // A voice of an earlier generation went with its backend; its number could belong to another
  // source in the current one.
  if (voice_ != kNoVoice && voiceGeneration_ == AudioDevice::generation()) AudioDevice::backend().destroyVoice(voice_);
  voice_ = kNoVoice;
}

AudioVoice AudioSource::voice() {
  const std::uint64_t generation = AudioDevice::generation();
  if (voice_ != kNoVoice && voiceGeneration_ == generation) return voice_;
  AudioBackend& backend = AudioDevice::backend();
  // A voice number still set here belongs to a replaced backend, so its playback is carried over;
  // a first voice has nothing to restore.
  const bool carry = voice_ != kNoVoice;
  voice_ = backend.createVoice();
  voiceGeneration_ = generation;
  if (awoken()) settings_.position = transform().position();
  // The clip has to reach the new voice before the seek and play below act on it.
  backend.updateVoice(voice_, settings_);
  if (carry) {
    backend.seek(voice_, lastPlayhead_);
    if (lastPlaying_) backend.play(voice_);
  }
  return voice_;
}

bool AudioSource::ready(const char* what) const {
  if (awoken() && gameObject().activeInHierarchy()) return true;
  spdlog::warn("[audio] cannot {} a source whose object is inactive; activate the object first", what);
  return false;
}

void AudioSource::push() {
  // Without a voice the change just waits in settings_, which voice() sends when it makes one.
  if (voice_ == kNoVoice) return;
  AudioDevice::backend().updateVoice(voice(), settings_);
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again leaves its playback running.
  if (clip == settings_.clip) return;
  if (voice_ != kNoVoice) AudioDevice::backend().stop(voice());
  paused_ = false;
  lastPlaying_ = false;
  lastPlayhead_ = 0;
  settings_.clip = std::move(clip);
  push();
}

void AudioSource::setVolume(float volume) {
  if (std::isnan(volume)) {
    spdlog::warn("[audio] volume must be a number in [0, 1]; kept {}", settings_.volume);
    return;
  }
  settings_.volume = std::clamp(volume, 0.0f, 1.0f);
  push();
}

void AudioSource::setPitch(float pitch) {
  // A pitch of 0 is accepted; negative, infinite and NaN values are refused.
  if (!std::isfinite(pitch) || pitch < 0) {
    spdlog::warn("[audio] pitch must be 0 or more (got {}); kept {}", pitch, settings_.pitch);
    return;
  }
  settings_.pitch = pitch;
  push();
}

void AudioSource::setLoop(bool loop) {
  settings_.loop = loop;
  push();
}

void AudioSource::setMute(bool mute) {
  settings_.mute = mute;
  push();
}

void AudioSource::setSpatialBlend(float blend) {
  if (std::isnan(blend)) {
    spdlog::warn("[audio] spatial blend must be a number in [0, 1]; kept {}", settings_.spatialBlend);
    return;
  }
  settings_.spatialBlend = std::clamp(blend, 0.0f, 1.0f);
  push();
}

bool AudioSource::isPlaying() const {
  if (voice_ == kNoVoice) return false;
  // The old voice number means nothing to the new backend, and a const method cannot move it, so
  // the last known state answers until the next move.
  if (voiceGeneration_ != AudioDevice::generation()) return lastPlaying_;
  return AudioDevice::backend().playing(voice_);
}

float AudioSource::time() const {
  if (voice_ == kNoVoice) return 0;
  if (voiceGeneration_ != AudioDevice::generation()) return static_cast<float>(lastPlayhead_);
  return static_cast<float>(AudioDevice::backend().playhead(voice_));
}

void AudioSource::setTime(float seconds) {
  const float length = settings_.clip ? settings_.clip->length() : 0.0f;
  // The negated comparison also catches NaN. A time equal to the clip's length is allowed.
  if (!settings_.clip || !(seconds >= 0) || seconds > length) {
    spdlog::warn("[audio] time {} s is outside the clip ({} s); playhead kept", seconds, length);
    return;
  }
  if (voice_ == kNoVoice) {
    spdlog::warn("[audio] cannot seek a source whose object has never been active; playhead kept");
    return;
  }
  AudioDevice::backend().seek(voice(), seconds);
  // Stored at once, so a backend replaced before the next update still resumes from the new
  // position.
  lastPlayhead_ = seconds;
}

void AudioSource::play() {
  if (!ready("play")) return;
  if (!settings_.clip) {
    spdlog::warn("[audio] '{}' has no clip to play; set one first", gameObject().name());
    return;
  }
  AudioBackend& backend = AudioDevice::backend();
  const AudioVoice v = voice();
  // The object may have moved since the last update, so the sound starts from where it is now.
  settings_.position = transform().position();
  backend.updateVoice(v, settings_);
  // Only a clip already playing restarts from 0. Otherwise the playhead is kept, so a position set
  // with setTime, or left by pause, is where playing starts.
  if (backend.playing(v)) backend.seek(v, 0);
  backend.play(v);
  paused_ = false;
  lastPlaying_ = true;
}

void AudioSource::pause() {
  if (!isPlaying()) return;
  AudioDevice::backend().pause(voice());
  paused_ = true;
  lastPlaying_ = false;
}

void AudioSource::unpause() {
  // Resumes only what pause() stopped; a source never started, or stopped since, stays quiet.
  if (!paused_) return;
  if (!ready("unpause")) return;
  AudioDevice::backend().play(voice());
  paused_ = false;
  lastPlaying_ = true;
}

void AudioSource::stop() {
  // Cleared before voice() is called: if that moves the source to a new backend, it must not start
  // the old sound again.
  paused_ = false;
  lastPlaying_ = false;
  lastPlayhead_ = 0;
  if (voice_ != kNoVoice) AudioDevice::backend().stop(voice());
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!ready("play a one-shot on")) return;
  if (!clip) {
    spdlog::warn("[audio] one-shot on '{}' has no clip; nothing played", gameObject().name());
    return;
  }
  if (std::isnan(volumeScale) || volumeScale < 0) {
    spdlog::warn("[audio] one-shot volume scale must be 0 or more (got {}); nothing played", volumeScale);
    return;
  }
  AudioDevice::backend().playOneShot(voice(), std::move(clip), volumeScale);
}

int AudioSource::oneShotsPlaying() const {
  // One-shots are not carried to a new backend, so an old voice has none left.
  if (voice_ == kNoVoice || voiceGeneration_ != AudioDevice::generation()) return 0;
  return AudioDevice::backend().oneShotCount(voice_);
}

void AudioSource::awake() { voice(); }

void AudioSource::onEnable() {
  if (playOnAwake_ && !playedOnAwake_) {
    // Set even when there is no clip, so a clip given later does not start by itself when the
    // object is enabled again.
    playedOnAwake_ = true;
    if (settings_.clip) play();
  }
}

void AudioSource::update() {
  AudioBackend& backend = AudioDevice::backend();
  const AudioVoice v = voice();
  const Vec3 position = transform().position();
  if (position != settings_.position) {
    settings_.position = position;
    backend.updateVoice(v, settings_);
  }
  // Uses unscaled time, so slowing or stopping game time does not hold the sound back. The state
  // is read after advancing, so it includes this frame.
  backend.advance(v, Engine::current().unscaledDeltaTime());
  lastPlayhead_ = backend.playhead(v);
  lastPlaying_ = backend.playing(v);
}

// Also clears a pause, so unpause() after re-enabling does nothing.
void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { releaseVoice(); }

}  // namespace marevo
