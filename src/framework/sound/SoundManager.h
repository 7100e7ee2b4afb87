#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/motion/Tween.h"
#include "engine/timing/FrameTask.h"
#include "framework/core/ResourceHelper.h"
#include "framework/core/SceneSingleton.h"
#include "framework/sound/SoundClip.h"

// Sound clips through the resource cache: ResourceHelper::LoadResource<engine::AudioClip>("Sound/BANG.ogg").
template <>
struct ResourceLoader<engine::AudioClip> {
    static std::shared_ptr<const engine::AudioClip> Load(std::string_view path);
};

// One registered sound.
struct SoundData {
    std::string id;    // the SoundClip name
    std::string file;  // the resource path of its clip, extension included
    std::shared_ptr<const engine::AudioClip> clip;
};

// What the sound manager reads of the player and the match. The rooms above fill these at start-up; an empty one
// answers as a fresh player would (no playlist, the base theme, cards clickable).
struct SoundManagerHooks {
    // The lobby playlist (UserOptionData.bgmList): track ids, track n playing SoundClip n - 1.
    std::function<std::vector<int>()> bgmList;
    // AppManager::ThemeID: 0 for the base theme, 1000 and others for the seasonal ones.
    std::function<int()> themeID;
    // CardManager's click gate; the combo countdown only runs down while cards can be clicked.
    std::function<bool()> canCardClick;
};

// Every sound of the game goes through here: five sources with separate levels, the clips registered under their
// SoundClip names, the lobby playlist and theme music as frame tasks, and the special music that stands in for
// the music for a while (the win celebration, the result screen, the manager's entrance).
class SoundManager : public SceneSingleton<SoundManager> {
public:
    static inline SoundManagerHooks hooks;

    void Init() override;

    // ---- Registry ----
    // Registers every clip (.ogg or .wav) of "Sound/BGM", then "Sound/EFT", then "Sound" itself under the SoundClip
    // name equal to its upper-cased file name; a clip whose name matches no member is ignored. Loading reads only
    // what gives each clip its length: the sound is decoded when it first plays.
    void LoadSoundData();
    // False for null data or an id already registered: the first registration wins.
    bool AddSoundData(std::shared_ptr<SoundData> data);
    void RemoveSoundData(std::string_view id);
    void ClearData();
    // Null when unknown.
    SoundData* GetSoundData(std::string_view id);

    // ---- Levels (user levels are clamped to 0..1) ----
    float VolumeAudio() const { return volumeAudio; }
    void SetVolumeAudio(float volume);
    float UserVolumeETF() const { return userVolumeETF; }
    void SetUserVolumeETF(float volume);
    float UserGuestVolumeETF() const { return userGuestVolumeETF; }
    void SetUserGuestVolumeETF(float volume);
    float UserVolumeBGM() const { return userVolumeBGM; }
    void SetUserVolumeBGM(float volume);
    float SysVolumeBGM() const { return sysVolumeBGM; }
    void SetSysVolumeBGM(float volume);
    float SysVolumeETCBGM() const { return sysVolumeETCBGM; }
    void SetSysVolumeETCBGM(float volume);
    float GetFinalVolumeBGM() const { return userVolumeBGM * sysVolumeBGM; }
    float GetFinalVolumeETCBGM() const { return userVolumeBGM * sysVolumeETCBGM; }
    engine::AudioSource* BgmAudioSource() const { return audioSourceBGM; }
    // The three user levels from the player's switches for music, effects and voices.
    void SetUserVolumes(float music, float effect, float voice);
    // The four user levels in the preference store; nothing in the game calls them.
    void VolumeLoad();
    void VolumeSave();

    // ---- Playing: by member, by name (unknown: nothing, null), by clip ----
    engine::AudioSource* PlayEFT(SoundClip clip, float volume = 1);
    engine::AudioSource* PlayEFT(std::string_view name, float volume = 1);
    engine::AudioSource* PlayEFT(const std::shared_ptr<const engine::AudioClip>& clip, float volume = 1);
    engine::AudioSource* PlayGuestEffect(SoundClip clip, float volume = 1);
    engine::AudioSource* PlayGuestEffect(std::string_view name, float volume = 1);
    engine::AudioSource* PlayGuestEffect(const std::shared_ptr<const engine::AudioClip>& clip, float volume = 1);
    void PlayEFTLoop(SoundClip clip, float delay = 0);
    void PlayEFTLoop(std::string_view name, float delay = 0);
    void PlayEFTLoop(const std::shared_ptr<const engine::AudioClip>& clip, float delay = 0);
    // Unless isSame, nothing when the music source already holds the clip.
    engine::AudioSource* PlayBGM(SoundClip clip, bool loop = true, float volume = 1, float delay = 0,
                                 bool isSame = false);
    engine::AudioSource* PlayBGM(std::string_view name, bool loop = true, float volume = 1, float delay = 0,
                                 bool isSame = false);
    engine::AudioSource* PlayBGM(const std::shared_ptr<const engine::AudioClip>& clip, bool loop = true,
                                 float volume = 1, float delay = 0, bool isSame = false);
    // Nothing when the special-music source already holds the clip.
    void PlayETCBGM(SoundClip clip, bool loop = false, float volume = 1, float delay = 0);
    void PlayETCBGM(std::string_view name, bool loop = false, float volume = 1, float delay = 0);
    void PlayETCBGM(const std::shared_ptr<const engine::AudioClip>& clip, bool loop = false, float volume = 1,
                    float delay = 0);
    void PlayButtonClick();

