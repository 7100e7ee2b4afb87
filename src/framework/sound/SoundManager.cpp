/*
 * Plays the game's sounds through five audio sources on one object. Init creates them, fills the
 * clip registry and pushes the stored levels, so it must run before the play and stop methods,
 * which use the sources unchecked. A call by enum member or name resolves to a registered clip and
 * ends in the overload taking a clip. Music and special music each sound at the user's music level
 * times a game level of their own; fades move only the game levels. One frame task walks the lobby
 * or theme playlist on the same music source as PlayBGM.
 */
#include "framework/sound/SoundManager.h"

#include <algorithm>

#include "engine/backend/Text.h"
#include "engine/objects/Fields.h"
#include "engine/objects/Resources.h"
#include "engine/system/Log.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/system/Random.h"
#include "engine/timing/Time.h"

namespace {

constexpr float kNoteChainSeconds = 2.0f;
constexpr int kNoteCount = 8;
constexpr float kTickTockSeconds = 10.0f;
constexpr float kStopEtcFadeSeconds = 0.5f;
constexpr int kWinterThemeId = 1000;
// PlayThemeBgm counts up from a theme's first clip, so each theme's tracks must be consecutive in
// SoundClip. The count must stay at 2 or more, since the redraw loop there waits for a different
// track.
constexpr int kThemeTrackCount = 3;

// Levels a caller sets are fractions; NaN reads as silence.
float Clamp01(float value) {
    // The test is negated because any comparison with NaN is false: written as value <= 0, a NaN
    // would slip past and leave the next line as 1, full level.
    if (!(value > 0)) return 0;
    return value < 1 ? value : 1;
}

std::shared_ptr<const engine::AudioClip> LoadClip(const std::string& file) {
    if (ResourceHelper::Instance()) return ResourceHelper::LoadResource<engine::AudioClip>(file);
    return engine::Audio::LoadClip(file);
}

}  // namespace

std::shared_ptr<const engine::AudioClip> ResourceLoader<engine::AudioClip>::Load(std::string_view path) {
    return engine::Audio::LoadClip(path);
}

void SoundManager::Init() {
    engine::GameObject& object = gameObject();
    if (!GetComponent<engine::AudioListener>()) object.AddComponent<engine::AudioListener>();
    audioSourceEFT = object.AddComponent<engine::AudioSource>();
    audioSourceBGM = object.AddComponent<engine::AudioSource>();
    audioSourceEFTLoop = object.AddComponent<engine::AudioSource>();
    audioSourceETCBGM = object.AddComponent<engine::AudioSource>();
    audioSourceEFTGuest = object.AddComponent<engine::AudioSource>();
    LoadSoundData();

    // The master level is the mixer's, which outlives a manager: a new one starts it from its own level.
    SetVolumeAudio(volumeAudio);
    // The setters skip a source that is still null, so a level set before Init is only stored;
    // these calls bring it to the sources once they exist.
    SetUserVolumeETF(userVolumeETF);
    SetUserGuestVolumeETF(userGuestVolumeETF);
    SetUserVolumeBGM(userVolumeBGM);
}

// ---- Registry ----

void SoundManager::LoadSoundData() {
    struct Folder {
        const char* path;
        bool recursive;
    };
    // Music first, so a music clip wins over an effect of the same name; the generated set lies flat in "Sound".
    for (const Folder& folder : {Folder{"Sound/BGM", true}, Folder{"Sound/EFT", true}, Folder{"Sound", false}}) {
        for (const std::string& file : engine::Resources::ListFiles(folder.path, folder.recursive)) {
            if (!file.ends_with(".ogg") && !file.ends_with(".wav")) continue;
            // For "Sound/EFT/bang.ogg" stem is 10 and the name has 18 - 4 - 10 = 4 letters, giving
            // BANG. The 4 is the length of either extension. Without a slash, npos + 1 wraps to 0.
            const size_t stem = file.rfind('/') + 1;
            const std::optional<SoundClip> id =
                SoundClipFromName(engine::AsciiUpper(std::string_view(file).substr(stem, file.size() - 4 - stem)));
            if (!id) continue;
            const std::string name(EnumName(*id));
            // Checked before loading, so a name already taken costs no load. A clip that fails to
            // load registers nothing, which leaves its name free for a file found later.
            if (soundDataPool.contains(name)) continue;
            std::shared_ptr<const engine::AudioClip> clip = LoadClip(file);
            if (!clip) continue;
            AddSoundData(std::make_shared<SoundData>(SoundData{name, file, std::move(clip)}));
        }
    }
    if (soundDataPool.empty()) engine::Log::Warning("no sound clips found under \"Sound\"; the game plays silently");
}

