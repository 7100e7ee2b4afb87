// The sound manager on the virtual mixer: the levels that reach the ear, the fades on game and real time, the note
// chain, the lobby playlist and theme music, clips that end on time, and sounds that are missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/app/SoundServices.h"
#include "engine/audio/VirtualMixer.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "engine/timing/Time.h"
#include "framework/core/Culture.h"
#include "framework/sound/SoundManager.h"

namespace {

// The length in seconds that clips.json gives for the clip. A clip absent from the list gives -1,
// which the wait test rejects with its check for a length above 0.
double ListedSeconds(SoundClip clip) {
    const nlohmann::json list = nlohmann::json::parse(
        engine::ReadWholeFile(std::string(VT_GENERATED_DIR) + "/Sound/clips.json").value_or(""), nullptr, false);
    return list.value(std::string(EnumName(clip)), nlohmann::json::object()).value("seconds", -1.0);
}

// A 16-bit mono 44.1 kHz WAV of the given length.
void WriteWav(const std::filesystem::path& file, double seconds) {
    // The fraction of a sample is cut off: 0.3 s gives 13230 samples and so 26460 data bytes.
    const uint32_t samples = static_cast<uint32_t>(seconds * 44100);
    const uint32_t data = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // Both helpers write the lowest byte first, as WAV requires, whatever the byte order of the
    // host.
    auto u32 = [&](uint32_t v) { out.put(char(v)).put(char(v >> 8)).put(char(v >> 16)).put(char(v >> 24)); };
    auto u16 = [&](uint16_t v) { out.put(char(v)).put(char(v >> 8)); };
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: 36 bytes of header plus the data, so 26496
    // for 0.3 s.
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    // Bytes per second: 44100 samples of 2 bytes each.
    u32(88200);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data);
    for (uint32_t i = 0; i < samples; ++i) u16(0);
}

// Gives each test its own world and a virtual mixer that records what was started and at which
// level it is heard. Tests steer the manager through the playlist, theme and cardsClickable
// fields, let time pass with world(), then read the mixer or the manager.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Boot(); }

    void TearDown() override {
        // The hooks and the log sink capture this fixture, so they have to be gone before it is
        // destroyed. The world goes first, while the hooks and the mixer it may use are still in
        // place.
        _world.reset();
        SoundManager::hooks = {};
        engine::Audio::SetMixer(nullptr);
        if (_logSink) engine::Log::RemoveSink(_logSink);
    }

    // A new world on a new virtual mixer; the playlist and theme come from the test.
    void Boot(float frameTime = 1.0f / 50.0f, bool generatedSounds = true) {
        // Without this reset the new world would be constructed while the old one was still alive,
        // because the assignment below destroys the old one last.
        _world.reset();
        test::TestWorld::Options options;
        options.frameTime = frameTime;
        _world = std::make_unique<test::TestWorld>(options);
        if (!generatedSounds) engine::Resources::SetRoot(VT_ASSETS_DIR);  // the shipped assets alone
        // A new mixer has an empty history, so the starts a test counts begin at zero after each
        // Boot.
        mixer = std::make_shared<engine::VirtualMixer>();
        engine::Audio::SetMixer(mixer);
        SoundManager::hooks = {};
        // The hooks read the fields when they are called, so a test can change playlist, theme or
        // cardsClickable midway without another Boot.
        SoundManager::hooks.bgmList = [this] { return playlist; };
        SoundManager::hooks.themeID = [this] { return theme; };
        SoundManager::hooks.canCardClick = [this] { return cardsClickable; };
    }

    test::TestWorld& world() { return *_world; }
    SoundManager& sound() { return *SoundManager::Instance(); }

    // The level a sound reaches the ear at, if it sounds.
    std::optional<float> Heard(SoundClip clip, bool oneShot = false) const {
        // A sound that plays at level 0 answers 0, while one that is not playing answers nothing.
        // Tests use value_or(-1) to keep the two apart.
        for (const auto& s : mixer->Heard())
            if (s.clip == EnumName(clip) && s.oneShot == oneShot) return s.volume;
        return std::nullopt;
    }

    // Names the clip held by the music source, whether or not it is playing; empty when it holds
    // none.
    std::string MusicClip() {
        const auto& clip = sound().BgmAudioSource()->clip();
        return clip ? clip->name() : std::string();
    }

    // The music clips started so far, in order.
    std::vector<std::string> MusicStarts() const {
        std::vector<std::string> starts;
        // Everything that is not a one-shot counts, so special music and looped effects would
        // appear here too. The tests that use this list start nothing but music.
        for (const auto& s : mixer->History())
            if (!s.oneShot) starts.push_back(s.clip);
        return starts;
    }

    // Call this before the actions whose warnings matter, and once per test: TearDown removes just
    // the sink whose id is in _logSink.
    void WatchWarnings() {
        _logSink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
        });
    }

    int WarningsMentioning(std::string_view text) const {
        // Counts warning lines, so a line that holds the text twice still counts once.
        return int(std::count_if(warnings.begin(), warnings.end(),
                                 [&](const std::string& w) { return w.find(text) != std::string::npos; }));
    }

    std::shared_ptr<engine::VirtualMixer> mixer;
    // Track ids count from 1 and clip numbers from 0: id 4 plays BGM_4, which is clip number 3.
    std::vector<int> playlist;
    // 0 is the base theme with the lobby playlist; 1000 and 2000 select the H_BGM and C_BGM clips.
    int theme = 0;
    bool cardsClickable = true;
    std::vector<std::string> warnings;

