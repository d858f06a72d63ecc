// The sound-device backend: one OpenAL source per voice (plus one per live one-shot), one buffer
// per short clip in use; a long clip (music) streams through a few small buffers refilled as they
// play, so the device never holds a copy of it. The device keeps the clock; this class reads it back.
#pragma once

#include <array>
#include <deque>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioStream.h"

namespace marevo {

class OpenAlBackend : public AudioBackend {
 public:
  // Opens the named device (empty: the default one). Returns nullptr when there is no device or
  // context; the reason goes to the debug log and AudioDevice::open reports the fallback.
  static std::unique_ptr<AudioBackend> create(const std::string& deviceName = {});
  // A device that mixes into memory when asked (one channel of floats at the rate given) instead of
  // playing to a sound card; nullptr where the library cannot.
  static std::unique_ptr<OpenAlBackend> createRendering(int sampleRate);
  // Mixes the next out.size() frames of a rendering device; false on a device that plays itself.
  bool render(std::span<float> out);
  // Puts this backend in the process slot, or keeps the null backend; returns whether it is in use.
  static bool install(const std::string& deviceName = {});

  ~OpenAlBackend() override;
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  std::string_view name() const override { return "openal"; }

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
  void setMasterVolume(float volume) override;

  // Clips longer than this stream; shorter ones go to the device whole.
  static constexpr double kStreamAboveSeconds = 4.0;
  // Takes effect for clips set from now on.
  void setStreamAboveSeconds(double seconds) { streamAboveSeconds_ = seconds; }
  // The streaming ring: this many buffers of this many seconds each, so a frame that stalls for
  // well over a second still finds sound queued.
  static constexpr int kStreamBuffers = 4;
  static constexpr double kStreamBufferSeconds = 0.5;
  bool streams(const AudioClip& clip) const;

  // Diagnostics: the device's name, live voices and clip buffers held.
  const std::string& deviceName() const { return deviceName_; }
  int voiceCount() const { return static_cast<int>(voices_.size()); }
  int bufferCount() const { return static_cast<int>(buffers_.size()); }
  // The device source behind a voice (0 for none).
  unsigned deviceSource(AudioVoice voice) const;

 private:
  struct OneShot {
    unsigned source = 0;
    std::shared_ptr<const AudioClip> clip;
    float volumeScale = 1.0f;
  };
  // A stretch of the clip queued on the device source.
  struct Queued {
    unsigned buffer = 0;
    std::size_t start = 0;  // clip frame of its first sample
    std::size_t frames = 0;
  };
  struct Stream {
    AudioStream reader;
    std::array<unsigned, kStreamBuffers> buffers{};
    std::vector<unsigned> idle;  // buffers not queued
    std::deque<Queued> queued;   // oldest first, as the device plays them
    std::future<void> preparing;  // a deferred clip being made off the game's thread
  };
  struct Voice {
    unsigned source = 0;
    std::unique_ptr<Stream> stream;  // set while the clip streams
    AudioVoiceSettings settings;
    bool wantPlaying = false;   // what the game asked for
    bool running = false;       // the device source was started and not stopped by us
    double storedPlayhead = 0;  // the playhead while the device source is not running
    std::vector<OneShot> oneShots;
  };
  struct Buffer {
    unsigned id = 0;
    int users = 0;
  };

  OpenAlBackend(void* device, void* context, std::string deviceName);

  Voice* find(AudioVoice voice);
  const Voice* find(AudioVoice voice) const;
  unsigned acquireBuffer(const std::shared_ptr<const AudioClip>& clip);
  void releaseBuffer(const AudioClip* clip);
  // Notices a clip that ran to its end on the device.
  void refresh(Voice& v);
  // Starts or halts the device source to match what the game asked for.
  void sync(Voice& v);
  void applyPose(unsigned source, const AudioVoiceSettings& s) const;
  void applyGain(unsigned source, const AudioVoiceSettings& s, float scale) const;
  void dropOneShot(OneShot& shot);
  void openStream(Voice& v);
  // The stream's clip has its samples (a deferred one is made in the background meanwhile).
  static bool streamReady(Stream& s);
  void closeStream(Voice& v);
  // Unqueues everything and queues the clip again from `frame`.
  void restartStream(Voice& v, std::size_t frame);
  // Refills the buffers the device has played.
  void pumpStream(Voice& v);
  // Fills a buffer from the stream and queues it; false at the end of a stream that does not loop.
  bool queueChunk(Voice& v, unsigned buffer);
  double deviceOffset(const Voice& v) const;
  bool deviceStopped(unsigned source) const;

  void* device_ = nullptr;
  void* context_ = nullptr;
  std::string deviceName_;
  std::unordered_map<AudioVoice, Voice> voices_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  double streamAboveSeconds_ = kStreamAboveSeconds;
  void* render_ = nullptr;  // the library's render call on a rendering device
  std::vector<std::int16_t> chunk_;  // scratch for a stream's next buffer
  AudioVoice nextVoice_ = 1;
  Vec3 listenerPosition_{0, 0, 0};
  Quat listenerRotation_{1, 0, 0, 0};
};

}  // namespace marevo
