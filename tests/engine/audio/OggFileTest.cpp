// Ogg Vorbis clips: the length read from the page headers alone is the decoder's to the sample, and a damaged
// file reads as what it still holds, or as nothing, never as a crash or a made-up length.
#include "engine/audio/OggFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/VirtualMixer.h"
#include "engine/objects/Resources.h"
#include "engine/system/Files.h"

namespace {

const std::string kSoundDir = std::string(VT_GENERATED_DIR) + "/Sound/";
// Ten minutes at 44100 frames a second, 26,460,000 frames: the ceiling given to each full decode
// here.
constexpr uint64_t kMostFrames = uint64_t(44100) * 600;

// A clip that can't be read comes back as an empty vector, so its absence shows up in the caller's
// checks on the bytes.
std::vector<uint8_t> Bytes(const std::string& clip) {
    return engine::ReadWholeFileBytes(kSoundDir + clip + ".ogg").value_or(std::vector<uint8_t>{});
}

// Where each page starts, walked by the header lengths of a well-formed file.
std::vector<size_t> PageStarts(const std::vector<uint8_t>& b) {
    std::vector<size_t> starts;
    // A page header has 27 fixed bytes, the last of them counting the lacing values that follow;
    // their sum is the body size. A first page with one lacing value of 30 takes 27 + 1 + 30 = 58
    // bytes, so the second starts at 58. Nothing resynchronises on a page marker, so damaged bytes
    // would give wrong starts; call this on the intact clip.
    for (size_t at = 0; at + 27 <= b.size();) {
        starts.push_back(at);
        size_t body = 0;
        for (size_t i = 0; i < b[at + 26]; ++i) body += b[at + 27 + i];
        at += 27 + b[at + 26] + body;
    }
    return starts;
}

class OggFileTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::filesystem::path file = _dir / name;
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the path is returned. Writing the same name again replaces the earlier contents.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return file.string();
    }

    // The process id keeps test processes running side by side out of each other's directory.
    std::filesystem::path _dir =
        std::filesystem::path(::testing::TempDir()) / ("ogg-file-" + std::to_string(::getpid()));

    void SetUp() override {
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }
};

}  // namespace

TEST_F(OggFileTest, HeadersGiveTheDecodersLength) {
    // A one-shot effect, a voice, a looping music track and a long one-off jingle.
    for (const char* clip : {"CARD_MOVE", "MALE_1", "BGM_1", "NEW_RESTAURANT"}) {
        const std::string file = kSoundDir + clip + ".ogg";
        const std::optional<engine::OggInfo> info = engine::ReadOggInfo(file);
        ASSERT_TRUE(info) << clip;
        EXPECT_EQ(info->sampleRate, 44100) << clip;
        EXPECT_EQ(info->channels, 1) << clip;
        const std::unique_ptr<engine::OggDecoder> decoder = engine::OggDecoder::Open(file);
        ASSERT_TRUE(decoder) << clip;
        EXPECT_EQ(decoder->info().frames, info->frames) << clip;
        const std::optional<std::vector<int16_t>> samples = engine::DecodeOgg(file, kMostFrames);
        ASSERT_TRUE(samples) << clip;
        // With one channel, checked above, a frame is one sample, so the vector's size compares
        // directly with the frame count.
        EXPECT_EQ(samples->size(), info->frames) << clip;
        const std::optional<engine::OggInfo> inMemory = engine::ReadOggInfo(Bytes(clip));
        ASSERT_TRUE(inMemory) << clip;
        EXPECT_EQ(inMemory->frames, info->frames) << clip;
    }
}

TEST_F(OggFileTest, SeekingGoesToTheFrame) {
    const std::string file = kSoundDir + "BGM_1.ogg";
    const std::optional<std::vector<int16_t>> whole = engine::DecodeOgg(file, kMostFrames);
    ASSERT_TRUE(whole);
    const std::unique_ptr<engine::OggDecoder> decoder = engine::OggDecoder::Open(file);
    ASSERT_TRUE(decoder);
    // The last position leaves 100 frames, enough to fill the block of 64. Each block must equal
    // the same stretch of the straight decode exactly, so a seek that lands one frame off fails.
    for (const uint64_t frame : {uint64_t(0), uint64_t(12345), uint64_t(whole->size() - 100)}) {
        ASSERT_TRUE(decoder->Seek(frame)) << frame;
        std::vector<int16_t> block(64);
        ASSERT_EQ(decoder->Read(block.data(), block.size()), block.size()) << frame;
        EXPECT_TRUE(std::equal(block.begin(), block.end(), whole->begin() + long(frame))) << frame;
    }
    ASSERT_TRUE(decoder->Seek(whole->size() + 1000)) << "past the end lands on the end";
    int16_t sample = 0;
    EXPECT_EQ(decoder->Read(&sample, 1), 0u);
}