private:
    std::unique_ptr<test::TestWorld> _world;
    // 0 means that no sink was added and TearDown has none to remove.
    int _logSink = 0;
};

}  // namespace

// ---- Levels ----

// master x the player's switch x the source's own level, with the source clamping at 1.
TEST_F(SoundManagerTest, LevelsReachTheEarAsMasterTimesOptionTimesSource) {
    struct Case {
        float master;
        bool music, effect, voice;
        float sysBgm, sysEtc, scale;
    };
    // In the second row the music is heard at 0.5 x 0.8 = 0.4, the special music at 0.5 x 0.4 =
    // 0.2, the loop at 0.5 and the one-shots at 0.5 x 0.7 = 0.35.
    for (const Case& c : std::initializer_list<Case>{
             {1, true, true, true, 1, 1, 1},
             {0.5f, true, true, true, 0.8f, 0.4f, 0.7f},
             {1, false, true, true, 1, 1, 1},
             {1, true, false, true, 1, 1, 0.5f},
             {0.25f, true, true, false, 0.5f, 1, 1},
             {1, true, true, true, 1.5f, 0.6f, 2},
             {0, true, true, true, 1, 1, 1},
         }) {
        Boot();
        InstallSoundServices();
        SoundManager& s = sound();
        s.PlayBGM(SoundClip::BGM_1, true, 1);
        s.PlayETCBGM(SoundClip::RESULT, true, 1);
        s.PlayEFTLoop(SoundClip::LUCKYLOOP);
        // The game's levels come after the play calls because starting music sets them: PlayBGM
        // stores its own level, and special music takes the music down to 0.
        s.SetSysVolumeBGM(c.sysBgm);
        s.SetSysVolumeETCBGM(c.sysEtc);
        s.SetVolumeAudio(c.master);
        // What AppManager::SetUserSoundVolume hands over from the three switches.
        AppServices::Sound()->SetUserVolumes(c.music ? 1.f : 0.f, c.effect ? 1.f : 0.f, c.voice ? 1.f : 0.f);
        s.PlayEFT(SoundClip::BANG, c.scale);
        s.PlayGuestEffect(SoundClip::MALE_1, c.scale);
        world().RunFrames(1);

        const float music = c.music ? 1.f : 0.f, effect = c.effect ? 1.f : 0.f, voice = c.voice ? 1.f : 0.f;
        // The clamp comes before the master level is applied. In the sixth row a music level of
        // 1.5 and a scale of 2 both reach the ear as 1.
        const auto source = [](float level) { return std::min(level, 1.0f); };
        const std::string name = "case master " + std::to_string(c.master) + " sys " + std::to_string(c.sysBgm);
        EXPECT_FLOAT_EQ(Heard(SoundClip::BGM_1).value_or(-1), c.master * source(music * c.sysBgm)) << name;
        EXPECT_FLOAT_EQ(Heard(SoundClip::RESULT).value_or(-1), c.master * source(music * c.sysEtc)) << name;
        EXPECT_FLOAT_EQ(Heard(SoundClip::LUCKYLOOP).value_or(-1), c.master * effect) << name;
        EXPECT_FLOAT_EQ(Heard(SoundClip::BANG, true).value_or(-1), c.master * effect * source(c.scale)) << name;
        EXPECT_FLOAT_EQ(Heard(SoundClip::MALE_1, true).value_or(-1), c.master * voice * source(c.scale)) << name;
        // The manager's own product is not clamped: the sixth row gives 1.5 here although 1 is
        // heard.
        EXPECT_FLOAT_EQ(s.GetFinalVolumeBGM(), music * c.sysBgm) << name;
        // The services are global, so each case clears them before the next one installs its own.
        AppServices::Reset();
    }
}

