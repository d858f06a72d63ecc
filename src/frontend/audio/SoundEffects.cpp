// Effect recipes: soft, round sounds that sit well over the underwater music.
#include "frontend/audio/SoundEffects.h"

#include <spdlog/spdlog.h>

#include <array>
#include <cmath>

#include "frontend/audio/Synth.h"

namespace marevo {

namespace {
// Synthesises short effects on request. make() looks a name up in the table, allocates a silent
// buffer of the listed length, lets the entry's render function add tones and noise into it, then
// fades, levels and wraps the result as a clip. Because the level is set at the end, gains inside
// a recipe only balance its own layers. Note times are in seconds and have to fit the length in
// the table.
constexpr std::array<Synth::Partial, 3> kChime{{{1.0f, 1.0f}, {2.0f, 0.3f}, {3.0f, 0.12f}}};
constexpr std::array<Synth::Partial, 4> kBell{{{1.0f, 1.0f}, {2.01f, 0.35f}, {3.0f, 0.15f}, {4.2f, 0.06f}}};
constexpr std::array<Synth::Partial, 2> kRound{{{1.0f, 1.0f}, {2.0f, 0.15f}}};
constexpr std::array<Synth::Partial, 2> kRoomEchoes{{{0.09f, 0.25f}, {0.17f, 0.15f}}};

// Common starting point for the recipes, which then override single fields such as glide or
// release. The partials are passed as a span that owns nothing, so they must outlive the tone; the
// callers use the constants above.
Synth::Tone note(double hz, double start, double duration, float gain, float decay,
                 std::span<const Synth::Partial> partials) {
  Synth::Tone t;
  t.hz = hz;
  t.start = start;
  t.duration = duration;
  t.gain = gain;
  t.attack = 0.004f;
  t.decay = decay;
  t.release = 0.05f;
  t.partials = partials;
  return t;
}

void button(std::vector<float>& out, int rate) {
  Synth::Tone pop = note(720, 0, 0.07, 0.8f, 30, kRound);
  pop.glide = 0.7f;
  pop.release = 0.03f;
  Synth::addTone(out, rate, pop);
}

// The second note starts at 0.06 s, just as the first one's duration ends, and is five semitones
// higher. It runs to 0.36 s of the 0.45 s buffer.
void coin(std::vector<float>& out, int rate) {
  Synth::addTone(out, rate, note(Synth::midiHz(83), 0, 0.06, 0.5f, 8, kChime));
  Synth::addTone(out, rate, note(Synth::midiHz(88), 0.06, 0.3, 0.6f, 9, kChime));
}

// Four notes of a major chord enter 0.08 s apart, and the shimmer joins at 0.3 s, after the last
// has begun. The notes run to 0.74 s, which leaves room in 1.1 s for the echoes added last over
// the whole mix.
void skin(std::vector<float>& out, int rate) {
  const std::array<int, 4> notes{72, 76, 79, 84};
  for (std::size_t i = 0; i < notes.size(); ++i)
    Synth::addTone(out, rate, note(Synth::midiHz(notes[i]), 0.08 * static_cast<double>(i), 0.5, 0.4f, 4, kBell));
  Synth::Tone shimmer = note(Synth::midiHz(96), 0.3, 0.4, 0.12f, 5, kChime);
  shimmer.vibratoHz = 9;
  shimmer.vibratoDepth = 0.01f;
  Synth::addTone(out, rate, shimmer);
  Synth::echoes(out, rate, kRoomEchoes, false);
}

void toggle(std::vector<float>& out, int rate) {
  Synth::addTone(out, rate, note(1200, 0, 0.02, 0.6f, 60, kRound));
  Synth::addTone(out, rate, note(900, 0.035, 0.02, 0.5f, 60, kRound));
}

// The run enters every 0.09 s, its last note at 0.36 s, and the held chord follows at 0.45 s as if
// it were the next step. The chord lasts to 1.15 s of the 1.6 s buffer, leaving space for the
// echoes.
void levelUp(std::vector<float>& out, int rate) {
  const std::array<int, 5> run{67, 71, 74, 79, 83};
  for (std::size_t i = 0; i < run.size(); ++i)
    Synth::addTone(out, rate, note(Synth::midiHz(run[i]), 0.09 * static_cast<double>(i), 0.25, 0.35f, 5, kBell));
  for (int n : {79, 83, 86}) {
    Synth::Tone held = note(Synth::midiHz(n), 0.45, 0.7, 0.22f, 1.5f, kChime);
    held.attack = 0.02f;
    held.release = 0.3f;
    held.vibratoHz = 5;
    held.vibratoDepth = 0.004f;
    Synth::addTone(out, rate, held);
  }
  Synth::echoes(out, rate, kRoomEchoes, false);
}

void death(std::vector<float>& out, int rate) {
  Synth::Tone fall = note(440, 0, 0.8, 0.5f, 2.5f, kRound);
  fall.glide = 0.35f;
  fall.vibratoHz = 7;
  fall.vibratoDepth = 0.03f;
  fall.release = 0.3f;
  Synth::addTone(out, rate, fall);
  Synth::Tone thud = note(90, 0, 0.25, 0.7f, 10, kRound);
  thud.glide = 0.6f;
  Synth::addTone(out, rate, thud);
  Synth::Random random(97);
  for (int i = 0; i < 10; ++i) {
    Synth::Tone bubble = note(350 + 500 * random.unit(), 0.1 + 0.8 * random.unit(), 0.04, 0.2f, 0, kRound);
    bubble.glide = 2.8f;
    bubble.release = 0.02f;
    Synth::addTone(out, rate, bubble);
  }
}

void nextSkin(std::vector<float>& out, int rate) {
  Synth::Noise swish;
  swish.duration = 0.22;
  swish.gain = 0.5f;
  swish.attack = 0.3f;
  swish.fromHz = 900;
  swish.toHz = 2600;
  swish.seed = 5;
  Synth::addNoise(out, rate, swish);
  Synth::addTone(out, rate, note(Synth::midiHz(79), 0.12, 0.08, 0.3f, 20, kRound));
}

// The air lasts as long as the buffer, so changing the length in the table stretches the sweep
// too. The second layer reuses the same settings at 1.5 times the frequencies and half the gain;
// whoosh_in sweeps 300 to 1800 Hz and 450 to 2700 Hz. Its seed differs so that the two noises are
// not copies.
void whoosh(std::vector<float>& out, int rate, float from, float to, std::uint32_t seed) {
  Synth::Noise air;
  air.duration = static_cast<double>(out.size()) / rate;
  air.gain = 0.6f;
  air.attack = 0.45f;
  air.fromHz = from;
  air.toHz = to;
  air.resonance = 0.55f;
  air.seed = seed;
  Synth::addNoise(out, rate, air);
  air.fromHz = from * 1.5f;
  air.toHz = to * 1.5f;
  air.gain = 0.3f;
  air.seed = seed + 1;
  Synth::addNoise(out, rate, air);
}

void whooshIn(std::vector<float>& out, int rate) { whoosh(out, rate, 300, 1800, 17); }
void whooshOut(std::vector<float>& out, int rate) { whoosh(out, rate, 1800, 300, 29); }
void whooshPass(std::vector<float>& out, int rate) { whoosh(out, rate, 700, 900, 41); }
}  // namespace

// Each row gives name, seconds, peak and render function by position. SoundLibrary::build() walks
// this table, so a new row is enough to add an effect to the library.
const std::vector<SoundEffects::Entry>& SoundEffects::entries() {
  static const std::vector<Entry> all = {
      {"button", 0.12f, 0.6f, button},
      {"coin", 0.45f, 0.7f, coin},
      {"skin", 1.1f, 0.8f, skin},
      {"toggle", 0.1f, 0.5f, toggle},
      {"level_up", 1.6f, 0.8f, levelUp},
      {"death", 1.2f, 0.9f, death},
      {"next_skin", 0.3f, 0.6f, nextSkin},
      {"whoosh_in", 0.45f, 0.7f, whooshIn},
      {"whoosh_out", 0.45f, 0.7f, whooshOut},
      {"whoosh_pass", 0.4f, 0.6f, whooshPass},
  };
  return all;
}

const SoundEffects::Entry* SoundEffects::entry(std::string_view name) {
  for (const Entry& e : entries())
    if (e.name == name) return &e;
  return nullptr;
}

std::shared_ptr<const AudioClip> SoundEffects::make(std::string_view name, int sampleRate) {
  const Entry* e = entry(name);
  if (!e) {
    spdlog::warn("[audio] no sound effect named '{}'", name);
    return nullptr;
  }
  // Checked before the buffer is sized, since a negative rate would turn into a huge unsigned
  // length.
  if (sampleRate <= 0) {
    spdlog::warn("[audio] sound effect '{}' needs a sample rate above 0 (got {})", name, sampleRate);
    return nullptr;
  }
  // The samples start at zero, which the renderers need because they add to what is there.
  // "toggle" at 22050 Hz gets 0.1 s, or 2205 frames.
  std::vector<float> out(static_cast<std::size_t>(std::lround(e->seconds * static_cast<float>(sampleRate))));
  e->render(out, sampleRate);
  // Fading comes before levelling so that the listed peak holds for the finished sound, even if
  // the fade lowers its loudest sample.
  Synth::fadeEdges(out, sampleRate, 0.004f);
  Synth::normalise(out, e->peak);
  return AudioClip::create(std::string(e->name), sampleRate, 1, std::move(out));
}

}  // namespace marevo
