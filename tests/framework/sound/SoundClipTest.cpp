/*
 * Pins the number and name of known sound clips and the way back from a name to a clip. A table
 * fixes chosen pairs, a loop from 0 to kSoundClipCount - 1 checks that the two conversions undo
 * each other, and the last test asks about values outside the set.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "framework/sound/SoundClip.h"

// The numbers are what the music list stores and what the note chain and theme playlists count through.
TEST(SoundClip, NumbersAndNamesAgree) {
    struct Case {
        SoundClip clip;
        int value;
        std::string_view name;
    };
    for (const auto& [clip, value, name] : std::initializer_list<Case>{
             {SoundClip::BGM_1, 0, "BGM_1"},
             {SoundClip::BGM_16, 15, "BGM_16"},
             {SoundClip::H_BGM_1, 16, "H_BGM_1"},
             {SoundClip::C_BGM_3, 21, "C_BGM_3"},
             {SoundClip::BUTTON_CLICK, 24, "BUTTON_CLICK"},
             {SoundClip::NOTE_1, 35, "NOTE_1"},
             {SoundClip::NOTE_8, 42, "NOTE_8"},
             {SoundClip::MALE_1, 58, "MALE_1"},
             {SoundClip::MALE_11, 68, "MALE_11"},
             {SoundClip::FEMALE_1, 69, "FEMALE_1"},
             {SoundClip::FEMALE_3, 71, "FEMALE_3"},
             {SoundClip::BRAVIK, 90, "BRAVIK"},
             {SoundClip::BRAVIK_ENTER, 91, "BRAVIK_ENTER"},
         }) {
        EXPECT_EQ(static_cast<int>(clip), value) << name;
        EXPECT_EQ(EnumName(clip), name) << value;
        EXPECT_EQ(SoundClipFromName(name), clip) << name;
    }
}

TEST(SoundClip, EveryNameIsUniqueAndRoundTrips) {
    for (int i = 0; i < kSoundClipCount; ++i) {
        const auto clip = static_cast<SoundClip>(i);
        // An empty name is the answer for a number outside the enum, so a gap in the numbering
        // stops the test here.
        ASSERT_FALSE(EnumName(clip).empty()) << i;
        // Two clips sharing a name could not both come back as themselves, so this also proves the
        // names unique.
        EXPECT_EQ(SoundClipFromName(EnumName(clip)), clip) << EnumName(clip);
    }
}

TEST(SoundClip, UnknownNumbersAndNamesAnswerNothing) {
    EXPECT_FALSE(IsSoundClip(-1));
    EXPECT_FALSE(IsSoundClip(kSoundClipCount));
    EXPECT_TRUE(EnumName(static_cast<SoundClip>(kSoundClipCount)).empty());
    // The match is exact: the sound manager upper-cases file names before asking.
    for (const std::string_view name : {"", "card_move", "CARD_MOVE.wav", "BGM_17", "NOTE_0"}) {
        EXPECT_FALSE(SoundClipFromName(name)) << name;
    }
}
