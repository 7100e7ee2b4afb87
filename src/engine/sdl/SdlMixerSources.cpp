/*
 * Gives the mixer raw sample bytes from WAV and Ogg files through one interface. The open
 * functions return null on failure, otherwise a source whose Read moves forward from wherever the
 * last Read or Seek left it. The WAV source tracks its own byte position inside the data chunk,
 * while the Ogg source leaves the position to its decoder.
 */
#include "engine/sdl/SdlMixerSources.h"

#include <algorithm>

#include "engine/audio/OggFile.h"

namespace engine::sdl_mixer {

namespace {

class WavSource : public PcmSource {
public:
    WavSource(SDL_RWops* file, const WavInfo& wav)
        : PcmSource(WavSampleFormat(wav), wav.channels, wav.sampleRate, wav.dataSize / uint64_t(wav.BytesPerFrame())),
          _file(file),
          _wav(wav) {}
    ~WavSource() override { SDL_RWclose(_file); }

    size_t Read(Uint8* out, size_t maxBytes) override {
        uint64_t want = std::min<uint64_t>(maxBytes, _wav.dataSize - _readPos);
        // Rounds down so a frame is not split between reads: with 4-byte frames and 10 bytes left,
        // this reads 8, and the next call returns 0.
        want -= want % uint64_t(FrameBytes());
        if (want == 0) return 0;
        const size_t got = SDL_RWread(_file, out, 1, size_t(want));
        _readPos += got;
        return got;
    }
    bool Seek(uint64_t frame) override {
        // Clamping keeps _readPos within the data chunk, so the unsigned subtraction in Read
        // cannot wrap.
        _readPos = std::min(frame, frames()) * uint64_t(FrameBytes());
        return SDL_RWseek(_file, Sint64(_wav.dataOffset + _readPos), RW_SEEK_SET) >= 0;
    }

private:
    SDL_RWops* _file;
    WavInfo _wav;
    uint64_t _readPos = 0;  // bytes into the data chunk
};

class OggSource : public PcmSource {
public:
    // The base is initialized before _decoder, so info() is read while the parameter still owns
    // the decoder.
    explicit OggSource(std::unique_ptr<OggDecoder> decoder)
        : PcmSource(AUDIO_S16LSB, decoder->info().channels, decoder->info().sampleRate, decoder->info().frames),
          _decoder(std::move(decoder)) {}

    size_t Read(Uint8* out, size_t maxBytes) override {
        const size_t frameBytes = size_t(FrameBytes());
        // The decoder counts in frames: 32768 bytes of 16-bit stereo ask for 8192.
        return _decoder->Read(reinterpret_cast<int16_t*>(out), maxBytes / frameBytes) * frameBytes;
    }
    bool Seek(uint64_t frame) override { return _decoder->Seek(frame); }

private:
    std::unique_ptr<OggDecoder> _decoder;
};

}  // namespace

SDL_AudioFormat WavSampleFormat(const WavInfo& wav) {
    if (wav.isFloat) return AUDIO_F32LSB;
    switch (wav.bitsPerSample) {
        case 8:
            return AUDIO_U8;
        case 16:
            return AUDIO_S16LSB;
        case 32:
            return AUDIO_S32LSB;
        default:
            return 0;
    }
}

std::unique_ptr<PcmSource> PcmSource::OpenWav(const std::string& file, const WavInfo& wav) {
    if (WavSampleFormat(wav) == 0) return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    auto source = std::make_unique<WavSource>(rw, wav);
    // Skips the header to the first sample; on failure the source's destructor closes rw.
    if (!source->Seek(0)) return nullptr;
    return source;
}

std::unique_ptr<PcmSource> PcmSource::OpenOgg(const std::string& file) {
    std::unique_ptr<OggDecoder> decoder = OggDecoder::Open(file);
    if (!decoder) return nullptr;
    return std::make_unique<OggSource>(std::move(decoder));
}

}  // namespace engine::sdl_mixer