TEST_F(SoundManagerTest, UserLevelsAreClampedAndGameLevelsAreNot) {
    struct Case {
        float set, stored;
    };
    SoundManager& s = sound();
    // NaN has its own row because it compares false with both bounds: a plain clamp would let it
    // through, and it must become 0.
    for (const auto [set, stored] : std::initializer_list<Case>{
             {1.5f, 1}, {-0.2f, 0}, {0.25f, 0.25f}, {std::numeric_limits<float>::quiet_NaN(), 0}}) {
        s.SetUserVolumeETF(set);
        s.SetUserGuestVolumeETF(set);
        s.SetUserVolumeBGM(set);
        s.SetVolumeAudio(set);
        EXPECT_EQ(s.UserVolumeETF(), stored) << set;
        EXPECT_EQ(s.UserGuestVolumeETF(), stored) << set;
        EXPECT_EQ(s.UserVolumeBGM(), stored) << set;
        EXPECT_EQ(s.VolumeAudio(), stored) << set;
    }
    // The game's level keeps 1.5 as given; the limit of 1 applies later, at the source.
    s.SetSysVolumeBGM(1.5f);
    EXPECT_EQ(s.SysVolumeBGM(), 1.5f);
}

// The player's switches and playlist as AppManager keeps them.
TEST_F(SoundManagerTest, SwitchesAndPlaylistComeFromTheUserRecord) {
    engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json");
    engine::Log::SetQuiet(true);
    AppServices::Reset();
    InstallSoundServices();
    AppManager* app = AppManager::Instance();
    ASSERT_TRUE(app);
    UserOptionData* option = app->UserOption();
    ASSERT_TRUE(option);
    // The effect switch keeps its default, and the level of 1 checked below shows that each switch
    // moves its own level.
    option->bgm = false;
    option->voice = false;
    app->SetUserSoundVolume();
    EXPECT_EQ(sound().UserVolumeBGM(), 0);
    EXPECT_EQ(sound().UserVolumeETF(), 1);
    EXPECT_EQ(sound().UserGuestVolumeETF(), 0);

    option->bgmList = std::vector<int>{4};
    sound().MainBgmStart();
    world().RunFrames(1);
    EXPECT_EQ(MusicClip(), "BGM_4");
    // Music that is switched off still runs, at level 0, so the playlist goes on and the clip is
    // heard as 0 rather than missing.
    EXPECT_EQ(Heard(SoundClip::BGM_4).value_or(-1), 0) << "music switched off";

    // Settings, services and the quiet flag are global and would carry over into the tests that
    // follow.
    AppServices::Reset();
    engine::Settings::Clear();
    engine::Log::SetQuiet(false);
}

// Switching the music off silences the special music at once, not only at its next fade.
TEST_F(SoundManagerTest, MusicSwitchReachesTheSpecialMusicAtOnce) {
    SoundManager& s = sound();
    s.PlayETCBGM(SoundClip::RESULT, true, 1);
    world().RunFrames(1);
    // The special music must be at full level first, or the 0 below would not prove that the
    // switch caused it.
    ASSERT_EQ(Heard(SoundClip::RESULT).value_or(-1), 1);
    s.SetUserVolumeBGM(0);
    world().RunFrames(1);
    EXPECT_EQ(Heard(SoundClip::RESULT).value_or(-1), 0);
}

// ---- Music and special music ----

