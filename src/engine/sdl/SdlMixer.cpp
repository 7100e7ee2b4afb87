#include "engine/sdl/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/objects/Resources.h"
#include "engine/system/Log.h"

namespace engine {

namespace {

// Clips longer than this stream from disk; the effects below it are decoded once.
constexpr double kStreamAboveSeconds = 4.0;
// Converted sound kept ready per stream: the frame loop refills it, so a stall shorter than this is not heard.
constexpr double kStreamAheadSeconds = 1.0;
constexpr size_t kReadBlock = 32 * 1024;
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

int ToMixVolume(float level) {
    return static_cast<int>(std::lround(std::clamp(level, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// 0 for a sample format SDL cannot convert from (24-bit PCM); such files are decoded as chunks instead.
SDL_AudioFormat SourceFormat(const WavInfo& wav) {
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
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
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
                if (Mix_Playing(channel)) continue;
                // Set before it starts, so not one buffer sounds at the channel's old level.
                Mix_Volume(channel, ToMixVolume(level));
                if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return -1;
                channelOwner[size_t(channel)] = playId;
                return channel;
            }
            if (channelOwner.size() >= size_t(kMostChannels)) return -1;
            const int more = std::min(int(channelOwner.size()) * 2, kMostChannels);
            Mix_AllocateChannels(more);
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

class SdlClip : public AudioClip {
public:
    SdlClip(std::string name, std::string path, float length, std::shared_ptr<Device> device)
        : AudioClip(std::move(name), std::move(path), length), device(std::move(device)) {}
    ~SdlClip() override {
        if (chunk) Mix_FreeChunk(chunk);
    }

    // The device outlives every clip it decoded.
    std::shared_ptr<Device> device;
    Mix_Chunk* chunk = nullptr;
    std::optional<WavInfo> stream;  // set for a streamed clip
    std::string file;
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
        _channel = device.PlayChunk(_clip->chunk, loop, level, _playId);
    }
    ~ChannelPlayback() override {
        if (Owned()) Mix_HaltChannel(_channel);
    }

    bool Started() const { return _channel >= 0; }
    bool Active() const override { return Owned() && Mix_Playing(_channel); }
    void SetPaused(bool paused) override {
        _paused = paused;
        if (!Owned()) return;
        if (paused)
            Mix_Pause(_channel);
        else
            Mix_Resume(_channel);
    }
    void SetLevel(float level) override {
        if (Owned()) Mix_Volume(_channel, ToMixVolume(level));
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
        : _device(device), _clip(std::move(clip)), _wav(*_clip->stream), _loop(loop) {
        _state = std::make_shared<StreamState>();
        _state->volume = ToMixVolume(level);
        _file = SDL_RWFromFile(_clip->file.c_str(), "rb");
        if (_file) {
            _convert = SDL_NewAudioStream(SourceFormat(_wav), Uint8(_wav.channels), _wav.sampleRate, device.format,
                                          Uint8(device.channels), device.freq);
        }
        if (!_file || !_convert || SDL_RWseek(_file, Sint64(_wav.dataOffset), RW_SEEK_SET) < 0) {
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
        if (_file) SDL_RWclose(_file);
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
        const uint64_t frames = _wav.dataSize / uint64_t(_wav.BytesPerFrame());
        const uint64_t frame = std::min(uint64_t(std::max(0.0, seconds) * _wav.sampleRate), frames);
        _readPos = frame * uint64_t(_wav.BytesPerFrame());
        _failed = SDL_RWseek(_file, Sint64(_wav.dataOffset + _readPos), RW_SEEK_SET) < 0;
        SDL_AudioStreamClear(_convert);
        {
            std::lock_guard guard(_device.lock);
            _state->buffer.clear();
            _state->readAt = 0;
            _state->consumed = 0;
            _state->sourceDone = _state->finished = false;
        }
        _startSeconds = double(frame) / _wav.sampleRate;
        Fill();
    }
    void Pump(double) override { Fill(); }

private:
    // Reads and converts until a second of sound is ready or the file has ended.
    void Fill() {
        if (!_convert) return;
        const size_t target = size_t(kStreamAheadSeconds * _device.BytesPerSecond());
        for (;;) {
            {
                std::lock_guard guard(_device.lock);
                if (_state->sourceDone || _state->buffer.size() - _state->readAt >= target) return;
            }
            if (_failed || _readPos >= _wav.dataSize) {
                if (!_failed && _loop && _wav.dataSize > 0 &&
                    SDL_RWseek(_file, Sint64(_wav.dataOffset), RW_SEEK_SET) >= 0) {
                    _readPos = 0;
                    continue;
                }
                SDL_AudioStreamFlush(_convert);
                Drain(true);
                return;
            }
            uint64_t want = std::min<uint64_t>(kReadBlock, _wav.dataSize - _readPos);
            want -= want % uint64_t(_wav.BytesPerFrame());
            if (want == 0) want = _wav.dataSize - _readPos;
            _block.resize(size_t(want));
            const size_t got = SDL_RWread(_file, _block.data(), 1, _block.size());
            if (got == 0) {
                // A file cut short or unreadable ends the sound rather than looping on nothing.
                _failed = true;
                continue;
            }
            _readPos += got;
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
    WavInfo _wav;
    bool _loop;
    bool _failed = false;
    SDL_RWops* _file = nullptr;
    SDL_AudioStream* _convert = nullptr;
    uint64_t _readPos = 0;  // bytes into the data chunk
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
    if ((SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no sound device, sounds play silently: SDL audio cannot start: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("no sound device, sounds play silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto device = std::make_shared<Device>();
    Mix_QuerySpec(&device->freq, &device->format, &device->channels);
    device->frameBytes = int(SDL_AUDIO_BITSIZE(device->format) / 8) * device->channels;
    Mix_AllocateChannels(kFirstChannels);
    device->channelOwner.assign(size_t(kFirstChannels), 0);
    Mix_HookMusic(MixStreams, device.get());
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
    if (wav && wav->Seconds() > kStreamAboveSeconds && SourceFormat(*wav) != 0) {
        auto clip = std::make_shared<SdlClip>(name, std::string(path), float(wav->Seconds()), _device);
        clip->stream = wav;
        clip->file = *file;
        return clip;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file->c_str());
    if (!chunk) {
        Log::Warning("sound clip " + std::string(path) + " cannot be read: " + Mix_GetError());
        return nullptr;
    }
    const double seconds = double(chunk->alen) / _device->BytesPerSecond();
    auto clip = std::make_shared<SdlClip>(name, std::string(path), float(seconds), _device);
    clip->chunk = chunk;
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
