// Writes a clip as a 16-bit PCM WAV file, so the synthesised sound can be listened to outside the
// game (tuning, review). Nothing in the game reads these files.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"

namespace marevo {

class WavWriter {
 public:
  // False (logged) when the file cannot be written.
  static bool write(const AudioClip& clip, const std::string& path);
};

}  // namespace marevo