TEST_F(SoundManagerTest, PlayBGMOfTheHeldClipChangesNothingUnlessAskedTo) {
    SoundManager& s = sound();
    s.PlayBGM(SoundClip::BGM_3, true, 0.8f);
    world().RunSeconds(1);
    // A level above 0 is needed here to tell the two calls apart: the first leaves it alone and
    // the forced one resets it to 0.
    s.SetSysVolumeETCBGM(0.4f);
    // After one second the position is above 0, so a restart would show as a jump back to 0.
    const float position = s.BgmAudioSource()->time();
    const size_t starts = MusicStarts().size();

    s.PlayBGM(SoundClip::BGM_3, true, 0.3f);
    EXPECT_EQ(s.SysVolumeBGM(), 0.8f);
    EXPECT_EQ(s.SysVolumeETCBGM(), 0.4f);
    EXPECT_EQ(s.BgmAudioSource()->time(), position);
    EXPECT_EQ(MusicStarts().size(), starts);

    // The last argument forces a restart although the clip is already held: the level changes, the
    // position returns to 0 and a second start is recorded.
    s.PlayBGM(SoundClip::BGM_3, true, 0.3f, 0, true);
    EXPECT_EQ(s.SysVolumeBGM(), 0.3f);
    EXPECT_EQ(s.SysVolumeETCBGM(), 0);
    EXPECT_EQ(s.BgmAudioSource()->time(), 0);
    EXPECT_EQ(MusicStarts().size(), starts + 1);
}

TEST_F(SoundManagerTest, SpecialMusicSilencesTheMusicUntilStopEtcBgmFadesItBack) {
    SoundManager& s = sound();
    s.PlayBGM(SoundClip::BGM_2);
    s.PlayETCBGM(SoundClip::CARD_DIRECT, false, 1);
    world().RunSeconds(1);
    // The music is at level 0 but still running, which is why it can be faded back without a new
    // start.
    EXPECT_EQ(Heard(SoundClip::BGM_2).value_or(-1), 0);
    EXPECT_EQ(Heard(SoundClip::CARD_DIRECT).value_or(-1), 1);

    // The first half second fades the special music out, the second brings the music back. The
    // extra frames after each half let the step that ends the fade run.
    s.StopEtcBgm(false);
    world().RunSeconds(0.5f);
    world().RunFrames(2);
    EXPECT_FALSE(Heard(SoundClip::CARD_DIRECT)) << "the special music stops once faded out";
    EXPECT_LT(s.SysVolumeBGM(), 1);
    world().RunSeconds(0.5f);
    world().RunFrames(2);
    EXPECT_EQ(s.SysVolumeBGM(), 1);
    EXPECT_EQ(Heard(SoundClip::BGM_2).value_or(-1), 1);
}

// The fades are tweens on the game's clock; LerpBgmVolume runs on real time.
TEST_F(SoundManagerTest, FadeSwitchFollowsGameTimeAndLerpRealTime) {
    for (const float scale : {1.0f, 0.5f}) {
        Boot();
        SoundManager& s = sound();
        s.PlayBGM(SoundClip::BGM_1);
        engine::Time::SetTimeScale(scale);
        s.PlayETCBgmFadeSwitch(SoundClip::RESULT, false, 2.0f);  // 1 s out, then 1 s in
        // RunSeconds counts real time. At scale 0.5 it takes 1 real second to pass half a second
        // of game time, so both passes look at the same point of the fade.
        world().RunSeconds(0.5f / scale);
        EXPECT_GT(s.SysVolumeBGM(), 0) << scale;
        EXPECT_LT(s.SysVolumeBGM(), 1) << scale;
        // The two fades follow each other: the special music does not start until the music has
        // reached 0.
        EXPECT_FALSE(s.audioSourceETCBGM->isPlaying()) << scale;
        world().RunSeconds(0.5f / scale);
        world().RunFrames(2);
        EXPECT_EQ(s.SysVolumeBGM(), 0) << scale;
        EXPECT_TRUE(s.audioSourceETCBGM->isPlaying()) << scale;
        EXPECT_LT(s.SysVolumeETCBGM(), 1) << scale;
        world().RunSeconds(1.0f / scale);
        world().RunFrames(2);
        EXPECT_EQ(s.SysVolumeETCBGM(), 1) << scale;
        EXPECT_EQ(Heard(SoundClip::RESULT).value_or(-1), 1) << scale;
    }

    Boot();
    SoundManager& s = sound();
    // At scale 0 game time stands still while real time goes on, which separates the two kinds of
    // fade.
    engine::Time::SetTimeScale(0);
    s.PlayETCBgmFadeSwitch(SoundClip::RESULT, false, 2.0f);
    world().RunSeconds(3);
    EXPECT_EQ(s.SysVolumeBGM(), 1) << "a fade on game time waits while the game is paused";

    s.LerpBgmVolume(0.25f, 1.0f);
    world().RunSeconds(0.5f);
    // Halfway from 1 to 0.25 is 0.625. The tolerance is what the level moves in one frame: 0.75 x
    // 0.02 = 0.015.
    EXPECT_NEAR(s.SysVolumeBGM(), 0.625f, 0.75f * world().frameTime());
    world().RunSeconds(0.5f);
    world().RunFrames(1);
    EXPECT_EQ(s.SysVolumeBGM(), 0.25f);

    // A new lerp replaces the running one rather than fighting it.
    s.LerpBgmVolume(1.0f, 1.0f);
    world().RunSeconds(0.2f);
    s.LerpBgmVolume(0.0f, 0.5f);
    // This is 0.8 s after the first lerp began. Had it kept running, it would still be pulling the
    // level up towards 1 and the result would not be 0.
    world().RunSeconds(0.6f);
    EXPECT_EQ(s.SysVolumeBGM(), 0);
}

