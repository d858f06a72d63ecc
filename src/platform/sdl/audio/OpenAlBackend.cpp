// OpenAL voices: the game's playhead model (pause keeps it, stop rewinds, seek anywhere) mapped onto
// device sources that are either running or stopped with the playhead kept here.
#include "platform/sdl/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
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

// Expects one or two channels; upload() folds anything wider to mono before asking.
ALenum formatFor(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

// Clips of more than two channels fold to mono (devices take mono or stereo).
std::vector<std::int16_t> foldToMono(std::span<const std::int16_t> pcm, int channels) {
  // One output sample per frame: 8 samples in 4 channels give 2.
  std::vector<std::int16_t> mono(pcm.size() / static_cast<std::size_t>(channels));
  for (std::size_t f = 0; f < mono.size(); ++f) {
    int sum = 0;
    for (int c = 0; c < channels; ++c) sum += pcm[f * static_cast<std::size_t>(channels) + c];
    // The sum is an int, so adding several 16-bit samples cannot overflow, and their average fits
    // 16 bits again. A frame of 100, 200, 300 and 400 becomes 250.
    mono[f] = static_cast<std::int16_t>(sum / channels);
  }
  return mono;
}

// Hands samples to a device buffer in a format it takes; false (logged once per call) on failure.
bool upload(unsigned buffer, const AudioClip& clip, std::span<const std::int16_t> pcm) {
  // Declared outside the branch because pcm may be pointed at it and must stay valid until the
  // device has copied the samples.
  std::vector<std::int16_t> folded;
  if (clip.channels() > 2) {
    folded = foldToMono(pcm, clip.channels());
    pcm = folded;
  }
  // Clears any older error, so the check below reports on this load alone.
  alGetError();
  alBufferData(buffer, formatFor(clip.channels() == 2 ? 2 : 1), pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.sampleRate());
  if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
    spdlog::warn("[audio] clip '{}' could not be loaded on the device (error 0x{:x}); it stays silent", clip.name(),
                 error);
    return false;
  }
  return true;
}
}  // namespace

// Returns null when the device or its context cannot be had, with whatever was opened closed
// again. An empty name asks for the default device. The context is made current before the
// constructor runs, because the constructor already makes AL calls, and those act on the current
// context.
std::unique_ptr<AudioBackend> OpenAlBackend::create(const std::string& deviceName) {
  // The library's own error chatter would go to stderr; we report the outcome ourselves.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!device) {
    spdlog::debug("[audio] no OpenAL device '{}'", deviceName.empty() ? "(default)" : deviceName);
    return nullptr;
  }
  // The game uses no effect sends; each one the library keeps ready costs memory in every voice it
  // reserves (it reserves a fixed 256 voices whatever the source count asked for).
  const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    spdlog::debug("[audio] OpenAL device opened but gave no context");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  // The fuller device name is tried first, then the older query; if both give null the name is
  // left empty.
  const ALCchar* opened = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
  if (!opened) opened = alcGetString(device, ALC_DEVICE_SPECIFIER);
  return std::unique_ptr<AudioBackend>(new OpenAlBackend(device, context, opened ? opened : ""));
}

// Makes a backend with no sound card behind it: the mix is produced only when render() asks for
// it. Returns null for a rate of 0 or less, or when the library lacks the loopback extension.
std::unique_ptr<OpenAlBackend> OpenAlBackend::createRendering(int sampleRate) {
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  if (sampleRate <= 0 || alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return nullptr;
  // Extension functions have to be looked up at run time; no device exists yet, so the lookup is
  // made with a null one.
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !render) return nullptr;
  ALCdevice* device = open(nullptr);
  if (!device) return nullptr;
  // Mono floats: what the mix is before any conversion, with nothing shaping it on the way out.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, sampleRate, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
                               ALC_MAX_AUXILIARY_SENDS, 0, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend(device, context, "rendering"));
  // This pointer is what render() tests, so a backend without it refuses to render.
  backend->render_ = reinterpret_cast<void*>(render);
  return backend;
}

