// OpenAL voices: the game's playhead model (pause keeps it, stop rewinds, seek anywhere) mapped onto
// device sources that are either running or stopped with the playhead kept here.
#include "platform/sdl/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/audio/AudioDevice.h"

namespace marevo {

namespace {
// Below this the voice holds still: the game winds the pitch up from 0, and a device source
// cannot run at pitch 0.
constexpr float kMinPitch = 1e-3f;
constexpr float kMaxPitch = 8.0f;

ALCdevice* asDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* asContext(void* p) { return static_cast<ALCcontext*>(p); }

ALenum formatFor(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

// Clips of more than two channels fold to mono (devices take mono or stereo).
std::vector<std::int16_t> foldToMono(const AudioClip& clip) {
  const auto pcm = clip.pcm();
  const int channels = clip.channels();
  std::vector<std::int16_t> mono(clip.frameCount());
  for (std::size_t f = 0; f < mono.size(); ++f) {
    int sum = 0;
    for (int c = 0; c < channels; ++c) sum += pcm[f * static_cast<std::size_t>(channels) + c];
    mono[f] = static_cast<std::int16_t>(sum / channels);
  }
  return mono;
}
}  // namespace

std::unique_ptr<AudioBackend> OpenAlBackend::create(const std::string& deviceName) {
  // The library's own error chatter would go to stderr; we report the outcome ourselves.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!device) {
    spdlog::debug("[audio] no OpenAL device '{}'", deviceName.empty() ? "(default)" : deviceName);
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    spdlog::debug("[audio] OpenAL device opened but gave no context");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  const ALCchar* opened = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
  if (!opened) opened = alcGetString(device, ALC_DEVICE_SPECIFIER);
  return std::unique_ptr<AudioBackend>(new OpenAlBackend(device, context, opened ? opened : ""));
}

bool OpenAlBackend::install(const std::string& deviceName) {
  return AudioDevice::open([deviceName] { return create(deviceName); });
}

OpenAlBackend::OpenAlBackend(void* device, void* context, std::string deviceName)
    : device_(device), context_(context), deviceName_(std::move(deviceName)) {
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alListenerf(AL_GAIN, 1.0f);
  spdlog::debug("[audio] OpenAL device '{}' open", deviceName_);
}

OpenAlBackend::~OpenAlBackend() {
  // A replacement backend may already own the current context; hand it back afterwards.
  ALCcontext* previous = alcGetCurrentContext();
  alcMakeContextCurrent(asContext(context_));
  for (auto& [id, v] : voices_) {
    for (auto& shot : v.oneShots) alDeleteSources(1, &shot.source);
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  voices_.clear();
  for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.id);
  buffers_.clear();
  alcMakeContextCurrent(previous == asContext(context_) ? nullptr : previous);
  alcDestroyContext(asContext(context_));
  alcCloseDevice(asDevice(device_));
}

OpenAlBackend::Voice* OpenAlBackend::find(AudioVoice voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

const OpenAlBackend::Voice* OpenAlBackend::find(AudioVoice voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

unsigned OpenAlBackend::acquireBuffer(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip || clip->frameCount() == 0) return 0;
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    ++it->second.users;
    return it->second.id;
  }
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  std::vector<std::int16_t> folded;
  std::span<const std::int16_t> pcm = clip->pcm();
  if (clip->channels() > 2) {
    folded = foldToMono(*clip);
    pcm = folded;
  }
  alBufferData(id, formatFor(clip->channels() == 2 ? 2 : 1), pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sampleRate());
  if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
    spdlog::warn("[audio] clip '{}' could not be loaded on the device (error 0x{:x}); it stays silent", clip->name(),
                 error);
    alDeleteBuffers(1, &id);
    return 0;
  }
  buffers_[clip.get()] = Buffer{id, 1};
  return id;
}

void OpenAlBackend::releaseBuffer(const AudioClip* clip) {
  auto it = buffers_.find(clip);
  if (it == buffers_.end()) return;
  if (--it->second.users > 0) return;
  alDeleteBuffers(1, &it->second.id);
  buffers_.erase(it);
}

AudioVoice OpenAlBackend::createVoice() {
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    spdlog::warn("[audio] the device has no free sources; a voice stays silent");
    source = 0;
  }
  const AudioVoice id = nextVoice_++;
  if (nextVoice_ == kNoVoice) nextVoice_ = 1;
  Voice& v = voices_[id];
  v.source = source;
  if (source) {
    alSourcef(source, AL_REFERENCE_DISTANCE, 1.0f);
    alSourcef(source, AL_MAX_DISTANCE, 500.0f);
    applyPose(source, v.settings);
  }
  return id;
}

