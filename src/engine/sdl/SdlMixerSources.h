#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/WavFile.h"

namespace engine::sdl_mixer {

// Where a streamed clip's sound comes from: the sample frames of a WAV or Ogg Vorbis file, read in order, in a
// format SDL converts from.
class PcmSource {
public:
    virtual ~PcmSource() = default;
    // The PCM samples of a WAV file in place; null when the file cannot be opened or SDL cannot convert its
    // sample format.
    static std::unique_ptr<PcmSource> OpenWav(const std::string& file, const WavInfo& wav);
    // An Ogg Vorbis file, decoded as it is read; null when the decoder does not take the file.
    static std::unique_ptr<PcmSource> OpenOgg(const std::string& file);

    SDL_AudioFormat format() const { return _format; }
    int channels() const { return _channels; }
    int sampleRate() const { return _sampleRate; }
    uint64_t frames() const { return _frames; }
    int FrameBytes() const { return _channels * int(SDL_AUDIO_BITSIZE(_format) / 8); }

    // Whole frames, at most maxBytes; 0 at the end of the sound or when it cannot be read on.
    virtual size_t Read(Uint8* out, size_t maxBytes) = 0;
    // Reads on from the frame (at most frames()); false when the file cannot go there.
    virtual bool Seek(uint64_t frame) = 0;

protected:
    PcmSource(SDL_AudioFormat format, int channels, int sampleRate, uint64_t frames)
        : _format(format), _channels(channels), _sampleRate(sampleRate), _frames(frames) {}

private:
    SDL_AudioFormat _format;
    int _channels;
    int _sampleRate;
    uint64_t _frames;
};

// 0 for a WAV sample format that SDL cannot convert from (24-bit PCM); such files are decoded as chunks instead.
SDL_AudioFormat WavSampleFormat(const WavInfo& wav);

}  // namespace engine::sdl_mixer