bool SoundManager::AddSoundData(std::shared_ptr<SoundData> data) {
    if (!data || soundDataPool.contains(data->id)) return false;
    // The key is copied out first, so that building the entry does not read the id through a
    // pointer that is being moved.
    std::string id = data->id;
    soundDataPool.emplace(std::move(id), std::move(data));
    return true;
}

void SoundManager::RemoveSoundData(std::string_view id) {
    if (auto it = soundDataPool.find(id); it != soundDataPool.end()) soundDataPool.erase(it);
}

void SoundManager::ClearData() {
    soundDataPool.clear();
}

SoundData* SoundManager::GetSoundData(std::string_view id) {
    auto it = soundDataPool.find(id);
    return it == soundDataPool.end() ? nullptr : it->second.get();
}

std::shared_ptr<const engine::AudioClip> SoundManager::ClipOf(std::string_view name) {
    if (const SoundData* data = GetSoundData(name)) return data->clip;
    // insert reports true only for a new name, so a sound asked for every frame is logged once.
    if (_missingLogged.insert(std::string(name)).second)
        engine::Log::Warning("sound \"" + std::string(name) + "\" has no clip; it stays silent");
    return nullptr;
}

// ---- Levels ----

void SoundManager::SetVolumeAudio(float volume) {
    volumeAudio = Clamp01(volume);
    engine::AudioListener::SetVolume(volumeAudio);
}

void SoundManager::SetUserVolumeETF(float volume) {
    userVolumeETF = Clamp01(volume);
    if (audioSourceEFT) audioSourceEFT->SetVolume(userVolumeETF);
    if (audioSourceEFTLoop) audioSourceEFTLoop->SetVolume(userVolumeETF);
}

void SoundManager::SetUserGuestVolumeETF(float volume) {
    userGuestVolumeETF = Clamp01(volume);
    if (audioSourceEFTGuest) audioSourceEFTGuest->SetVolume(userGuestVolumeETF);
}

void SoundManager::SetUserVolumeBGM(float volume) {
    userVolumeBGM = Clamp01(volume);
    if (audioSourceBGM) audioSourceBGM->SetVolume(GetFinalVolumeBGM());
    // The special music takes the new level at once too: switching the music off must silence it as well, not
    // only at its next fade.
    if (audioSourceETCBGM) audioSourceETCBGM->SetVolume(GetFinalVolumeETCBGM());
}

void SoundManager::SetSysVolumeBGM(float volume) {
    // Unlike the user level this is stored unclamped, and the source receives the product: user
    // level 0.8 and game level 0.5 give 0.4. Keeping the factors apart lets either one change,
    // even during a fade, without losing the other.
    sysVolumeBGM = volume;
    if (audioSourceBGM) audioSourceBGM->SetVolume(GetFinalVolumeBGM());
}

void SoundManager::SetSysVolumeETCBGM(float volume) {
    sysVolumeETCBGM = volume;
    if (audioSourceETCBGM) audioSourceETCBGM->SetVolume(GetFinalVolumeETCBGM());
}

void SoundManager::SetUserVolumes(float music, float effect, float voice) {
    SetUserVolumeBGM(music);
    SetUserVolumeETF(effect);
    SetUserGuestVolumeETF(voice);
}

