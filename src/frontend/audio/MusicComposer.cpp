// Music by code: a looped bed (pads, bass, water) plus bell melodies laid end to end. Melodies
// rest in their last bar so their echoes die out before the next variation takes over.
#include "frontend/audio/MusicComposer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "frontend/audio/Synth.h"

namespace marevo {

namespace {
// Builds each music track as sample blocks from a Recipe. compose() checks the recipe and hands
// back a deferred clip, whose callback later runs blocks(). There patternOf() fixes the frame
// counts, bed() renders one accompaniment, melody() renders one tune per variation, and the two
// are mixed, levelled together and quantised. All layers share one Pattern, so they have equal
// lengths and can be summed sample by sample. Randomness comes from the recipe's seed, so the
// order of draws is part of the sound.
constexpr std::array<Synth::Partial, 3> kPad{{{1.0f, 1.0f}, {1.004f, 0.7f}, {2.0f, 0.25f}}};
constexpr std::array<Synth::Partial, 3> kBass{{{1.0f, 1.0f}, {2.0f, 0.3f}, {3.0f, 0.06f}}};
constexpr std::array<Synth::Partial, 3> kBell{{{1.0f, 1.0f}, {2.0f, 0.18f}, {3.01f, 0.06f}}};
constexpr std::array<Synth::Partial, 4> kBedEchoes{{{0.13f, 0.22f}, {0.29f, 0.16f}, {0.47f, 0.11f}, {0.71f, 0.07f}}};

// Keeps a reference to the recipe, not a copy, so the recipe has to outlive the Pattern. Times are
// derived from the whole-frame beat length rather than from bpm, which keeps bar starts aligned
// with the buffer's frame count.
struct Pattern {
  const MusicComposer::Recipe& recipe;
  int rate = 22050;
  std::size_t framesPerBeat = 0;
  std::size_t frames = 0;

  double beat() const { return static_cast<double>(framesPerBeat) / rate; }
  double bar() const { return beat() * 4; }
  int bars() const { return static_cast<int>(recipe.progression.size()); }

