// Playheads without a device: advanced by the sources' frame updates in real time.
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace marevo {

AudioVoice NullAudioBackend::createVoice() {
  const AudioVoice id = nextVoice_++;
  // kNoVoice is skipped when the counter comes round to it, so a new voice never gets the id that
  // means none.
  if (nextVoice_ == kNoVoice) nextVoice_ = 1;
  voices_[id] = Voice{};
  return id;
}

void NullAudioBackend::destroyVoice(AudioVoice voice) { voices_.erase(voice); }

NullAudioBackend::Voice* NullAudioBackend::find(AudioVoice voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

const NullAudioBackend::Voice* NullAudioBackend::voice(AudioVoice voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioBackend::updateVoice(AudioVoice voice, const AudioVoiceSettings& settings) {
  if (Voice* v = find(voice)) v->settings = settings;
}

// Starts from the current playhead, so play after pause resumes; a voice without a clip is not
// started.
void NullAudioBackend::play(AudioVoice voice) {
  Voice* v = find(voice);
  if (v && v->settings.clip) v->playing = true;
}

void NullAudioBackend::pause(AudioVoice voice) {
  if (Voice* v = find(voice)) v->playing = false;
}

void NullAudioBackend::stop(AudioVoice voice) {
  if (Voice* v = find(voice)) {
    v->playing = false;
    v->playhead = 0;
    v->oneShots.clear();
  }
}

void NullAudioBackend::seek(AudioVoice voice, double seconds) {
  // Only the low end is clamped here; a playhead beyond the clip is wrapped or ended by the next
  // advance while playing.
  if (Voice* v = find(voice)) v->playhead = std::max(0.0, seconds);
}

double NullAudioBackend::playhead(AudioVoice voice) const {
  const Voice* v = this->voice(voice);
  return v ? v->playhead : 0.0;
}

bool NullAudioBackend::playing(AudioVoice voice) const {
  const Voice* v = this->voice(voice);
  return v && v->playing;
}

void NullAudioBackend::playOneShot(AudioVoice voice, std::shared_ptr<const AudioClip> clip, float volumeScale) {
  Voice* v = find(voice);
  if (!v || !clip) return;
  v->oneShots.push_back({std::move(clip), volumeScale, 0.0});
}

int NullAudioBackend::oneShotCount(AudioVoice voice) const {
  const Voice* v = this->voice(voice);
  return v ? static_cast<int>(v->oneShots.size()) : 0;
}

void NullAudioBackend::advance(AudioVoice voice, double realSeconds) {
  Voice* v = find(voice);
  if (!v || realSeconds <= 0) return;
  // Pitch scales time for the clip and its one-shots alike: 0.5 s at pitch 2 moves a playhead 1 s,
  // and pitch 0 holds it still.
  const double step = realSeconds * v->settings.pitch;
  if (v->playing) {
    const double length = v->settings.clip ? v->settings.clip->length() : 0.0;
    v->playhead += step;
    // A missing or zero-length clip is handled first, because fmod by zero would leave the
    // playhead NaN.
    if (length <= 0) {
      v->playing = false;
      v->playhead = 0;
    } else if (v->playhead >= length) {
      if (v->settings.loop) {
        // The remainder keeps the overshoot: in a 2 s clip, 1.5 s plus a 5 s step is 6.5 s and
        // lands on 0.5 s.
        v->playhead = std::fmod(v->playhead, length);
      } else {
        v->playing = false;
        v->playhead = 0;
      }
    }
  }
  // One-shots move even while the voice is paused. playOneShot admits no null clip, so length()
  // can be called unchecked below.
  for (auto& shot : v->oneShots) shot.playhead += step;
  std::erase_if(v->oneShots, [](const OneShot& s) { return s.playhead >= s.clip->length(); });
}

void NullAudioBackend::setListener(const Vec3& position, const Quat& rotation) {
  listenerPosition_ = position;
  listenerRotation_ = rotation;
}

}  // namespace marevo
