#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/VirtualMixer.h"
#include "engine/objects/World.h"
#include "engine/timing/Time.h"

namespace engine {

namespace {

struct Registry {
    std::shared_ptr<AudioMixer> mixer;
    // Owned by the advance hook of the world that runs it: it expires when that world is torn down, which tells
    // the next world's first sound to hook itself in again.
    std::weak_ptr<int> hookToken;
};

Registry& State() {
    static Registry registry;
    return registry;
}

void EnsureAdvanceHook() {
    Registry& state = State();
    if (!state.hookToken.expired() || !World::Exists()) return;
    auto token = std::make_shared<int>(0);
    state.hookToken = token;
    // The earliest hook of a frame, right after the clocks: whenever game code looks during the frame, a sound has
    // played for exactly the time since it was started, wherever in the last frame that was.
    World::Current().AddHook(FramePhase::Contacts, [token] {
        if (const auto& mixer = State().mixer) mixer->Advance(Time::unscaledDeltaTime());
    });
}

}  // namespace

AudioMixer& Audio::Mixer() {
    Registry& state = State();
    if (!state.mixer) state.mixer = std::make_shared<VirtualMixer>();
    EnsureAdvanceHook();
    return *state.mixer;
}

void Audio::SetMixer(std::shared_ptr<AudioMixer> mixer) {
    State().mixer = std::move(mixer);
}

// ---- AudioSource ----

AudioSource::~AudioSource() = default;

AudioVoice& AudioSource::Voice() {
    if (!_voice) {
        _voice = Audio::Mixer().CreateVoice();
        _voice->SetVolume(_volume);
        _voice->SetLoop(_loop);
    }
    return *_voice;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == _clip) return;
    if (_voice) _voice->Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // NaN reads as silence.
    _volume = volume > 0 ? std::min(volume, 1.0f) : 0.0f;
    if (_voice) _voice->SetVolume(_volume);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_voice) _voice->SetLoop(loop);
}

void AudioSource::PlayDelayed(float delay) {
    if (!_clip) return;
    Voice().Play(_clip, _loop, std::max(0.0f, delay));
}

void AudioSource::Stop() {
    if (_voice) _voice->Stop();
}

void AudioSource::Pause() {
    if (_voice) _voice->Pause();
}

void AudioSource::UnPause() {
    if (_voice) _voice->Resume();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    Voice().PlayOneShot(std::move(clip), volumeScale > 0 ? std::min(volumeScale, 1.0f) : 0.0f);
}

bool AudioSource::isPlaying() const {
    return _voice && _voice->IsPlaying();
}

float AudioSource::time() const {
    return _voice ? _voice->Time() : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (_voice) _voice->SetTime(std::max(0.0f, seconds));
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    _voice.reset();
}

// ---- AudioListener ----

void AudioListener::SetVolume(float volume) {
    Audio::Mixer().SetVolumeAudio(volume > 0 ? std::min(volume, 1.0f) : 0.0f);
}

}  // namespace engine
