// The game's sound effects, synthesised: interface clicks, pick-ups, level up, death, whooshes.
// One table holds every effect's name, length, loudness and how it is made.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace marevo {

class SoundEffects {
 public:
  struct Entry {
    std::string_view name;
    float seconds = 0.1f;
    float peak = 0.8f;
    void (*render)(std::vector<float>& out, int sampleRate) = nullptr;
  };

  // "button", "coin", "skin", "toggle", "level_up", "death", "next_skin", "whoosh_in", "whoosh_out".
  static const std::vector<Entry>& entries();
  static const Entry* entry(std::string_view name);
  // Returns nullptr (logged) for an unknown name.
  static std::shared_ptr<const AudioClip> make(std::string_view name, int sampleRate);
};

}  // namespace marevo