void SoundManager::VolumeLoad() {
    SetVolumeAudio(engine::PlayerPrefs::GetFloat("VolumeAudio", 1));
    SetUserVolumeETF(engine::PlayerPrefs::GetFloat("UserVolumeETF", 1));
    SetUserVolumeBGM(engine::PlayerPrefs::GetFloat("UserVolumeBGM", 1));
    SetUserGuestVolumeETF(engine::PlayerPrefs::GetFloat("UserGuestVolumeETF", 1));
}

void SoundManager::VolumeSave() {
    engine::PlayerPrefs::SetFloat("VolumeAudio", volumeAudio);
    engine::PlayerPrefs::SetFloat("UserVolumeETF", userVolumeETF);
    engine::PlayerPrefs::SetFloat("UserVolumeBGM", userVolumeBGM);
    engine::PlayerPrefs::SetFloat("UserGuestVolumeETF", userGuestVolumeETF);
}

// ---- Playing ----

engine::AudioSource* SoundManager::PlayEFT(SoundClip clip, float volume) {
    return PlayEFT(EnumName(clip), volume);
}

// An unknown name returns null, whereas the clip overload returns the effect source even for a
// null clip. That source is shared by every PlayEFT call, so the result does not stand for this
// one sound.
engine::AudioSource* SoundManager::PlayEFT(std::string_view name, float volume) {
    auto clip = ClipOf(name);
    return clip ? PlayEFT(clip, volume) : nullptr;
}

engine::AudioSource* SoundManager::PlayEFT(const std::shared_ptr<const engine::AudioClip>& clip, float volume) {
    if (clip) audioSourceEFT->PlayOneShot(clip, volume);
    return audioSourceEFT;
}

engine::AudioSource* SoundManager::PlayGuestEffect(SoundClip clip, float volume) {
    return PlayGuestEffect(EnumName(clip), volume);
}

engine::AudioSource* SoundManager::PlayGuestEffect(std::string_view name, float volume) {
    auto clip = ClipOf(name);
    return clip ? PlayGuestEffect(clip, volume) : nullptr;
}

engine::AudioSource* SoundManager::PlayGuestEffect(const std::shared_ptr<const engine::AudioClip>& clip, float volume) {
    if (clip) audioSourceEFTGuest->PlayOneShot(clip, volume);
    return audioSourceEFTGuest;
}

void SoundManager::PlayEFTLoop(SoundClip clip, float delay) {
    PlayEFTLoop(EnumName(clip), delay);
}

void SoundManager::PlayEFTLoop(std::string_view name, float delay) {
    if (auto clip = ClipOf(name)) PlayEFTLoop(clip, delay);
}

void SoundManager::PlayEFTLoop(const std::shared_ptr<const engine::AudioClip>& clip, float delay) {
    if (!clip) return;
    audioSourceEFTLoop->SetClip(clip);
    audioSourceEFTLoop->SetLoop(true);
    audioSourceEFTLoop->PlayDelayed(delay);
}

engine::AudioSource* SoundManager::PlayBGM(SoundClip clip, bool loop, float volume, float delay, bool isSame) {
    return PlayBGM(EnumName(clip), loop, volume, delay, isSame);
}

engine::AudioSource* SoundManager::PlayBGM(std::string_view name, bool loop, float volume, float delay, bool isSame) {
    auto clip = ClipOf(name);
    return clip ? PlayBGM(clip, loop, volume, delay, isSame) : nullptr;
}

engine::AudioSource* SoundManager::PlayBGM(const std::shared_ptr<const engine::AudioClip>& clip, bool loop,
                                           float volume, float delay, bool isSame) {
    // The early return also leaves the levels, the loop flag and the position as they are, so a
    // different volume has no effect for a clip already held; isSame forces a restart from 0.
    if (!clip || (!isSame && audioSourceBGM->clip() == clip)) return audioSourceBGM;
    SetSysVolumeBGM(volume);
    SetSysVolumeETCBGM(0);
    audioSourceBGM->SetClip(clip);
    audioSourceBGM->SetLoop(loop);
    audioSourceBGM->SetTime(0);
    audioSourceBGM->PlayDelayed(delay);
    return audioSourceBGM;
}

