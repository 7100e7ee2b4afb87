/*
 * Simulates playback by bookkeeping alone. LoadClip settles a clip's length, CreateVoice hands out
 * voices that play it, and Advance moves the voices on and ends what has run out. Mixer and voices
 * share one Core, which holds the master level, the list of live voices and the history. Starting
 * a sound writes to the history at once, while Heard asks the voices for their present state.
 * Voices therefore change over time only when Advance is called.
 */
#include "engine/audio/VirtualMixer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/audio/OggFile.h"
#include "engine/audio/WavFile.h"
#include "engine/backend/Text.h"
#include "engine/objects/Resources.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"

namespace engine {

namespace {

// Declared ahead because Core keeps pointers to voices, while the voice class itself needs Core
// complete.
class VirtualVoice;

// clips.json of one folder: clip name -> seconds. A missing or malformed list is empty.
std::map<std::string, double> ReadClipList(const std::filesystem::path& file) {
    std::map<std::string, double> lengths;
    const std::optional<std::string> text = ReadWholeFile(file.string());
    if (!text) return lengths;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so falls into the warning below.
    const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    if (!list.is_object()) {
        Log::Warning(file.string() + ": not a clip list; clip lengths come from the files");
        return lengths;
    }
    for (const auto& [name, entry] : list.items()) {
        if (!entry.is_object()) continue;
        const auto seconds = entry.find("seconds");
        // An entry without a usable number is left out rather than stored as 0, so LoadClip goes
        // on to the file's own headers.
        if (seconds != entry.end() && seconds->is_number() && seconds->get<double>() >= 0)
            lengths[name] = seconds->get<double>();
    }
    return lengths;
}

}  // namespace

// Shared by the mixer and each of its voices, so a voice that outlives the mixer still has a valid
// list to leave.
struct VirtualMixer::Core {
    float master = 1;
    // Not owned: a voice adds itself when constructed and removes itself when destroyed.
    std::vector<VirtualVoice*> voices;
    std::vector<Sound> history;
    std::map<std::string, std::map<std::string, double>> clipLists;  // by folder

    const std::map<std::string, double>& ClipListOf(const std::filesystem::path& folder) {
        const std::string key = folder.string();
        auto it = clipLists.find(key);
        // A missing list is cached as empty too, so each folder is read once and later changes to
        // its clips.json go unseen. Map nodes stay put, which keeps the returned reference good as
        // folders are added.
        if (it == clipLists.end()) it = clipLists.emplace(key, ReadClipList(folder / "clips.json")).first;
        return it->second;
    }
};

namespace {

class VirtualVoice : public AudioVoice {
public:
    explicit VirtualVoice(std::shared_ptr<VirtualMixer::Core> core) : _core(std::move(core)) {
        _core->voices.push_back(this);
    }
    ~VirtualVoice() override { std::erase(_core->voices, this); }

    // Leaves the one-shots alone. A null clip just stops the main one and records nothing.
    void Play(std::shared_ptr<const AudioClip> clip, bool loop, float delay) override {
        _clip = std::move(clip);
        _loop = loop;
        _paused = false;
        _time = 0;
        _delayLeft = delay;
        if (!_clip) {
            _state = State::Stopped;
            return;
        }
        _state = delay > 0 ? State::Delayed : State::Playing;
        // Recorded at the call even when a delay is still to run, with the level of this moment;
        // later volume changes do not touch the entry.
        _core->history.push_back({_clip->name(), _core->master * _volume, _loop, false});
    }
    void Stop() override {
        _state = State::Stopped;
        _paused = false;
        _time = 0;
        _shots.clear();
    }
    void Pause() override { _paused = true; }
    void Resume() override { _paused = false; }
    void SetVolume(float volume) override { _volume = volume; }
    void SetLoop(bool loop) override { _loop = loop; }
    bool IsPlaying() const override { return !_paused && (_state != State::Stopped || !_shots.empty()); }
    float Time() const override { return _state == State::Stopped ? 0.0f : static_cast<float>(_time); }
    void SetTime(float seconds) override {
        if (!_clip || _state == State::Stopped) return;
        const double length = _clip->length();
        // Setting 5 s on a 2 s clip lands at 1 s when looping; otherwise it is held at 2 s, and
        // the next Advance that is not paused ends the clip.
        _time = _loop && length > 0 ? std::fmod(double(seconds), length) : std::min(double(seconds), length);
    }
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) override {
        // The name must be read before the clip is moved into the shot below. The clip must not be
        // null here.
        _core->history.push_back({clip->name(), _core->master * _volume * volumeScale, false, true});
        _shots.push_back({std::move(clip), volumeScale, 0});
    }

