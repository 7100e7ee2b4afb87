#include <algorithm>
#include <vector>

#include "Clips.h"

// Guest and manager voices: wordless exclamations ("oh!", "a-ha", "mm-hm") from the formant voice. Pitches are
// given as factors of the speaker's own pitch so one set of lines serves every guest.
namespace soundgen {

namespace {

struct Part {
    double start, length;
    Vowel from, to;
    float pitchFrom, pitchTo;  // factors of the speaker's pitch
    float breath;
};

using Line = std::vector<Part>;

const std::vector<Line>& Lines() {
    static const std::vector<Line> lines = {
        {{0, 0.35, kVowelO, kVowelO, 1.25f, 0.95f, 0.3f}},                                                  // oh!
        {{0, 0.15, kVowelA, kVowelA, 1.0f, 1.1f, 0}, {0.2, 0.3, kVowelA, kVowelA, 1.3f, 0.9f, 0.5f}},       // a-ha
        {{0, 0.18, kVowelM, kVowelM, 1.0f, 1.05f, 0}, {0.24, 0.28, kVowelM, kVowelM, 1.2f, 1.1f, 0.3f}},    // mm-hm
        {{0, 0.2, kVowelU, kVowelA, 1.1f, 1.35f, 0}, {0.2, 0.25, kVowelA, kVowelU, 1.35f, 0.95f, 0}},       // wow
        {{0, 0.12, kVowelI, kVowelE, 1.2f, 1.15f, 0}, {0.12, 0.3, kVowelE, kVowelA, 1.15f, 1.0f, 0}},       // yeah
        {{0, 0.3, kVowelE, kVowelI, 1.3f, 1.15f, 0.6f}},                                                    // hey!
        {{0, 0.15, kVowelO, kVowelO, 1.0f, 0.9f, 0.5f}, {0.22, 0.2, kVowelO, kVowelO, 1.05f, 0.9f, 0.5f}},  // ho-ho
        {{0, 0.5, kVowelU, kVowelO, 0.95f, 1.35f, 0}},                                                      // ooh
        {{0, 0.45, kVowelM, kVowelM, 1.0f, 1.4f, 0}},                                                       // hmm?
        {{0, 0.06, kVowelM, kVowelA, 1.2f, 1.2f, 0}, {0.06, 0.3, kVowelA, kVowelI, 1.2f, 0.95f, 0}},        // nice
        {{0, 0.1, kVowelE, kVowelE, 1.1f, 1.05f, 0.6f},
         {0.15, 0.1, kVowelE, kVowelE, 1.08f, 1.02f, 0.6f},
         {0.3, 0.14, kVowelE, kVowelE, 1.05f, 0.95f, 0.6f}},  // heh-heh-heh
    };
    return lines;
}

struct Speaker {
    int line;
    float pitch;  // Hz
    float formantScale;
};

Speaker SpeakerOf(SoundClip clip) {
    const int value = static_cast<int>(clip);
    if (clip == SoundClip::BRAVIK) return {6, 82, 0.93f};  // the restaurant manager: a deep, hearty laugh
    if (value >= static_cast<int>(SoundClip::FEMALE_1) && value <= static_cast<int>(SoundClip::FEMALE_3)) {
        constexpr int kLines[] = {0, 4, 7};
        const int i = value - static_cast<int>(SoundClip::FEMALE_1);
        return {kLines[i], 210.0f + 15 * i, 1.17f};
    }
    const int i = std::clamp(value - static_cast<int>(SoundClip::MALE_1), 0, 10);
    return {i, 98.0f + 6 * (i % 5), 1.0f + 0.02f * (i % 3)};
}

}  // namespace

Track RenderVoice(SoundClip clip) {
    const Speaker speaker = SpeakerOf(clip);
    const Line& line = Lines()[speaker.line];
    std::vector<Syllable> syllables;
    double end = 0;
    for (const Part& part : line) {
        syllables.push_back({part.start, part.length, part.from, part.to, part.pitchFrom * speaker.pitch,
                             part.pitchTo * speaker.pitch, part.breath});
        end = std::max(end, part.start + part.length);
    }
    Track t(end + 0.12, false);
    AddVoice(t, {.syllables = syllables, .formantScale = speaker.formantScale, .gain = 0.5f});
    return t;
}

}  // namespace soundgen
