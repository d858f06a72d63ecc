// Sound-making tools; per-sample work is table lookups and multiplies so all the game's sound is
// made at start-up in a blink.
#include "frontend/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace marevo {

namespace {
// Renders tones and noise by adding samples into a caller's mono buffer, then shapes that buffer
// in place with echoes, filtering, levelling and fades. Tones read a shared sine table through
// 32-bit phase counters, one per partial, while noise drives a two-state filter from a seeded
// generator. Generators add to what is already there, so layers can be stacked in one buffer
// before the level is set. In wrap mode the generators fold positions back to the start, and the
// echoes and low-pass warm up on the buffer's own end.
constexpr int kTableSize = 4096;

// Built on first use and shared afterwards. The extra last entry repeats the start of the cycle,
// so interpolation can read i + 1 from the last slot without a wrap test.
const std::array<float, kTableSize + 1>& sineTable() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i)
      t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
    return t;
  }();
  return table;
}

// Phase as a 32-bit fraction of a cycle: wraps for free, top bits index the table.
inline float lookup(std::uint32_t phase) {
  const auto& table = sineTable();
  // The top 12 bits give a slot from 0 to 4095 and the low 20 bits the fraction between slots.
  // Phase 0x40000000, a quarter cycle, gives slot 1024 and the value 1.
  const std::uint32_t i = phase >> 20;
  const float frac = static_cast<float>(phase & 0xFFFFFu) * (1.0f / 1048576.0f);
  const float a = table[i];
  return a + (table[i + 1] - a) * frac;
}

constexpr double kPhaseOne = 4294967296.0;

constexpr std::array<Synth::Partial, 1> kPlainSine{{{1.0f, 1.0f}}};
constexpr std::size_t kMaxPartials = 12;
}  // namespace

// Takes any number of whole cycles off first, so negative input works too: -0.25 becomes 0.75,
// slot 3072, and returns -1.
float Synth::sine(double cycles) {
  const auto& table = sineTable();
  const double x = (cycles - std::floor(cycles)) * kTableSize;
  const auto i = static_cast<int>(x);
  const auto frac = static_cast<float>(x - i);
  const float a = table[static_cast<std::size_t>(i)];
  return a + (table[static_cast<std::size_t>(i) + 1] - a) * frac;
}

// Twelve notes double the frequency: note 69 gives 440 Hz and note 81 gives 880 Hz.
double Synth::midiHz(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }

