// A sound held in memory: interleaved 16-bit samples at a sample rate (made from float samples;
// 16 bits is what every device plays and half the memory of floats). A long clip that repeats
// itself (music made of patterns) is held as blocks laid end to end, each repeated block held once.
// A deferred clip knows its length but makes its samples only when they are first read, and can
// let them go again while nothing plays it. Clips do not change once made (a deferred one makes
// the same samples every time) and are shared between sources, so a clip is always handed around
// as std::shared_ptr<const AudioClip>.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace marevo {

class AudioClip {
 public:
  using Block = std::shared_ptr<const std::vector<std::int16_t>>;

  // Returns nullptr (and logs why) for a rate or channel count that is not positive, or samples that
  // do not fill whole frames.
  static std::shared_ptr<const AudioClip> create(std::string name, int sampleRate, int channels,
                                                 std::vector<float> samples);
  // The clip the blocks make played one after the other; a block may appear more than once and is
  // held once. Same refusals as create, per block (and for a missing block).
  static std::shared_ptr<const AudioClip> sequence(std::string name, int sampleRate, int channels,
                                                   std::vector<Block> blocks);
  using Maker = std::function<std::vector<Block>()>;
  // A clip of `frames` frames whose blocks `make` returns when first needed (on the thread that
  // needs them). Blocks that do not add up to `frames` are logged and replaced by silence.
  static std::shared_ptr<const AudioClip> deferred(std::string name, int sampleRate, int channels,
                                                   std::size_t frames, Maker make);
  // Float samples in -1..1 to 16-bit, as every clip stores them (out of range clamps, NaN is 0).
  static std::vector<std::int16_t> quantise(std::span<const float> samples);
  // A clip of silence; handy as a stand-in and in tests where only the length matters.
  static std::shared_ptr<const AudioClip> silent(std::string name, float seconds, int sampleRate = 44100,
                                                 int channels = 1);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Copies whole frames from `frame` on into `out` (its size a whole number of frames); returns the
  // frames copied, fewer than asked for only at the end of the clip.
  std::size_t read(std::size_t frame, std::span<std::int16_t> out) const;
  // Every sample (a copy).
  std::vector<std::int16_t> pcm() const;
  // The samples decoded to floats in -1..1 (a copy, for analysis and tests).
  std::vector<float> samples() const;
  // Samples per channel.
  std::size_t frameCount() const { return frames_; }
  float length() const { return static_cast<float>(static_cast<double>(frameCount()) / sampleRate_); }
  // Bytes of sample data held: a block repeated counts once.
  std::size_t bytes() const;
  // Blocks played in order (1 for a clip made whole).
  std::size_t blockCount() const;

  // The samples are in memory (always, but for a deferred clip not yet made or let go).
  bool ready() const;
  // Makes a deferred clip's samples now; safe from any thread, the others wait for it.
  void prepare() const;
  // A deferred clip lets its samples go (they are made again when next read); others keep theirs.
  void unload() const;
  bool isDeferred() const { return static_cast<bool>(make_); }

 private:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<Block> blocks);
  void prepareLocked() const;

  std::string name_;
  int sampleRate_ = 44100;
  int channels_ = 1;
  Maker make_;
  mutable std::mutex mutex_;  // guards blocks_ of a deferred clip
  mutable std::vector<Block> blocks_;
  mutable bool ready_ = true;
  std::size_t frames_ = 0;
};

}  // namespace marevo
