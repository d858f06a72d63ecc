// Validation of clip data at the one place clips are made.
#include "platform/audio/AudioClip.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace marevo {

namespace {
// Makes clips and hands out their samples frame by frame. The factories check the format first, so
// every later division by the channel count is by a positive number. A clip made whole keeps its
// blocks unchanged and is read without locking. A deferred clip is told apart by having a maker:
// its blocks are made on the first read, under the mutex, and may be dropped and made again. Both
// pcm and samples get their data through read.
bool validFormat(const std::string& name, int sampleRate, int channels) {
  if (sampleRate <= 0) {
    spdlog::warn("[audio] clip '{}' needs a sample rate above 0 (got {}); no clip made", name, sampleRate);
    return false;
  }
  if (channels <= 0) {
    spdlog::warn("[audio] clip '{}' needs at least one channel (got {}); no clip made", name, channels);
    return false;
  }
  return true;
}

// Call only after validFormat has passed, since a channel count of 0 would divide by zero here.
// Five samples in 2 channels leave one over and are refused; zero samples pass and give an empty
// clip.
bool wholeFrames(const std::string& name, std::size_t samples, int channels) {
  if (samples % static_cast<std::size_t>(channels) == 0) return true;
  spdlog::warn("[audio] clip '{}' has {} samples, not a whole number of {}-channel frames; no clip made", name,
               samples, channels);
  return false;
}
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<Block> blocks)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), blocks_(std::move(blocks)) {
  // Counted here for a clip made whole; a deferred one is given its length.
  for (const Block& b : blocks_) frames_ += b->size() / static_cast<std::size_t>(channels_);
}

std::vector<std::int16_t> AudioClip::quantise(std::span<const float> samples) {
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Tested before clamping because std::clamp lets NaN through and rounding NaN has no defined
    // result. Infinities become silence too, not full scale.
    const float x = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
    // Scaling by 32767 keeps both ends inside 16 bits: 1 gives 32767, -1 gives -32767, and 0.5
    // (16383.5) rounds away from zero to 16384.
    pcm[i] = static_cast<std::int16_t>(std::lround(x * 32767.0f));
  }
  return pcm;
}

std::shared_ptr<const AudioClip> AudioClip::create(std::string name, int sampleRate, int channels,
                                                   std::vector<float> samples) {
  if (!validFormat(name, sampleRate, channels) || !wholeFrames(name, samples.size(), channels)) return nullptr;
  auto pcm = std::make_shared<const std::vector<std::int16_t>>(quantise(samples));
  samples = {};
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), sampleRate, channels, {std::move(pcm)}));
}

std::shared_ptr<const AudioClip> AudioClip::sequence(std::string name, int sampleRate, int channels,
                                                     std::vector<Block> blocks) {
  if (!validFormat(name, sampleRate, channels)) return nullptr;
  for (const Block& b : blocks) {
    if (!b) {
      spdlog::warn("[audio] clip '{}' is missing one of its blocks; no clip made", name);
      return nullptr;
    }
    if (!wholeFrames(name, b->size(), channels)) return nullptr;
  }
  // Runs after the null check above, as the predicate dereferences each block. Dropping empty
  // blocks leaves the frame count as it was.
  std::erase_if(blocks, [](const Block& b) { return b->empty(); });
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), sampleRate, channels, std::move(blocks)));
}

std::shared_ptr<const AudioClip> AudioClip::deferred(std::string name, int sampleRate, int channels,
                                                     std::size_t frames, Maker make) {
  if (!validFormat(name, sampleRate, channels)) return nullptr;
  if (!make) {
    spdlog::warn("[audio] deferred clip '{}' has nothing to make its samples; no clip made", name);
    return nullptr;
  }
  // Held as non-const until the length, maker and flag are set; callers only get it as const. With
  // no blocks the constructor counts 0 frames, so the promised length is filled in here.
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), sampleRate, channels, {}));
  clip->frames_ = frames;
  clip->make_ = std::move(make);
  clip->ready_ = false;
  return clip;
}

