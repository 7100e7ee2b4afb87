// The generated sound set: the headless mixer trusts clips.json for every length, and the SDL mixer decodes the
// Ogg Vorbis files, so the two must agree to the sample and every SoundClip must be present.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/OggFile.h"
#include "engine/system/Files.h"
#include "framework/sound/SoundClip.h"

namespace {

const std::string kSoundDir = std::string(VT_GENERATED_DIR) + "/Sound/";
constexpr int kRate = 44100;
// Far longer than any clip; only a bound for the decoder.
constexpr uint64_t kMostFrames = uint64_t(kRate) * 600;

struct Clip {
    std::string error;  // empty when the file is an Ogg Vorbis mono stream at 44.1 kHz
    std::vector<int16_t> samples;
};

// The header's own view and the decoder's must agree, or the headless and the window timings would drift.
Clip ReadClip(const std::string& path) {
    const std::optional<engine::OggInfo> info = engine::ReadOggInfo(path);
    if (!info) return {"not an Ogg Vorbis file"};
    if (info->channels != 1 || info->sampleRate != kRate) return {"not mono at 44.1 kHz"};
    std::optional<std::vector<int16_t>> samples = engine::DecodeOgg(path, kMostFrames);
    if (!samples) return {"does not decode"};
    if (samples->size() != info->frames) return {"decodes to another length than its last page gives"};
    return {"", std::move(*samples)};
}

nlohmann::json ReadClipList() {
    return nlohmann::json::parse(engine::ReadWholeFile(kSoundDir + "clips.json").value_or(""), nullptr, false);
}

std::string Name(int i) {
    return std::string(EnumName(static_cast<SoundClip>(i)));
}

}  // namespace

TEST(GeneratedSound, ClipListNamesEveryClipAndNothingElse) {
    const nlohmann::json list = ReadClipList();
    ASSERT_TRUE(list.is_object()) << kSoundDir << "clips.json is missing or not a JSON object";
    for (int i = 0; i < kSoundClipCount; ++i) {
        const auto entry = list.find(Name(i));
        if (entry == list.end() || !entry->contains("seconds") || !(*entry)["seconds"].is_number()) {
            ADD_FAILURE() << Name(i) << " has no length in clips.json";
            continue;
        }
        EXPECT_GT((*entry)["seconds"].get<double>(), 0) << Name(i);
    }
    for (const auto& [name, entry] : list.items()) EXPECT_TRUE(SoundClipFromName(name)) << "stray clip " << name;
}

TEST(GeneratedSound, EveryClipIsValidAndAsLongAsListed) {
    const nlohmann::json list = ReadClipList();
    ASSERT_TRUE(list.is_object());
    for (int i = 0; i < kSoundClipCount; ++i) {
        const Clip clip = ReadClip(kSoundDir + Name(i) + ".ogg");
        if (!clip.error.empty()) {
            ADD_FAILURE() << Name(i) << ".ogg: " << clip.error;
            continue;
        }
        const double listed = list.value(Name(i), nlohmann::json::object()).value("seconds", -1.0);
        // clips.json rounds to microseconds, one sample is about 23: the listed length names one sample count.
        EXPECT_EQ(static_cast<long>(clip.samples.size()), std::lround(listed * kRate)) << Name(i);
    }
}

// Only the compressed set ships: an uncompressed clip left by an older build would be loaded beside it.
TEST(GeneratedSound, NoUncompressedClipIsLeft) {
    for (const auto& entry : std::filesystem::directory_iterator(kSoundDir))
        EXPECT_NE(entry.path().extension(), ".wav") << entry.path();
}

TEST(GeneratedSound, LevelsAreAudibleUnclippedAndClickFree) {
    for (int i = 0; i < kSoundClipCount; ++i) {
        const Clip clip = ReadClip(kSoundDir + Name(i) + ".ogg");
        if (!clip.error.empty() || clip.samples.empty()) {
            ADD_FAILURE() << Name(i) << ".ogg is unreadable or empty";
            continue;
        }
        int peak = 0;
        for (const int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 32767 / 10) << Name(i) << " is nearly silent";
        EXPECT_LT(peak, 32767 * 98 / 100) << Name(i) << " reaches full scale";
        // A clip that starts or stops away from zero clicks; for music, which loops or follows itself in the
        // playlist, starting and ending at rest also makes the loop point seamless.
        EXPECT_LT(std::abs(clip.samples.front()), 32767 / 200) << Name(i) << " starts with a click";
        EXPECT_LT(std::abs(clip.samples.back()), 32767 / 200) << Name(i) << " ends with a click";
    }
}
