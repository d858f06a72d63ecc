// Reads a clip a chunk at a time for a device fed a little ahead of what it plays, so a long clip
// needs no copy of its own on the device. A looping stream goes from the last frame straight on to
// the first, inside a chunk if need be, so the loop point has no gap.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/audio/AudioClip.h"

namespace marevo {

class AudioStream {
 public:
  AudioStream() = default;
  AudioStream(std::shared_ptr<const AudioClip> clip, bool loop);

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  // The next frame fill will read; a frame past the end is taken as the end.
  std::size_t cursor() const { return cursor_; }
  void seek(std::size_t frame);
  // True once a stream that does not loop has handed out its last frame.
  bool finished() const;

  // Fills `out` (whole frames of the clip's channels) from the cursor on and moves the cursor;
  // returns the frames written, fewer than asked for only at the end of a stream that does not loop.
  std::size_t fill(std::span<std::int16_t> out);
  // The clip frame `framesIn` frames after `start` as played (wrapping when looping).
  std::size_t frameAfter(std::size_t start, std::size_t framesIn) const;

 private:
  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  std::size_t cursor_ = 0;
};

}  // namespace marevo