void OpenAlBackend::dropOneShot(OneShot& shot) {
  if (shot.source) {
    alSourceStop(shot.source);
    alDeleteSources(1, &shot.source);
    shot.source = 0;
  }
  if (shot.clip) releaseBuffer(shot.clip.get());
  shot.clip.reset();
}

void OpenAlBackend::destroyVoice(AudioVoice voice) {
  Voice* v = find(voice);
  if (!v) return;
  for (auto& shot : v->oneShots) dropOneShot(shot);
  if (v->source) {
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, 0);
    alDeleteSources(1, &v->source);
  }
  if (v->settings.clip) releaseBuffer(v->settings.clip.get());
  voices_.erase(voice);
}

unsigned OpenAlBackend::deviceSource(AudioVoice voice) const {
  const Voice* v = find(voice);
  return v ? v->source : 0;
}

bool OpenAlBackend::deviceStopped(unsigned source) const {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state != AL_PLAYING;
}

double OpenAlBackend::deviceOffset(const Voice& v) const {
  if (!v.settings.clip) return 0;
  ALint offset = 0;
  alGetSourcei(v.source, AL_SAMPLE_OFFSET, &offset);
  return static_cast<double>(offset) / v.settings.clip->sampleRate();
}

void OpenAlBackend::refresh(Voice& v) {
  if (!v.running || !deviceStopped(v.source)) return;
  // Ran to its end: like the null backend, a finished clip stops and rewinds.
  v.running = false;
  v.wantPlaying = false;
  v.storedPlayhead = 0;
}

void OpenAlBackend::sync(Voice& v) {
  if (!v.source) return;
  const bool run =
      v.wantPlaying && v.settings.clip && buffers_.contains(v.settings.clip.get()) && v.settings.pitch >= kMinPitch;
  if (run && !v.running) {
    const auto frames = static_cast<ALint>(v.settings.clip->frameCount());
    const auto offset = static_cast<ALint>(std::llround(v.storedPlayhead * v.settings.clip->sampleRate()));
    alSourceStop(v.source);
    alSourcei(v.source, AL_SAMPLE_OFFSET, std::clamp(offset, 0, std::max(0, frames - 1)));
    alSourcePlay(v.source);
    v.running = true;
  } else if (!run && v.running) {
    v.storedPlayhead = deviceOffset(v);
    alSourceStop(v.source);
    v.running = false;
  }
}

void OpenAlBackend::applyPose(unsigned source, const AudioVoiceSettings& s) const {
  // Everything is placed relative to the listener, so a partial spatial blend can pull a sound
  // towards the listener's head; the device's listener stays at the origin facing -z.
  const Vec3 local = glm::inverse(listenerRotation_) * (s.position - listenerPosition_);
  const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  // Our forward is +z, the device's is -z.
  alSource3f(source, AL_POSITION, local.x * blend, local.y * blend, -local.z * blend);
  alSourcef(source, AL_ROLLOFF_FACTOR, blend > 0 ? 1.0f : 0.0f);
}

void OpenAlBackend::applyGain(unsigned source, const AudioVoiceSettings& s, float scale) const {
  const float gain = s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f) * std::max(0.0f, scale);
  alSourcef(source, AL_GAIN, gain);
  alSourcef(source, AL_PITCH, std::clamp(s.pitch, kMinPitch, kMaxPitch));
}