// ---- Note chain and countdown ----

TEST_F(SoundManagerTest, NotesRiseWithinTwoSecondsAndStartOverAfterAPause) {
    struct Step {
        float after;  // seconds since the last note
        SoundClip note;
    };
    SoundManager& s = sound();
    world().RunFrames(1);
    // The window runs from the last note, not the first: the third note comes 2.9 s after the
    // first and still continues the chain. A pause of 3 s starts it over.
    for (const auto [after, note] : std::initializer_list<Step>{{0, SoundClip::NOTE_1},
                                                                {1.0f, SoundClip::NOTE_2},
                                                                {1.9f, SoundClip::NOTE_3},
                                                                {3.0f, SoundClip::NOTE_1},
                                                                {0.5f, SoundClip::NOTE_2}}) {
        world().RunSeconds(after);
        // Asking for the note also moves the chain on, so each step may ask once.
        EXPECT_EQ(s.GetNoteClip(), note) << after << " s later";
    }
    s.InitNoteClip();
    EXPECT_EQ(s.GetNoteClip(), SoundClip::NOTE_1);

    s.InitNoteClip();
    std::vector<SoundClip> nine;
    // No time passes between these calls. The scale has eight notes, so the ninth call wraps round
    // to NOTE_1.
    for (int i = 0; i < 9; ++i) nine.push_back(s.GetNoteClip());
    EXPECT_EQ(nine, (std::vector<SoundClip>{SoundClip::NOTE_1, SoundClip::NOTE_2, SoundClip::NOTE_3, SoundClip::NOTE_4,
                                            SoundClip::NOTE_5, SoundClip::NOTE_6, SoundClip::NOTE_7, SoundClip::NOTE_8,
                                            SoundClip::NOTE_1}));
}

TEST_F(SoundManagerTest, CountdownRunsDownOnlyWhileCardsCanBeClicked) {
    SoundManager& s = sound();
    s.TickTockPlay();
    world().RunSeconds(1);
    // The countdown starts at 10, so one second leaves 9, give or take two frames.
    EXPECT_NEAR(s.TickTockDelay(), 9, 2 * world().frameTime());
    cardsClickable = false;
    const float held = s.TickTockDelay();
    world().RunSeconds(1);
    EXPECT_EQ(s.TickTockDelay(), held);
    // The cards must be clickable again before the stop, or the held state could hide whether the
    // countdown really ends.
    cardsClickable = true;
    s.TickTockStop();
    world().RunFrames(3);
    EXPECT_EQ(s.TickTockDelay(), 0) << "the countdown ends and rests at 0";
    s.TickTockPlay();
    world().RunSeconds(0.5f);
    EXPECT_NEAR(s.TickTockDelay(), 9.5f, 2 * world().frameTime()) << "and starts again";
}

