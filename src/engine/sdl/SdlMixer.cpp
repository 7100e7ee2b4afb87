#include "engine/sdl/SdlMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/OggFile.h"
#include "engine/audio/WavFile.h"
#include "engine/objects/Resources.h"
#include "engine/sdl/SdlMixerLibrary.h"
#include "engine/sdl/SdlMixerSources.h"
#include "engine/system/Log.h"

namespace engine {

namespace {

using sdl_mixer::PcmSource;

// Clips longer than this stream from disk; the effects below it are decoded once, when first played.
constexpr double kStreamAboveSeconds = 4.0;
// Converted sound kept ready per stream: the frame loop refills it, so a stall shorter than this is not heard.
constexpr double kStreamAheadSeconds = 1.0;
constexpr size_t kReadBlock = 32 * 1024;
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

// Every call below is made with a device open, which the library was opened for.
const sdl_mixer::Library& Mix() {
    return *sdl_mixer::OpenLibrary();
}

int ToMixVolume(float level) {
    return static_cast<int>(std::lround(std::clamp(level, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// What the audio thread reads of one stream. Every field is guarded by Device::lock.
struct StreamState {
    std::vector<Uint8> buffer;  // device-format sound, ready to mix
    size_t readAt = 0;
    uint64_t consumed = 0;  // device-format bytes mixed since the start (or the last seek)
    int volume = MIX_MAX_VOLUME;
    bool paused = false;
    bool sourceDone = false;  // the file is read to its end and the converter flushed
    bool finished = false;    // and everything ready has been mixed
};

class SdlVoice;

}  // namespace

struct SdlMixer::Device {
    int freq = 0;
    Uint16 format = 0;
    int channels = 0;
    int frameBytes = 0;
    float master = 1;
    // The play that last took each mixer channel: a channel whose sound ended may be taken by another play, and
    // the first must then leave it alone.
    std::vector<int64_t> channelOwner;
    int64_t nextPlayId = 1;
    std::mutex lock;
    std::vector<std::shared_ptr<StreamState>> streams;
    std::vector<SdlVoice*> voices;
    std::set<std::string> warned;

    ~Device() {
        Mix().HookMusic(nullptr, nullptr);
        Mix().CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    double BytesPerSecond() const { return double(freq) * frameBytes; }

    void WarnOnce(const std::string& key, const std::string& message) {
        if (warned.insert(key).second) Log::Warning(message);
    }

    // Starts the chunk on a free channel at the level; -1 when every channel is taken.
    int PlayChunk(Mix_Chunk* chunk, bool loop, float level, int64_t playId) {
        for (;;) {
            for (int channel = 0; channel < int(channelOwner.size()); ++channel) {
                if (Mix().Playing(channel)) continue;
                // Set before it starts, so not one buffer sounds at the channel's old level.
                Mix().Volume(channel, ToMixVolume(level));
                if (Mix().PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) return -1;
                channelOwner[size_t(channel)] = playId;
                return channel;
            }
            if (channelOwner.size() >= size_t(kMostChannels)) return -1;
            const int more = std::min(int(channelOwner.size()) * 2, kMostChannels);
            Mix().AllocateChannels(more);
            channelOwner.resize(size_t(more), 0);
        }
    }
};

namespace {

using Device = SdlMixer::Device;

// The audio thread's half: every stream that is neither paused nor done adds what it has ready.
void SDLCALL MixStreams(void* udata, Uint8* out, int len) {
    auto* device = static_cast<Device*>(udata);
    std::lock_guard guard(device->lock);
    for (const auto& stream : device->streams) {
        if (stream->paused || stream->finished) continue;
        size_t n = std::min(stream->buffer.size() - stream->readAt, size_t(len));
        n -= n % size_t(device->frameBytes);
        if (n > 0) {
            SDL_MixAudioFormat(out, stream->buffer.data() + stream->readAt, device->format, Uint32(n), stream->volume);
        }
        stream->readAt += n;
        stream->consumed += n;
        if (stream->sourceDone && stream->readAt >= stream->buffer.size()) stream->finished = true;
    }
}

// Converts interleaved samples into one block of the device's format; empty when SDL cannot convert them.
std::vector<Uint8> ToDeviceFormat(const Device& device, const PcmSource& source, const std::vector<int16_t>& samples) {
    SDL_AudioStream* convert = SDL_NewAudioStream(source.format(), Uint8(source.channels()), source.sampleRate(),
                                                  device.format, Uint8(device.channels), device.freq);
    if (!convert) return {};
    std::vector<Uint8> out;
    if (SDL_AudioStreamPut(convert, samples.data(), int(samples.size() * sizeof(int16_t))) == 0 &&
        SDL_AudioStreamFlush(convert) == 0) {
        out.resize(size_t(std::max(SDL_AudioStreamAvailable(convert), 0)));
        const int got = out.empty() ? 0 : SDL_AudioStreamGet(convert, out.data(), int(out.size()));
        out.resize(size_t(std::max(got, 0)));
    }
    SDL_FreeAudioStream(convert);
    return out;
}

class SdlClip : public AudioClip {
public:
    enum class Kind { Wav, Ogg };

    SdlClip(std::string name, std::string path, float length, std::shared_ptr<Device> device)
        : AudioClip(std::move(name), std::move(path), length), device(std::move(device)) {}
    ~SdlClip() override {
        // The chunk of an Ogg clip only points into _samples.
        if (_chunk) Mix().FreeChunk(_chunk);
    }

    // The sound of a clip that is not streamed, as a chunk in the device's format. An Ogg clip is decoded the first
    // time it is asked for, so loading the sound set reads no more than the files' headers; null when it cannot be
    // decoded.
    Mix_Chunk* Chunk() const {
        if (_chunk || _decodeTried || kind != Kind::Ogg) return _chunk;
        _decodeTried = true;
        std::unique_ptr<PcmSource> source = PcmSource::OpenOgg(file);
        // The header said this clip is short; a decoder that finds it far longer does not fill memory with it.
        const uint64_t most = uint64_t((kStreamAboveSeconds + 1) * (source ? source->sampleRate() : 0));
        if (source && source->frames() <= most) {
            std::vector<int16_t> samples(size_t(source->frames()) * size_t(source->channels()));
            size_t bytes = 0;
            const size_t want = samples.size() * sizeof(int16_t);
            while (bytes < want) {
                const size_t got = source->Read(reinterpret_cast<Uint8*>(samples.data()) + bytes, want - bytes);
                if (got == 0) break;
                bytes += got;
            }
            samples.resize(bytes / sizeof(int16_t));
            if (!samples.empty()) _samples = ToDeviceFormat(*device, *source, samples);
        }
        if (!_samples.empty()) _chunk = Mix().QuickLoad_RAW(_samples.data(), Uint32(_samples.size()));
        if (!_chunk) device->WarnOnce(path(), "sound clip " + path() + " cannot be decoded");
        return _chunk;
    }
    // A WAV clip's chunk, decoded when it is loaded.
    void SetChunk(Mix_Chunk* chunk) { _chunk = chunk; }

    // The device outlives every clip it decoded.
    std::shared_ptr<Device> device;
    Kind kind = Kind::Wav;
    bool stream = false;  // long: read from the file as it plays
    std::optional<WavInfo> wav;
    std::string file;

private:
    mutable Mix_Chunk* _chunk = nullptr;
    mutable bool _decodeTried = false;
    mutable std::vector<Uint8> _samples;
};

// One sound of a voice: its main clip or a one-shot.
class Playback {
public:
    virtual ~Playback() = default;
    // Sounding or paused part-way; false once it has played out.
    virtual bool Active() const = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual void SetLevel(float level) = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual double Position() const = 0;
    virtual void Seek(double seconds) = 0;
    virtual void Pump(double dt) = 0;
};

class ChannelPlayback : public Playback {
public:
    ChannelPlayback(Device& device, std::shared_ptr<const SdlClip> clip, bool loop, float level)
        : _device(device), _clip(std::move(clip)), _loop(loop), _playId(device.nextPlayId++) {
        if (Mix_Chunk* chunk = _clip->Chunk()) _channel = device.PlayChunk(chunk, loop, level, _playId);
    }
    ~ChannelPlayback() override {
        if (Owned()) Mix().HaltChannel(_channel);
    }

    bool Started() const { return _channel >= 0; }
    bool Active() const override { return Owned() && Mix().Playing(_channel); }
    void SetPaused(bool paused) override {
        _paused = paused;
        if (!Owned()) return;
        if (paused)
            Mix().Pause(_channel);
        else
            Mix().Resume(_channel);
    }
    void SetLevel(float level) override {
        if (Owned()) Mix().Volume(_channel, ToMixVolume(level));
    }
    // A chunk is started with its loop count; a change reaches the next play.
    void SetLoop(bool) override {}
    double Position() const override {
        const double length = _clip->length();
        return _loop && length > 0 ? std::fmod(_elapsed, length) : std::min(_elapsed, length);
    }
    // Chunks are short effects and play on from where they are; only streams seek.
    void Seek(double) override {}
    void Pump(double dt) override {
        if (!_paused && Active()) _elapsed += dt;
    }

private:
    bool Owned() const { return _channel >= 0 && _device.channelOwner[size_t(_channel)] == _playId; }

    Device& _device;
    std::shared_ptr<const SdlClip> _clip;
    bool _loop;
    bool _paused = false;
    int64_t _playId;
    int _channel = -1;
    double _elapsed = 0;
};

class StreamPlayback : public Playback {
public:
    StreamPlayback(Device& device, std::shared_ptr<const SdlClip> clip, bool loop, float level)
        : _device(device), _clip(std::move(clip)), _loop(loop) {
        _state = std::make_shared<StreamState>();
        _state->volume = ToMixVolume(level);
        _source = _clip->kind == SdlClip::Kind::Ogg ? PcmSource::OpenOgg(_clip->file)
                                                    : PcmSource::OpenWav(_clip->file, *_clip->wav);
        if (_source) {
            _convert = SDL_NewAudioStream(_source->format(), Uint8(_source->channels()), _source->sampleRate(),
                                          device.format, Uint8(device.channels), device.freq);
        }
        if (!_source || !_convert) {
            device.WarnOnce(_clip->path(), "sound clip " + _clip->path() + " cannot be streamed: " + SDL_GetError());
            _state->sourceDone = _state->finished = true;
            return;
        }
        Fill();
        std::lock_guard guard(_device.lock);
        _device.streams.push_back(_state);
    }
    ~StreamPlayback() override {
        {
            std::lock_guard guard(_device.lock);
            std::erase(_device.streams, _state);
        }
        if (_convert) SDL_FreeAudioStream(_convert);
    }

    bool Active() const override {
        std::lock_guard guard(_device.lock);
        return !_state->finished;
    }
    void SetPaused(bool paused) override {
        std::lock_guard guard(_device.lock);
        _state->paused = paused;
    }
    void SetLevel(float level) override {
        std::lock_guard guard(_device.lock);
        _state->volume = ToMixVolume(level);
    }
    void SetLoop(bool loop) override { _loop = loop; }
    double Position() const override {
        uint64_t consumed = 0;
        {
            std::lock_guard guard(_device.lock);
            consumed = _state->consumed;
        }
        const double seconds = _startSeconds + double(consumed) / _device.BytesPerSecond();
        const double length = _clip->length();
        return _loop && length > 0 ? std::fmod(seconds, length) : std::min(seconds, length);
    }
    void Seek(double seconds) override {
        if (!_convert) return;
        const uint64_t frame = std::min(uint64_t(std::max(0.0, seconds) * _source->sampleRate()), _source->frames());
        _readFrames = frame;
        _failed = !_source->Seek(frame);
        SDL_AudioStreamClear(_convert);
        {
            std::lock_guard guard(_device.lock);
            _state->buffer.clear();
            _state->readAt = 0;
            _state->consumed = 0;
            _state->sourceDone = _state->finished = false;
        }
        _startSeconds = double(frame) / _source->sampleRate();
        Fill();
    }
    void Pump(double) override { Fill(); }

private:
    // Reads and converts until a second of sound is ready or the file has ended.
    void Fill() {
        if (!_convert) return;
        const size_t target = size_t(kStreamAheadSeconds * _device.BytesPerSecond());
        const size_t frameBytes = size_t(_source->FrameBytes());
        for (;;) {
            {
                std::lock_guard guard(_device.lock);
                if (_state->sourceDone || _state->buffer.size() - _state->readAt >= target) return;
            }
            if (_failed || _readFrames >= _source->frames()) {
                if (!_failed && _loop && _source->frames() > 0 && _source->Seek(0)) {
                    _readFrames = 0;
                    continue;
                }
                SDL_AudioStreamFlush(_convert);
                Drain(true);
                return;
            }
            _block.resize(std::max(kReadBlock - kReadBlock % frameBytes, frameBytes));
            const size_t got = _source->Read(_block.data(), _block.size());
            if (got == 0) {
                // A file cut short or unreadable ends the sound rather than looping on nothing.
                _failed = true;
                continue;
            }
            _readFrames += got / frameBytes;
            SDL_AudioStreamPut(_convert, _block.data(), int(got));
            Drain(false);
        }
    }

    void Drain(bool last) {
        const int available = SDL_AudioStreamAvailable(_convert);
        _converted.resize(size_t(std::max(available, 0)));
        const int got = available > 0 ? SDL_AudioStreamGet(_convert, _converted.data(), available) : 0;
        std::lock_guard guard(_device.lock);
        std::vector<Uint8>& buffer = _state->buffer;
        buffer.erase(buffer.begin(), buffer.begin() + long(_state->readAt));
        _state->readAt = 0;
        if (got > 0) buffer.insert(buffer.end(), _converted.begin(), _converted.begin() + got);
        if (last) _state->sourceDone = true;
        if (_state->sourceDone && buffer.empty()) _state->finished = true;
    }

    Device& _device;
    std::shared_ptr<const SdlClip> _clip;
    bool _loop;
    bool _failed = false;
    std::unique_ptr<PcmSource> _source;
    SDL_AudioStream* _convert = nullptr;
    uint64_t _readFrames = 0;  // frames read since the start (or the last seek)
    double _startSeconds = 0;
    std::vector<Uint8> _block;
    std::vector<Uint8> _converted;
    std::shared_ptr<StreamState> _state;
};

std::unique_ptr<Playback> MakePlayback(Device& device, std::shared_ptr<const SdlClip> clip, bool loop, float level) {
    if (clip->stream) return std::make_unique<StreamPlayback>(device, std::move(clip), loop, level);
    auto channel = std::make_unique<ChannelPlayback>(device, std::move(clip), loop, level);
    // Every channel busy: the sound is dropped, as a device with too many voices would.
    if (!channel->Started()) return nullptr;
    return channel;
}

class SdlVoice : public AudioVoice {
public:
    explicit SdlVoice(std::shared_ptr<Device> device) : _device(std::move(device)) { _device->voices.push_back(this); }
    ~SdlVoice() override {
        _main.reset();
        _shots.clear();
        std::erase(_device->voices, this);
    }

    void Play(std::shared_ptr<const AudioClip> clip, bool loop, float delay) override {
        _main.reset();
        _clip = Own(clip);
        _loop = loop;
        _paused = false;
        _state = State::Stopped;
        if (!_clip) return;
        if (delay > 0) {
            _state = State::Delayed;
            _delayLeft = delay;
        } else {
            Start();
        }
    }
    void Stop() override {
        _main.reset();
        _shots.clear();
        _state = State::Stopped;
        _paused = false;
    }
    void Pause() override { SetPaused(true); }
    void Resume() override { SetPaused(false); }
    void SetVolume(float volume) override {
        _volume = volume;
        Refresh();
    }
    void SetLoop(bool loop) override {
        _loop = loop;
        if (_main) _main->SetLoop(loop);
    }
    bool IsPlaying() const override {
        return !_paused && (_state == State::Delayed || (_main && _main->Active()) || !_shots.empty());
    }
    float Time() const override { return _main && _state == State::Playing ? float(_main->Position()) : 0.0f; }
    void SetTime(float seconds) override {
        if (_main) _main->Seek(seconds);
    }
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) override {
        auto own = Own(clip);
        if (!own) return;
        if (auto shot = MakePlayback(*_device, std::move(own), false, Level() * volumeScale))
            _shots.push_back({std::move(shot), volumeScale});
    }

    void Advance(double dt) {
        if (_paused) return;
        if (_state == State::Delayed) {
            _delayLeft -= dt;
            if (_delayLeft <= 0) Start();
        }
        if (_main) {
            _main->Pump(dt);
            if (!_main->Active()) {
                _main.reset();
                _state = State::Stopped;
            }
        }
        for (Shot& shot : _shots) shot.playback->Pump(dt);
        std::erase_if(_shots, [](const Shot& shot) { return !shot.playback->Active(); });
    }

    void Refresh() {
        if (_main) _main->SetLevel(Level());
        for (Shot& shot : _shots) shot.playback->SetLevel(Level() * shot.scale);
    }

private:
    enum class State { Stopped, Delayed, Playing };
    struct Shot {
        std::unique_ptr<Playback> playback;
        float scale = 1;
    };

    float Level() const { return _device->master * _volume; }

    std::shared_ptr<const SdlClip> Own(const std::shared_ptr<const AudioClip>& clip) {
        auto own = std::dynamic_pointer_cast<const SdlClip>(clip);
        if (clip && !own) {
            _device->WarnOnce(clip->path(), "sound clip " + clip->path() + " was not loaded by the sound device");
        }
        return own;
    }

    void Start() {
        _main = MakePlayback(*_device, _clip, _loop, Level());
        _state = _main ? State::Playing : State::Stopped;
    }

    void SetPaused(bool paused) {
        _paused = paused;
        if (_main) _main->SetPaused(paused);
        for (Shot& shot : _shots) shot.playback->SetPaused(paused);
    }

    std::shared_ptr<Device> _device;
    std::shared_ptr<const SdlClip> _clip;
    bool _loop = false;
    bool _paused = false;
    float _volume = 1;
    State _state = State::Stopped;
    double _delayLeft = 0;
    std::unique_ptr<Playback> _main;
    std::vector<Shot> _shots;
};

}  // namespace

std::shared_ptr<SdlMixer> SdlMixer::Create() {
    // Said why in the log when it cannot be loaded.
    if (!sdl_mixer::OpenLibrary()) return nullptr;
    if ((SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no sound device, sounds play silently: SDL audio cannot start: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("no sound device, sounds play silently: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto device = std::make_shared<Device>();
    Mix().QuerySpec(&device->freq, &device->format, &device->channels);
    device->frameBytes = int(SDL_AUDIO_BITSIZE(device->format) / 8) * device->channels;
    Mix().AllocateChannels(kFirstChannels);
    device->channelOwner.assign(size_t(kFirstChannels), 0);
    Mix().HookMusic(MixStreams, device.get());
    return std::shared_ptr<SdlMixer>(new SdlMixer(std::move(device)));
}

SdlMixer::SdlMixer(std::shared_ptr<Device> device) : _device(std::move(device)) {}
SdlMixer::~SdlMixer() = default;

std::shared_ptr<const AudioClip> SdlMixer::LoadClip(std::string_view path) {
    const std::optional<std::string> file = Resources::Locate(path);
    if (!file) {
        Log::Warning("sound clip " + std::string(path) + " is missing");
        return nullptr;
    }
    const std::string name = std::filesystem::path(*file).stem().string();
    const std::optional<WavInfo> wav = ReadWavInfo(*file);
    if (wav && wav->Seconds() > kStreamAboveSeconds && sdl_mixer::WavSampleFormat(*wav) != 0) {
        auto clip = std::make_shared<SdlClip>(name, std::string(path), float(wav->Seconds()), _device);
        clip->stream = true;
        clip->wav = wav;
        clip->file = *file;
        return clip;
    }
    // An Ogg clip's length is the sample count its last page gives, the same number of samples the virtual mixer
    // counts; it is decoded only when it first plays.
    if (!wav) {
        if (const std::optional<OggInfo> ogg = ReadOggInfo(*file)) {
            auto clip = std::make_shared<SdlClip>(name, std::string(path), float(ogg->Seconds()), _device);
            clip->kind = SdlClip::Kind::Ogg;
            clip->stream = ogg->Seconds() > kStreamAboveSeconds;
            clip->file = *file;
            return clip;
        }
    }
    Mix_Chunk* chunk = Mix().LoadWAV_RW(SDL_RWFromFile(file->c_str(), "rb"), 1);
    if (!chunk) {
        Log::Warning("sound clip " + std::string(path) + " cannot be read: " + SDL_GetError());
        return nullptr;
    }
    const double seconds = double(chunk->alen) / _device->BytesPerSecond();
    auto clip = std::make_shared<SdlClip>(name, std::string(path), float(seconds), _device);
    clip->SetChunk(chunk);
    clip->file = *file;
    return clip;
}

std::unique_ptr<AudioVoice> SdlMixer::CreateVoice() {
    return std::make_unique<SdlVoice>(_device);
}

void SdlMixer::SetVolumeAudio(float volume) {
    _device->master = volume;
    for (SdlVoice* voice : _device->voices) voice->Refresh();
}

float SdlMixer::VolumeAudio() const {
    return _device->master;
}

void SdlMixer::Advance(float unscaledDt) {
    for (SdlVoice* voice : _device->voices) voice->Advance(unscaledDt);
}

}  // namespace engine