// Fills the whole span and moves the mix on by that much. The loopback format is mono, so one
// float is one frame: 480 floats at 48000 Hz are 10 ms of sound.
bool OpenAlBackend::render(std::span<float> out) {
  if (!render_) return false;
  reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_)(asDevice(device_), out.data(), static_cast<ALCsizei>(out.size()));
  return true;
}

// The factory holds its own copy of the name, so it does not depend on the caller's string.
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
  // AL deletions act on the current context, so ours must be current while its sources and buffers
  // go.
  alcMakeContextCurrent(asContext(context_));
  for (auto& [id, v] : voices_) {
    for (auto& shot : v.oneShots) alDeleteSources(1, &shot.source);
    closeStream(v);
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  voices_.clear();
  // Buffers go after the sources, since AL refuses to delete a buffer that a source still holds.
  for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.id);
  buffers_.clear();
  // A context must not be current when it is destroyed. If ours was the current one, none is left
  // current; otherwise the other is restored.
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

// Voices and one-shots playing the same clip share one device buffer, counted by users. Each
// non-zero result must be paired with one releaseBuffer() call. Returns 0, AL's "no buffer", for a
// null or empty clip or a failed load; a failure is not recorded, so the next request tries again.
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
  if (alGetError() != AL_NO_ERROR || !upload(id, *clip, clip->pcm())) {
    alDeleteBuffers(1, &id);
    return 0;
  }
  buffers_[clip.get()] = Buffer{id, 1};
  return id;
}

// A clip exactly at the limit is still loaded whole; only longer ones stream.
bool OpenAlBackend::streams(const AudioClip& clip) const { return clip.length() > streamAboveSeconds_; }

// Reads the clip from the voice's settings, so the new clip must be stored there first. It only
// prepares the stream: sound is queued later, when sync() calls restartStream(). If the device has
// no buffers left, v.stream stays null.
void OpenAlBackend::openStream(Voice& v) {
  auto stream = std::make_unique<Stream>();
  stream->reader = AudioStream(v.settings.clip, v.settings.loop);
  alGetError();
  alGenBuffers(kStreamBuffers, stream->buffers.data());
  if (alGetError() != AL_NO_ERROR) {
    spdlog::warn("[audio] no device buffers to stream '{}'; it stays silent", v.settings.clip->name());
    return;
  }
  stream->idle.assign(stream->buffers.begin(), stream->buffers.end());
  // The background task holds its own reference to the clip, which keeps the clip alive until the
  // task ends.
  if (!v.settings.clip->ready()) {
    // Music starts a moment late rather than stalling a frame while it is composed.
    stream->preparing = std::async(std::launch::async, [clip = v.settings.clip] { clip->prepare(); });
  }
  v.stream = std::move(stream);
}

// Polls with a zero wait, so it never blocks a frame. Once get() has been called the future is no
// longer valid, and later calls return true at once.
bool OpenAlBackend::streamReady(Stream& s) {
  if (!s.preparing.valid()) return true;
  if (s.preparing.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  s.preparing.get();
  return true;
}

// Also works for a voice without a stream, where it does nothing. The source is stopped and
// emptied first, because queued buffers cannot be deleted.
void OpenAlBackend::closeStream(Voice& v) {
  if (!v.stream) return;
  if (v.source) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
  }
  alDeleteBuffers(kStreamBuffers, v.stream->buffers.data());
  // The clip must not be unloaded while the background task is still preparing it.
  if (v.stream->preparing.valid()) v.stream->preparing.wait();
  // This reference outlives the reader, and the reset that follows takes this voice out of the
  // search for other users of the clip.
  const std::shared_ptr<const AudioClip> clip = v.stream->reader.clip();
  v.stream.reset();
  // Music nobody streams any more lets its samples go; it is made again if played again.
  const bool streamedElsewhere = std::any_of(voices_.begin(), voices_.end(), [&](const auto& entry) {
    return entry.second.stream && entry.second.stream->reader.clip() == clip;
  });
  if (clip && !streamedElsewhere) clip->unload();
}