// ---- Clips end on time ----

TEST_F(SoundManagerTest, AWaitOnAClipEndsAfterItsLength) {
    for (const SoundClip clip :
         {SoundClip::BUTTON_CLICK, SoundClip::BANG, SoundClip::RESTAURANT_OPEN, SoundClip::CARD_DIRECT}) {
        Boot();
        const double length = ListedSeconds(clip);
        ASSERT_GT(length, 0) << EnumName(clip);
        SoundManager& s = sound();
        engine::AudioSource* source = s.PlayEFT(clip);
        ASSERT_EQ(source, s.audioSourceEFT);
        const double start = engine::Time::time();
        double ended = -1;
        // The callback writes to a local variable, so RunUntil has to see it fire before this pass
        // of the loop ends.
        s.OnPlayEndEvent(source, [&ended] { ended = engine::Time::time(); });
        ASSERT_TRUE(world().RunUntil([&] { return ended >= 0; }, 1000)) << EnumName(clip);
        // The small slack covers the rounding of listed lengths to microseconds. The upper bound
        // below allows less than one frame of delay.
        EXPECT_GE(ended - start, length - 1e-6) << EnumName(clip);
        EXPECT_LT(ended - start, length + world().frameTime()) << EnumName(clip);
    }

    // A paused effect does not run out; a looping one never does.
    SoundManager& s = sound();
    s.PlayEFT(SoundClip::BANG);
    s.PlayEFTLoop(SoundClip::LUCKYLOOP, 0.5f);
    world().RunSeconds(0.2f);
    EXPECT_FALSE(Heard(SoundClip::LUCKYLOOP)) << "waits out its delay";
    s.PauseEFT();
    // Longer than the whole clip, so an effect that kept running while paused would be over by
    // now.
    world().RunSeconds(float(ListedSeconds(SoundClip::BANG)) + 1);
    s.UnPauseETF();
    world().RunFrames(1);
    EXPECT_TRUE(Heard(SoundClip::BANG, true));
    // Three times its own length: a clip that did not loop would have ended.
    world().RunSeconds(float(ListedSeconds(SoundClip::LUCKYLOOP)) * 3);
    EXPECT_TRUE(Heard(SoundClip::LUCKYLOOP));
    EXPECT_TRUE(s.OnPlayEndEvent(s.audioSourceEFTGuest, [] {}).IsRunning() == false) << "an idle source ends at once";
}

// ---- Lobby and theme music ----

TEST_F(SoundManagerTest, PlaylistPlaysAnotherListedTrackAfterEachOne) {
    // Steps of 0.1 s keep minutes of music cheap: 132 s take 1320 frames instead of 6600.
    Boot(0.1f);
    playlist = {1, 2, 3};
    sound().MainBgmStart();
    world().RunSeconds(6 * 22);
    const std::vector<std::string> starts = MusicStarts();
    ASSERT_GE(starts.size(), 5u);
    for (size_t i = 0; i < starts.size(); ++i) {
        EXPECT_TRUE(starts[i] == "BGM_1" || starts[i] == "BGM_2" || starts[i] == "BGM_3") << starts[i];
        if (i > 0) {
            EXPECT_NE(starts[i], starts[i - 1]) << "track " << i;
        }
    }
    // For lobby music CurrentBgm answers the track id, so it matches the number in the clip's
    // name.
    EXPECT_EQ("BGM_" + std::to_string(sound().CurrentBgm()), starts.back());

    // An emptied list stops the music when the track ends.
    playlist.clear();
    ASSERT_TRUE(world().RunUntil([&] { return !sound().IsMainBgmRunning(); }, 300));
    EXPECT_FALSE(sound().BgmAudioSource()->isPlaying());
}

// A list of one track repeats it; so does a list whose every entry is the same track, which must not keep the
// frame drawing tracks for ever.
TEST_F(SoundManagerTest, PlaylistWithOneDistinctTrackRepeatsIt) {
    for (const auto& [list, clip] : std::initializer_list<std::pair<std::vector<int>, std::string>>{
             {{5}, "BGM_5"}, {{3, 3}, "BGM_3"}, {{7, 7, 7}, "BGM_7"}}) {
        Boot(0.1f);
        playlist = list;
        sound().MainBgmStart();
        // 66 s are enough for at least three starts, so the track has repeated twice.
        world().RunSeconds(3 * 22);
        const std::vector<std::string> starts = MusicStarts();
        EXPECT_GE(starts.size(), 3u) << clip;
        for (const std::string& start : starts) EXPECT_EQ(start, clip);
    }
}

