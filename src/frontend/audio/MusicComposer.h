// The game's music: calm looping patterns (pads, bass, bells, bubbles, water wash, muffled and
// echoing as if heard underwater) rendered once and repeated; tracks loop seamlessly end to start.
// A track is composed when it is first played.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace marevo {

class MusicComposer {
 public:
  struct Recipe {
    std::string name;
    double bpm = 72;
    int root = 50;                 // MIDI note of the key's tonic in the pad octave
    std::vector<int> scale;        // semitones above the root
    std::vector<int> progression;  // the chord's scale degree for each bar
    double minSeconds = 60;        // the track is whole patterns at least this long
    int melodies = 1;              // melody variations taken in turn by the repeats
    float melodyDensity = 0.4f;    // chance of a note on each eighth
    int melodyOctave = 1;          // octaves above the pad
    float brightness = 2400.0f;    // low-pass cutoff of the whole mix, Hz
    float bubbles = 0.5f;          // bubble chirps per second
    std::uint32_t seed = 1;
  };

  // The four tracks the game plays: "menu", "play", "stage5", "event".
  static const std::vector<Recipe>& recipes();
  static const Recipe* recipe(std::string_view name);

  // A deferred clip of the track; nullptr (logged) for an unknown name or a recipe that cannot play.
  static std::shared_ptr<const AudioClip> compose(std::string_view name, int sampleRate);
  static std::shared_ptr<const AudioClip> compose(const Recipe& recipe, int sampleRate);
  // The track's samples: one pattern per tune under the bed, in playing order.
  static std::vector<AudioClip::Block> blocks(const Recipe& recipe, int sampleRate);

  // Length of one pattern in frames, and of the whole track.
  static std::size_t patternFrames(const Recipe& recipe, int sampleRate);
  static std::size_t trackFrames(const Recipe& recipe, int sampleRate);
};

}  // namespace marevo