// Reads the next stretch of the clip into one idle buffer and puts it at the end of the source's
// queue. False means nothing was queued, at the end of the clip or on a failed load, and the
// caller keeps the buffer.
bool OpenAlBackend::queueChunk(Voice& v, unsigned buffer) {
  Stream& s = *v.stream;
  const AudioClip& clip = *s.reader.clip();
  const auto frames = static_cast<std::size_t>(std::llround(kStreamBufferSeconds * clip.sampleRate()));
  // Sized in samples, not frames: half a second of stereo at 44100 Hz would be 22050 frames and
  // 44100 samples. The device copies what it is given, so one scratch vector serves all streams.
  chunk_.resize(frames * static_cast<std::size_t>(clip.channels()));
  // Taken before fill() moves the cursor; deviceOffset() needs to know where in the clip this
  // chunk began.
  const std::size_t start = s.reader.frameAfter(s.reader.cursor(), 0);
  const std::size_t n = s.reader.fill(chunk_);
  if (n == 0 || !upload(buffer, clip, std::span(chunk_).first(n * static_cast<std::size_t>(clip.channels()))))
    return false;
  alSourceQueueBuffers(v.source, 1, &buffer);
  // The real frame count is kept, since the last chunk of a clip can be shorter than the rest.
  s.queued.push_back({buffer, start, n});
  return true;
}

// Empties the queue and refills it from the given frame. The source is left stopped, so the caller
// must start it afterwards.
void OpenAlBackend::restartStream(Voice& v, std::size_t frame) {
  Stream& s = *v.stream;
  alSourceStop(v.source);
  // Setting buffer 0 on a stopped source detaches its whole queue at once, so every buffer is idle
  // again.
  alSourcei(v.source, AL_BUFFER, 0);
  s.queued.clear();
  s.idle.assign(s.buffers.begin(), s.buffers.end());
  s.reader.seek(frame);
  pumpStream(v);
}

// Takes back the buffers the device has finished with and refills idle ones until none are left or
// the clip has no more to give. A buffer leaves the idle list only once it has been queued.
void OpenAlBackend::pumpStream(Voice& v) {
  Stream& s = *v.stream;
  ALint processed = 0;
  alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0 && !s.queued.empty(); --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(v.source, 1, &buffer);
    // The device returns buffers in the order they were queued, so the front entry is the one just
    // taken back.
    s.queued.pop_front();
    s.idle.push_back(buffer);
  }
  while (!s.idle.empty() && queueChunk(v, s.idle.back())) s.idle.pop_back();
}

// Callers detach or delete their source first, because the last release deletes the buffer. A clip
// with no buffer here is ignored.
void OpenAlBackend::releaseBuffer(const AudioClip* clip) {
  auto it = buffers_.find(clip);
  if (it == buffers_.end()) return;
  if (--it->second.users > 0) return;
  alDeleteBuffers(1, &it->second.id);
  buffers_.erase(it);
}

// A voice is made even when the device has no source for it. It then has source 0, and the other
// methods still keep its settings and wishes but skip the device calls.
AudioVoice OpenAlBackend::createVoice() {
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    spdlog::warn("[audio] the device has no free sources; a voice stays silent");
    source = 0;
  }
  const AudioVoice id = nextVoice_++;
  // When the counter wraps it passes over kNoVoice, which must not be handed out as an id.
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

// The source goes before the buffer, which it would otherwise still hold. Source 0 also marks the
// entry as finished, which advance() uses to erase it.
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
  // Noted before closeStream() clears it: a streamed clip has its own buffers and took no share in
  // buffers_, so there is none to release.
  const bool streamed = v->stream != nullptr;
  closeStream(*v);
  if (v->source) {
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, 0);
    alDeleteSources(1, &v->source);
  }
  if (v->settings.clip && !streamed) releaseBuffer(v->settings.clip.get());
  voices_.erase(voice);
}

unsigned OpenAlBackend::deviceSource(AudioVoice voice) const {
  const Voice* v = find(voice);
  return v ? v->source : 0;
}

