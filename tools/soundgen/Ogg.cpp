#include "Ogg.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

namespace soundgen {

namespace {

// Samples handed to the encoder per call.
constexpr long kFeedBlock = 4096;
// A first or last sample louder than this (0.5 % of full scale) is heard as a click.
constexpr int kClickLevel = 32767 / 200;
constexpr float kQualityStep = 0.1f;
constexpr float kBestQuality = 1.0f;

// The encoder's state, released in reverse order of creation whatever way the encoding ends.
class Encoder {
public:
    Encoder() {
        vorbis_info_init(&_info);
        vorbis_comment_init(&_comment);
    }
    ~Encoder() {
        if (_streamReady) ogg_stream_clear(&_stream);
        if (_blockReady) vorbis_block_clear(&_block);
        if (_dspReady) vorbis_dsp_clear(&_dsp);
        vorbis_comment_clear(&_comment);
        vorbis_info_clear(&_info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool Start(float quality, uint32_t serial) {
        if (vorbis_encode_init_vbr(&_info, 1, kSampleRate, quality) != 0) return false;
        if (vorbis_analysis_init(&_dsp, &_info) != 0) return false;
        _dspReady = true;
        if (vorbis_block_init(&_dsp, &_block) != 0) return false;
        _blockReady = true;
        if (ogg_stream_init(&_stream, static_cast<int>(serial)) != 0) return false;
        _streamReady = true;

        ogg_packet id, comments, books;
        if (vorbis_analysis_headerout(&_dsp, &_comment, &id, &comments, &books) != 0) return false;
        ogg_stream_packetin(&_stream, &id);
        ogg_stream_packetin(&_stream, &comments);
        ogg_stream_packetin(&_stream, &books);
        // The headers end their own page, so the sound starts on a fresh one as decoders expect.
        ogg_page page;
        while (ogg_stream_flush(&_stream, &page) != 0) Put(page);
        return true;
    }

    // Samples beyond -1..1 are clamped, as 16-bit output would clip them.
    void Feed(const float* samples, long count) {
        float** buffer = vorbis_analysis_buffer(&_dsp, static_cast<int>(count));
        std::transform(samples, samples + count, buffer[0], [](float s) { return std::clamp(s, -1.0f, 1.0f); });
        vorbis_analysis_wrote(&_dsp, static_cast<int>(count));
        Drain();
    }

    // Marks the end of the sound: the last page carries the exact sample count, which trims the final block.
    void Finish() {
        vorbis_analysis_wrote(&_dsp, 0);
        Drain();
        ogg_page page;
        while (ogg_stream_flush(&_stream, &page) != 0) Put(page);
    }

    const std::vector<char>& Bytes() const { return _bytes; }

private:
    void Drain() {
        while (vorbis_analysis_blockout(&_dsp, &_block) == 1) {
            vorbis_analysis(&_block, nullptr);
            vorbis_bitrate_addblock(&_block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&_dsp, &packet) == 1) {
                ogg_stream_packetin(&_stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&_stream, &page) != 0) Put(page);
            }
        }
    }

    void Put(const ogg_page& page) {
        _bytes.insert(_bytes.end(), page.header, page.header + page.header_len);
        _bytes.insert(_bytes.end(), page.body, page.body + page.body_len);
    }

    vorbis_info _info;
    vorbis_comment _comment;
    vorbis_dsp_state _dsp{};
    vorbis_block _block{};
    ogg_stream_state _stream{};
    bool _dspReady = false;
    bool _blockReady = false;
    bool _streamReady = false;
    std::vector<char> _bytes;
};

// The decoder reading an encoded clip back from memory.
struct Memory {
    const std::vector<char>* bytes;
    size_t at = 0;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
    auto* memory = static_cast<Memory*>(source);
    const size_t n = std::min(size * count, memory->bytes->size() - memory->at);
    std::memcpy(out, memory->bytes->data() + memory->at, n);
    memory->at += n;
    return size > 0 ? n / size : 0;
}

// The clip as a player hears it: the 16-bit samples the decoder gives back. None if it does not decode.
std::optional<std::vector<int16_t>> Decode(const std::vector<char>& bytes) {
    Memory memory{&bytes};
    OggVorbis_File vf;
    const ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks) != 0) return std::nullopt;
    std::vector<int16_t> samples;
    std::vector<char> block(1 << 14);
    for (;;) {
        int section = 0;
        const long got = ov_read(&vf, block.data(), static_cast<int>(block.size()), 0, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) {
            ov_clear(&vf);
            return std::nullopt;
        }
        const auto* s = reinterpret_cast<const int16_t*>(block.data());
        samples.insert(samples.end(), s, s + got / 2);
    }
    ov_clear(&vf);
    return samples;
}

std::vector<char> Encode(const Track& track, float quality, uint32_t serial) {
    Encoder encoder;
    if (!encoder.Start(quality, serial)) return {};
    const std::vector<float>& samples = track.Samples();
    const long length = track.Length();
    for (long at = 0; at < length; at += kFeedBlock)
        encoder.Feed(samples.data() + at, std::min(kFeedBlock, length - at));
    encoder.Finish();
    return encoder.Bytes();
}

// The clip decodes to every sample of the track, and its ends stay as near rest as the track's own, so that it
// neither clicks when it starts or stops nor breaks its loop point.
bool Faithful(const Track& track, const std::vector<int16_t>& decoded) {
    if (static_cast<long>(decoded.size()) != track.Length()) return false;
    if (decoded.empty()) return true;
    return std::abs(decoded.front()) < kClickLevel && std::abs(decoded.back()) < kClickLevel;
}

}  // namespace

bool WriteOgg(const std::filesystem::path& path, const Track& track, float quality, uint32_t serial) {
    // The noise of the coding can land on a clip's first or last sample as a click, most of all on sharp noisy
    // attacks; such a clip is encoded again at the next step up, and the first faithful encoding is kept.
    std::vector<char> bytes;
    bool faithful = false;
    for (float q = quality; !faithful && q <= kBestQuality + 1e-3f; q += kQualityStep) {
        bytes = Encode(track, std::min(q, kBestQuality), serial);
        const std::optional<std::vector<int16_t>> decoded = Decode(bytes);
        faithful = decoded && Faithful(track, *decoded);
    }
    if (!faithful) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace soundgen