void SoundManager::PlayETCBGM(SoundClip clip, bool loop, float volume, float delay) {
    PlayETCBGM(EnumName(clip), loop, volume, delay);
}

void SoundManager::PlayETCBGM(std::string_view name, bool loop, float volume, float delay) {
    if (auto clip = ClipOf(name)) PlayETCBGM(clip, loop, volume, delay);
}

void SoundManager::PlayETCBGM(const std::shared_ptr<const engine::AudioClip>& clip, bool loop, float volume,
                              float delay) {
    if (!clip || audioSourceETCBGM->clip() == clip) return;
    // The music is muted but not stopped, so the playlist task's wait goes on and StopEtcBgm can
    // bring the music back by raising its level alone.
    SetSysVolumeBGM(0);
    SetSysVolumeETCBGM(volume);
    audioSourceETCBGM->SetClip(clip);
    audioSourceETCBGM->SetLoop(loop);
    audioSourceETCBGM->PlayDelayed(delay);
}

void SoundManager::PlayButtonClick() {
    PlayEFT(SoundClip::BUTTON_CLICK, 1);
}

void SoundManager::StopEFT() {
    audioSourceEFT->Stop();
    audioSourceEFTGuest->Stop();
}

void SoundManager::PauseEFT() {
    audioSourceEFT->Pause();
    audioSourceEFTGuest->Pause();
}

void SoundManager::UnPauseETF() {
    audioSourceEFT->UnPause();
}

void SoundManager::StopEFTLoop() {
    audioSourceEFTLoop->Stop();
}

void SoundManager::PauseEFTLoop() {
    audioSourceEFTLoop->Pause();
}

void SoundManager::UnPauseETFLoop() {
    audioSourceEFTLoop->UnPause();
}

void SoundManager::StopBGM() {
    audioSourceBGM->Stop();
}

void SoundManager::PauseBGM() {
    audioSourceBGM->Pause();
}

void SoundManager::UnPauseBGM() {
    audioSourceBGM->UnPause();
}

// ---- Music with fades ----

engine::Tween SoundManager::FadeSysVolumeBGM(float to, float duration) {
    // Each tween step goes through the setter, so the user's level is multiplied in on every write
    // and a change of it during the fade is respected.
    return engine::Tweens::To(
        this, [this] { return sysVolumeBGM; }, [this](float v) { SetSysVolumeBGM(v); }, to, duration);
}

engine::Tween SoundManager::FadeSysVolumeETCBGM(float to, float duration) {
    return engine::Tweens::To(
        this, [this] { return sysVolumeETCBGM; }, [this](float v) { SetSysVolumeETCBGM(v); }, to, duration);
}

void SoundManager::PlayBGMFadeSwitch(SoundClip clip, bool loop, float duration) {
    if (auto found = ClipOf(EnumName(clip))) PlayBGMFadeSwitch(found, loop, duration);
}

void SoundManager::PlayBGMFadeSwitch(const std::shared_ptr<const engine::AudioClip>& clip, bool loop, float duration) {
    if (!clip || audioSourceBGM->clip() == clip) return;
    // The duration covers both halves: 1 s gives 0.5 s out and 0.5 s in. When the music source is
    // idle there is nothing to fade out, so only the second half runs.
    const float fade = duration / 2;
    if (!audioSourceBGM->isPlaying()) {
        PlayBGM(clip, loop, 0, 0);
        FadeSysVolumeBGM(1, fade);
        return;
    }
    // The swap sits between the fades, and PlayBGM is given volume 0, so the new clip starts
    // silent. The callback holds its own copy of the clip pointer, because the reference parameter
    // may be gone when it runs.
    engine::Tweens::NewSequence(this)
        .Append(FadeSysVolumeBGM(0, fade))
        .AppendCallback([this, clip, loop] { PlayBGM(clip, loop, 0, 0); })
        .Append(FadeSysVolumeBGM(1, fade));
}

