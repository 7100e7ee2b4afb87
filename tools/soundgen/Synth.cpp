/*
 * Turns descriptions of sounds into samples and mixes them by addition into a Track. Tones, noise
 * bursts and voiced syllables all follow one path: seconds become sample positions, an
 * EnvelopeWalker supplies the length and the level of each sample, and Track::Add sums the result.
 * Voices add a noise burst for breath, and kicks are ordinary tones with a falling pitch.
 * Normalise and FadeOutEnd work on what is already mixed, so they belong after the last sound has
 * been added. Noise comes from explicit seeds, so equal input gives repeatable output.
 */
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr float kNyquistGuard = 0.45f * kSampleRate;  // partials above this would alias
// SinPhase is tied to this being 2^12: another size needs a new shift, mask and divisor there.
constexpr int kTableSize = 4096;

// A table lookup is several times cheaper than std::sin, which matters for minutes of music. Built before main
// runs, so the rendering threads share it without a guard.
const std::array<float, kTableSize + 1> kSineTable = [] {
    // The extra entry closes the cycle, so interpolating from index 4095 can read i + 1 without
    // wrapping.
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(2 * kPi * i / kTableSize));
    return t;
}();

// sin(2 pi phase) for a phase in cycles, 0 <= phase < 1.
inline float SinCycles(double phase) {
    const auto& table = kSineTable;
    const double pos = phase * kTableSize;
    const int i = static_cast<int>(pos);
    const float frac = static_cast<float>(pos - i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// The same for a phase held as a 32-bit fraction of a cycle, which wraps by itself.
inline float SinPhase(uint32_t phase) {
    const auto& table = kSineTable;
    const uint32_t i = phase >> 20;  // the top 12 bits index the 4096 entries
    // The low 20 bits are the position between two entries. Phase 0x40000000, a quarter cycle,
    // gives i = 1024 and frac = 0, hence a sine of 1.
    const float frac = static_cast<float>(phase & 0xFFFFF) * (1.0f / 1048576.0f);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

constexpr double kPhasePerHz = 4294967296.0 / kSampleRate;  // phase step of 1 Hz

// Brings a phase into the range SinCycles needs, negative ones included: 2.25 becomes 0.25 and
// -0.25 becomes 0.75.
inline double Wrap(double phase) {
    return phase - std::floor(phase);
}

long ToSamples(double seconds) {
    return std::lround(seconds * kSampleRate);
}

// Walks an Envelope sample by sample without calling exp per sample.
class EnvelopeWalker {
public:
    // Attack and release last at least one sample because Next divides by both. _fall is the
    // factor per sample that shrinks _body to 1/e after `decay` seconds. With decay 0 it is 1, so
    // the level stays at full whatever sustain holds.
    EnvelopeWalker(const Envelope& env, double hold)
        : _env(env),
          _attackSamples(std::max(1L, ToSamples(env.attack))),
          _holdSamples(ToSamples(hold)),
          _releaseSamples(std::max(1L, ToSamples(env.release))),
          _fall(env.decay > 0 ? std::exp(-1.0 / (env.decay * kSampleRate)) : 1.0) {}

    // The attack is not added because it runs inside the hold. A hold shorter than the attack
    // starts the release while the level is still rising.
    long TotalSamples() const { return _holdSamples + _releaseSamples; }

    // A struck note that has died away need not be rendered to the end of its release.
    bool Silent() const { return _env.sustain <= 0 && _n > _attackSamples && _body < 1e-4; }

    // Advances by one sample per call, so callers must call it exactly once for each sample they
    // render.
    float Next() {
        const long n = _n++;
        float level = 1;
        if (n < _attackSamples) {
            level = static_cast<float>(n) / _attackSamples;
        } else {
            _body *= _fall;
            level = static_cast<float>(_env.sustain + (1 - _env.sustain) * _body);
        }
        if (n >= _holdSamples) {
            const float r = 1 - static_cast<float>(n - _holdSamples) / _releaseSamples;
            // Squaring makes the fade quick at first and gentle at the end: halfway through the
            // release the level is a quarter, not a half.
            level *= r > 0 ? r * r : 0;
        }
        return level;
    }

private:
    Envelope _env;
    long _attackSamples, _holdSamples, _releaseSamples;
    double _fall;
    double _body = 1;
    long _n = 0;
};

// Topology-preserving state-variable filter: stays stable for any cutoff, so sweeps cannot blow up.
class Svf {
public:
    // Changes only the coefficients and leaves the state in _ic1 and _ic2, so the cutoff can move
    // during a sound without a restart. It must run before the first Process. The clamp keeps the
    // tangent finite and positive.
    void Set(float cutoff, float resonance) {
        const double fc = std::clamp(static_cast<double>(cutoff), 20.0, 0.45 * kSampleRate);
        const double g = std::tan(kPi * fc / kSampleRate);
        _k = 1.0 / std::max(0.1f, resonance);
        _a1 = 1.0 / (1.0 + g * (g + _k));
        _a2 = g * _a1;
        _a3 = g * _a2;
    }

    float Process(float in, FilterMode mode) {
        const double v3 = in - _ic2;
        const double v1 = _a1 * _ic1 + _a2 * v3;
        const double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
        // Each state is moved so that the output just computed is the mean of its old and new
        // value, which is the trapezoidal rule.
        _ic1 = 2 * v1 - _ic1;
        _ic2 = 2 * v2 - _ic2;
        switch (mode) {
            case FilterMode::LOW:
                return static_cast<float>(v2);
            case FilterMode::BAND:
                return static_cast<float>(v1);
            case FilterMode::HIGH:
                return static_cast<float>(in - _k * v1 - v2);
        }
        return 0;
    }

private:
    double _k = 1, _a1 = 0, _a2 = 0, _a3 = 0;
    double _ic1 = 0, _ic2 = 0;
};

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Peak level of a resonance of the vocal tract at `freq` for a formant at `centre`.
float Resonance(float freq, float centre, float bandwidth) {
    // Half a bandwidth away from the centre x is 1 and the result 0.5; at the centre it is 1.
    const float x = (freq - centre) / (0.5f * bandwidth);
    return 1.0f / (1.0f + x * x);
}

// Sums harmonics of the gliding pitch, each weighted by its closeness to the three formants. The
// vowel therefore depends on the weights and the pitch on f0, and either can move alone.
void AddSyllable(Track& track, const Syllable& syl, float formantScale, float gain, uint64_t seed) {
    constexpr int kBlock = 32;  // harmonic levels follow the moving vowel every 32 samples
    constexpr int kMaxHarmonics = 48;
    constexpr float kBandwidths[3] = {90, 120, 180};
    constexpr float kFormantGains[3] = {1.0f, 0.55f, 0.25f};

    Envelope env{.attack = 0.03f, .decay = 0, .sustain = 1, .release = 0.07f};
    // The release is taken out of the length, so the syllable ends on time. One shorter than the
    // release gets hold 0 and still lasts 0.07 s.
    EnvelopeWalker walker(env, std::max(0.0, syl.length - env.release));
    const long first = ToSamples(syl.start);
    const long count = walker.TotalSamples();
    std::array<float, kMaxHarmonics> levels{};
    int harmonics = 0;
    double phase = 0;
    for (long n = 0; n < count; ++n) {
        const float t = static_cast<float>(n) / std::max(1L, count - 1);
        // A slight, slow waver keeps the voice from sounding like a test tone.
        const float waver = 1 + 0.012f * SinCycles(Wrap(5.3 * n / kSampleRate));
        const float f0 = Lerp(syl.pitchFrom, syl.pitchTo, t) * waver;
        if (n % kBlock == 0) {
            const float formants[3] = {Lerp(syl.from.f1, syl.to.f1, t) * formantScale,
                                       Lerp(syl.from.f2, syl.to.f2, t) * formantScale,
                                       Lerp(syl.from.f3, syl.to.f3, t) * formantScale};
            // Harmonics stop near 4800 Hz: 22 of them at 210 Hz, and the cap of 48 applies from
            // 100 Hz downwards.
            harmonics = std::min(kMaxHarmonics, static_cast<int>(4800 / f0));
            for (int k = 1; k <= harmonics; ++k) {
                float level = 0;
                for (int i = 0; i < 3; ++i) level += kFormantGains[i] * Resonance(k * f0, formants[i], kBandwidths[i]);
                levels[k - 1] = level / std::sqrt(static_cast<float>(k));
            }
        }
        float sum = 0;
        // One phase drives all harmonics. As k is whole, wrapping the phase by a cycle shifts each
        // harmonic by whole cycles and causes no jump.
        for (int k = 1; k <= harmonics; ++k) sum += levels[k - 1] * SinCycles(Wrap(k * phase));
        track.Add(first + n, gain * walker.Next() * sum);
        // The phase is accumulated rather than computed from n * f0, which would jump as f0 moves.
        phase = Wrap(phase + f0 / kSampleRate);
    }
    if (syl.breath > 0) {
        AddNoise(track, {.start = syl.start,
                         .hold = 0.03,
                         .gain = gain * syl.breath,
                         .env = {.attack = 0.01f, .release = 0.04f},
                         .mode = FilterMode::LOW,
                         .cutoff = 2200 * formantScale,
                         .resonance = 0.7f,
                         .seed = seed});
    }
}

}  // namespace

uint64_t Rng::Next() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double Rng::Uniform(double lo, double hi) {
    // The top 53 bits fit a double exactly and give a fraction from 0 up to, but not including, 1.
    return lo + (hi - lo) * (static_cast<double>(Next() >> 11) / static_cast<double>(1ULL << 53));
}

int Rng::Int(int lo, int hi) {
    // Needs hi >= lo, as hi = lo - 1 would make the divisor zero.
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
}

bool Rng::Chance(double p) {
    return Uniform(0, 1) < p;
}

uint64_t HashName(std::string_view name) {
    uint64_t h = 0xCBF29CE484222325ULL;
    for (const char c : name) {
        // Without the cast, bytes above 127 would hash differently where char is signed.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ULL;
    }
    return h;
}

float MidiToHz(float midi) {
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

// At least one sample is kept, so the modulo in Add never divides by zero.
Track::Track(double seconds, bool loops) : _samples(std::max(1L, ToSamples(seconds)), 0.0f), _loops(loops) {}

void Track::Add(long index, float value) {
    const long length = Length();
    if (index < 0 || index >= length) {
        if (!_loops) return;
        index %= length;
        // The remainder keeps the sign of the index: with length 100, -130 gives -30 and then 70.
        if (index < 0) index += length;
    }
    _samples[index] += value;
}

void Track::Normalise(float peak) {
    float loudest = 0;
    for (const float s : _samples) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0) return;
    const float scale = peak / loudest;
    for (float& s : _samples) s *= scale;
}

void Track::FadeOutEnd(double seconds) {
    const long n = std::min(Length(), std::max(1L, ToSamples(seconds)));
    // i counts back from the end, so the last sample becomes exactly 0.
    for (long i = 0; i < n; ++i) _samples[Length() - 1 - i] *= static_cast<float>(i) / n;
}

void AddTone(Track& track, const Tone& tone) {
    if (tone.timbre.empty() || tone.freq <= 0) return;
    EnvelopeWalker walker(tone.env, tone.hold);
    const long first = ToSamples(tone.start);
    const long count = walker.TotalSamples();
    const long glideSamples = ToSamples(tone.glide);
    // A constant ratio per sample makes the glide even in musical intervals. From 110 to 45 Hz in
    // 0.12 s it is about 0.99983, applied 5292 times.
    const double glideStep =
        tone.freqEnd > 0 && glideSamples > 0 ? std::pow(tone.freqEnd / tone.freq, 1.0 / glideSamples) : 1.0;
    // Semitones to a frequency factor, linearised: vibrato depths are a fraction of a semitone.
    const float vibrato = tone.vibratoDepth * std::numbers::ln2_v<float> / 12;

    // Partials that would alias are left out once, at the highest pitch the tone reaches.
    const float topFreq = std::max(tone.freq, tone.freqEnd) * (1 + std::abs(vibrato));
    std::vector<Partial> partials;
    for (const Partial& p : tone.timbre) {
        if (topFreq * p.ratio < kNyquistGuard) partials.push_back(p);
    }
    const size_t used = partials.size();
    std::vector<uint32_t> phases(used, 0);
    std::vector<float> levels(used), falls(used);
    for (size_t k = 0; k < used; ++k) {
        levels[k] = partials[k].amp;
        // damp is an exponential rate: a value of 4 leaves about 2% of the partial after one
        // second.
        falls[k] = static_cast<float>(std::exp(-partials[k].damp / kSampleRate));
    }

    double freq = tone.freq;
    for (long n = 0; n < count && !walker.Silent(); ++n) {
        const double seconds = static_cast<double>(n) / kSampleRate;
        double f = freq;
        if (vibrato != 0) f *= 1 + vibrato * SinCycles(Wrap(tone.vibratoHz * seconds));
        const double step = f * kPhasePerHz;
        float sum = 0;
        for (size_t k = 0; k < used; ++k) {
            sum += levels[k] * SinPhase(phases[k]);
            // Partials keep separate phases because their ratios need not be whole. The filter
            // above holds each step below half a cycle, so it fits 32 bits, and overflow of the
            // sum is the wrap.
            phases[k] += static_cast<uint32_t>(step * partials[k].ratio);
            levels[k] *= falls[k];
        }
        float level = tone.gain * walker.Next();
        if (tone.tremoloDepth > 0) {
            // The factor swings between 1 - depth and 1: a depth of 0.4 gives 0.6 to 1.
            level *= 1 - tone.tremoloDepth * 0.5f * (1 + SinCycles(Wrap(tone.tremoloHz * seconds)));
        }
        track.Add(first + n, level * sum);
        if (n < glideSamples) freq *= glideStep;
    }
}

void AddNoise(Track& track, const NoiseBurst& burst) {
    EnvelopeWalker walker(burst.env, burst.hold);
    const long first = ToSamples(burst.start);
    const long count = walker.TotalSamples();
    const float cutoffEnd = burst.cutoffEnd > 0 ? burst.cutoffEnd : burst.cutoff;
    // The cutoff moves by a constant ratio too: from 2000 to 500 Hz it passes 1000 halfway. With
    // no end value the ratio is 1.
    const double sweep = std::pow(static_cast<double>(cutoffEnd) / burst.cutoff, 1.0 / std::max(1L, count));
    Svf filter;
    // Xorshift never leaves zero, so the lowest bit is forced on.
    uint32_t state = static_cast<uint32_t>(burst.seed * 2654435761ULL) | 1u;
    double cutoff = burst.cutoff;
    for (long n = 0; n < count; ++n) {
        // Also true at n = 0, so the filter is set before its first sample; every 16 samples
        // spares most of the tangents.
        if (n % 16 == 0) filter.Set(static_cast<float>(cutoff), burst.resonance);
        state ^= state << 13;  // xorshift32: cheap white noise
        state ^= state >> 17;
        state ^= state << 5;
        const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        float level = burst.gain * walker.Next();
        if (burst.tremoloDepth > 0) {
            level *= 1 - burst.tremoloDepth * 0.5f * (1 + SinCycles(Wrap(burst.tremoloHz * n / kSampleRate)));
        }
        track.Add(first + n, level * filter.Process(white, burst.mode));
        cutoff *= sweep;
    }
}

void AddVoice(Track& track, const Utterance& utterance) {
    // Each syllable gets its own seed by position, so successive breaths differ yet repeat from
    // run to run.
    uint64_t seed = 7;
    for (const Syllable& syl : utterance.syllables)
        AddSyllable(track, syl, utterance.formantScale, utterance.gain, ++seed);
}

void AddKick(Track& track, double start, float gain, float from, float to) {
    AddTone(track, {.start = start,
                    .hold = 0.05,
                    .freq = from,
                    .freqEnd = to,
                    .glide = 0.12f,
                    .gain = gain,
                    .env = {.attack = 0.002f, .decay = 0.08f, .sustain = 0, .release = 0.2f},
                    .timbre = timbre::kSine});
}

}  // namespace soundgen