void OpenAlBackend::updateVoice(AudioVoice voice, const AudioVoiceSettings& settings) {
  Voice* v = find(voice);
  if (!v) return;
  refresh(*v);
  if (settings.clip != v->settings.clip) {
    if (v->source) {
      if (v->running) alSourceStop(v->source);
      alSourcei(v->source, AL_BUFFER, 0);
    }
    v->running = false;
    if (v->settings.clip) releaseBuffer(v->settings.clip.get());
    const unsigned buffer = acquireBuffer(settings.clip);
    if (v->source && buffer) alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    v->storedPlayhead = settings.clip ? std::min(v->storedPlayhead, static_cast<double>(settings.clip->length())) : 0;
  }
  v->settings = settings;
  if (v->source) {
    alSourcei(v->source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    applyGain(v->source, settings, 1.0f);
    applyPose(v->source, settings);
  }
  for (auto& shot : v->oneShots) {
    applyGain(shot.source, settings, shot.volumeScale);
    applyPose(shot.source, settings);
  }
  sync(*v);
}

void OpenAlBackend::play(AudioVoice voice) {
  Voice* v = find(voice);
  if (!v || !v->settings.clip) return;
  refresh(*v);
  v->wantPlaying = true;
  sync(*v);
}

void OpenAlBackend::pause(AudioVoice voice) {
  Voice* v = find(voice);
  if (!v) return;
  refresh(*v);
  v->wantPlaying = false;
  sync(*v);
}

void OpenAlBackend::stop(AudioVoice voice) {
  Voice* v = find(voice);
  if (!v) return;
  if (v->source) alSourceStop(v->source);
  v->running = false;
  v->wantPlaying = false;
  v->storedPlayhead = 0;
  for (auto& shot : v->oneShots) dropOneShot(shot);
  v->oneShots.clear();
}

void OpenAlBackend::seek(AudioVoice voice, double seconds) {
  Voice* v = find(voice);
  if (!v) return;
  refresh(*v);
  const double length = v->settings.clip ? v->settings.clip->length() : 0.0;
  const double target = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, length);
  if (v->running) {
    const auto frames = static_cast<ALint>(v->settings.clip->frameCount());
    const auto offset = static_cast<ALint>(std::llround(target * v->settings.clip->sampleRate()));
    alSourcei(v->source, AL_SAMPLE_OFFSET, std::clamp(offset, 0, std::max(0, frames - 1)));
  } else {
    v->storedPlayhead = target;
  }
}

double OpenAlBackend::playhead(AudioVoice voice) const {
  const Voice* v = find(voice);
  if (!v) return 0;
  if (!v->running) return v->storedPlayhead;
  return deviceStopped(v->source) ? 0.0 : deviceOffset(*v);
}

bool OpenAlBackend::playing(AudioVoice voice) const {
  const Voice* v = find(voice);
  if (!v || !v->wantPlaying) return false;
  return !v->running || !deviceStopped(v->source);
}

void OpenAlBackend::playOneShot(AudioVoice voice, std::shared_ptr<const AudioClip> clip, float volumeScale) {
  Voice* v = find(voice);
  if (!v || !clip) return;
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    spdlog::debug("[audio] no free device source for one-shot '{}'; skipped", clip->name());
    return;
  }
  const unsigned buffer = acquireBuffer(clip);
  if (!buffer) {
    alDeleteSources(1, &source);
    return;
  }
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source, AL_REFERENCE_DISTANCE, 1.0f);
  alSourcef(source, AL_MAX_DISTANCE, 500.0f);
  applyGain(source, v->settings, volumeScale);
  applyPose(source, v->settings);
  alSourcePlay(source);
  v->oneShots.push_back({source, std::move(clip), volumeScale});
}

int OpenAlBackend::oneShotCount(AudioVoice voice) const {
  const Voice* v = find(voice);
  if (!v) return 0;
  return static_cast<int>(std::count_if(v->oneShots.begin(), v->oneShots.end(),
                                        [this](const OneShot& s) { return !deviceStopped(s.source); }));
}

void OpenAlBackend::advance(AudioVoice voice, double) {
  Voice* v = find(voice);
  if (!v) return;
  refresh(*v);
  for (auto& shot : v->oneShots)
    if (deviceStopped(shot.source)) dropOneShot(shot);
  std::erase_if(v->oneShots, [](const OneShot& s) { return s.source == 0; });
}

void OpenAlBackend::setListener(const Vec3& position, const Quat& rotation) {
  if (position == listenerPosition_ && rotation == listenerRotation_) return;
  listenerPosition_ = position;
  listenerRotation_ = rotation;
  for (auto& [id, v] : voices_) {
    if (v.settings.spatialBlend <= 0) continue;
    if (v.source) applyPose(v.source, v.settings);
    for (auto& shot : v.oneShots) applyPose(shot.source, v.settings);
  }
}

void OpenAlBackend::setMasterVolume(float volume) {
  alListenerf(AL_GAIN, std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f);
}

}  // namespace marevo