void SoundManager::PlayETCBgmFadeSwitch(SoundClip clip, bool loop, float duration) {
    if (auto found = ClipOf(EnumName(clip))) PlayETCBgmFadeSwitch(found, loop, duration);
}

void SoundManager::PlayETCBgmFadeSwitch(const std::shared_ptr<const engine::AudioClip>& clip, bool loop,
                                        float duration) {
    if (!clip) return;
    const float fade = duration / 2;
    engine::Tweens::NewSequence(this)
        .Append(FadeSysVolumeBGM(0, fade))
        .AppendCallback([this, clip, loop] {
            audioSourceETCBGM->SetClip(clip);
            audioSourceETCBGM->SetLoop(loop);
            audioSourceETCBGM->Play();
        })
        .Append(FadeSysVolumeETCBGM(1, fade));
}

void SoundManager::StopEtcBgm(bool isNow) {
    if (isNow) {
        if (audioSourceETCBGM->isPlaying()) audioSourceETCBGM->Stop();
        return;
    }
    // The special music is stopped only once its fade has ended, and the music rises after that, 1
    // s in all. The callback tests isPlaying because the clip may end on its own during the fade.
    engine::Tweens::NewSequence(this)
        .Append(FadeSysVolumeETCBGM(0, kStopEtcFadeSeconds))
        .AppendCallback([this] {
            if (audioSourceETCBGM->isPlaying()) audioSourceETCBGM->Stop();
        })
        .Append(FadeSysVolumeBGM(1, kStopEtcFadeSeconds));
}

void SoundManager::LerpBgmVolume(float descVolume, float duration) {
    // Stopping the old task first keeps two of them from writing the same level in turn. Tweens
    // from the fade methods are not stopped here.
    _lerpBgmVolumeProc.Stop();
    _lerpBgmVolumeProc = StartTask(LerpBgmVolumeProc(descVolume, duration));
}

engine::FrameTask SoundManager::LerpBgmVolumeProc(float descVolume, float duration) {
    const float from = sysVolumeBGM;
    // A duration of 0 or less lands at once rather than never (a negative step would never reach 1).
    if (duration > 0) {
        // From 1 to 0 over 2 s with 0.5 s frames, t rises by 0.25 and the level reads 1, 0.75,
        // 0.5, 0.25. The loop leaves once t reaches 1, so the exact end value is set after it.
        for (float t = 0; t < 1; t += engine::Time::unscaledDeltaTime() / duration) {
            SetSysVolumeBGM(from + (descVolume - from) * t);
            co_await engine::NextFrame{};
        }
    }
    SetSysVolumeBGM(descVolume);
}

// ---- Lobby and theme music ----

std::vector<int> SoundManager::BgmList() const {
    return hooks.bgmList ? hooks.bgmList() : std::vector<int>{};
}

bool SoundManager::CanCardClick() const {
    return !hooks.canCardClick || hooks.canCardClick();
}

void SoundManager::MainBgmStart() {
    const int themeId = hooks.themeID ? hooks.themeID() : 0;
    // A theme takes precedence over the lobby playlist, and each call starts its task afresh, even
    // when the same theme is already playing.
    if (themeId != 0) {
        if (_playMainBgm.IsRunning()) {
            StopMusicTask();
            audioSourceBGM->Stop();
        }
        _mainBgmKind = MusicKind::Theme;
        _playMainBgm = StartTask(PlayThemeBgm(themeId));
        return;
    }
    const std::vector<int> list = BgmList();
    if (list.empty()) {
        StopMusicTask();
        audioSourceBGM->Stop();
        return;
    }
    // Only a lobby task may go on: a theme task's clip number could equal a listed track id by chance, and the
    // theme music would then play on in the base theme for ever.
    const bool listed = std::find(list.begin(), list.end(), _currentBgm) != list.end();
    if (_playMainBgm.IsRunning() && _mainBgmKind == MusicKind::Lobby && listed) return;
    StopMusicTask();
    _mainBgmKind = MusicKind::Lobby;
    _playMainBgm = StartTask(PlayLobbyBgm());
}

