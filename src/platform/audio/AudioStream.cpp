/*
 * Copies a shared clip's samples into caller buffers chunk by chunk, with cursor_ as the position
 * kept between calls. fill advances it and seek sets it, while frameAfter applies the same
 * end-or-wrap rule to a position the caller gives and leaves the cursor alone. Without a clip, or
 * with an empty one, nothing is read and finished is true.
 */
#include "platform/audio/AudioStream.h"

#include <algorithm>

namespace marevo {

AudioStream::AudioStream(std::shared_ptr<const AudioClip> clip, bool loop) : clip_(std::move(clip)), loop_(loop) {}

void AudioStream::seek(std::size_t frame) { cursor_ = clip_ ? std::min(frame, clip_->frameCount()) : 0; }

bool AudioStream::finished() const {
  if (!clip_ || clip_->frameCount() == 0) return true;
  return !loop_ && cursor_ >= clip_->frameCount();
}

std::size_t AudioStream::fill(std::span<std::int16_t> out) {
  if (!clip_ || clip_->frameCount() == 0) return 0;
  const auto channels = static_cast<std::size_t>(clip_->channels());
  const std::size_t wanted = out.size() / channels;
  std::size_t done = 0;
  while (done < wanted) {
    if (cursor_ >= clip_->frameCount()) {
      if (!loop_) break;
      cursor_ = 0;
    }
    const std::size_t n = clip_->read(cursor_, out.subspan(done * channels, (wanted - done) * channels));
    // A read that yields nothing ends the loop, which could otherwise spin forever.
    if (n == 0) break;
    cursor_ += n;
    done += n;
  }
  return done;
}

std::size_t AudioStream::frameAfter(std::size_t start, std::size_t framesIn) const {
  if (!clip_ || clip_->frameCount() == 0) return 0;
  const std::size_t frames = clip_->frameCount();
  const std::size_t at = start + framesIn;
  // From frame 90 of 100, 25 frames on is 15 when looping and 100 when not.
  return loop_ ? at % frames : std::min(at, frames);
}

}  // namespace marevo