    // Effects and guest voices; UnPauseETF resumes the effects only.
    void StopEFT();
    void PauseEFT();
    void UnPauseETF();
    void StopEFTLoop();
    void PauseEFTLoop();
    void UnPauseETFLoop();
    void StopBGM();
    void PauseBGM();
    void UnPauseBGM();

    // ---- Music with fades (tweens on the scaled clock; they do not cancel each other) ----
    void PlayBGMFadeSwitch(SoundClip clip, bool loop, float duration);
    void PlayBGMFadeSwitch(const std::shared_ptr<const engine::AudioClip>& clip, bool loop, float duration);
    void PlayETCBgmFadeSwitch(SoundClip clip, bool loop, float duration);
    void PlayETCBgmFadeSwitch(const std::shared_ptr<const engine::AudioClip>& clip, bool loop, float duration);
    // isNow: stops the special music, levels unchanged; else fades it out and the music back in, 0.5 s each.
    void StopEtcBgm(bool isNow);
    // Moves the music's game level linearly in real time; a new call stops the previous one.
    void LerpBgmVolume(float descVolume, float duration);

    // ---- Lobby and theme music ----
    void MainBgmStart();
    void StopMainBgm();
    bool IsMainBgmRunning() const { return _playMainBgm.IsRunning(); }
    // The lobby track or theme clip number now chosen.
    int CurrentBgm() const { return _currentBgm; }

    // ---- Note chain and countdown ----
    // NOTE_1 to NOTE_8 rising for calls within 2 s of each other, then round again; NOTE_1 after a pause.
    SoundClip GetNoteClip();
    void InitNoteClip();
    void TickTockPlay();
    void TickTockStop();
    float TickTockDelay() const { return _tickTockDelay; }

    // Calls onPlayEnd once the source has stopped (at once when it is not playing).
    engine::TaskHandle OnPlayEndEvent(engine::AudioSource* audioSource, std::function<void()> onPlayEnd);

    engine::AudioSource* audioSourceEFT = nullptr;
    engine::AudioSource* audioSourceBGM = nullptr;
    engine::AudioSource* audioSourceEFTLoop = nullptr;
    engine::AudioSource* audioSourceETCBGM = nullptr;
    engine::AudioSource* audioSourceEFTGuest = nullptr;
    std::map<std::string, std::shared_ptr<SoundData>, std::less<>> soundDataPool;

private:
    enum class MusicKind { None, Lobby, Theme };

    // The registered clip of a name, or null; an unknown name is logged the first time it is asked for.
    std::shared_ptr<const engine::AudioClip> ClipOf(std::string_view name);
    std::shared_ptr<const engine::AudioClip> ClipOf(SoundClip clip) { return ClipOf(EnumName(clip)); }
    std::vector<int> BgmList() const;
    bool CanCardClick() const;

    void PlayMusicClip(SoundClip clip);
    void StopMusicTask();
    engine::FrameTask PlayLobbyBgm();
    engine::FrameTask PlayThemeBgm(int themeId);
    engine::FrameTask TickTockProc();
    engine::FrameTask LerpBgmVolumeProc(float descVolume, float duration);
    engine::FrameTask WaitPlayEnd(engine::Ref<engine::AudioSource> source, std::function<void()> onPlayEnd);
    engine::Tween FadeSysVolumeBGM(float to, float duration);
    engine::Tween FadeSysVolumeETCBGM(float to, float duration);

    float volumeAudio = 1;
    float userVolumeETF = 1;
    float userGuestVolumeETF = 1;
    float userVolumeBGM = 1;
    float sysVolumeBGM = 1;
    float sysVolumeETCBGM = 1;

    int _currentBgm = 0;
    double _noteTime = 0;
    int _noteIndex = 0;
    engine::TaskHandle _playMainBgm;
    MusicKind _mainBgmKind = MusicKind::None;
    engine::TaskHandle _tickTockProc;
    float _tickTockDelay = 0;
    engine::TaskHandle _lerpBgmVolumeProc;
    std::set<std::string, std::less<>> _missingLogged;
};

// Lets a scene play a sound by clip or by name. In a template it names its sound in the field "clip", and button
// events call it by the handlers PlayEFTByString and PlayBGMByString, which play that sound.
class SoundHelper : public engine::Component {
public:
    // The SoundClip name the template handlers play.
    std::string clip;

    void PlayEFTByClip(SoundClip clip);
    void PlayEFTByString(std::string_view name);
    void PlayEFTByString() { PlayEFTByString(clip); }
    // Looping music at full level, not restarting the clip already on the music source.
    void PlayBGMByClip(SoundClip clip);
    void PlayBGMByString(std::string_view name);
    void PlayBGMByString() { PlayBGMByString(clip); }

    void ReadFields(const engine::Fields& fields) override;
    std::span<const engine::HandlerEntry> Handlers() const override;
};