    void Advance(double dt) {
        if (_paused) return;
        if (_state == State::Delayed) {
            // With 0.05 s of delay left and a frame of 0.08 s, this falls to -0.03, so the clip
            // starts 0.03 s in.
            _delayLeft -= dt;
            if (_delayLeft > 0) return;
            _state = State::Playing;
            // The part of the frame after the delay ran out is already playing time.
            dt = -_delayLeft;
            _delayLeft = 0;
        }
        if (_state == State::Playing) {
            _time += dt;
            const double length = _clip->length();
            if (_time >= length) {
                // The remainder carries over: a 2 s loop reaching 2.2 s goes on from 0.2 s, even
                // if a long frame spans several rounds. A clip of length 0 cannot wrap, as fmod by
                // 0 is not a number, so it stops even when looping.
                if (_loop && length > 0) {
                    _time = std::fmod(_time, length);
                } else {
                    _state = State::Stopped;
                    _time = 0;
                }
            }
        }
        for (Shot& shot : _shots) shot.elapsed += dt;
        std::erase_if(_shots, [](const Shot& shot) { return shot.elapsed >= shot.clip->length(); });
    }

    // Levels are worked out afresh from the current master and source volumes, unlike those in the
    // history.
    void AddHeard(std::vector<VirtualMixer::Sound>& out, float master) const {
        if (_paused) return;
        if (_state == State::Playing) out.push_back({_clip->name(), master * _volume, _loop, false});
        for (const Shot& shot : _shots) out.push_back({shot.clip->name(), master * _volume * shot.scale, false, true});
    }

private:
    enum class State { Stopped, Delayed, Playing };
    struct Shot {
        std::shared_ptr<const AudioClip> clip;
        float scale = 1;
        double elapsed = 0;
    };

    std::shared_ptr<VirtualMixer::Core> _core;
    std::shared_ptr<const AudioClip> _clip;
    bool _loop = false;
    bool _paused = false;
    float _volume = 1;
    State _state = State::Stopped;
    double _delayLeft = 0;
    double _time = 0;
    std::vector<Shot> _shots;
};

}  // namespace

VirtualMixer::VirtualMixer() : _core(std::make_shared<Core>()) {}
VirtualMixer::~VirtualMixer() = default;

std::shared_ptr<const AudioClip> VirtualMixer::LoadClip(std::string_view path) {
    const std::optional<std::string> file = Resources::Locate(path);
    if (!file) {
        Log::Warning("sound clip " + std::string(path) + " is missing");
        return nullptr;
    }
    const std::filesystem::path located(*file);
    const std::string name = located.stem().string();
    const auto& lengths = _core->ClipListOf(located.parent_path());
    auto listed = lengths.find(name);
    // The list is tried with the file's own spelling first, then in capitals, so card_move finds
    // an entry CARD_MOVE.
    if (listed == lengths.end()) listed = lengths.find(AsciiUpper(name));
    double seconds = 0;
    if (listed != lengths.end()) {
        seconds = listed->second;
    } else if (const std::optional<WavInfo> wav = ReadWavInfo(*file)) {
        seconds = wav->Seconds();
    } else if (const std::optional<OggInfo> ogg = ReadOggInfo(*file)) {
        seconds = ogg->Seconds();
    } else {
        // The clip is still returned, with length 0, so callers get null only when the file is not
        // found.
        Log::Warning("sound clip " + std::string(path) + " has no known length; it ends at once");
    }
    return std::make_shared<AudioClip>(name, std::string(path), static_cast<float>(seconds));
}

std::unique_ptr<AudioVoice> VirtualMixer::CreateVoice() {
    return std::make_unique<VirtualVoice>(_core);
}

void VirtualMixer::SetVolumeAudio(float volume) {
    _core->master = volume;
}

float VirtualMixer::VolumeAudio() const {
    return _core->master;
}

void VirtualMixer::Advance(float unscaledDt) {
    for (VirtualVoice* voice : _core->voices) voice->Advance(unscaledDt);
}

std::vector<VirtualMixer::Sound> VirtualMixer::Heard() const {
    std::vector<Sound> out;
    for (const VirtualVoice* voice : _core->voices) voice->AddHeard(out, _core->master);
    return out;
}

// This is the live list, not a copy: later sounds are appended to it and ClearHistory empties it.
const std::vector<VirtualMixer::Sound>& VirtualMixer::History() const {
    return _core->history;
}

void VirtualMixer::ClearHistory() {
    _core->history.clear();
}

}  // namespace engine
