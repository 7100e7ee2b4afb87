#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Small additive synthesiser for the build-time sound generator: sine partials, filtered noise and a formant voice,
// mixed into float tracks and normalised once at the end.
namespace soundgen {

inline constexpr int kSampleRate = 44100;

// splitmix64: the same numbers on every platform and standard library (the std distributions are not portable).
class Rng {
public:
    explicit Rng(uint64_t seed) : _state(seed) {}
    uint64_t Next();
    double Uniform(double lo, double hi);
    int Int(int lo, int hi);  // both ends included
    bool Chance(double p);

private:
    uint64_t _state;
};

// FNV-1a, so every clip draws its own numbers from its name.
uint64_t HashName(std::string_view name);

float MidiToHz(float midi);

// A mono clip being mixed. A looping track wraps whatever sounds past its end back onto its start, so the loop
// point has neither a gap nor a cut-off tail.
class Track {
public:
    Track(double seconds, bool loops);

    long Length() const { return static_cast<long>(_samples.size()); }
    bool Loops() const { return _loops; }
    const std::vector<float>& Samples() const { return _samples; }

    // Indices past either end are dropped, or wrapped for a looping track.
    void Add(long index, float value);
    // Scales the whole track so its loudest sample reaches `peak` (a silent track stays silent).
    void Normalise(float peak);
    // Ramps the last few milliseconds to zero so a one-shot clip never ends on a click.
    void FadeOutEnd(double seconds);

private:
    std::vector<float> _samples;
    bool _loops;
};

// One sine partial of a timbre: frequency ratio to the fundamental, level, and extra decay per second, which
// lets the upper partials die first as they do on struck and plucked things.
struct Partial {
    float ratio;
    float amp;
    float damp = 0;
};

struct Envelope {
    float attack = 0.005f;  // s, linear rise
    float decay = 0;        // s, time constant of the fall towards sustain; 0 = no fall
    float sustain = 1;
    float release = 0.05f;  // s, fade after the held part
};

struct Tone {
    double start = 0;   // s
    double hold = 0.1;  // s before the release begins
    float freq = 440;   // Hz
    float freqEnd = 0;  // Hz reached after `glide` seconds; 0 = steady pitch
    float glide = 0;    // s
    float gain = 0.5f;
    Envelope env;
    std::span<const Partial> timbre;
    float vibratoHz = 0;
    float vibratoDepth = 0;  // semitones
    float tremoloHz = 0;
    float tremoloDepth = 0;  // 0..1
};
void AddTone(Track& track, const Tone& tone);

enum class FilterMode { LOW, BAND, HIGH };

struct NoiseBurst {
    double start = 0;
    double hold = 0.05;
    float gain = 0.3f;
    Envelope env;
    FilterMode mode = FilterMode::BAND;
    float cutoff = 2000;  // Hz
    float cutoffEnd = 0;  // Hz at the end of the burst; 0 = fixed
    float resonance = 1;  // filter Q
    float tremoloHz = 0;  // amplitude wobble, e.g. bells on a sleigh harness
    float tremoloDepth = 0;
    uint64_t seed = 1;
};
void AddNoise(Track& track, const NoiseBurst& burst);

struct Vowel {
    float f1, f2, f3;  // formant centres, Hz, for an adult male voice
};
inline constexpr Vowel kVowelA{730, 1090, 2440};
inline constexpr Vowel kVowelE{530, 1840, 2480};
inline constexpr Vowel kVowelI{300, 2250, 3000};
inline constexpr Vowel kVowelO{570, 840, 2410};
inline constexpr Vowel kVowelU{320, 800, 2240};
inline constexpr Vowel kVowelM{280, 900, 2200};  // a hummed "m": low and muffled

// One voiced syllable: pitch and vowel move linearly from the first to the second value over its length.
struct Syllable {
    double start;
    double length;
    Vowel from, to;
    float pitchFrom, pitchTo;  // Hz
    float breath = 0;          // level of the "h" at its onset
};

struct Utterance {
    std::span<const Syllable> syllables;
    float formantScale = 1;  // about 1.15 for a higher, smaller voice
    float gain = 0.5f;
};
void AddVoice(Track& track, const Utterance& utterance);

// A soft kick: a sine falling from `from` to `to` Hz.
void AddKick(Track& track, double start, float gain, float from = 110, float to = 45);

namespace timbre {
inline constexpr Partial kSine[] = {{1, 1}};
inline constexpr Partial kWarm[] = {{1, 1}, {2, 0.28f, 0.5f}, {3, 0.08f, 1}};
inline constexpr Partial kSoftBell[] = {{1, 1}, {2.0f, 0.32f, 3}, {3.0f, 0.1f, 5}, {4.17f, 0.07f, 8}};
inline constexpr Partial kGlock[] = {{1, 1}, {2.76f, 0.35f, 4}, {5.40f, 0.15f, 8}, {8.93f, 0.06f, 14}};
inline constexpr Partial kPluck[] = {{1, 1}, {2, 0.45f, 5}, {3, 0.22f, 9}, {4, 0.1f, 14}};
inline constexpr Partial kEPiano[] = {{1, 1}, {2, 0.38f, 2.5f}, {3, 0.12f, 4}, {7, 0.05f, 12}};
inline constexpr Partial kOrgan[] = {{0.5f, 0.3f}, {1, 1}, {2, 0.45f}, {4, 0.2f}};
inline constexpr Partial kSquareish[] = {{1, 1}, {3, 0.3f}, {5, 0.15f}, {7, 0.08f}};
inline constexpr Partial kBrass[] = {{1, 1},    {2, 0.6f},  {3, 0.42f}, {4, 0.3f},
                                     {5, 0.2f}, {6, 0.13f}, {7, 0.08f}, {8, 0.05f}};
inline constexpr Partial kBass[] = {{1, 1}, {2, 0.45f, 2}, {3, 0.18f, 4}};
inline constexpr Partial kMusicBox[] = {{1, 1}, {3, 0.18f, 6}, {4.0f, 0.22f, 7}, {6.1f, 0.05f, 12}};
inline constexpr Partial kWood[] = {{1, 1}, {2.57f, 0.4f, 30}, {4.1f, 0.2f, 50}};
}  // namespace timbre

}  // namespace soundgen