void Synth::addTone(std::vector<float>& out, int rate, const Tone& tone, bool wrap) {
  if (out.empty() || rate <= 0 || tone.hz <= 0 || tone.duration < 0) return;
  const std::span<const Partial> partials =
      tone.partials.empty() ? std::span<const Partial>(kPlainSine) : tone.partials;
  // Partials past the twelfth are ignored, because the per-partial state lives in fixed arrays.
  const std::size_t count = std::min(partials.size(), kMaxPartials);
  const auto size = static_cast<long long>(out.size());
  long long first = std::llround(tone.start * rate);
  // The second modulo handles a negative start: with 1000 samples, -1 becomes 999.
  if (wrap) first = ((first % size) + size) % size;
  // At least one sample for each stage, since all three lengths are used as divisors.
  const long long held = std::max<long long>(1, std::llround(tone.duration * rate));
  const long long released = std::max<long long>(1, std::llround(static_cast<double>(tone.release) * rate));
  const long long attack = std::max<long long>(1, std::llround(static_cast<double>(tone.attack) * rate));
  const double nyquist = 0.5 * rate;

  std::array<std::uint32_t, kMaxPartials> phase{};
  std::array<double, kMaxPartials> step{};
  std::array<float, kMaxPartials> gain{};
  for (std::size_t p = 0; p < count; ++p) {
    // Phase advance per sample, in 2^32nds of a cycle: 440 Hz at a rate of 44100 steps by about
    // 42.85 million.
    step[p] = tone.hz * partials[p].ratio / rate * kPhaseOne;
    // Silences a partial that would reach half the sample rate at the highest point of the glide,
    // where it would fold back as a false lower pitch. A 6000 Hz tone with ratio 4 at rate 44100
    // loses that partial, as 24000 exceeds 22050.
    gain[p] = tone.hz * partials[p].ratio * std::max(1.0f, tone.glide) < nyquist ? partials[p].gain : 0.0f;
  }
  // The held-th root, so repeated multiplication lands on the full ratio when the hold ends: a
  // glide of 2 over 4 samples multiplies by about 1.189 each time.
  const double glideStep = std::pow(static_cast<double>(tone.glide), 1.0 / static_cast<double>(held));
  const double decayStep = std::exp(-static_cast<double>(tone.decay) / rate);
  const auto vibratoStep = static_cast<std::uint32_t>(static_cast<double>(tone.vibratoHz) / rate * kPhaseOne);
  double glide = 1.0;
  double decay = 1.0;
  std::uint32_t vibrato = 0;
  float heldLevel = 1.0f;

  for (long long k = 0; k < held + released; ++k) {
    long long i = first + k;
    if (wrap) {
      while (i >= size) i -= size;  // cheaper than a division per sample
    } else if (i >= size) {
      break;
    }
    float env = 0;
    if (k < held) {
      const float rise = k < attack ? static_cast<float>(k) / static_cast<float>(attack) : 1.0f;
      env = rise * static_cast<float>(decay);
      // Remembers the last held level so the release starts from there without a jump, even when
      // the hold ends before the attack has finished.
      heldLevel = env;
      decay *= decayStep;
      glide *= glideStep;
    } else {
      env = heldLevel * (1.0f - static_cast<float>(k - held) / static_cast<float>(released));
    }
    // Glide stops changing once the hold ends, so the release keeps the final pitch.
    double bend = glide;
    if (tone.vibratoDepth > 0) {
      bend *= 1.0 + tone.vibratoDepth * lookup(vibrato);
      vibrato += vibratoStep;
    }
    float sum = 0;
    for (std::size_t p = 0; p < count; ++p) {
      sum += gain[p] * lookup(phase[p]);
      phase[p] += static_cast<std::uint32_t>(step[p] * bend);
    }
    // Without wrap a negative start skips the writes but still advances phase and envelope, so the
    // tone enters midway instead of restarting at zero.
    if (i >= 0) out[static_cast<std::size_t>(i)] += tone.gain * env * sum;
  }
}

void Synth::addNoise(std::vector<float>& out, int rate, const Noise& noise, bool wrap) {
  if (out.empty() || rate <= 0 || noise.duration <= 0) return;
  const auto size = static_cast<long long>(out.size());
  long long first = std::llround(noise.start * rate);
  if (wrap) first = ((first % size) + size) % size;
  const long long frames = std::max<long long>(1, std::llround(noise.duration * rate));
  // At a sixth of the rate the filter coefficient f reaches 2 * sin(30 degrees) = 1; capping the
  // centre here keeps the filter from running away.
  const double maxHz = rate / 6.0;
  const double from = std::clamp(static_cast<double>(noise.fromHz), 20.0, maxHz);
  const double to = std::clamp(static_cast<double>(noise.toHz), 20.0, maxHz);
  // A constant ratio per sample makes the sweep even in pitch: from 400 to 2000 Hz the midpoint is
  // about 894 Hz, not 1200.
  const double sweep = std::pow(to / from, 1.0 / static_cast<double>(frames));
  // Resonance 0 gives damping 2 and a wide band; resonance 1 gives 0.2, narrow but still damped.
  const float damping = 2.0f * (1.0f - 0.9f * std::clamp(noise.resonance, 0.0f, 1.0f));
  // Kept off 0 and 1 because the envelope divides by both attack and 1 - attack.
  const float attack = std::clamp(noise.attack, 0.01f, 0.99f);
  Random random(noise.seed);
  double centre = from;
  float low = 0, band = 0, f = 0;
  for (long long k = 0; k < frames; ++k) {
    long long i = first + k;
    if (wrap) {
      while (i >= size) i -= size;
    } else if (i >= size) {
      break;
    }
    // The centre moves every sample, but the coefficient is refreshed every 16 to save sine
    // lookups.
    if (k % 16 == 0) f = 2.0f * sine(centre / (2.0 * rate));
    const float high = random.signedUnit() - low - damping * band;
    band += f * high;
    low += f * band;
    centre *= sweep;
    const float u = static_cast<float>(k) / static_cast<float>(frames);
    // Linear rise, then a squared fall: with attack 0.1, u = 0.55 is halfway down and gives 0.25.
    const float env =
        u < attack ? u / attack : (1.0f - (u - attack) / (1.0f - attack)) * (1.0f - (u - attack) / (1.0f - attack));
    if (i >= 0) out[static_cast<std::size_t>(i)] += noise.gain * env * band;
  }
}