// Anything but playing counts as stopped, including a source not yet started. The starting value
// means a failed query reads as stopped too.
bool OpenAlBackend::deviceStopped(unsigned source) const {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state != AL_PLAYING;
}

// Gives the position in the clip, in seconds. For a stream the device counts from the oldest
// queued chunk, so the chunks are walked: with two of 1000 frames and an offset of 1200, the first
// takes 1000 and the answer lies 200 frames into the second.
double OpenAlBackend::deviceOffset(const Voice& v) const {
  if (!v.settings.clip) return 0;
  ALint offset = 0;
  alGetSourcei(v.source, AL_SAMPLE_OFFSET, &offset);
  const double rate = v.settings.clip->sampleRate();
  if (!v.stream) return static_cast<double>(offset) / rate;
  // A queue's offset counts from its oldest buffer still queued.
  auto left = static_cast<std::size_t>(std::max(0, offset));
  for (const Queued& q : v.stream->queued) {
    if (left < q.frames) return static_cast<double>(v.stream->reader.frameAfter(q.start, left)) / rate;
    left -= q.frames;
  }
  // With nothing queued the reader's own position is the best answer; an offset past all chunks
  // gives the end of the last one.
  if (v.stream->queued.empty()) return static_cast<double>(v.stream->reader.cursor()) / rate;
  const Queued& last = v.stream->queued.back();
  return static_cast<double>(v.stream->reader.frameAfter(last.start, last.frames)) / rate;
}

// The device stops by itself at the end of a clip and tells nobody. Methods that act on a voice
// call this first, so that running matches the device: play() on a finished clip then finds it
// rewound and starts it again.
void OpenAlBackend::refresh(Voice& v) {
  if (!v.running || !deviceStopped(v.source)) return;
  if (v.stream) {
    // A stream the game stalled past its queued sound carries on where it ran dry.
    pumpStream(v);
    if (!v.stream->queued.empty()) {
      alSourcePlay(v.source);
      return;
    }
  }
  // Ran to its end: like the null backend, a finished clip stops and rewinds.
  v.running = false;
  v.wantPlaying = false;
  v.storedPlayhead = 0;
}

// Brings the device in line with what the game wants. A voice runs when it is wanted, has a loaded
// clip and its pitch is at least kMinPitch; otherwise it is stopped and its playhead kept. With no
// change it does nothing, so it can be called freely.
void OpenAlBackend::sync(Voice& v) {
  if (!v.source) return;
  const bool loaded = v.stream ? streamReady(*v.stream) : v.settings.clip && buffers_.contains(v.settings.clip.get());
  const bool run = v.wantPlaying && v.settings.clip && loaded && v.settings.pitch >= kMinPitch;
  if (run && !v.running) {
    const auto frames = static_cast<ALint>(v.settings.clip->frameCount());
    const auto offset = static_cast<ALint>(std::llround(v.storedPlayhead * v.settings.clip->sampleRate()));
    // Keeps the start inside the clip: 2.0 s into a clip of 88200 frames at 44100 Hz would be
    // frame 88200, one past the end, and becomes 88199.
    const ALint from = std::clamp(offset, 0, std::max(0, frames - 1));
    if (v.stream) {
      restartStream(v, static_cast<std::size_t>(from));
    } else {
      alSourceStop(v.source);
      // An offset set on a stopped source takes effect at the next play.
      alSourcei(v.source, AL_SAMPLE_OFFSET, from);
    }
    alSourcePlay(v.source);
    v.running = true;
  } else if (!run && v.running) {
    // The offset must be read before the stop, since a stopped source reports 0.
    v.storedPlayhead = deviceOffset(v);
    alSourceStop(v.source);
    v.running = false;
  }
}

