// The sound device on SDL's dummy audio driver: Ogg clips load with the lengths the headless mixer gives them,
// without being decoded, and decode when they first play.
#include "engine/sdl/SdlMixer.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/VirtualMixer.h"
#include "engine/objects/Resources.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "framework/sound/SoundClip.h"

namespace {

class SdlMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Nothing is heard and no sound card is needed.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Resources::SetRoot(_dir.string());
        engine::Resources::AddRoot(VT_GENERATED_DIR);
        std::filesystem::create_directories(_dir / "Sound");
        _sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
        });
        mixer = engine::SdlMixer::Create();
        ASSERT_TRUE(mixer) << "the dummy audio driver opens";
    }
    void TearDown() override {
        mixer.reset();
        engine::Log::RemoveSink(_sink);
        engine::Resources::SetRoot(VT_ASSETS_DIR);
        std::filesystem::remove_all(_dir);
    }

    std::shared_ptr<engine::SdlMixer> mixer;
    std::vector<std::string> warnings;
    std::filesystem::path _dir =
        std::filesystem::path(::testing::TempDir()) / ("sdl-mixer-" + std::to_string(::getpid()));

private:
    int _sink = 0;
};

}  // namespace

// Timings in the window match the headless ones: every clip is as long on the device as on the virtual mixer.
TEST_F(SdlMixerTest, ClipsAreAsLongAsHeadless) {
    engine::VirtualMixer headless;
    for (int i = 0; i < kSoundClipCount; ++i) {
        const std::string path = "Sound/" + std::string(EnumName(static_cast<SoundClip>(i))) + ".ogg";
        const auto clip = mixer->LoadClip(path);
        const auto expected = headless.LoadClip(path);
        ASSERT_TRUE(clip && expected) << path;
        // The same sample count: clips.json rounds to microseconds, and a float holds 21 s to about 2.
        EXPECT_NEAR(clip->length(), expected->length(), 0.5 / 44100) << path;
    }
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// Loading reads the headers only: a clip whose codebooks are damaged loads with its length and says it cannot
// be decoded only when it is played, and then stays silent.
TEST_F(SdlMixerTest, ClipsDecodeWhenFirstPlayed) {
    std::vector<uint8_t> bytes =
        engine::ReadWholeFileBytes(std::string(VT_GENERATED_DIR) + "/Sound/CARD_MOVE.ogg").value();
    const size_t second = 27 + 1 + 30;  // the first page: header, one lacing value, the identification header
    ASSERT_LT(second + 100, bytes.size());
    bytes[second + 80] ^= 0x5A;  // inside the comment and codebook page
    {
        std::ofstream out(_dir / "Sound" / "BROKEN.ogg", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    const auto broken = mixer->LoadClip("Sound/BROKEN.ogg");
    const auto good = mixer->LoadClip("Sound/CARD_MOVE.ogg");
    ASSERT_TRUE(broken && good);
    EXPECT_FLOAT_EQ(broken->length(), good->length());
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    auto voice = mixer->CreateVoice();
    voice->PlayOneShot(good, 1);
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    voice->Stop();

    voice->PlayOneShot(broken, 1);
    EXPECT_FALSE(voice->IsPlaying());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("BROKEN.ogg cannot be decoded"), std::string::npos) << warnings[0];
    voice->Play(broken, false, 0);
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(warnings.size(), 1u) << "said once";
}

// Music streams from its file, decoded as it plays, and loops.
TEST_F(SdlMixerTest, MusicStreams) {
    const auto music = mixer->LoadClip("Sound/BGM_1.ogg");
    ASSERT_TRUE(music);
    auto voice = mixer->CreateVoice();
    voice->Play(music, true, 0);
    EXPECT_TRUE(voice->IsPlaying());
    voice->SetTime(music->length() - 0.01f);
    for (int frame = 0; frame < 5; ++frame) mixer->Advance(0.02f);
    EXPECT_TRUE(voice->IsPlaying()) << "a looping stream goes on past its end";
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

namespace {

bool MixerLibraryLoaded() {
    void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

}  // namespace

// The sound library and the decoders it brings are loaded with the first device, not at start: a headless run,
// which never opens one, does not pay for them.
TEST(SdlMixerLibrary, LoadsWithTheFirstDevice) {
    // A fresh run of this test binary, not a fork of a process that other tests here may have opened devices in.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (MixerLibraryLoaded()) std::_Exit(2);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            auto device = engine::SdlMixer::Create();
            std::_Exit(device && MixerLibraryLoaded() ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}