  // The MIDI note of a scale degree (any integer: it wraps into octaves).
  int note(int degree) const {
    // Octaves round down for negative degrees so the scale index stays in range. With seven notes,
    // degree -1 gives octave -1 and index 6, and degree -7 gives octave -1 and index 0; plain
    // division would give octave 0 and a negative index.
    const int size = static_cast<int>(recipe.scale.size());
    const int octave = degree >= 0 ? degree / size : -((-degree + size - 1) / size);
    return recipe.root + 12 * octave + recipe.scale[static_cast<std::size_t>(degree - octave * size)];
  }
};

// Muffled like sound through water; two poles so the highs really go. Filtering each looped layer
// equals filtering the track they add up to, at a fraction of the cost.
void muffle(std::vector<float>& layer, const Pattern& p) {
  Synth::lowPass(layer, p.rate, p.recipe.brightness, true);
  Synth::lowPass(layer, p.rate, p.recipe.brightness * 1.5f, true);
}

std::vector<float> bed(const Pattern& p) {
  std::vector<float> out(p.frames);
  const double bar = p.bar();
  for (int b = 0; b < p.bars(); ++b) {
    const int chord = p.recipe.progression[static_cast<std::size_t>(b)];
    // Scale degrees 0, 2 and 4 above the chord's own degree stack into a triad that stays in the
    // key. The root voice is the loudest, and each voice gets its own vibrato rate so they drift
    // apart.
    for (int voice : {0, 2, 4}) {
      Synth::Tone pad;
      pad.hz = Synth::midiHz(p.note(chord + voice));
      pad.start = b * bar;
      pad.duration = bar;
      pad.attack = static_cast<float>(bar * 0.4);
      pad.release = static_cast<float>(bar * 0.6);
      pad.gain = voice == 0 ? 0.11f : 0.08f;
      pad.vibratoHz = 0.25f + 0.05f * static_cast<float>(voice);
      pad.vibratoDepth = 0.002f;
      pad.partials = kPad;
      Synth::addTone(out, p.rate, pad, true);
    }
    // Offsets in beats: two notes of 1.5 beats, then a quieter half-beat pickup at 3.5 that ends
    // exactly on the bar line.
    for (double at : {0.0, 2.0, 3.5}) {
      Synth::Tone bass;
      bass.hz = Synth::midiHz(p.note(chord) - 12);
      bass.start = b * bar + at * p.beat();
      bass.duration = p.beat() * (at == 3.5 ? 0.5 : 1.5);
      bass.attack = 0.03f;
      bass.decay = 1.4f;
      bass.release = 0.3f;
      bass.gain = at == 3.5 ? 0.1f : 0.2f;
      bass.partials = kBass;
      Synth::addTone(out, p.rate, bass, true);
    }
  }
  // Water wash: slow swells of low noise, two bars long and overlapping.
  for (int b = 0; b < p.bars(); b += 1) {
    // A wash starts every bar and lasts two, so neighbours cross over. Odd and even bars sweep in
    // opposite directions, and adding the bar number to the seed gives each its own noise.
    Synth::Noise wash;
    wash.start = b * bar;
    wash.duration = 2 * bar;
    wash.gain = 0.05f;
    wash.attack = 0.5f;
    wash.fromHz = b % 2 ? 260.0f : 180.0f;
    wash.toHz = b % 2 ? 180.0f : 320.0f;
    wash.resonance = 0.3f;
    wash.seed = p.recipe.seed * 131u + static_cast<std::uint32_t>(b);
    Synth::addNoise(out, p.rate, wash, true);
  }
  Synth::Random random(p.recipe.seed * 7919u);
  const double seconds = static_cast<double>(p.frames) / p.rate;
  // The count is cut to a whole number: "menu" at 22050 Hz lasts about 29.1 s, and 0.4 bubbles a
  // second gives 11. Each bubble takes five draws, so adding or moving one changes all that
  // follow.
  const int bubbles = static_cast<int>(p.recipe.bubbles * seconds);
  for (int i = 0; i < bubbles; ++i) {
    Synth::Tone bubble;
    bubble.hz = 300.0 + 400.0 * random.unit();
    bubble.start = seconds * random.unit();
    bubble.duration = 0.03 + 0.04 * random.unit();
    bubble.glide = 2.5f + random.unit();
    bubble.attack = 0.005f;
    bubble.release = 0.02f;
    bubble.gain = 0.04f + 0.05f * random.unit();
    Synth::addTone(out, p.rate, bubble, true);
  }
  Synth::echoes(out, p.rate, kBedEchoes, true);
  muffle(out, p);
  return out;
}

std::vector<float> melody(const Pattern& p, int variation) {
  std::vector<float> out(p.frames);
  Synth::Random random(p.recipe.seed * 104729u + static_cast<std::uint32_t>(variation) * 15485863u);
  // The tune lives around this degree: with seven notes and melodyOctave 1, top is 7, the walk
  // starts at 9 and is clamped to 5..14. A progression of a single bar leaves the tune silent.
  const int top = static_cast<int>(p.recipe.scale.size()) * p.recipe.melodyOctave;
  int degree = top + 2;
  const double eighth = p.beat() / 2;
  for (int b = 0; b + 1 < p.bars(); ++b) {
    const int chord = p.recipe.progression[static_cast<std::size_t>(b)];
    for (int step = 0; step < 8; ++step) {
      const bool downbeat = step == 0 || step == 4;
      // Strong beats get 1.8 times the density, so "menu" at 0.28 compares against about 0.5
      // there. A skipped step leaves degree where it was, so the walk resumes from the last note
      // played.
      if (random.unit() >= p.recipe.melodyDensity * (downbeat ? 1.8f : 1.0f)) continue;
      degree += random.below(5) - 2;
      degree = std::clamp(degree, top - 2, top + 7);
      if (downbeat) {
        // Land on a chord tone where the beat is strong.
        const int rel = ((degree - chord) % 7 + 7) % 7;
        // Odd distances from the chord move to an even one: 1 drops to 0, 3 rises to 4, 5 rises to
        // 6. The modulo of 7 counts on a seven-note scale, which all four recipes have. As this
        // follows the clamp, a note may land one degree outside the range until the next clamp.
        if (rel % 2) degree += rel == 1 ? -1 : 1;
      }
      Synth::Tone bell;
      bell.hz = Synth::midiHz(p.note(degree));
      bell.start = b * p.bar() + step * eighth;
      bell.duration = 0.9;
      bell.attack = 0.004f;
      bell.decay = 3.0f;
      bell.release = 0.4f;
      bell.gain = downbeat ? 0.15f : 0.11f;
      bell.vibratoHz = 4.5f;
      bell.vibratoDepth = 0.0015f;
      bell.partials = kBell;
      Synth::addTone(out, p.rate, bell, true);
    }
  }
  // Delays are tied to the tempo, three quarters of a beat and one and a half beats, so the echoes
  // fall in rhythm with the eighths.
  const std::array<Synth::Partial, 2> echo{
      {{static_cast<float>(p.beat() * 0.75), 0.35f}, {static_cast<float>(p.beat() * 1.5), 0.2f}}};
  Synth::echoes(out, p.rate, echo, true);
  muffle(out, p);
  return out;
}

Pattern patternOf(const MusicComposer::Recipe& recipe, int sampleRate) {
  Pattern p{recipe, sampleRate};
  p.framesPerBeat = static_cast<std::size_t>(std::llround(sampleRate * 60.0 / recipe.bpm));
  p.frames = p.framesPerBeat * 4 * recipe.progression.size();
  return p;
}

// Guards the arithmetic that follows: bpm is a divisor in patternOf(), the scale size is one in
// note(), and an empty progression would make a pattern of 0 frames, which trackFrames() and
// blocks() divide by.
bool valid(const MusicComposer::Recipe& r, int sampleRate) {
  return sampleRate > 0 && r.bpm > 0 && !r.scale.empty() && !r.progression.empty() && r.minSeconds > 0;
}
}  // namespace

// Rows are filled by position, so they must follow the field order of Recipe. The table is a
// function-local static, which keeps the pointers returned by recipe() valid.
const std::vector<MusicComposer::Recipe>& MusicComposer::recipes() {
  static const std::vector<Recipe> all = {
      {"menu", 66, 50, {0, 2, 3, 5, 7, 8, 10}, {0, 5, 2, 6, 0, 5, 3, 4}, 60, 1, 0.28f, 1, 1400, 0.4f, 11},
      {"play", 78, 53, {0, 2, 4, 5, 7, 9, 11}, {0, 4, 5, 3, 0, 4, 3, 4}, 100, 2, 0.42f, 1, 2000, 0.6f, 23},
      {"stage5", 84, 52, {0, 2, 3, 5, 7, 9, 10}, {0, 3, 0, 6, 5, 3, 4, 4}, 60, 2, 0.5f, 1, 1600, 0.8f, 37},
      {"event", 72, 55, {0, 2, 4, 6, 7, 9, 11}, {0, 1, 0, 4, 5, 1, 3, 4}, 60, 1, 0.36f, 2, 2400, 0.5f, 53},
  };
  return all;
}

const MusicComposer::Recipe* MusicComposer::recipe(std::string_view name) {
  for (const Recipe& r : recipes())
    if (r.name == name) return &r;
  return nullptr;
}

std::size_t MusicComposer::patternFrames(const Recipe& recipe, int sampleRate) {
  if (!valid(recipe, sampleRate)) return 0;
  return patternOf(recipe, sampleRate).frames;
}

std::size_t MusicComposer::trackFrames(const Recipe& recipe, int sampleRate) {
  const std::size_t pattern = patternFrames(recipe, sampleRate);
  if (pattern == 0) return 0;
  const auto wanted = static_cast<std::size_t>(std::ceil(recipe.minSeconds * sampleRate));
  // Rounds up to whole patterns so the loop never cuts a bar. "menu" at 22050 Hz has 641440 frames
  // a pattern and wants 1323000, which gives 3 patterns or 1924320 frames.
  return pattern * ((wanted + pattern - 1) / pattern);
}

std::shared_ptr<const AudioClip> MusicComposer::compose(std::string_view name, int sampleRate) {
  const Recipe* r = recipe(name);
  if (!r) {
    spdlog::warn("[audio] no music track named '{}'; the tracks are menu, play, stage5 and event", name);
    return nullptr;
  }
  return compose(*r, sampleRate);
}

// The callback captures the recipe by value, so the caller's recipe may go away before the first
// play. The length announced here must match what blocks() delivers; both come from trackFrames().
std::shared_ptr<const AudioClip> MusicComposer::compose(const Recipe& recipe, int sampleRate) {
  if (!valid(recipe, sampleRate)) {
    spdlog::warn("[audio] music '{}' needs a tempo, a scale, a progression, a length and a sample rate above 0",
                 recipe.name);
    return nullptr;
  }
  // Made when first played (a track takes a tenth of a second to compose): a track never played
  // costs nothing, and one that stops can let its samples go.
  return AudioClip::deferred(recipe.name, sampleRate, 1, trackFrames(recipe, sampleRate),
                             [recipe, sampleRate] { return blocks(recipe, sampleRate); });
}

std::vector<AudioClip::Block> MusicComposer::blocks(const Recipe& recipe, int sampleRate) {
  if (!valid(recipe, sampleRate)) return {};
  const Pattern p = patternOf(recipe, sampleRate);
  std::vector<float> base = bed(p);
  std::vector<std::vector<float>> tunes;
  for (int m = 0; m < std::max(0, recipe.melodies); ++m) tunes.push_back(melody(p, m));
  // With no melodies a silent tune stands in, so the bed still plays and variants is not empty
  // when its size is used as a divisor below.
  if (tunes.empty()) tunes.emplace_back(p.frames, 0.0f);

  // The track is the bed under each tune in turn, so only a pattern per tune is held; the level
  // is set by the loudest sample anywhere in the track, as if it were mixed whole.
  const std::size_t repeats = trackFrames(recipe, sampleRate) / p.frames;
  // Tunes beyond the number of repeats would never be heard, so they are kept out of the mix and
  // out of the peak.
  const std::size_t used = std::min(repeats, tunes.size());
  float peak = 0;
  for (std::size_t t = 0; t < used; ++t) {
    for (std::size_t i = 0; i < p.frames; ++i) tunes[t][i] += base[i];
    peak = std::max(peak, Synth::peak(tunes[t]));
  }
  base = {};
  // One scale for every variant keeps the bed at the same level when the tune changes. A silent
  // mix has peak 0 and is left alone rather than divided by.
  const float scale = peak > 0 ? 0.7f / peak : 1.0f;
  std::vector<AudioClip::Block> variants;
  for (std::size_t t = 0; t < used; ++t) {
    if (peak > 0)
      for (float& x : tunes[t]) x *= scale;
    variants.push_back(std::make_shared<const std::vector<std::int16_t>>(AudioClip::quantise(tunes[t])));
    tunes[t] = {};
  }
  std::vector<AudioClip::Block> order;
  // Repeats share the same blocks instead of copying samples. "play" at 22050 Hz needs 5 repeats
  // of 2 variants, giving the order 0, 1, 0, 1, 0.
  for (std::size_t r = 0; r < repeats; ++r) order.push_back(variants[r % variants.size()]);
  return order;
}

}  // namespace marevo