TEST_F(SoundManagerTest, MainBgmStartKeepsAListedTrackPlaying) {
    playlist = {1, 2, 3};
    SoundManager& s = sound();
    s.MainBgmStart();
    world().RunSeconds(2);
    const int current = s.CurrentBgm();
    const float position = s.BgmAudioSource()->time();
    s.MainBgmStart();
    world().RunFrames(1);
    EXPECT_EQ(s.CurrentBgm(), current);
    EXPECT_GT(s.BgmAudioSource()->time(), position) << "no restart";
    EXPECT_EQ(MusicStarts().size(), 1u);

    // Taking the current track off the list is what makes the next call switch; with the track
    // still listed the call above changed nothing.
    playlist.erase(std::find(playlist.begin(), playlist.end(), current));
    s.MainBgmStart();
    world().RunFrames(1);
    EXPECT_NE(s.CurrentBgm(), current);
    EXPECT_EQ(MusicStarts().size(), 2u);

    playlist.clear();
    s.MainBgmStart();
    // No frame has run since the call, so an empty list must stop the music within MainBgmStart
    // itself.
    EXPECT_FALSE(s.IsMainBgmRunning());
    EXPECT_FALSE(s.BgmAudioSource()->isPlaying());
}

TEST_F(SoundManagerTest, ThemeMusicPlaysItsRangeAndGivesWayToTheLobby) {
    struct Case {
        int themeId;
        SoundClip first;
    };
    for (const auto [themeId, first] :
         std::initializer_list<Case>{{1000, SoundClip::H_BGM_1}, {2000, SoundClip::C_BGM_1}}) {
        Boot(0.1f);
        theme = themeId;
        sound().MainBgmStart();
        world().RunSeconds(5 * 23);
        const std::vector<std::string> starts = MusicStarts();
        ASSERT_GE(starts.size(), 4u);
        for (size_t i = 0; i < starts.size(); ++i) {
            const auto clip = SoundClipFromName(starts[i]);
            ASSERT_TRUE(clip) << starts[i];
            // The upper bound is exclusive: for theme 1000, where H_BGM_1 is 16, the clips 16, 17
            // and 18 pass.
            EXPECT_GE(int(*clip), int(first)) << starts[i];
            EXPECT_LT(int(*clip), int(first) + 3) << starts[i];
            if (i > 0) {
                EXPECT_NE(starts[i], starts[i - 1]);
            }
        }
    }

    // Back to the base theme with a playlist that holds the theme clip's number as a track id: the lobby music
    // takes over instead of the theme playlist going on.
    theme = 0;
    // This is read in the world of the last case, where the music of theme 2000 is still playing.
    const int themeClip = sound().CurrentBgm();
    playlist = {themeClip};
    sound().MainBgmStart();
    world().RunFrames(1);
    // As a track id the number is one higher than the clip it plays: id 20 stands for clip 19.
    EXPECT_EQ(MusicClip(), EnumName(static_cast<SoundClip>(themeClip - 1)));
}

// ---- Missing sounds ----

TEST_F(SoundManagerTest, AMissingClipIsSilentAndLoggedOnce) {
    // The sink must be in place before the first missing sound, because each name is reported
    // once. It still receives warnings while the log is quiet.
    WatchWarnings();
    engine::Log::SetQuiet(true);
    SoundManager& s = sound();
    s.RemoveSoundData("BANG");
    EXPECT_EQ(s.GetSoundData("BANG"), nullptr);
    EXPECT_EQ(s.PlayEFT(SoundClip::BANG), nullptr);
    // The second request checks that a repeat stays silent in the log as well.
    EXPECT_EQ(s.PlayEFT(SoundClip::BANG), nullptr);
    EXPECT_EQ(s.PlayGuestEffect("NO_SUCH_SOUND"), nullptr);
    EXPECT_EQ(s.PlayBGM("NO_SUCH_SOUND"), nullptr);
    s.PlayETCBGM(static_cast<SoundClip>(200));
    s.PlayEFTLoop("NO_SUCH_SOUND");
    s.PlayEFT(std::shared_ptr<const engine::AudioClip>{});
    // A playlist track that names no clip is skipped every time, and said so once.
    playlist = {99};
    s.MainBgmStart();
    // The playlist meets the bad track again and again during this second and must neither hang
    // nor repeat its warning.
    world().RunSeconds(1);
    engine::Log::SetQuiet(false);

    EXPECT_TRUE(mixer->History().empty());
    EXPECT_TRUE(mixer->Heard().empty());
    EXPECT_EQ(WarningsMentioning("BANG"), 1);
    // Three different play calls used this name, so the memory of reported names is shared between
    // them.
    EXPECT_EQ(WarningsMentioning("NO_SUCH_SOUND"), 1);
    EXPECT_EQ(WarningsMentioning("98"), 1);
}

