/*
 * Turns a clip id into a finished track. PlanOf maps the id to a key, tempo, metre, length and
 * seed; a Song built from that plan draws its chord progression, then Render layers the
 * instruments into one Track, while the win celebration has its own routine. Inside a Song,
 * positions are counted in beats or eighth notes and become seconds just before a sound is added.
 * The layers agree in harmony because each asks for the chord of its bar. Bass and melody also
 * draw from one random generator, so the order of those draws is part of what a tune sounds like.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <vector>

#include "Clips.h"

// Generated tunes: a four-bar chord progression played twice or three times, a pad, a bass line, an optional
// arpeggio and drums, and a melody whose phrases repeat with a new ending, which is what makes a tune hummable.
// Every tune comes to rest at its end (held notes release before it, the track wraps anything still ringing), so it
// loops without a seam and, played once from the lobby list, starts without a click.
namespace soundgen {

namespace {

using namespace timbre;

// A new value needs a case in Bass, which has no default and would leave the tune without a bass
// line. Elsewhere it would fall back to no arpeggio, the ordinary drum pattern and the lobby
// voices.
enum class Style { LOBBY, HALLOWEEN, CHRISTMAS, RESULT, JINGLE };

// A beat is a quarter note, so a bar holds 2 * beatsPerBar eighths, and the rhythm tables cover 3
// and 4 beats. The number of bars must be a multiple of four: Melody fills whole phrases, so with
// 6 bars the second phrase would still write notes for bars 6 and 7, past the end.
struct Plan {
    Style style;
    uint64_t seed;
    int key;  // MIDI number of the tonic
    int bpm;
    int beatsPerBar;
    int bars;
};

// Semitones above the tonic for degrees 0 to 6; Pitch folds other steps into this range before
// indexing.
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Four-bar progressions as scale degrees (0 = the tonic chord).
constexpr std::array<std::array<int, 4>, 6> kMajorProgressions = {{
    {0, 4, 5, 3},
    {0, 5, 3, 4},
    {5, 3, 0, 4},
    {0, 3, 1, 4},
    {0, 2, 3, 4},
    {3, 4, 2, 5},
}};
// Neither table uses the diminished chord, which is degree 6 in major and degree 1 in minor. Bass
// relies on that: it takes the fifth as a fixed seven semitones, and that chord's own fifth is
// six.
constexpr std::array<std::array<int, 4>, 3> kMinorProgressions = {{
    {0, 5, 3, 4},
    {0, 6, 5, 4},
    {0, 3, 0, 4},
}};

// Melody rhythms of one bar, in eighth notes; a negative length is a rest.
using Rhythm = std::vector<int>;
// Lengths without their sign must add up to 8, as in 3 + 1 + 4. Each bar's start is computed on
// its own, so a shorter row would leave a gap and a longer one would overlap the next bar and take
// its chord.
const std::vector<Rhythm> kRhythms4 = {{2, 2, 2, 2},    {3, 1, 2, 2}, {2, 2, 4},     {4, 2, 2},      {1, 1, 2, 2, 2},
                                       {2, 1, 1, 2, 2}, {3, 1, 4},    {-2, 2, 2, 2}, {2, 2, 2, 1, 1}};
const std::vector<Rhythm> kEndings4 = {{4, 4}, {6, 2}, {2, 6}, {8}, {3, 1, 4}, {2, 2, 4}};
// The same rule for bars of three beats, where each row adds up to 6.
const std::vector<Rhythm> kRhythms3 = {{2, 2, 2}, {3, 1, 2}, {4, 2}, {2, 4}, {1, 1, 2, 2}, {2, 1, 1, 2}};
const std::vector<Rhythm> kEndings3 = {{6}, {4, 2}, {2, 4}};

struct MelodyNote {
    int startEighth;  // from the start of the tune
    int eighths;
    int step;  // scale steps above the tonic an octave up
};

class Song {
public:
    // The progression is the first value drawn from the generator, so all later draws depend on
    // this one having been made.
    explicit Song(const Plan& plan) : _plan(plan), _rng(plan.seed) {
        const bool minor = plan.style == Style::HALLOWEEN;
        _scale = minor ? kMinor : kMajor;
        // The two tables have different array types, six rows and three, so both are viewed as
        // spans to let one expression choose between them.
        const auto& list = minor ? std::span<const std::array<int, 4>>(kMinorProgressions)
                                 : std::span<const std::array<int, 4>>(kMajorProgressions);
        _progression = list[_rng.Int(0, static_cast<int>(list.size()) - 1)];
    }

    // In lobby tunes Bass draws once per bar before Melody draws its notes. Swapping the two, or
    // adding a draw to an earlier layer, would change the melody of existing tunes even though
    // their seeds stay the same.
    Track Render() {
        Track track(Seconds(_plan.bars * _plan.beatsPerBar), true);
        Pad(track);
        Bass(track);
        if (HasArpeggio()) Arpeggio(track);
        Drums(track);
        Melody(track);
        return track;
    }

private:
    double Seconds(double beats) const { return beats * 60.0 / _plan.bpm; }

    // How long a note starting at `beat` may be held so that its release is over by the end of the tune. The
    // track wraps anyway, but a tune that starts from silence does not click when the lobby plays it once.
    double HoldUntilEnd(double beat, double beats, float release) const {
        // At 96 bpm a last bar of four beats lasts 2.5 s, so a pad with a 0.6 s release is held
        // for 1.9 s there, and for the full 2.5 s in earlier bars.
        const double room = Seconds(_plan.bars * _plan.beatsPerBar - beat) - release;
        // The floor keeps the hold positive when the release alone is longer than the time left.
        return std::max(0.01, std::min(Seconds(beats), room));
    }
    int ChordOfBar(int bar) const { return _progression[bar % 4]; }
    bool Minor() const { return _plan.style == Style::HALLOWEEN; }

    // MIDI number of a scale step above the tonic; in a minor key the dominant chord takes the raised seventh.
    int Pitch(int step, int chord) const {
        // Division rounded down, since C++ rounds towards zero. Step -1 gives octave -1 and degree
        // 6, the seventh just below the tonic; step -7 gives octave -1 and degree 0.
        const int octave = step >= 0 ? step / 7 : -((6 - step) / 7);
        const int degree = step - 7 * octave;
        int pitch = _plan.key + 12 * octave + _scale[degree];
        // With tonic 57, chord 4 has steps 4, 6 and 8, which become 64, 68 and 71: the middle note
        // would be 67 without the raise. Since the chord is passed in, a melody note on this
        // degree is raised together with the pad beneath it.
        if (Minor() && chord == 4 && degree == 6) pitch += 1;
        return pitch;
    }

    bool IsChordTone(int step, int chord) const {
        // The second modulo brings negative steps into 0 to 6: -2 % 7 is -2 in C++, and this makes
        // it 5.
        const int degree = ((step % 7) + 7) % 7;
        return degree == chord || degree == (chord + 2) % 7 || degree == (chord + 4) % 7;
    }

    // The chord's three notes, each placed at or above `low`.
    std::array<int, 3> Voicing(int chord, int low) const {
        // Notes are folded into the octave from `low` up to `low` + 11, which keeps successive
        // chords in one register instead of jumping with the root. With key 60, chord 0 and low
        // 52, the notes 60, 64 and 67 become 60, 52 and 55.
        std::array<int, 3> notes{};
        for (int i = 0; i < 3; ++i) {
            int pitch = Pitch(chord + 2 * i, chord);
            while (pitch < low) pitch += 12;
            while (pitch >= low + 12) pitch -= 12;
            notes[i] = pitch;
        }
        // Folding can put the root above the other notes; Arpeggio needs them in rising order.
        std::sort(notes.begin(), notes.end());
        return notes;
    }

    // The root folded into the octave from `low`, so the bass stays in one register whatever the
    // key.
    int RootPitch(int chord, int low) const {
        int pitch = Pitch(chord, chord);
        while (pitch < low) pitch += 12;
        while (pitch >= low + 12) pitch -= 12;
        return pitch;
    }

    bool HasArpeggio() const {
        switch (_plan.style) {
            case Style::RESULT:
            case Style::JINGLE:
                return true;
            case Style::LOBBY:
                // Taken from the seed's bits, not the generator, so the choice does not shift the
                // draws that shape the melody. About two seeds in three get an arpeggio.
                return (_plan.seed >> 7) % 3 != 0;
            default:
                return false;
        }
    }

    // Takes its position and length in beats and shortens the hold near the end of the tune, so
    // callers need not treat the last bar specially. Vibrato depth 0 leaves the pitch steady.
    void Note(Track& t, double beat, double beats, float midi, float gain, std::span<const Partial> tone,
              const Envelope& env, float vibrato = 0) {
        AddTone(t, {.start = Seconds(beat),
                    .hold = HoldUntilEnd(beat, beats, env.release),
                    .freq = MidiToHz(midi),
                    .gain = gain,
                    .env = env,
                    .timbre = tone,
                    .vibratoHz = 5,
                    .vibratoDepth = vibrato});
    }

    // One chord per bar, each held for the whole bar so that its release overlaps the attack of
    // the next. It calls AddTone directly because the organ needs a tremolo, which Note does not
    // offer.
    void Pad(Track& t) {
        const bool organ = _plan.style == Style::HALLOWEEN;
        const Envelope env{.attack = 0.3f, .decay = 0, .sustain = 1, .release = 0.6f};
        for (int bar = 0; bar < _plan.bars; ++bar) {
            for (const int pitch : Voicing(ChordOfBar(bar), 52)) {
                AddTone(t, {.start = Seconds(bar * _plan.beatsPerBar),
                            .hold = HoldUntilEnd(bar * _plan.beatsPerBar, _plan.beatsPerBar, env.release),
                            .freq = MidiToHz(static_cast<float>(pitch)),
                            .gain = organ ? 0.04f : 0.05f,
                            .env = env,
                            .timbre = organ ? std::span<const Partial>(kOrgan) : std::span<const Partial>(kWarm),
                            .tremoloHz = organ ? 4.5f : 0,
                            .tremoloDepth = organ ? 0.25f : 0});
            }
        }
    }

    // The beat numbers are written out for each style's metre: CHRISTMAS counts three beats and
    // the others four, matching the plans from PlanOf. Changing a style's metre means changing its
    // case here too.
    void Bass(Track& t) {
        const Envelope plucked{.attack = 0.005f, .decay = 0.35f, .sustain = 0.3f, .release = 0.12f};
        const Envelope staccato{.attack = 0.004f, .decay = 0.1f, .sustain = 0, .release = 0.1f};
        for (int bar = 0; bar < _plan.bars; ++bar) {
            const int chord = ChordOfBar(bar);
            const float root = static_cast<float>(RootPitch(chord, 36));
            const double at = bar * _plan.beatsPerBar;
            switch (_plan.style) {
                case Style::HALLOWEEN:
                    // Tiptoeing: root, fifth, octave, fifth.
                    for (int beat = 0; beat < 4; ++beat) {
                        // Semitones above the root, not scale steps. A root of 45 gives 45, 52,
                        // 57, 52.
                        constexpr float kSteps[] = {0, 7, 12, 7};
                        Note(t, at + beat, 0.25, root + kSteps[beat], 0.22f, kBass, staccato);
                    }
                    break;
                case Style::CHRISTMAS: {
                    // Oom-pah-pah: the bass on one, the chord on two and three.
                    Note(t, at, 1, root, 0.25f, kBass, plucked);
                    for (int beat = 1; beat < 3; ++beat) {
                        // Folded from 60, these chords sit above the bass note and mostly above
                        // the pad, which is folded from 52.
                        for (const int pitch : Voicing(chord, 60)) {
                            Note(t, at + beat, 0.3, static_cast<float>(pitch), 0.05f, kPluck, staccato);
                        }
                    }
                    break;
                }
                case Style::RESULT:
                case Style::JINGLE:
                    for (int beat = 0; beat < 4; ++beat) {
                        Note(t, at + beat, 0.4, root + (beat == 2 ? 7 : 0), 0.22f, kBass, staccato);
                    }
                    break;
                case Style::LOBBY:
                    Note(t, at, 1.5, root, 0.25f, kBass, plucked);
                    Note(t, at + 2, 1, root + 7, 0.2f, kBass, plucked);
                    // The draw is made in every bar, whether or not the pickup note sounds, so
                    // each bar uses up exactly one value.
                    if (_rng.Chance(0.5)) Note(t, at + 3.5, 0.4, root, 0.16f, kBass, staccato);
                    break;
            }
        }
    }

    void Arpeggio(Track& t) {
        // Indexes into the four notes below: up to the top, back down, then one step up to lead
        // into the next bar. The eight entries fill a bar of four beats.
        constexpr int kOrder[] = {0, 1, 2, 3, 2, 1, 0, 1};
        const Envelope env{.attack = 0.003f, .decay = 0.2f, .sustain = 0, .release = 0.1f};
        for (int bar = 0; bar < _plan.bars; ++bar) {
            const auto chord = Voicing(ChordOfBar(bar), 64);
            // The fourth note is the lowest an octave higher. As the voicing spans less than an
            // octave, it lies above the other three and the run keeps rising to it.
            const int notes[4] = {chord[0], chord[1], chord[2], chord[0] + 12};
            for (int eighth = 0; eighth < 2 * _plan.beatsPerBar; ++eighth) {
                Note(t, bar * _plan.beatsPerBar + 0.5 * eighth, 0.3, static_cast<float>(notes[kOrder[eighth % 8]]),
                     eighth % 2 == 0 ? 0.05f : 0.035f, kPluck, env);
            }
        }
    }

    void Drums(Track& t) {
        // Like the arpeggio, this depends on the seed alone; about one lobby seed in four has no
        // drums.
        if (_plan.style == Style::LOBBY && (_plan.seed >> 3) % 4 == 0) return;  // some lobby tunes are calm
        const int beats = _plan.bars * _plan.beatsPerBar;
        for (int beat = 0; beat < beats; ++beat) {
            const int inBar = beat % _plan.beatsPerBar;
            const double at = Seconds(beat);
            switch (_plan.style) {
                case Style::HALLOWEEN:
                    if (inBar == 0) AddKick(t, at, 0.25f, 90, 38);
                    if (inBar % 2 == 1) {
                        AddTone(t, {.start = at,
                                    .hold = 0.005,
                                    .freq = 1500,
                                    .gain = 0.1f,
                                    .env = {.attack = 0.001f, .decay = 0.02f, .sustain = 0, .release = 0.06f},
                                    .timbre = kWood});
                    }
                    break;
                case Style::CHRISTMAS:
                    if (inBar == 0) AddKick(t, at, 0.16f);
                    SleighBells(t, at, inBar == 0 ? 0.07f : 0.05f, beat);
                    // The extra 1000 gives the off-beat shake a different noise seed from the one
                    // on the beat, so the two are not the same burst repeated.
                    if (inBar == 2) SleighBells(t, at + Seconds(0.5), 0.035f, beat + 1000);
                    break;
                // Four-beat styles get the kick on beats one and three, the brush on two and four,
                // and the hat halfway through each beat.
                default:
                    if (inBar % 2 == 0) AddKick(t, at, 0.25f);
                    if (inBar % 2 == 1) Brush(t, at, 0.09f, beat);
                    Hat(t, at + Seconds(0.5), 0.035f, beat);
                    break;
            }
        }
    }

    // The noise is seeded from the beat number, so a tune renders the same each time. The offsets
    // 11, 500 and 2000 in the three noise drums keep their seeds apart: with at most 36 beats in a
    // tune, the ranges never meet.
    static void Brush(Track& t, double at, float gain, int seed) {
        AddNoise(t, {.start = at,
                     .hold = 0.02,
                     .gain = gain,
                     .env = {.attack = 0.002f, .release = 0.12f},
                     .mode = FilterMode::BAND,
                     .cutoff = 1800,
                     .resonance = 0.7f,
                     .seed = static_cast<uint64_t>(seed) + 11});
    }

    static void Hat(Track& t, double at, float gain, int seed) {
        AddNoise(t, {.start = at,
                     .hold = 0.005,
                     .gain = gain,
                     .env = {.attack = 0.001f, .release = 0.03f},
                     .mode = FilterMode::HIGH,
                     .cutoff = 7000,
                     .seed = static_cast<uint64_t>(seed) + 500});
    }

    static void SleighBells(Track& t, double at, float gain, int seed) {
        AddNoise(t, {.start = at,
                     .hold = 0.04,
                     .gain = gain,
                     .env = {.attack = 0.002f, .release = 0.09f},
                     .mode = FilterMode::HIGH,
                     .cutoff = 6500,
                     .tremoloHz = 28,
                     .tremoloDepth = 0.7f,
                     .seed = static_cast<uint64_t>(seed) + 2000});
    }

    // A chord tone of `chord` near `from`, usually the nearest.
    int NearChordTone(int from, int chord) {
        std::vector<int> candidates;
        for (int step = kLowest; step <= kHighest; ++step) {
            if (IsChordTone(step, chord)) candidates.push_back(step);
        }
        std::sort(candidates.begin(), candidates.end(),
                  [from](int a, int b) { return std::abs(a - from) < std::abs(b - from); });
        // Index 1 is valid because the range from kLowest to kHighest holds at least four tones of
        // any chord; narrowing it must leave at least two.
        return candidates[_rng.Chance(0.7) ? 0 : 1];
    }

    int NextStep(int from, bool rising) {
        // Five moves down, five up and one that stays, mostly by single steps. The table itself
        // has no direction; the flip below supplies it.
        static constexpr int kMoves[] = {-2, -1, -1, -1, 0, 1, 1, 1, 2, 3, -3};
        int move = kMoves[_rng.Int(0, static_cast<int>(std::size(kMoves)) - 1)];
        // A move against the direction is turned round 40 % of the time, so a rising phrase goes
        // up with a chance of 7 in 11 and down with 3 in 11.
        if (rising ? move < 0 : move > 0) {
            if (_rng.Chance(0.4)) move = -move;  // lean towards the phrase's direction
        }
        int step = from + move;
        // Bounces off the edge instead of sticking to it: from 8 a move of +2 gives 6. As moves
        // are at most 3 and the range spans 10 steps, the bounce lands inside whenever `from` was
        // inside.
        if (step < kLowest || step > kHighest) step = from - move;
        return std::clamp(step, kLowest, kHighest);
    }

    // One bar of new melody starting at `eighth`; answers the last step played.
    int MelodyBar(std::vector<MelodyNote>& out, int bar, int eighth, int step, bool ending) {
        const bool waltz = _plan.beatsPerBar == 3;
        const auto& pool = ending ? (waltz ? kEndings3 : kEndings4) : (waltz ? kRhythms3 : kRhythms4);
        const Rhythm& rhythm = pool[_rng.Int(0, static_cast<int>(pool.size()) - 1)];
        const int chord = ChordOfBar(bar);
        // The first two bars of a phrase lean upwards and the last two downwards, giving it an
        // arch.
        const bool rising = bar % 4 < 2;
        bool first = true;
        for (size_t i = 0; i < rhythm.size(); ++i) {
            const int length = std::abs(rhythm[i]);
            if (rhythm[i] > 0) {
                const bool last = i + 1 == rhythm.size();
                // Notes that stand out are placed on chord tones and the rest move by step between
                // them. In {3, 1, 4} the first note and the long last one are chord tones, and the
                // short one passes between.
                const bool strong = first || length >= 4 || (ending && last);
                step = strong ? NearChordTone(step, chord) : NextStep(step, rising);
                out.push_back({eighth, length, step});
                first = false;
            }
            eighth += length;
        }
        return step;
    }

    // Composes every note first, then plays them. Phrases are copied as scale steps and still fit
    // their harmony, because the progression repeats every four bars, just as the phrases do.
    void Melody(Track& t) {
        const int eighthsPerBar = 2 * _plan.beatsPerBar;
        std::vector<MelodyNote> phraseA;
        std::vector<MelodyNote> notes;
        int step = NearChordTone(2, ChordOfBar(0));
        for (int phrase = 0; phrase * 4 < _plan.bars; ++phrase) {
            const int firstBar = phrase * 4;
            if (phrase == 0) {
                // The opening phrase is kept apart in phraseA, so later phrases copy it and not
                // each other's endings.
                for (int bar = 0; bar < 4 && bar < _plan.bars; ++bar) {
                    step = MelodyBar(phraseA, bar, bar * eighthsPerBar, step, bar == 3);
                }
                notes = phraseA;
                continue;
            }
            // Later phrases repeat the first one's opening bars and end anew.
            const int copyBars = phrase % 2 == 1 || firstBar + 4 >= _plan.bars ? 3 : 4;
            for (const MelodyNote& note : phraseA) {
                // With eight eighths to a bar and three bars copied, notes from eighth 24 on are
                // left out. In the second phrase a note at eighth 10 moves to 42.
                if (note.startEighth >= copyBars * eighthsPerBar) continue;
                notes.push_back({note.startEighth + firstBar * eighthsPerBar, note.eighths, note.step});
                // Leaves `step` at the last copied note, so the new ending continues from what was
                // just heard.
                step = note.step;
            }
            for (int bar = copyBars; bar < 4; ++bar) {
                step = MelodyBar(notes, firstBar + bar, (firstBar + bar) * eighthsPerBar, step, true);
            }
        }
        const MelodyVoice voice = VoiceOf();
        for (const MelodyNote& note : notes) {
            const int bar = note.startEighth / eighthsPerBar;
            const bool onBeat = note.startEighth % 2 == 0;
            // Eighths between beats are played softer, and a small random change keeps repeated
            // phrases from sounding identical. This draws once per note, after all notes are
            // composed, so it cannot alter the melody.
            const float gain = voice.gain * (onBeat ? 1.0f : 0.85f) * static_cast<float>(_rng.Uniform(0.92, 1.0));
            // The octave is added here, not in the stored step. In key 60, step 2 is 64 and sounds
            // as 76.
            const float midi = static_cast<float>(Pitch(note.step, ChordOfBar(bar)) + 12);
            // Notes are held for 85 % of their length, which separates repeated pitches: a quarter
            // note lasts 0.85 beats. Vibrato is kept for notes of two beats or more.
            Note(t, 0.5 * note.startEighth, 0.5 * note.eighths * 0.85, midi, gain, voice.tone, voice.env,
                 note.eighths >= 4 ? voice.vibrato : 0);
            if (voice.doubleBelow) {
                Note(t, 0.5 * note.startEighth, 0.5 * note.eighths * 0.85, midi - 12, gain * 0.35f, kWarm,
                     {.attack = 0.02f, .decay = 0.5f, .sustain = 0.4f, .release = 0.2f});
            }
        }
    }

    // The tone is a view and owns nothing, so the table of partials behind it must outlive the
    // voice.
    struct MelodyVoice {
        std::span<const Partial> tone;
        Envelope env;
        float gain;
        float vibrato;
        bool doubleBelow;
    };

    // Styles other than LOBBY have a fixed voice; lobby tunes choose among four by seed, without
    // drawing from the generator.
    MelodyVoice VoiceOf() {
        const Envelope struck{.attack = 0.004f, .decay = 0.4f, .sustain = 0.15f, .release = 0.25f};
        const Envelope blown{.attack = 0.04f, .decay = 0.8f, .sustain = 0.7f, .release = 0.15f};
        switch (_plan.style) {
            case Style::HALLOWEEN:
                return {kMusicBox, struck, 0.22f, 0, true};
            case Style::CHRISTMAS:
                return {kGlock, struck, 0.2f, 0, true};
            case Style::JINGLE:
                return {kBrass, blown, 0.14f, 0.1f, false};
            case Style::RESULT:
                return {kPluck, struck, 0.24f, 0, true};
            case Style::LOBBY:
                break;
        }
        switch (_plan.seed % 4) {
            case 0:
                return {kEPiano, struck, 0.24f, 0, false};
            case 1:
                return {kPluck, struck, 0.24f, 0, false};
            case 2:
                return {kSoftBell, struck, 0.22f, 0, true};
            default:
                return {kWarm, blown, 0.2f, 0.15f, false};  // a flute-like lead
        }
    }

    // The melody's range in scale steps. In key 60 it runs from MIDI 69 to 86 once Melody has
    // added its octave.
    static constexpr int kLowest = -2;
    static constexpr int kHighest = 8;

    Plan _plan;
    Rng _rng;
    // Points at one of the constant scale tables, which last as long as the program, so copying a
    // Song is harmless.
    const int* _scale;
    std::array<int, 4> _progression;
};

// The win celebration: "ta-ta-ta taaa" three times, climbing, onto a held chord with a timpani roll.
Track WinFanfare() {
    Track t(5.5, false);
    Rng rng(HashName("CARD_DIRECT"));
    const Envelope blown{.attack = 0.03f, .decay = 0.6f, .sustain = 0.75f, .release = 0.15f};
    auto brass = [&](double start, double hold, float midi, float gain) {
        AddTone(t, {.start = start,
                    .hold = hold,
                    .freq = MidiToHz(midi),
                    .gain = gain,
                    .env = blown,
                    .timbre = kBrass,
                    .vibratoHz = 5.5f,
                    .vibratoDepth = hold > 0.5 ? 0.12f : 0});
    };
    // Each target becomes the next phrase's pickup note, which makes the climb sound continuous:
    // 67 to 72, 72 to 76, 76 to 79.
    constexpr float kPickups[] = {67, 72, 76};
    constexpr float kTargets[] = {72, 76, 79};
    for (int phrase = 0; phrase < 3; ++phrase) {
        const double at = 1.2 * phrase;
        for (int i = 0; i < 3; ++i) brass(at + 0.14 * i, 0.08, kPickups[phrase], 0.22f);
        const bool last = phrase == 2;
        // The last phrase starts at 2.4 s, so its long note falls at 2.82 s. The held chord and
        // the noise swell below use that number directly and must move with it.
        brass(at + 0.42, last ? 2.2 : 0.6, kTargets[phrase], 0.26f);
        AddTone(t, {.start = at + 0.42,
                    .hold = last ? 2.2 : 0.6,
                    .freq = MidiToHz(kTargets[phrase] - 24),
                    .gain = 0.22f,
                    .env = blown,
                    .timbre = kBass});
        AddKick(t, at + 0.42, 0.3f, 80, 40);
    }
    for (const float note : {60.0f, 64.0f, 67.0f, 72.0f}) brass(2.82, 2.2, note, 0.12f);
    // The roll grows from gain 0.08 to 0.26 and its last stroke falls at 4.1 s, just before the
    // louder hit at 4.2 s.
    for (int i = 0; i < 16; ++i) AddKick(t, 3.2 + i * 0.06, 0.08f + 0.012f * i, 75, 45);
    AddKick(t, 4.2, 0.4f, 85, 38);
    AddNoise(t, {.start = 2.82,
                 .hold = 1.2,
                 .gain = 0.05f,
                 .env = {.attack = 0.6f, .release = 1.2f},
                 .mode = FilterMode::HIGH,
                 .cutoff = 6000});
    for (int i = 0; i < 10; ++i) {
        constexpr float kGlints[] = {84, 88, 91, 96, 100};
        // Members in braces are evaluated in order, so the time is drawn before the pitch; the
        // fixed seed then scatters the glints the same way on each run.
        AddTone(t, {.start = rng.Uniform(2.9, 4.6),
                    .hold = 0.1,
                    .freq = MidiToHz(kGlints[rng.Int(0, 4)]),
                    .gain = 0.08f,
                    .env = {.attack = 0.003f, .decay = 0.15f, .sustain = 0, .release = 0.2f},
                    .timbre = kGlock});
    }
    return t;
}

// Depends on the order of the SoundClip values: each test assumes the earlier groups have been
// taken out, and whatever is left becomes a short jingle. The seed comes from the clip's name, so
// renaming a clip changes its tune.
Plan PlanOf(SoundClip clip) {
    const int value = static_cast<int>(clip);
    const uint64_t seed = HashName(EnumName(clip));
    // Song starts its own generator from the plain seed; the changed seed here keeps the tempo
    // draw separate from the draws that shape the notes.
    Rng rng(seed ^ 0x5EED);
    if (value <= static_cast<int>(SoundClip::BGM_16)) {
        // Lobby tracks wander through the keys so neighbours in the playlist differ.
        constexpr int kKeys[] = {60, 62, 57, 64, 59, 61, 63, 58};
        // Clips eight apart share a key but differ in seed, and so in what is drawn from it.
        return {Style::LOBBY, seed, kKeys[value % 8], rng.Int(88, 96), 4, 8};
    }
    if (value <= static_cast<int>(SoundClip::H_BGM_3))
        return {Style::HALLOWEEN, seed, 57 + 2 * (value - 16), 84 + 4 * (value - 16), 4, 8};
    if (value <= static_cast<int>(SoundClip::C_BGM_3))
        return {Style::CHRISTMAS, seed, 60 + 2 * (value - 19), 100 + 4 * (value - 19), 3, 12};
    if (clip == SoundClip::RESULT) return {Style::RESULT, seed, 60, 96, 4, 8};
    return {Style::JINGLE, seed, clip == SoundClip::NEW_RESTAURANT ? 62 : 60, 100, 4, 4};
}

}  // namespace

Track RenderMusic(SoundClip clip) {
    // Must come before PlanOf, which has no case for this clip and would give it an ordinary tune.
    if (clip == SoundClip::CARD_DIRECT) return WinFanfare();
    return Song(PlanOf(clip)).Render();
}

}  // namespace soundgen