void Synth::echoes(std::vector<float>& buffer, int rate, std::span<const Partial> taps, bool wrap) {
  if (buffer.empty() || rate <= 0 || taps.empty()) return;
  const std::size_t n = buffer.size();
  std::vector<std::size_t> delay;
  // Here ratio holds a delay in seconds. At least one sample is needed so that each tap reads
  // output already computed.
  for (const Partial& t : taps) delay.push_back(std::max<std::size_t>(1, static_cast<std::size_t>(t.ratio * rate)));
  // Looped material first runs through its own end, so the echoes of the end have reached the
  // start; a few dozen delays of run-in leave the rest below hearing.
  const std::size_t runIn = wrap ? std::min(n, 24 * *std::max_element(delay.begin(), delay.end())) : 0;
  std::vector<float> y(runIn + n);
  for (std::size_t j = 0; j < y.size(); ++j) {
    // Starts runIn samples before the end and wraps: with n = 1000 and runIn = 240, j = 0 reads
    // sample 760 and j = 240 reads sample 0.
    float v = buffer[(j + n - runIn) % n];
    for (std::size_t t = 0; t < taps.size(); ++t)
      if (j >= delay[t]) v += taps[t].gain * y[j - delay[t]];
    // Taps read this output rather than the input, so echoes repeat: one tap of gain 0.5 yields
    // 0.5, 0.25, 0.125 and so on.
    y[j] = v;
  }
  std::copy(y.end() - static_cast<std::ptrdiff_t>(n), y.end(), buffer.begin());
}

void Synth::lowPass(std::vector<float>& buffer, int rate, float cutoffHz, bool wrap) {
  if (buffer.empty() || rate <= 0 || cutoffHz <= 0) return;
  const double timeConstant = rate / (2.0 * std::numbers::pi * cutoffHz);
  // Share of the gap to the input closed per sample: 1000 Hz at rate 44100 has a time constant of
  // about 7 samples and a share near 0.13.
  const auto a = static_cast<float>(1.0 - std::exp(-1.0 / timeConstant));
  float y = 0;
  if (wrap) {
    // Settles the filter on the end, which precedes the start; it forgets in a few time constants.
    const std::size_t runIn = std::min(buffer.size(), static_cast<std::size_t>(60 * timeConstant) + 16);
    // Only the filter state changes here; the samples must stay unfiltered for the main pass.
    for (std::size_t i = buffer.size() - runIn; i < buffer.size(); ++i) y += a * (buffer[i] - y);
  }
  for (float& x : buffer) {
    y += a * (x - y);
    x = y;
  }
}

void Synth::normalise(std::vector<float>& buffer, float target) {
  const float p = peak(buffer);
  // Also covers an empty buffer, and avoids dividing by zero.
  if (p <= 0) return;
  const float scale = target / p;
  for (float& x : buffer) x *= scale;
}

void Synth::fadeEdges(std::vector<float>& buffer, int rate, float seconds) {
  // Half the buffer at most, so the two ramps never overlap.
  const auto n =
      std::min(buffer.size() / 2, static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(rate)));
  for (std::size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    buffer[i] *= g;
    buffer[buffer.size() - 1 - i] *= g;
  }
}

float Synth::peak(std::span<const float> samples) {
  float p = 0;
  for (float x : samples) p = std::max(p, std::abs(x));
  return p;
}

float Synth::rms(std::span<const float> samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  // Summed in double so that long buffers don't lose small squares to rounding.
  for (float x : samples) sum += static_cast<double>(x) * x;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

std::uint32_t Synth::Random::next() {
  // A xorshift step: zero would map to zero for ever, which is why the constructor replaces a zero
  // seed. Changing a shift changes every noise sound.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// Keeps 24 bits, which a float holds exactly, so the largest result stays below 1 instead of
// rounding up to it.
float Synth::Random::unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

}  // namespace marevo