// A template names the helper and its sound; button events reach it by handler name.
TEST_F(SoundManagerTest, TemplatesPlaySoundsThroughTheHelper) {
    auto tmpl = engine::Template::Parse(
        R"({"name": "Jingle", "components": [{"type": "SoundHelper", "clip": "BUTTON_CLICK"}],
            "children": [{"name": "Music", "components": [{"type": "SoundHelper", "clip": "BGM_3"}]}]})",
        "jingle");
    ASSERT_TRUE(tmpl);
    engine::GameObject* jingle = tmpl->Instantiate();
    auto* helper = jingle->GetComponent<SoundHelper>();
    ASSERT_TRUE(helper) << "the type is known to templates";
    EXPECT_EQ(helper->clip, "BUTTON_CLICK");

    // The first field names the child to call and is empty for the object itself; the second is
    // the handler.
    EXPECT_TRUE(engine::InvokeTemplateHandler(*jingle, {"", "PlayEFTByString"}));
    EXPECT_TRUE(Heard(SoundClip::BUTTON_CLICK, true));
    EXPECT_TRUE(engine::InvokeTemplateHandler(*jingle, {"Music", "PlayBGMByString"}));
    EXPECT_EQ(MusicClip(), "BGM_3");
}

// Clip files are matched in plain ASCII upper case: under Turkish casing "item_use" would not become ITEM_USE.
TEST_F(SoundManagerTest, ClipNamesMatchWhateverTheCulture) {
    // Without the generated set the pool can be counted exactly: the three clips checked below
    // come from the files written here.
    Boot(1.0f / 50.0f, false);
    const std::filesystem::path root = world().dataDir() + "/sounds";
    std::filesystem::create_directories(root / "Sound" / "EFT");
    std::filesystem::create_directories(root / "Sound" / "BGM");
    WriteWav(root / "Sound" / "EFT" / "item_use.wav", 0.3);
    WriteWav(root / "Sound" / "EFT" / "HintEvent.wav", 0.2);
    // The same clip lies in both folders with different lengths, to show which file is taken.
    WriteWav(root / "Sound" / "EFT" / "bgm_1.wav", 0.1);
    WriteWav(root / "Sound" / "BGM" / "bgm_1.wav", 0.5);
    WriteWav(root / "Sound" / "EFT" / "not_a_sound.wav", 0.1);
    // The extra root and the Turkish culture are set before this test first asks for the manager,
    // so its clips are matched under that casing.
    engine::Resources::AddRoot(root.string());
    Culture::SetCurrent("tr");
    SoundManager& s = sound();
    Culture::SetCurrent("en");

    for (const char* id : {"ITEM_USE", "HINTEVENT", "BGM_1"}) EXPECT_TRUE(s.GetSoundData(id)) << id;
    // Five files give three clips: bgm_1 appears twice and counts once, and not_a_sound names no
    // clip and is left out.
    EXPECT_EQ(s.soundDataPool.size(), 3u);
    ASSERT_TRUE(s.GetSoundData("BGM_1"));
    EXPECT_EQ(s.GetSoundData("BGM_1")->file, "Sound/BGM/bgm_1.wav") << "the music folder wins";
    // 13230 samples at 44100 per second make 0.3 s.
    EXPECT_FLOAT_EQ(s.GetSoundData("ITEM_USE")->clip->length(), 0.3f) << "length from the file without a list";
}
