/*
 * Builds effect clips by layering short tones and filtered noise bursts into a track. RenderEffect
 * is the way in: it handles the firework and note ranges first, then switches on the clip, passing
 * card sounds to CardDealt. The recipes place small gestures such as Struck, Knock and Swish at
 * times in seconds from the clip's start, and these fill in envelopes and filters for AddTone and
 * AddNoise. Randomness comes from generators seeded by name, so a clip renders the same whichever
 * others were rendered before it. Adding, removing or reordering random draws changes the later
 * details of that clip.
 */
#include <cmath>
#include <initializer_list>

#include "Clips.h"

// The one-shot effects. Each recipe fixes its clip's length; the levels here are relative, since every clip is
// normalised afterwards.
namespace soundgen {

namespace {

using namespace timbre;

// Small coins and gold: inharmonic, bright, quick to fade.
inline constexpr Partial kMetal[] = {{1, 1}, {2.71f, 0.5f, 18}, {5.13f, 0.3f, 28}, {8.21f, 0.14f, 40}};

// Notes of a major pentatonic high up: any handful of them sounds like a glint, never like a wrong note.
constexpr float kGlints[] = {84, 86, 88, 91, 93, 96, 98, 100};

// A bell or plucked note. Sustain is 0, so the decay shapes the ring rather than a held level. The
// default hold of 0.3 s leaves room for the 0.003 s attack and 0.25 s decay; callers after a
// longer or shorter ring usually change hold along with decay.
void Struck(Track& t, double start, float midi, float gain, std::span<const Partial> tone = kGlock, float decay = 0.25f,
            double hold = 0.3) {
    AddTone(t, {.start = start,
                .hold = hold,
                .freq = MidiToHz(midi),
                .gain = gain,
                .env = {.attack = 0.003f, .decay = decay, .sustain = 0, .release = 0.2f},
                .timbre = tone});
}

// The glide lasts as long as the hold, so the pitch reaches toHz just as the 0.04 s release
// begins. Allow for that release when choosing the clip's length.
void Chirp(Track& t, double start, float fromHz, float toHz, double seconds, float gain,
           std::span<const Partial> tone = kWarm) {
    AddTone(t, {.start = start,
                .hold = seconds,
                .freq = fromHz,
                .freqEnd = toHz,
                .glide = static_cast<float>(seconds),
                .gain = gain,
                .env = {.attack = 0.005f, .release = 0.04f},
                .timbre = tone});
}

// A click: 2 ms of high-passed noise with a 15 ms tail. Pass another seed when two ticks in one
// clip should not share the same noise.
void Tick(Track& t, double start, float gain, float cutoff = 4000, uint64_t seed = 1) {
    AddNoise(t, {.start = start,
                 .hold = 0.002,
                 .gain = gain,
                 .env = {.attack = 0.0005f, .release = 0.015f},
                 .mode = FilterMode::HIGH,
                 .cutoff = cutoff,
                 .seed = seed});
}

// Hold and release are each half of seconds, so together they fill exactly the time asked for. For
// 0.14 s that is 0.07 s held, with a 0.042 s attack, and 0.07 s dying away while the band moves
// from fromHz to toHz.
void Swish(Track& t, double start, double seconds, float fromHz, float toHz, float gain, uint64_t seed = 3) {
    AddNoise(t, {.start = start,
                 .hold = seconds * 0.5,
                 .gain = gain,
                 .env = {.attack = static_cast<float>(seconds * 0.3), .release = static_cast<float>(seconds * 0.5)},
                 .mode = FilterMode::BAND,
                 .cutoff = fromHz,
                 .cutoffEnd = toHz,
                 .resonance = 0.9f,
                 .seed = seed});
}

// The pitch drops by a fifth of its value within 40 ms, for example from 300 to 240 Hz, which
// makes it sound like a struck object rather than a beep.
void Knock(Track& t, double start, float hz, float gain) {
    AddTone(t, {.start = start,
                .hold = 0.01,
                .freq = hz,
                .freqEnd = hz * 0.8f,
                .glide = 0.04f,
                .gain = gain,
                .env = {.attack = 0.001f, .decay = 0.04f, .sustain = 0, .release = 0.08f},
                .timbre = kWood});
}

// Scatters count soft notes at random over the window. The seconds limit where notes start, not
// where they end, so the last one can ring beyond start + seconds.
void Sparkle(Track& t, Rng& rng, double start, double seconds, int count, float gain) {
    for (int i = 0; i < count; ++i) {
        // The upper bound follows the size of kGlints, so notes added to the table are picked up
        // here.
        const float note = kGlints[rng.Int(0, static_cast<int>(std::size(kGlints)) - 1)];
        Struck(t, start + rng.Uniform(0, seconds), note, gain * static_cast<float>(rng.Uniform(0.5, 1)), kGlock, 0.12f,
               0.1);
    }
}

// Notes start step seconds apart but keep Struck's 0.3 s hold, so with the short steps used here
// they ring over one another. Eight notes at a step of 0.07 put the last one at 0.49 s.
void Arpeggio(Track& t, double start, double step, std::initializer_list<float> notes, float gain,
              std::span<const Partial> tone = kGlock, float decay = 0.3f) {
    double at = start;
    for (const float note : notes) {
        Struck(t, at, note, gain, tone, decay);
        at += step;
    }
}

// Firework crackle: many tiny clicks, thicker just after the burst.
void Crackle(Track& t, Rng& rng, double start, double seconds, int count, float gain) {
    for (int i = 0; i < count; ++i) {
        // The power above 1 pulls the offsets towards the burst: a draw of 0.5 becomes about 0.33,
        // so half the clicks fall in the first third of the window.
        const double offset = seconds * std::pow(rng.Uniform(0, 1), 1.6);
        // The level falls with time as well as varying at random: a click at the very end gets 0.3
        // of what the same draw would give at the start.
        const float level = gain * static_cast<float>((1 - 0.7 * offset / seconds) * rng.Uniform(0.4, 1));
        AddNoise(t, {.start = start + offset,
                     .hold = 0.001,
                     .gain = level,
                     .env = {.attack = 0.0005f, .release = 0.006f},
                     .mode = FilterMode::HIGH,
                     .cutoff = static_cast<float>(rng.Uniform(3000, 7000)),
                     .seed = rng.Next()});
    }
}

// The hold and release end 0.2 s after the start. Coins in a row are placed closer than that, so
// they overlap into a jingle.
void Coin(Track& t, double start, float gain, float hz = 2400) {
    AddTone(t, {.start = start,
                .hold = 0.05,
                .freq = hz,
                .gain = gain,
                .env = {.attack = 0.001f, .decay = 0.12f, .sustain = 0, .release = 0.15f},
                .timbre = kMetal});
}

// The slow 35 ms attack gives the blown onset, so hold has to stay well above it. The shortest
// use, 0.07 s, is twice the attack.
void Brass(Track& t, double start, float midi, double hold, float gain) {
    AddTone(t, {.start = start,
                .hold = hold,
                .freq = MidiToHz(midi),
                .gain = gain,
                .env = {.attack = 0.035f, .decay = 0.6f, .sustain = 0.7f, .release = 0.12f},
                .timbre = kBrass,
                .vibratoHz = 5.5f,
                .vibratoDepth = 0.12f});
}

// A kick for the thump and low-passed noise for the rumble, whose cutoff closes from 500 to 120 Hz
// so that the tail grows duller. The seed comes from the caller to let different bursts rumble
// differently.
void Boom(Track& t, double start, float gain, uint64_t seed) {
    AddKick(t, start, gain, 90, 32);
    AddNoise(t, {.start = start,
                 .hold = 0.05,
                 .gain = gain * 0.8f,
                 .env = {.attack = 0.002f, .decay = 0.15f, .sustain = 0, .release = 0.5f},
                 .mode = FilterMode::LOW,
                 .cutoff = 500,
                 .cutoffEnd = 120,
                 .resonance = 0.7f,
                 .seed = seed});
}

// Hold and release add up to seconds. For 0.8 s the noise swells over 0.32 s, holds until 0.48 s
// and fades out by 0.8 s.
void Shimmer(Track& t, double start, double seconds, float gain) {
    AddNoise(t, {.start = start,
                 .hold = seconds * 0.6,
                 .gain = gain,
                 .env = {.attack = static_cast<float>(seconds * 0.4), .release = static_cast<float>(seconds * 0.4)},
                 .mode = FilterMode::HIGH,
                 .cutoff = 6500,
                 .tremoloHz = 11,
                 .tremoloDepth = 0.5f});
}

// Two copies 5.5 % apart clash on purpose: at 110 Hz the second runs at 116.05 Hz, so their
// fundamentals beat about six times a second under the 14 Hz tremolo.
void Buzz(Track& t, double start, double seconds, float hz, float gain) {
    for (const float detune : {1.0f, 1.055f}) {
        AddTone(t, {.start = start,
                    .hold = seconds,
                    .freq = hz * detune,
                    .gain = gain,
                    .env = {.attack = 0.005f, .release = 0.05f},
                    .timbre = kSquareish,
                    .tremoloHz = 14,
                    .tremoloDepth = 0.35f});
    }
}

// The popup "whoop" shared by the menu sounds.
void PopupOpen(Track& t) {
    // The whoop rises to 1050 Hz, almost the pitch of note 84 (about 1047 Hz), so the ding at 0.1
    // s sounds like its arrival. That ding decays by about 0.35 s, the whole length of MENU_OPEN.
    Chirp(t, 0, 520, 1050, 0.12, 0.35f);
    Swish(t, 0, 0.18, 800, 3000, 0.12f);
    Struck(t, 0.1, 84, 0.15f);
}

// Expects one of the five card clips RenderEffect passes on. Another value would fall into the
// default and come back as the CARD_EQUIP sound.
Track CardDealt(SoundClip clip) {
    switch (clip) {
        case SoundClip::CARD_MOVE: {
            Track t(0.2, false);
            // The band falls as the card slides. The swish is still fading when the card lands at
            // 0.1 s, which joins the two parts.
            Swish(t, 0, 0.14, 3000, 1400, 0.5f);
            AddNoise(t, {.start = 0.1,
                         .hold = 0.005,
                         .gain = 0.6f,
                         .env = {.attack = 0.001f, .release = 0.03f},
                         .mode = FilterMode::LOW,
                         .cutoff = 1200});
            // Shares its start with the noise burst above so that both are heard as one landing;
            // move them together.
            Knock(t, 0.1, 300, 0.25f);
            return t;
        }
        case SoundClip::CARD_OVER: {
            Track t(0.15, false);
            // The band rises here, where the other card swishes fall, which marks this as a light
            // pass rather than a landing.
            Swish(t, 0, 0.09, 1800, 4200, 0.5f, 5);
            Tick(t, 0.07, 0.3f, 3000);
            return t;
        }
        case SoundClip::RESET_CARD: {
            Track t(0.75, false);
            Rng rng(HashName("RESET_CARD"));
            // A riffle: the cards snap past the thumb faster and faster, then the deck lands.
            for (int i = 0; i < 16; ++i) {
                // The power below 1 shrinks the gaps: about 52 ms between the first two cards and
                // 24 ms between the last two. The last snap falls at 0.5 s, leaving a short breath
                // before the landing at 0.58 s.
                const double at = 0.05 + 0.45 * std::pow(i / 15.0, 0.8);
                // Members in braces are evaluated in order, so each snap draws its cutoff first
                // and its seed second. Swapping those draws would change the riffle.
                AddNoise(t, {.start = at,
                             .hold = 0.006,
                             .gain = 0.3f,
                             .env = {.attack = 0.001f, .release = 0.02f},
                             .mode = FilterMode::BAND,
                             .cutoff = static_cast<float>(3500 + rng.Uniform(0, 1500)),
                             .seed = rng.Next()});
            }
            AddNoise(t, {.start = 0.58,
                         .hold = 0.01,
                         .gain = 0.5f,
                         .env = {.attack = 0.002f, .release = 0.08f},
                         .mode = FilterMode::LOW,
                         .cutoff = 800});
            Knock(t, 0.58, 180, 0.4f);
            return t;
        }
        case SoundClip::CARD_LOCK: {
            Track t(0.3, false);
            // The second knock is lower by a musical fourth (165 against 220 Hz) and quieter, so
            // the pair reads as a closing "no".
            Knock(t, 0, 220, 0.8f);
            Knock(t, 0.09, 165, 0.6f);
            AddNoise(t, {.hold = 0.02,
                         .gain = 0.3f,
                         .env = {.attack = 0.001f, .release = 0.05f},
                         .mode = FilterMode::LOW,
                         .cutoff = 500});
            return t;
        }
        default: {
            Track t(0.4, false);  // CARD_EQUIP: the card lands, then a small confirming blip
            Swish(t, 0, 0.1, 2500, 1200, 0.4f);
            Knock(t, 0.08, 260, 0.4f);
            // Comes 40 ms after the knock, late enough to be heard as an answer to the landing.
            Struck(t, 0.12, 88, 0.3f, kPluck, 0.12f);
            return t;
        }
    }
}

// Takes the zero-based position within the FIRE range. The index shifts the seed, adds crackle and
// picks the form: odd ones whistle up before the burst, even ones burst almost at once.
Track Firework(int index) {
    Rng rng(HashName("FIRE") + index);
    Track t(1.6, false);
    const bool whistle = index % 2 == 1;
    // The whistle's 0.4 s hold and 0.05 s release end exactly at 0.45 s, where its burst starts.
    // Change these together.
    const double burst = whistle ? 0.45 : 0.05;
    if (whistle) {
        AddTone(t, {.hold = 0.4,
                    .freq = static_cast<float>(rng.Uniform(800, 1000)),
                    .freqEnd = static_cast<float>(rng.Uniform(2200, 2800)),
                    .glide = 0.4f,
                    .gain = 0.2f,
                    .env = {.attack = 0.05f, .release = 0.05f},
                    .timbre = kSine,
                    .vibratoHz = 9,
                    .vibratoDepth = 0.3f});
    }
    Boom(t, burst, 0.9f, rng.Next());
    // The window runs from 0.08 s after the burst to 1.48 s in both forms, leaving 0.12 s for the
    // last clicks to die away. The count grows from 24 to 64 over the six fireworks.
    Crackle(t, rng, burst + 0.08, 1.6 - burst - 0.2, 24 + 8 * index, 0.35f);
    return t;
}

}  // namespace

// Meant for clips that KindOf calls effects; a voice or music clip would get the plain blip of the
// default case. A new effect needs its own case, or it ends there too.
Track RenderEffect(SoundClip clip) {
    const int value = static_cast<int>(clip);
    // Hashing the clip's name gives each recipe its own random sequence, so renaming an enumerator
    // changes the random details of its sound.
    Rng rng(HashName(EnumName(clip)));
    // The subtraction below yields 0 to 5 only while FIRE_1 to FIRE_6 stay consecutive in the
    // enum.
    if (value >= static_cast<int>(SoundClip::FIRE_1) && value <= static_cast<int>(SoundClip::FIRE_6)) {
        return Firework(value - static_cast<int>(SoundClip::FIRE_1));
    }
    // The range test also guards the index into kScale: NOTE_1 to NOTE_8 must remain eight
    // consecutive values to match its eight entries.
    if (value >= static_cast<int>(SoundClip::NOTE_1) && value <= static_cast<int>(SoundClip::NOTE_8)) {
        // The note chain climbs a major scale from C5 to C6 as the player keeps moving cards.
        constexpr float kScale[] = {72, 74, 76, 77, 79, 81, 83, 84};
        Track t(1.0, false);
        // The notes differ in pitch alone, so the chain sounds even. Hold and release add up to
        // 1.0 s, the length of the clip.
        AddTone(t, {.hold = 0.6,
                    .freq = MidiToHz(kScale[value - static_cast<int>(SoundClip::NOTE_1)]),
                    .gain = 0.5f,
                    .env = {.attack = 0.004f, .decay = 0.35f, .sustain = 0, .release = 0.4f},
                    .timbre = kSoftBell});
        return t;
    }

    switch (clip) {
        case SoundClip::CARD_MOVE:
        case SoundClip::CARD_OVER:
        case SoundClip::RESET_CARD:
        case SoundClip::CARD_LOCK:
        case SoundClip::CARD_EQUIP:
            return CardDealt(clip);
        case SoundClip::BUTTON_CLICK: {
            Track t(0.09, false);
            Tick(t, 0, 0.5f, 4500);
            // A 15 ms fall in pitch is too short to hear as a slide; it gives the click some body
            // beneath the tick.
            Chirp(t, 0, 1500, 1100, 0.015, 0.5f, kWood);
            return t;
        }
        case SoundClip::LUCKYLOOP: {
            Track t(0.08, false);  // one peg of the wheel passing the pointer
            Knock(t, 0, 2200, 0.6f);
            Tick(t, 0, 0.3f, 5000);
            return t;
        }
        case SoundClip::TICKTOCK: {
            // The one looping effect, so RenderClip does not fade its end. The knocks at 0 and 0.5
            // s keep an even beat across the seam only while the length is 1.0 s.
            Track t(1.0, true);
            Knock(t, 0, 1900, 0.6f);
            Tick(t, 0, 0.2f);
            Knock(t, 0.5, 1400, 0.55f);
            Tick(t, 0.5, 0.15f);
            return t;
        }
        case SoundClip::ITEM_USE: {
            Track t(1.0, false);
            Shimmer(t, 0, 0.8, 0.08f);
            Arpeggio(t, 0, 0.07, {79, 81, 84, 86, 88, 91, 93, 96}, 0.35f);
            return t;
        }
        case SoundClip::NO_HINT: {
            Track t(0.5, false);
            // Two notes that each sag by a semitone, the second starting lower. The first is
            // released by 0.18 s, just after the second begins at 0.16 s, so there is no gap
            // between them.
            AddTone(t, {.hold = 0.1,
                        .freq = MidiToHz(76),
                        .freqEnd = MidiToHz(75),
                        .glide = 0.1f,
                        .gain = 0.4f,
                        .env = {.attack = 0.004f, .decay = 0.12f, .sustain = 0.3f, .release = 0.08f},
                        .timbre = kSquareish});
            AddTone(t, {.start = 0.16,
                        .hold = 0.14,
                        .freq = MidiToHz(72),
                        .freqEnd = MidiToHz(71),
                        .glide = 0.14f,
                        .gain = 0.4f,
                        .env = {.attack = 0.004f, .decay = 0.12f, .sustain = 0.3f, .release = 0.12f},
                        .timbre = kSquareish});
            return t;
        }
        case SoundClip::HINTEVENT: {
            Track t(0.5, false);  // the two match cards differ: a soft "boop-boop", not a scolding buzz
            // The drop of five semitones and the short holds keep the two notes apart and gentle.
            Struck(t, 0, 69, 0.4f, kMusicBox, 0.1f, 0.1);
            Struck(t, 0.14, 64, 0.4f, kMusicBox, 0.15f, 0.15);
            return t;
        }
        case SoundClip::COMBO_START: {
            Track t(0.7, false);
            Chirp(t, 0, 500, 1500, 0.2, 0.3f);
            // The major chord waits until 0.22 s, just after the chirp reaches its top at 0.2 s,
            // so the rise seems to set it off.
            for (const float note : {84.0f, 88.0f, 91.0f}) Struck(t, 0.22, note, 0.25f);
            return t;
        }
        case SoundClip::COMBO_SUCCESS: {
            Track t(1.1, false);
            Arpeggio(t, 0, 0.07, {72, 76, 79, 84, 88}, 0.35f);
            // The arpeggio's five notes take 0.07 s each, so 0.35 s is where a sixth would fall.
            // This note completes the run and rings longer; the sparkle starts with it.
            Struck(t, 0.35, 91, 0.35f, kGlock, 0.4f, 0.4);
            Sparkle(t, rng, 0.35, 0.5, 6, 0.15f);
            return t;
        }
        case SoundClip::COIN_UP: {
            Track t(0.5, false);
            // This note has faded by 0.08 s while the next starts at 0.075 s; the small overlap
            // makes the jump in pitch sound joined.
            AddTone(t, {.hold = 0.07,
                        .freq = MidiToHz(83),
                        .gain = 0.35f,
                        .env = {.attack = 0.002f, .release = 0.01f},
                        .timbre = kSquareish});
            AddTone(t, {.start = 0.075,
                        .hold = 0.05,
                        .freq = MidiToHz(88),
                        .gain = 0.35f,
                        .env = {.attack = 0.002f, .decay = 0.15f, .sustain = 0, .release = 0.3f},
                        .timbre = kSquareish});
            return t;
        }
        case SoundClip::COIN_INSERT: {
            Track t(0.4, false);
            Coin(t, 0, 0.5f);
            // The second coin is higher and softer, so the pair sounds like one coin bouncing
            // rather than two equal hits.
            Coin(t, 0.06, 0.3f, 2650);
            return t;
        }
        case SoundClip::RESULT_COIN: {
            Track t(0.5, false);  // a row of coins counted up
            // The random part stays below the 90 Hz step, so the pitch climbs whatever is drawn:
            // the first coin is at most 2260 Hz and the second at least 2290 Hz.
            for (int i = 0; i < 5; ++i)
                Coin(t, i * 0.055, 0.4f, static_cast<float>(2200 + 90 * i + rng.Uniform(0, 60)));
            return t;
        }
        case SoundClip::CARD_BUY: {
            Track t(0.8, false);
            Coin(t, 0, 0.4f);
            Coin(t, 0.06, 0.3f, 2650);
            // The chord enters after both coins have struck, so paying is heard before the reward.
            for (const float note : {72.0f, 76.0f, 79.0f}) Struck(t, 0.12, note, 0.25f, kPluck, 0.3f, 0.3);
            return t;
        }
        case SoundClip::MENU_OPEN: {
            Track t(0.35, false);
            PopupOpen(t);
            return t;
        }
        case SoundClip::MENU_DECO_OPEN: {
            Track t(0.8, false);
            PopupOpen(t);
            // Starts at 0.12 s, when the whoop reaches its top, so the glints seem to spill out of
            // it.
            Sparkle(t, rng, 0.12, 0.4, 6, 0.2f);
            return t;
        }
        case SoundClip::TUTORIAL_POPUP: {
            Track t(0.6, false);
            Struck(t, 0, 79, 0.4f, kSoftBell, 0.25f);
            Struck(t, 0.12, 84, 0.4f, kSoftBell, 0.3f);
            return t;
        }
        case SoundClip::LOBBY_UPDOWN: {
            Track t(0.35, false);
            // Written out because Swish fixes the resonance and envelope shape. Here the attack
            // fills most of the hold, so the sound swells as the band opens upwards.
            AddNoise(t, {.hold = 0.1,
                         .gain = 0.5f,
                         .env = {.attack = 0.08f, .release = 0.15f},
                         .mode = FilterMode::BAND,
                         .cutoff = 600,
                         .cutoffEnd = 2500,
                         .resonance = 1.5f});
            return t;
        }
        case SoundClip::MENU_GUAGE:
        case SoundClip::DATA_BAR: {
            // A bar or gauge filling up: a bubbly rise that lands on a ding.
            const bool gauge = clip == SoundClip::MENU_GUAGE;
            // The gauge clip is longer to leave room for its ding. The data bar has none and
            // simply fades out by 0.53 s.
            Track t(gauge ? 0.8 : 0.6, false);
            AddTone(t, {.hold = 0.45,
                        .freq = gauge ? 400.0f : 300.0f,
                        .freqEnd = gauge ? 900.0f : 800.0f,
                        .glide = 0.45f,
                        .gain = 0.3f,
                        .env = {.attack = 0.02f, .release = 0.08f},
                        .timbre = kWarm,
                        .tremoloHz = 18,
                        .tremoloDepth = 0.4f});
            // Strikes at 0.45 s, the moment the rising tone stops gliding.
            if (gauge) Struck(t, 0.45, 88, 0.35f);
            return t;
        }
        case SoundClip::RESULT_BONUS: {
            Track t(0.6, false);
            Struck(t, 0, 84, 0.4f);
            Struck(t, 0.08, 91, 0.4f);
            Sparkle(t, rng, 0.1, 0.3, 4, 0.15f);
            return t;
        }
        case SoundClip::STAR_INSERT: {
            Track t(0.6, false);
            Struck(t, 0, 96, 0.35f);
            Struck(t, 0.05, 100, 0.3f);
            Shimmer(t, 0, 0.4, 0.06f);
            // A quiet, wavering tone beneath the two bells; it ends at 0.45 s, shortly after the
            // shimmer at 0.4 s.
            AddTone(t, {.hold = 0.2,
                        .freq = 2000,
                        .gain = 0.1f,
                        .env = {.attack = 0.01f, .release = 0.25f},
                        .timbre = kSine,
                        .vibratoHz = 12,
                        .vibratoDepth = 0.5f});
            return t;
        }
        case SoundClip::CAMERA_TAKE: {
            Track t(0.4, false);
            Tick(t, 0, 0.6f, 2500);
            // The mechanism between the two shutter clicks: it has died away by 0.11 s, just
            // before the second click at 0.12 s.
            AddNoise(t, {.start = 0.02,
                         .hold = 0.04,
                         .gain = 0.3f,
                         .env = {.attack = 0.005f, .release = 0.05f},
                         .mode = FilterMode::BAND,
                         .cutoff = 1200});
            // A seed other than the default keeps this click from repeating the noise of the
            // first.
            Tick(t, 0.12, 0.5f, 2000, 9);
            Knock(t, 0.12, 400, 0.2f);
            return t;
        }
        case SoundClip::EVENTCHOICE: {
            Track t(0.3, false);
            Struck(t, 0, 81, 0.35f, kPluck, 0.1f, 0.05);
            Struck(t, 0.06, 86, 0.35f, kPluck, 0.15f, 0.1);
            return t;
        }
        case SoundClip::EVENTFAIL: {
            Track t(1.3, false);  // the sad trombone, gently
            const float notes[] = {67, 66, 65};
            // Taking off 12 lowers the notes an octave to 55, 54 and 53. They start 0.22 s apart,
            // which puts the fourth note on the same beat at 0.66 s.
            for (int i = 0; i < 3; ++i) Brass(t, i * 0.22, notes[i] - 12, 0.16, 0.3f);
            // Goes on down the semitones from 53 to 52 and sags to 51. It is written out because
            // Brass has no glide and a shallower vibrato.
            AddTone(t, {.start = 0.66,
                        .hold = 0.45,
                        .freq = MidiToHz(52),
                        .freqEnd = MidiToHz(51),
                        .glide = 0.45f,
                        .gain = 0.3f,
                        .env = {.attack = 0.035f, .release = 0.15f},
                        .timbre = kBrass,
                        .vibratoHz = 6,
                        .vibratoDepth = 0.35f});
            return t;
        }
        case SoundClip::EVENTSUCCESS: {
            Track t(1.2, false);
            Arpeggio(t, 0, 0.08, {72, 76, 79}, 0.35f, kPluck, 0.2f);
            // The same chord the arpeggio has just spelled out, now struck together with the
            // octave on top and left to ring longer.
            for (const float note : {72.0f, 76.0f, 79.0f, 84.0f}) Struck(t, 0.26, note, 0.25f, kGlock, 0.45f, 0.5);
            Sparkle(t, rng, 0.3, 0.5, 5, 0.12f);
            return t;
        }
        case SoundClip::EVENTWRONG: {
            Track t(0.45, false);
            Buzz(t, 0, 0.3, 110, 0.3f);
            return t;
        }
        case SoundClip::BANG: {
            Track t(0.9, false);  // a party popper: a pop, then confetti settling
            AddNoise(t, {.hold = 0.02,
                         .gain = 0.9f,
                         .env = {.attack = 0.001f, .decay = 0.05f, .sustain = 0, .release = 0.3f},
                         .mode = FilterMode::BAND,
                         .cutoff = 2000,
                         .resonance = 0.6f});
            AddKick(t, 0, 0.6f, 150, 50);
            // Ends its window at 0.75 s so that the last confetti clicks fade before the clip ends
            // at 0.9 s.
            Crackle(t, rng, 0.05, 0.7, 18, 0.2f);
            return t;
        }
        case SoundClip::GOLDCARD_FIND: {
            Track t(1.4, false);
            // The first eight notes run through kGlints an octave down, 72 to 88; the next six
            // start again at 84 and climb to 96. Both 8s assume the table has eight entries and
            // must change with it.
            for (int i = 0; i < 14; ++i) Struck(t, i * 0.04, kGlints[i % 8] - (i < 8 ? 12 : 0), 0.25f, kGlock, 0.2f);
            // Two pure tones a fifth apart swell in slowly at 0.5 s as the run reaches its last
            // note at 0.52 s, carrying the sound on.
            for (const float note : {88.0f, 95.0f}) {
                AddTone(t, {.start = 0.5,
                            .hold = 0.5,
                            .freq = MidiToHz(note),
                            .gain = 0.15f,
                            .env = {.attack = 0.1f, .release = 0.35f},
                            .timbre = kSine,
                            .tremoloHz = 7,
                            .tremoloDepth = 0.5f});
            }
            Shimmer(t, 0.3, 1.0, 0.06f);
            return t;
        }
        case SoundClip::GOLDCARD_INSERT: {
            Track t(0.8, false);
            Coin(t, 0, 0.45f, 1800);
            for (const float note : {84.0f, 88.0f, 91.0f}) Struck(t, 0.05, note, 0.22f, kGlock, 0.35f, 0.4);
            return t;
        }
        case SoundClip::RESTAURANT_OPEN:
        case SoundClip::BRAVIK_ENTER: {
            // A short brass "ta-ta-ta taaa": the last menu of a store, or the restaurant manager walking in.
            const bool manager = clip == SoundClip::BRAVIK_ENTER;
            const float root = manager ? 67 : 72;
            Track t(manager ? 3.0 : 2.2, false);
            // Three short pickup notes a fourth below the root, 0.12 s apart. The chord, kick and
            // shimmer at 0.36 s fall where a fourth pickup would be, so changing the step means
            // moving them too.
            for (int i = 0; i < 3; ++i) Brass(t, i * 0.12, root - 5, 0.07, 0.3f);
            for (const float step : {0.0f, 4.0f, 7.0f}) Brass(t, 0.36, root + step, manager ? 1.6 : 0.9, 0.25f);
            AddKick(t, 0.36, 0.5f, 80, 40);
            if (manager) {
                // A drum roll growing from 0.2 to 0.4 in gain between 1.2 and 1.55 s, closed by a
                // stronger hit at 1.65 s. It plays under the manager's chord, which is held until
                // 1.96 s.
                for (int i = 0; i < 6; ++i) AddKick(t, 1.2 + i * 0.07, 0.2f + 0.04f * i, 70, 40);
                AddKick(t, 1.65, 0.6f, 80, 38);
            }
            Shimmer(t, 0.36, manager ? 1.6 : 1.2, 0.05f);
            Sparkle(t, rng, 0.4, 0.8, 6, 0.12f);
            return t;
        }
        case SoundClip::MENUOPEN_YEAH: {
            Track t(1.8, false);
            for (const float note : {67.0f, 72.0f, 76.0f}) Brass(t, 0, note, 0.9, 0.22f);
            // A little crowd cheering: a few voices on "yeah" and scattered claps.
            const Syllable cheer[] = {
                {0.05, 0.55, kVowelE, kVowelA, 150, 125, 0.4f},
                {0.08, 0.6, kVowelI, kVowelA, 205, 170, 0.4f},
                {0.1, 0.5, kVowelE, kVowelA, 255, 215, 0.3f},
            };
            AddVoice(t, {.syllables = cheer, .formantScale = 1.05f, .gain = 0.08f});
            // The claps start at random up to 1.3 s, past the end of the brass hold at 0.9 s, so
            // the crowd outlasts the fanfare.
            for (int i = 0; i < 14; ++i) {
                AddNoise(t, {.start = rng.Uniform(0.1, 1.3),
                             .hold = 0.004,
                             .gain = 0.25f,
                             .env = {.attack = 0.001f, .release = 0.04f},
                             .mode = FilterMode::BAND,
                             .cutoff = static_cast<float>(rng.Uniform(1200, 2000)),
                             .seed = rng.Next()});
            }
            return t;
        }
        case SoundClip::DAILY_REWARD: {
            Track t(1.4, false);
            Arpeggio(t, 0, 0.06, {72, 76, 79, 84}, 0.3f);
            // This pair follows the last arpeggio note by 0.08 s, close to the run's 0.06 s step,
            // and rings longer to close it.
            Struck(t, 0.26, 88, 0.3f, kGlock, 0.5f, 0.5);
            Struck(t, 0.26, 91, 0.25f, kGlock, 0.5f, 0.5);
            for (const float note : {60.0f, 64.0f, 67.0f}) {
                // A soft major chord two octaves below the bells. Its slow attack hides the entry
                // at 0.2 s, and it has faded by 1.2 s, inside the 1.4 s clip.
                AddTone(t, {.start = 0.2,
                            .hold = 0.6,
                            .freq = MidiToHz(note),
                            .gain = 0.1f,
                            .env = {.attack = 0.08f, .release = 0.4f},
                            .timbre = kWarm});
            }
            Sparkle(t, rng, 0.3, 0.6, 8, 0.12f);
            return t;
        }
        default: {
            Track t(0.2, false);  // not reached: every effect has a recipe above; a plain blip keeps the set whole
            Struck(t, 0, 84, 0.3f);
            return t;
        }
    }
}

}  // namespace soundgen