void SoundManager::StopMainBgm() {
    if (!_playMainBgm.IsRunning()) return;
    StopMusicTask();
    audioSourceBGM->Stop();
}

void SoundManager::StopMusicTask() {
    // Only the task ends here; the source is left alone, so the caller stops it or lets a new task
    // put another clip on it.
    _playMainBgm.Stop();
    _playMainBgm = {};
    _mainBgmKind = MusicKind::None;
}

void SoundManager::PlayMusicClip(SoundClip clip) {
    const int number = static_cast<int>(clip);
    std::shared_ptr<const engine::AudioClip> found;
    // Playlist numbers come from a hook, so one may name no member; found then stays null. The "#"
    // keeps these numbers apart from the sound names logged in the same set.
    if (IsSoundClip(number)) {
        found = ClipOf(clip);
    } else if (_missingLogged.insert("#" + std::to_string(number)).second) {
        engine::Log::Warning("music number " + std::to_string(number) + " names no sound; it is skipped");
    }
    audioSourceBGM->SetClip(found);
    // Looping must be off, because the playlist tasks move on only when the track has ended. No
    // level is touched, so the track plays at whatever game level was last set.
    audioSourceBGM->SetLoop(false);
    audioSourceBGM->Play();
}

namespace {

// The next lobby track: another than the one that just played, unless the list offers no other.
int PickNextTrack(const std::vector<int>& list, int previous) {
    const auto pick = [&list] { return list[size_t(engine::Random::Range(0, int(list.size())))]; };
    // For [3, 5] after 3 the draw repeats until it gives 5. If the list has changed and no longer
    // holds the previous track, the first draw stands.
    int track = pick();
    // A list of one track repeats it; so does a list whose every entry is that track ([3, 3]), which would
    // otherwise keep the frame loop drawing for ever.
    if (list.size() == 1 || std::all_of(list.begin(), list.end(), [previous](int t) { return t == previous; }))
        return track;
    while (track == previous) track = pick();
    return track;
}

}  // namespace

engine::FrameTask SoundManager::PlayLobbyBgm() {
    std::vector<int> list = BgmList();
    if (list.empty()) {
        audioSourceBGM->Stop();
        co_return;
    }
    int track = list[size_t(engine::Random::Range(0, int(list.size())))];
    _currentBgm = track;
    int previous = track;
    for (;;) {
        // Track ids start at 1, so track 5 plays SoundClip number 4, while _currentBgm keeps the
        // id 5 that MainBgmStart looks up in the list.
        PlayMusicClip(static_cast<SoundClip>(track - 1));
        // A paused track keeps its place (time not 0), so the task waits on it.
        co_await engine::WaitWhile{[this] { return audioSourceBGM->isPlaying() || audioSourceBGM->time() != 0; }};
        list = BgmList();
        if (list.empty()) {
            audioSourceBGM->Stop();
            co_return;
        }
        track = PickNextTrack(list, previous);
        _currentBgm = track;
        previous = track;
        // Gives up a frame in each round, so a track whose wait is over at once cannot keep the
        // loop spinning within a single frame.
        co_await engine::NextFrame{};
    }
}

engine::FrameTask SoundManager::PlayThemeBgm(int themeId) {
    // Every theme other than kWinterThemeId uses the C_BGM set. Here clip is a SoundClip number
    // (first + 0, 1 or 2), not a lobby track id, so nothing is subtracted before playing.
    const int first = static_cast<int>(themeId == kWinterThemeId ? SoundClip::H_BGM_1 : SoundClip::C_BGM_1);
    int clip = first + engine::Random::Range(0, kThemeTrackCount);
    for (;;) {
        _currentBgm = clip;
        PlayMusicClip(static_cast<SoundClip>(clip));
        co_await engine::WaitWhile{[this] { return audioSourceBGM->isPlaying() || audioSourceBGM->time() != 0; }};
        // Starting from the current clip forces at least one draw, and a repeat is drawn again, so
        // no track plays twice running.
        int next = clip;
        while (next == clip) next = first + engine::Random::Range(0, kThemeTrackCount);
        clip = next;
        co_await engine::NextFrame{};
    }
}

