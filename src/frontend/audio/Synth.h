// Sound-making tools for the music and effects: sine-partial tones, swept noise, echoes, low-pass on
// mono float buffers. With wrap on, what runs past the end comes back at the start: seamless loops.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace marevo {

class Synth {
 public:
  struct Partial {
    float ratio = 1.0f;  // of the tone's frequency
    float gain = 1.0f;
  };
  struct Tone {
    double hz = 440.0;
    double start = 0.0;     // seconds
    double duration = 1.0;  // seconds held before the release
    float gain = 0.5f;
    float attack = 0.01f;
    float decay = 0.0f;  // exponential fall per second while held (0: sustained)
    float release = 0.1f;
    float glide = 1.0f;  // frequency ratio reached at the end of the hold
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;          // fraction of the frequency
    std::span<const Partial> partials;  // empty: a plain sine
  };
  struct Noise {
    double start = 0.0;
    double duration = 0.5;
    float gain = 0.3f;
    float attack = 0.1f;    // fraction of the duration spent rising; the rest falls away
    float fromHz = 400.0f;  // band centre at the start and at the end
    float toHz = 2000.0f;
    float resonance = 0.5f;  // 0 wide .. 1 narrow
    std::uint32_t seed = 1;
  };

  static float sine(double cycles);
  static double midiHz(double note);

  static void addTone(std::vector<float>& out, int rate, const Tone& tone, bool wrap = false);
  // Band-passed noise swept from one centre to another: whooshes and water wash.
  static void addNoise(std::vector<float>& out, int rate, const Noise& noise, bool wrap = false);
  // Delayed copies at the given times and gains, each feeding the later ones: a cheap wet space.
  static void echoes(std::vector<float>& buffer, int rate, std::span<const Partial> taps, bool wrap);
  static void lowPass(std::vector<float>& buffer, int rate, float cutoffHz, bool wrap);
  // Scales so the loudest sample sits at the target; silence stays silence.
  static void normalise(std::vector<float>& buffer, float peak);
  // Short ramps at both ends so a one-shot never starts or ends on a click.
  static void fadeEdges(std::vector<float>& buffer, int rate, float seconds);

  static float peak(std::span<const float> samples);
  static float rms(std::span<const float> samples);

  // A small deterministic generator, so every build of a sound is the same.
  class Random {
   public:
    explicit Random(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t next();
    float unit();  // [0, 1)
    float signedUnit() { return unit() * 2.0f - 1.0f; }
    int below(int n) { return n > 0 ? static_cast<int>(next() % static_cast<std::uint32_t>(n)) : 0; }

   private:
    std::uint32_t state_ = 1;
  };
};

}  // namespace marevo
