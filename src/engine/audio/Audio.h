#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/Component.h"

namespace engine {

// A loaded sound, shared by everything that plays it. The mixer that loaded it keeps its samples (or, for long
// clips, where to stream them from) in a subclass.
class AudioClip {
public:
    AudioClip(std::string name, std::string path, float length)
        : _name(std::move(name)), _path(std::move(path)), _length(length) {}
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file's name without folder or extension ("card_move" for "Sound/card_move.ogg").
    const std::string& name() const { return _name; }
    // The resource path it was loaded from, extension included.
    const std::string& path() const { return _path; }
    // Seconds.
    float length() const { return _length; }

private:
    std::string _name;
    std::string _path;
    float _length;
};

// One playback channel of a mixer, as an AudioSource drives it: a main clip that can loop, be paused, delayed and
// rewound, and any number of one-shot sounds laid over it. Volumes are the source's own, 0 to 1; the mixer applies
// its master level on top.
class AudioVoice {
public:
    virtual ~AudioVoice() = default;
    // Starts clip from its beginning after delay seconds, replacing the main clip; one-shots go on.
    virtual void Play(std::shared_ptr<const AudioClip> clip, bool loop, float delay) = 0;
    // Stops the main clip and every one-shot.
    virtual void Stop() = 0;
    // Pause holds the main clip (its position stays) and the one-shots; Resume goes on from there.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void SetVolume(float volume) = 0;
    virtual void SetLoop(bool loop) = 0;
    // The main clip is sounding or waiting out its delay, or a one-shot still sounds; false while paused.
    virtual bool IsPlaying() const = 0;
    // Seconds into the main clip; 0 once it has stopped or played out.
    virtual float Time() const = 0;
    virtual void SetTime(float seconds) = 0;
    virtual void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) = 0;
};

// Where sound goes: the virtual mixer (headless, tests) or the sound device (SDL_mixer).
class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    // A clip by resource path with its extension ("Sound/CARD_MOVE.ogg"; WAV and Ogg Vorbis files are read); null
    // (and logged) when it is missing or cannot be read. Its length is known at once; decoding waits for a play.
    virtual std::shared_ptr<const AudioClip> LoadClip(std::string_view path) = 0;
    virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;
    // The master level of everything this mixer plays, 0 to 1.
    virtual void SetVolumeAudio(float volume) = 0;
    virtual float VolumeAudio() const = 0;
    // Once per frame, with the real frame time: sounds play on while the game's time scale is 0.
    virtual void Advance(float unscaledDt) = 0;
};

// The mixer of the run. Until app/ installs one, a virtual mixer stands in, so sounds are played silently and
// end on time wherever there is no sound device.
class Audio {
public:
    static AudioMixer& Mixer();
    // Installed once at start-up, before anything plays; null puts a fresh virtual mixer in its place. Voices made
    // by the old mixer keep it alive until they go.
    static void SetMixer(std::shared_ptr<AudioMixer> mixer);
    static std::shared_ptr<const AudioClip> LoadClip(std::string_view path) { return Mixer().LoadClip(path); }
};

// A sound source on an object. The object's switching off or destruction stops it.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return _clip; }
    // A different clip stops what the source plays.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return _volume; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    bool loop() const { return _loop; }
    void SetLoop(bool loop);

    // The clip from its start; without a clip nothing happens.
    void Play() { PlayDelayed(0); }
    void PlayDelayed(float delay);
    void Stop();
    void Pause();
    void UnPause();
    // The clip once at volume() x volumeScale (0 to 1), over whatever else the source plays; a null clip is
    // ignored.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    bool isPlaying() const;
    float time() const;
    void SetTime(float seconds);

    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioVoice& Voice();

    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1;
    bool _loop = false;
    std::unique_ptr<AudioVoice> _voice;
};

// The ear of the scene. Its level is the mixer's master level, one for the whole run.
class AudioListener : public Component {
public:
    static float volume() { return Audio::Mixer().VolumeAudio(); }
    // Clamped to 0..1.
    static void SetVolume(float volume);
};

}  // namespace engine