void OpenAlBackend::applyPose(unsigned source, const AudioVoiceSettings& s) const {
  // Everything is placed relative to the listener, so a partial spatial blend can pull a sound
  // towards the listener's head; the device's listener stays at the origin facing -z.
  const Vec3 local = glm::inverse(listenerRotation_) * (s.position - listenerPosition_);
  // The blend scales the distance: a sound 10 units ahead at blend 0.5 is placed 5 units ahead. At
  // 0 it sits on the listener and the rolloff is off, so distance no longer matters.
  const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  // Our forward is +z, the device's is -z.
  alSource3f(source, AL_POSITION, local.x * blend, local.y * blend, -local.z * blend);
  alSourcef(source, AL_ROLLOFF_FACTOR, blend > 0 ? 1.0f : 0.0f);
}

// The scale is 1 for the voice itself and the one-shot's own factor for one-shots: volume 0.5 with
// scale 0.5 gives 0.25. Pitch is held above 0 for the device; stopping a voice at pitch 0 is left
// to sync().
void OpenAlBackend::applyGain(unsigned source, const AudioVoiceSettings& s, float scale) const {
  const float gain = s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f) * std::max(0.0f, scale);
  alSourcef(source, AL_GAIN, gain);
  alSourcef(source, AL_PITCH, std::clamp(s.pitch, kMinPitch, kMaxPitch));
}

// Takes over new settings, changing the clip's buffer or stream only when the clip differs. The
// old clip is let go while v->settings still names it, and the new settings are stored after that.
void OpenAlBackend::updateVoice(AudioVoice voice, const AudioVoiceSettings& settings) {
  Voice* v = find(voice);
  if (!v) return;
  refresh(*v);
  if (settings.clip != v->settings.clip) {
    if (v->source) {
      if (v->running) alSourceStop(v->source);
      // The old buffer must be off the source before it is released, or AL would refuse to delete
      // it.
      alSourcei(v->source, AL_BUFFER, 0);
    }
    // The device was stopped here, so sync() at the end starts the new clip if the voice is still
    // wanted.
    v->running = false;
    if (v->stream)
      closeStream(*v);
    else if (v->settings.clip)
      releaseBuffer(v->settings.clip.get());
    if (settings.clip && streams(*settings.clip)) {
      v->settings.clip = settings.clip;
      if (v->source) openStream(*v);
    } else {
      // The buffer is taken even for a voice without a source, so the later release has a share to
      // give back.
      const unsigned buffer = acquireBuffer(settings.clip);
      if (v->source && buffer) alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    }
    // The playhead carries over but cannot pass the new clip's end: 8 s kept from the old clip
    // becomes 3 s in a clip 3 s long.
    v->storedPlayhead = settings.clip ? std::min(v->storedPlayhead, static_cast<double>(settings.clip->length())) : 0;
  }
  v->settings = settings;
  // A stream loops by reading on from the start; the device would loop only what is queued.
  if (v->stream) v->stream->reader.setLoop(settings.loop);
  if (v->source) {
    alSourcei(v->source, AL_LOOPING, settings.loop && !v->stream ? AL_TRUE : AL_FALSE);
    applyGain(v->source, settings, 1.0f);
    applyPose(v->source, settings);
  }
  for (auto& shot : v->oneShots) {
    applyGain(shot.source, settings, shot.volumeScale);
    applyPose(shot.source, settings);
  }
  sync(*v);
}

// Only records the wish; sync() decides whether sound can start now. If the pitch is 0 or the clip
// is still being prepared, a later updateVoice() or advance() starts it. A running voice is not
// restarted.
void OpenAlBackend::play(AudioVoice voice) {
  Voice* v = find(voice);
  if (!v || !v->settings.clip) return;
  refresh(*v);
  v->wantPlaying = true;
  sync(*v);
}

// One-shots play on; only the voice's own clip is held, with its position saved by sync().
void OpenAlBackend::pause(AudioVoice voice) {
  Voice* v = find(voice);
  if (!v) return;
  refresh(*v);
  v->wantPlaying = false;
  sync(*v);
}

