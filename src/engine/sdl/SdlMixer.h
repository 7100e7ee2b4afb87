#pragma once
#include <memory>

#include "engine/audio/Audio.h"

namespace engine {

// The sound device through SDL_mixer. Clips are WAV or Ogg Vorbis files. Short clips are decoded once into chunks
// (an Ogg clip when it first plays) and played on mixer channels; long ones (music) stay on disk and are streamed
// from their files through the music hook, several at once, so the special music can play over the lobby music
// while that one is faded out.
class SdlMixer : public AudioMixer {
public:
    // Null when no sound device can be opened, said once in the log.
    static std::shared_ptr<SdlMixer> Create();
    ~SdlMixer() override;

    std::shared_ptr<const AudioClip> LoadClip(std::string_view path) override;
    std::unique_ptr<AudioVoice> CreateVoice() override;
    void SetVolumeAudio(float volume) override;
    float VolumeAudio() const override;
    void Advance(float unscaledDt) override;

    struct Device;

private:
    explicit SdlMixer(std::shared_ptr<Device> device);
    std::shared_ptr<Device> _device;
};

}  // namespace engine