// ---- Note chain and countdown ----

SoundClip SoundManager::GetNoteClip() {
    const double now = engine::Time::time();
    // Calls at 10, 11 and 12.5 s give NOTE_1, NOTE_2 and NOTE_3; one at 15 s comes 2.5 s later and
    // starts over. A gap of exactly 2 s continues the chain, and a _noteTime of 0 marks that no
    // note was given yet.
    if (_noteTime == 0 || now - _noteTime > kNoteChainSeconds) _noteIndex = 0;
    const auto clip = static_cast<SoundClip>(static_cast<int>(SoundClip::NOTE_1) + _noteIndex);
    _noteIndex = (_noteIndex + 1) % kNoteCount;
    _noteTime = now;
    return clip;
}

void SoundManager::InitNoteClip() {
    _noteTime = 0;
    _noteIndex = 0;
}

void SoundManager::TickTockPlay() {
    // A call during a running countdown only refills it to 10 s; a second task would count the
    // same value down twice as fast.
    _tickTockDelay = kTickTockSeconds;
    if (!_tickTockProc.IsRunning()) _tickTockProc = StartTask(TickTockProc());
}

void SoundManager::TickTockStop() {
    // The task is not stopped here but ends itself: from 0, the next counted frame takes the value
    // below 0, and the check after that returns.
    _tickTockDelay = 0;
}

engine::FrameTask SoundManager::TickTockProc() {
    for (;;) {
        // The value is put back to 0 so that TickTockDelay does not stay negative after the end.
        // While cards cannot be clicked the count stands still and the task keeps waiting.
        if (_tickTockDelay < 0) {
            _tickTockDelay = 0;
            co_return;
        }
        if (CanCardClick()) _tickTockDelay -= engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

engine::TaskHandle SoundManager::OnPlayEndEvent(engine::AudioSource* audioSource, std::function<void()> onPlayEnd) {
    return StartTask(WaitPlayEnd(engine::Ref<engine::AudioSource>(audioSource), std::move(onPlayEnd)));
}

// Both parameters are taken by value because the coroutine outlives the call that started it. A
// source reference that tests false counts as ended, and the callback still runs.
engine::FrameTask SoundManager::WaitPlayEnd(engine::Ref<engine::AudioSource> source, std::function<void()> onPlayEnd) {
    while (source && source->isPlaying()) co_await engine::NextFrame{};
    if (onPlayEnd) onPlayEnd();
}

// ---- SoundHelper ----

void SoundHelper::PlayEFTByClip(SoundClip clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEFT(clip, 1);
}

void SoundHelper::PlayEFTByString(std::string_view name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEFT(name, 1);
}

void SoundHelper::PlayBGMByClip(SoundClip clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(clip, true, 1, 0, false);
}

void SoundHelper::PlayBGMByString(std::string_view name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(name, true, 1, 0, false);
}

void SoundHelper::ReadFields(const engine::Fields& fields) {
    if (auto v = fields.String("clip")) clip = *v;
}

std::span<const engine::HandlerEntry> SoundHelper::Handlers() const {
    // The table is static because the returned span only points at it. The casts rely on each
    // handler being given a SoundHelper.
    static const engine::HandlerEntry handlers[] = {
        {"PlayEFTByString", [](engine::Component& c) { static_cast<SoundHelper&>(c).PlayEFTByString(); }},
        {"PlayBGMByString", [](engine::Component& c) { static_cast<SoundHelper&>(c).PlayBGMByString(); }},
    };
    return handlers;
}