// The caller holds mutex_, and the maker runs under it, so a maker must not read its own clip: the
// mutex is not recursive. If the maker throws, ready_ stays false and the next read tries again.
void AudioClip::prepareLocked() const {
  if (ready_) return;
  std::vector<Block> made = make_();
  std::size_t samples = 0;
  bool whole = true;
  for (const Block& b : made) {
    whole = whole && b && b->size() % static_cast<std::size_t>(channels_) == 0;
    if (b) samples += b->size();
  }
  const std::size_t wanted = frames_ * static_cast<std::size_t>(channels_);
  // The length was already given out, so the silence has exactly that size: 100 stereo frames want
  // 200 samples, and 198 made are replaced by 200 zeros. The clip then counts as ready, so the
  // failed maker is not run on every read.
  if (!whole || samples != wanted) {
    spdlog::error("[audio] clip '{}' came out as {} samples instead of {}; it plays silent", name_, samples, wanted);
    made = {std::make_shared<const std::vector<std::int16_t>>(wanted, std::int16_t{0})};
  }
  std::erase_if(made, [](const Block& b) { return b->empty(); });
  blocks_ = std::move(made);
  ready_ = true;
}

void AudioClip::prepare() const {
  if (!make_) return;
  std::lock_guard lock(mutex_);
  prepareLocked();
}

bool AudioClip::ready() const {
  if (!make_) return true;
  std::lock_guard lock(mutex_);
  return ready_;
}

// The frame count stays, so the length is still right while the samples are gone. A block is freed
// only if nothing else shares it.
void AudioClip::unload() const {
  if (!make_) return;
  std::lock_guard lock(mutex_);
  blocks_.clear();
  blocks_.shrink_to_fit();
  ready_ = false;
}

// Asking a deferred clip for its count makes its samples, unlike bytes.
std::size_t AudioClip::blockCount() const {
  std::unique_lock lock(mutex_, std::defer_lock);
  if (make_) {
    lock.lock();
    prepareLocked();
  }
  return blocks_.size();
}

// Walks the blocks, taking each skipped block's length off frame. With blocks of 100 and 50
// frames, reading 40 from frame 120 skips the first, starts at 20 in the second, copies 30 and
// returns 30.
std::size_t AudioClip::read(std::size_t frame, std::span<std::int16_t> out) const {
  // Locked only for a deferred clip, and held through the copying so that an unload on another
  // thread cannot clear the blocks midway.
  std::unique_lock lock(mutex_, std::defer_lock);
  if (make_) {
    lock.lock();
    prepareLocked();
  }
  const auto ch = static_cast<std::size_t>(channels_);
  std::size_t wanted = out.size() / ch, done = 0;
  for (const Block& b : blocks_) {
    if (done == wanted) break;
    const std::size_t blockFrames = b->size() / ch;
    if (frame >= blockFrames) {
      frame -= blockFrames;
      continue;
    }
    const std::size_t n = std::min(blockFrames - frame, wanted - done);
    std::copy_n(b->begin() + static_cast<std::ptrdiff_t>(frame * ch), n * ch,
                out.begin() + static_cast<std::ptrdiff_t>(done * ch));
    done += n;
    frame = 0;
  }
  return done;
}

std::vector<std::int16_t> AudioClip::pcm() const {
  std::vector<std::int16_t> out(frames_ * static_cast<std::size_t>(channels_));
  read(0, out);
  return out;
}

std::vector<float> AudioClip::samples() const {
  const std::vector<std::int16_t> pcm = this->pcm();
  std::vector<float> out(pcm.size());
  for (std::size_t i = 0; i < pcm.size(); ++i) out[i] = static_cast<float>(pcm[i]) / 32767.0f;
  return out;
}

// Does not make samples: a deferred clip that is not ready reports 0. The set of addresses is what
// keeps a repeated block from counting twice.
std::size_t AudioClip::bytes() const {
  std::unique_lock lock(mutex_, std::defer_lock);
  if (make_) lock.lock();
  std::set<const void*> seen;
  std::size_t n = 0;
  for (const Block& b : blocks_)
    if (seen.insert(b.get()).second) n += b->size() * sizeof(std::int16_t);
  return n;
}

std::shared_ptr<const AudioClip> AudioClip::silent(std::string name, float seconds, int sampleRate, int channels) {
  // Written as a negated comparison so that NaN is refused as well.
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    spdlog::warn("[audio] silent clip '{}' needs a length of 0 s or more (got {}); no clip made", name, seconds);
    return nullptr;
  }
  // Lets create log the bad format and return nullptr, before a negative channel count could be
  // cast to a huge size below.
  if (sampleRate <= 0 || channels <= 0) return create(std::move(name), sampleRate, channels, {});
  const auto frames = static_cast<std::size_t>(std::llround(static_cast<double>(seconds) * sampleRate));
  return create(std::move(name), sampleRate, channels, std::vector<float>(frames * static_cast<std::size_t>(channels)));
}

}  // namespace marevo
