#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

// A mixer without a device: every voice keeps its clip, position and level and moves on by the real frame time,
// so a sound ends after its clip's length just as it would out loud. Clip lengths come from the clips.json beside
// the clip files ({"CARD_MOVE": {"seconds": 0.2}, ...}), else from the WAV or Ogg file's headers; nothing is ever
// decoded. Used headless and in tests, which can ask it what is heard.
class VirtualMixer : public AudioMixer {
public:
    VirtualMixer();
    ~VirtualMixer() override;

    std::shared_ptr<const AudioClip> LoadClip(std::string_view path) override;
    std::unique_ptr<AudioVoice> CreateVoice() override;
    void SetVolumeAudio(float volume) override;
    float VolumeAudio() const override;
    void Advance(float unscaledDt) override;

    struct Sound {
        std::string clip;  // the clip's name
        float volume = 0;  // as it reaches the ear: master x source x one-shot scale
        bool loop = false;
        bool oneShot = false;
    };
    // Everything sounding now (not waiting out a delay, not paused), voices in the order they were made.
    std::vector<Sound> Heard() const;
    // Every sound started since the mixer was made or the history cleared, at the level it started with.
    const std::vector<Sound>& History() const;
    void ClearHistory();

    struct Core;

private:
    std::shared_ptr<Core> _core;
};

}  // namespace engine
