// The generated sound set: the headless mixer trusts clips.json for every length, and the SDL mixer reads the WAV
// files, so the two must agree and every SoundClip must be present.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/system/Files.h"
#include "framework/sound/SoundClip.h"

namespace {

const std::string kSoundDir = std::string(VT_GENERATED_DIR) + "/Sound/";
constexpr int kRate = 44100;

struct Wav {
    std::string error;  // empty when the file is a 16-bit PCM mono file at 44.1 kHz
    std::vector<int16_t> samples;
};

uint32_t Le32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint16_t Le16(const std::vector<unsigned char>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

bool TagAt(const std::vector<unsigned char>& b, size_t at, const char* tag) {
    return at + 4 <= b.size() && std::equal(tag, tag + 4, b.begin() + static_cast<long>(at));
}

// Walks the RIFF chunks as a strict reader would, rather than assuming the 44-byte layout.
Wav ReadWav(const std::string& path) {
    const std::optional<std::vector<uint8_t>> file = engine::ReadWholeFileBytes(path);
    if (!file) return {"missing"};
    const std::vector<uint8_t>& b = *file;
    if (b.size() < 12 || !TagAt(b, 0, "RIFF") || !TagAt(b, 8, "WAVE")) return {"not RIFF/WAVE"};
    if (Le32(b, 4) != b.size() - 8) return {"RIFF size does not match the file"};
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = Le32(b, at + 4);
        const size_t body = at + 8;
        if (body + size > b.size()) return {"chunk runs past the end"};
        if (TagAt(b, at, "fmt ")) {
            if (size < 16) return {"short fmt chunk"};
            if (Le16(b, body) != 1 || Le16(b, body + 2) != 1 || Le32(b, body + 4) != kRate ||
                Le16(b, body + 14) != 16) {
                return {"not 16-bit PCM mono at 44.1 kHz"};
            }
            if (Le32(b, body + 8) != kRate * 2 || Le16(b, body + 12) != 2) return {"byte rate or block size wrong"};
            haveFormat = true;
        } else if (TagAt(b, at, "data")) {
            if (!haveFormat) return {"data before fmt"};
            if (size % 2 != 0) return {"odd data size"};
            Wav wav;
            wav.samples.resize(size / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = static_cast<int16_t>(Le16(b, body + 2 * i));
            return wav;
        }
        at = body + size + (size & 1);
    }
    return {"no data chunk"};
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

TEST(GeneratedSound, EveryWavIsValidAndAsLongAsListed) {
    const nlohmann::json list = ReadClipList();
    ASSERT_TRUE(list.is_object());
    for (int i = 0; i < kSoundClipCount; ++i) {
        const Wav wav = ReadWav(kSoundDir + Name(i) + ".wav");
        if (!wav.error.empty()) {
            ADD_FAILURE() << Name(i) << ".wav: " << wav.error;
            continue;
        }
        const double listed = list.value(Name(i), nlohmann::json::object()).value("seconds", -1.0);
        // clips.json rounds to microseconds; one sample is about 23.
        EXPECT_NEAR(static_cast<double>(wav.samples.size()) / kRate, listed, 1.0 / kRate) << Name(i);
    }
}

TEST(GeneratedSound, LevelsAreAudibleUnclippedAndClickFree) {
    for (int i = 0; i < kSoundClipCount; ++i) {
        const Wav wav = ReadWav(kSoundDir + Name(i) + ".wav");
        if (!wav.error.empty() || wav.samples.empty()) {
            ADD_FAILURE() << Name(i) << ".wav is unreadable or empty";
            continue;
        }
        int peak = 0;
        for (const int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 32767 / 10) << Name(i) << " is nearly silent";
        EXPECT_LT(peak, 32767 * 98 / 100) << Name(i) << " reaches full scale";
        // A clip that starts or stops away from zero clicks; for music, which loops or follows itself in the
        // playlist, starting and ending at rest also makes the loop point seamless.
        EXPECT_LT(std::abs(wav.samples.front()), 32767 / 200) << Name(i) << " starts with a click";
        EXPECT_LT(std::abs(wav.samples.back()), 32767 / 200) << Name(i) << " ends with a click";
    }
}