// Unlike pause(), this rewinds to 0 and also cuts off the one-shots. Nothing has to be read from
// the device, so refresh() and sync() are not needed.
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
  // Infinity and NaN are turned into 0 first, as clamping would let a NaN through.
  const double target = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, length);
  if (v->running) {
    const auto frames = static_cast<ALint>(v->settings.clip->frameCount());
    const auto offset = static_cast<ALint>(std::llround(target * v->settings.clip->sampleRate()));
    const ALint to = std::clamp(offset, 0, std::max(0, frames - 1));
    if (v->stream) {
      restartStream(*v, static_cast<std::size_t>(to));
      // restartStream() leaves the source stopped, so it has to be started again here.
      alSourcePlay(v->source);
    } else {
      alSourcei(v->source, AL_SAMPLE_OFFSET, to);
    }
  } else {
    // A held voice only remembers the target; sync() applies it on the next start.
    v->storedPlayhead = target;
  }
}

// Being const, this cannot call refresh(), so it works out what refresh() would find: a voice that
// ran to its end reads 0 although it is still marked as running.
double OpenAlBackend::playhead(AudioVoice voice) const {
  const Voice* v = find(voice);
  if (!v) return 0;
  if (!v->running) return v->storedPlayhead;
  if (!deviceStopped(v->source)) return deviceOffset(*v);
  // A stream that ran dry resumes where its reader stands at the next frame update.
  if (v->stream && !v->stream->reader.finished())
    return static_cast<double>(v->stream->reader.frameAfter(v->stream->reader.cursor(), 0)) /
           v->settings.clip->sampleRate();
  return 0.0;
}

// A wanted voice held at pitch 0 or waiting for its clip counts as playing, and so does a stream
// that ran dry with more left to read.
bool OpenAlBackend::playing(AudioVoice voice) const {
  const Voice* v = find(voice);
  if (!v || !v->wantPlaying) return false;
  if (v->stream && v->running && !v->stream->reader.finished()) return true;
  return !v->running || !deviceStopped(v->source);
}

// Each one-shot gets a source of its own, so several can overlap each other and the voice's clip.
// The clip is loaded whole whatever its length. With no free source or no buffer the sound is
// skipped.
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
  // The scale is kept so that updateVoice() can work out the gain again when the voice's settings
  // change.
  v->oneShots.push_back({source, std::move(clip), volumeScale});
}

// Asks the device, so one-shots that have ended but have not yet been removed by advance() are not
// counted.
int OpenAlBackend::oneShotCount(AudioVoice voice) const {
  const Voice* v = find(voice);
  if (!v) return 0;
  return static_cast<int>(std::count_if(v->oneShots.begin(), v->oneShots.end(),
                                        [this](const OneShot& s) { return !deviceStopped(s.source); }));
}

// The per-frame upkeep. The time passed is ignored because the device keeps its own; streams need
// this call often enough to be refilled before their queue runs out.
void OpenAlBackend::advance(AudioVoice voice, double) {
  Voice* v = find(voice);
  if (!v) return;
  refresh(*v);
  if (v->stream && v->running) pumpStream(*v);
  // A stream waiting for its clip to be made starts once it is.
  if (v->stream && v->wantPlaying && !v->running) sync(*v);
  // Finished one-shots are first released and marked with source 0, then erased together, so the
  // vector does not change during the loop.
  for (auto& shot : v->oneShots)
    if (deviceStopped(shot.source)) dropOneShot(shot);
  std::erase_if(v->oneShots, [](const OneShot& s) { return s.source == 0; });
}

void OpenAlBackend::setListener(const Vec3& position, const Quat& rotation) {
  if (position == listenerPosition_ && rotation == listenerRotation_) return;
  listenerPosition_ = position;
  listenerRotation_ = rotation;
  for (auto& [id, v] : voices_) {
    // At blend 0 the pose is the same wherever the listener is, so these voices need no update.
    if (v.settings.spatialBlend <= 0) continue;
    if (v.source) applyPose(v.source, v.settings);
    for (auto& shot : v.oneShots) applyPose(shot.source, v.settings);
  }
}

void OpenAlBackend::setMasterVolume(float volume) {
  // Clamping would pass a NaN on to the device, so a volume that is not finite counts as full.
  alListenerf(AL_GAIN, std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f);
}

}  // namespace marevo