TEST_F(OggFileTest, DamagedFilesReadAsWhatTheyHold) {
    const std::vector<uint8_t> good = Bytes("BGM_1");
    const std::vector<size_t> pages = PageStarts(good);
    // At least seven pages put the middle one at index 3 or later, so the cut below leaves three
    // or more whole pages in front of it.
    ASSERT_GT(pages.size(), 6u);
    const uint64_t full = engine::ReadOggInfo(good)->frames;

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool readable;
        bool shorter;  // than the whole clip
    };
    auto cut = [&](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + long(size)); };
    auto flipped = [&](size_t at) {
        std::vector<uint8_t> b = good;
        // XOR with a nonzero mask always changes the byte and keeps the file's size.
        b[at] ^= 0x5A;
        return b;
    };
    // Offset 28 is where the identification header starts, after 27 header bytes and one lacing
    // value; 12 bytes in is the low byte of the sample rate. For 44100 the flip turns 0x44 into
    // 0x1E, giving 44062, a believable rate, so the damage can't be told from the value alone. The
    // flip ten bytes from the end leaves the earlier pages intact, hence a shorter length and not
    // a failure.
    const std::vector<Case> cases = {
        {"empty", {}, false, false},
        {"not an Ogg file", std::vector<uint8_t>(4096, 'x'), false, false},
        {"only the first page", cut(pages[1]), false, false},
        {"cut inside the first page", cut(40), false, false},
        {"cut inside a middle page", cut(pages[pages.size() / 2] + 100), true, true},
        {"last page damaged", flipped(good.size() - 10), true, true},
        {"first page damaged", flipped(5), false, false},
        {"identification header damaged", flipped(28 + 12), false, false},
    };
    for (const Case& c : cases) {
        const std::string file = Write("clip.ogg", c.bytes);
        const std::optional<engine::OggInfo> info = engine::ReadOggInfo(file);
        EXPECT_EQ(info.has_value(), c.readable) << c.what;
        // The overload that takes bytes must agree with the one that takes a path on whether the
        // clip is readable.
        EXPECT_EQ(engine::ReadOggInfo(c.bytes).has_value(), c.readable) << c.what;
        if (info) {
            EXPECT_EQ(info->frames < full, c.shorter) << c.what;
            EXPECT_GT(info->frames, 0u) << c.what;
        }
        // Whatever the decoder makes of it, it stops within the clip.
        if (const auto samples = engine::DecodeOgg(file, kMostFrames)) {
            // Only an upper bound is checked, since the decoder may recover a different amount
            // than the headers suggest.
            EXPECT_LE(samples->size(), full) << c.what;
        }
    }
    EXPECT_FALSE(engine::ReadOggInfo((_dir / "missing.ogg").string()));
    EXPECT_FALSE(engine::OggDecoder::Open((_dir / "missing.ogg").string()));
}

// A stretch of damage longer than the last two pages' worth still finds the last good page further back.
TEST_F(OggFileTest, DamageAtTheEndLongerThanAPage) {
    std::vector<uint8_t> bytes = Bytes("BGM_1");
    const std::vector<size_t> pages = PageStarts(bytes);
    // The start of a page, so the kept part ends on a page boundary and its length is the one
    // expected after the zeros are added.
    const size_t keep = pages[pages.size() / 2];
    const uint64_t before =
        engine::ReadOggInfo(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(keep)))->frames;
    // Shrinking first matters: a single resize would leave the original later pages in place. An
    // Ogg page is at most 27 + 255 + 255 * 255 = 65307 bytes, so the 200000 zeros span more than
    // three of the largest.
    bytes.resize(keep);
    bytes.resize(keep + 200000, 0);
    const std::optional<engine::OggInfo> info = engine::ReadOggInfo(Write("clip.ogg", bytes));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frames, before);
}

// Without a clip list beside it, the headless mixer takes an Ogg clip's length from its headers.
TEST_F(OggFileTest, TheHeadlessMixerReadsTheLengthWithoutAList) {
    std::filesystem::create_directories(_dir / "Sound");
    // Only the clip is copied, so no clips.json lies in the root the mixer loads from.
    std::filesystem::copy_file(kSoundDir + "BGM_1.ogg", _dir / "Sound" / "BGM_1.ogg");
    engine::Resources::SetRoot(_dir.string());
    engine::VirtualMixer mixer;
    const auto clip = mixer.LoadClip("Sound/BGM_1.ogg");
    // The root is shared by the whole process, so it is put back before the assertion, which would
    // leave the test early on failure.
    engine::Resources::SetRoot(VT_ASSETS_DIR);
    ASSERT_TRUE(clip);
    const double frames = double(engine::ReadOggInfo(kSoundDir + "BGM_1.ogg")->frames);
    EXPECT_FLOAT_EQ(clip->length(), float(frames / 44100));
    const double listed =
        nlohmann::json::parse(engine::ReadWholeFile(kSoundDir + "clips.json").value())["BGM_1"]["seconds"];
    // Half a sample is about 11 microseconds; a length off by a whole sample, about 23, falls
    // outside it.
    EXPECT_NEAR(clip->length(), listed, 0.5 / 44100);
}
