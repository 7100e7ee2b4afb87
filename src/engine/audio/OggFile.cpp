#include "engine/audio/OggFile.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

constexpr size_t kPageHeader = 27;
// 27 header bytes, 255 lacing values of up to 255 bytes each.
constexpr size_t kMostPage = kPageHeader + 255 + 255 * 255;
constexpr size_t kIdentification = 30;
constexpr uint8_t kFirstPage = 0x02;
// A sample position beyond this (about 290 days at 44.1 kHz) is a damaged header, not a sound.
constexpr uint64_t kMostFrames = uint64_t(1) << 40;
// Past this size, finding the last page by reading the whole file is not worth it.
constexpr uint64_t kMostWholeRead = uint64_t(256) << 20;
constexpr uint64_t kHeadRead = 4096;
constexpr uint64_t kTailRead = 16 * 1024;

uint32_t Le32(const uint8_t* b) {
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}

uint64_t Le64(const uint8_t* b) {
    return Le32(b) | uint64_t(Le32(b + 4)) << 32;
}

// Ogg's page checksum: CRC-32, polynomial 0x04c11db7, not reflected, starting from 0.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) r = r & 0x80000000u ? r << 1 ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

struct Page {
    size_t headerSize = 0;
    size_t bodySize = 0;
    uint8_t type = 0;
    int64_t granule = 0;
    uint32_t serial = 0;
    size_t Size() const { return headerSize + bodySize; }
};

// The page starting at bytes[0] when it lies wholly within bytes and its checksum holds.
std::optional<Page> ReadPage(std::span<const uint8_t> bytes) {
    if (bytes.size() < kPageHeader || std::memcmp(bytes.data(), "OggS", 4) != 0 || bytes[4] != 0) return std::nullopt;
    Page page;
    page.type = bytes[5];
    page.granule = static_cast<int64_t>(Le64(bytes.data() + 6));
    page.serial = Le32(bytes.data() + 14);
    const size_t segments = bytes[26];
    page.headerSize = kPageHeader + segments;
    if (bytes.size() < page.headerSize) return std::nullopt;
    for (size_t i = 0; i < segments; ++i) page.bodySize += bytes[kPageHeader + i];
    if (bytes.size() < page.Size()) return std::nullopt;

    const auto& table = CrcTable();
    uint32_t crc = 0;
    for (size_t i = 0; i < page.Size(); ++i) {
        // The checksum is taken with its own field read as zero.
        const uint8_t b = i >= 22 && i < 26 ? 0 : bytes[i];
        crc = crc << 8 ^ table[(crc >> 24 ^ b) & 0xFF];
    }
    if (crc != Le32(bytes.data() + 22)) return std::nullopt;
    return page;
}

struct Head {
    uint32_t serial = 0;
    int sampleRate = 0;
    int channels = 0;
};

// The first page: a stream's opening page holding a Vorbis identification header and nothing else.
std::optional<Head> ReadHead(std::span<const uint8_t> bytes) {
    const std::optional<Page> page = ReadPage(bytes);
    if (!page || (page->type & kFirstPage) == 0 || page->bodySize < kIdentification) return std::nullopt;
    const uint8_t* id = bytes.data() + page->headerSize;
    if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0 || Le32(id + 7) != 0) return std::nullopt;
    Head head;
    head.serial = page->serial;
    head.channels = id[11];
    const uint32_t rate = Le32(id + 12);
    // The framing bit closes a well-formed header.
    if (head.channels < 1 || rate < 1 || rate > 768000 || (id[29] & 1) == 0) return std::nullopt;
    head.sampleRate = static_cast<int>(rate);
    return head;
}

// The sample position of the last checked page of the stream within window, searched from its end.
std::optional<uint64_t> LastGranule(std::span<const uint8_t> window, uint32_t serial) {
    for (size_t at = window.size() >= kPageHeader ? window.size() - kPageHeader + 1 : 0; at-- > 0;) {
        if (window[at] != 'O' || std::memcmp(window.data() + at, "OggS", 4) != 0) continue;
        const std::optional<Page> page = ReadPage(window.subspan(at));
        // -1 marks a page on which no packet ends.
        if (!page || page->serial != serial || page->granule < 0) continue;
        // 0 is the position of the header pages: a stream without a sound page holds nothing to play.
        if (page->granule == 0 || uint64_t(page->granule) > kMostFrames) return std::nullopt;
        return uint64_t(page->granule);
    }
    return std::nullopt;
}

OggInfo InfoOf(const Head& head, uint64_t frames) {
    return {head.sampleRate, head.channels, frames};
}

std::optional<std::vector<uint8_t>> ReadRange(std::ifstream& in, uint64_t offset, uint64_t size) {
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<OggInfo> ReadOggInfo(std::span<const uint8_t> bytes) {
    const std::optional<Head> head = ReadHead(bytes);
    if (!head) return std::nullopt;
    const std::optional<uint64_t> frames = LastGranule(bytes, head->serial);
    if (!frames) return std::nullopt;
    return InfoOf(*head, *frames);
}

std::optional<OggInfo> ReadOggInfo(const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const auto end = in.tellg();
    if (end < 0) return std::nullopt;
    const uint64_t size = static_cast<uint64_t>(end);

    // The identification header stands alone on the first page, which is 58 bytes long.
    const std::optional<std::vector<uint8_t>> first = ReadRange(in, 0, std::min<uint64_t>(size, kHeadRead));
    if (!first) return std::nullopt;
    const std::optional<Head> head = ReadHead(*first);
    if (!head) return std::nullopt;
    // The last page is searched in ever longer stretches of the end: one is usually a few kilobytes long, it starts
    // within the last page-length of the file, and two page-lengths leave room for one cut short after it; past
    // that, a long damaged stretch at the end hides the last good page further back.
    for (const uint64_t stretch : {kTailRead, 2 * kMostPage, size}) {
        if (stretch > kMostWholeRead) break;
        const uint64_t tailSize = std::min(size, stretch);
        const std::optional<std::vector<uint8_t>> tail = ReadRange(in, size - tailSize, tailSize);
        if (!tail) return std::nullopt;
        if (const std::optional<uint64_t> frames = LastGranule(*tail, head->serial)) return InfoOf(*head, *frames);
        if (tailSize == size) break;
    }
    return std::nullopt;
}

// ---- OggDecoder ----

struct OggDecoder::File {
    OggVorbis_File vf{};
    ~File() { ov_clear(&vf); }
};

OggDecoder::OggDecoder(std::unique_ptr<File> file, OggInfo info) : _file(std::move(file)), _info(info) {}
OggDecoder::~OggDecoder() = default;

std::unique_ptr<OggDecoder> OggDecoder::Open(const std::string& file) {
    auto vorbis = std::make_unique<File>();
    // On failure ov_fopen closes the file and leaves the decoder cleared, which clearing again leaves alone.
    if (ov_fopen(file.c_str(), &vorbis->vf) != 0) return nullptr;
    const vorbis_info* vi = ov_info(&vorbis->vf, -1);
    const ogg_int64_t total = ov_pcm_total(&vorbis->vf, -1);
    // One stream of one layout: chained streams that change their channel count are not ours to play.
    if (!vi || vi->channels < 1 || vi->rate < 1 || total < 0 || uint64_t(total) > kMostFrames ||
        ov_streams(&vorbis->vf) != 1) {
        return nullptr;
    }
    OggInfo info{static_cast<int>(vi->rate), vi->channels, uint64_t(total)};
    return std::unique_ptr<OggDecoder>(new OggDecoder(std::move(vorbis), info));
}

size_t OggDecoder::Read(int16_t* out, size_t maxFrames) {
    const size_t frameBytes = size_t(_info.channels) * sizeof(int16_t);
    size_t done = 0;
    // A hole (a lost or damaged page) is skipped; a run of them means the rest is not worth waiting for.
    int holes = 0;
    while (!_failed && done < maxFrames && holes < 16) {
        const size_t want = std::min<size_t>((maxFrames - done) * frameBytes, 1 << 20);
        int section = 0;
        const long got =
            ov_read(&_file->vf, reinterpret_cast<char*>(out) + done * frameBytes, int(want), 0, 2, 1, &section);
        if (got == 0) break;
        if (got == OV_HOLE) {
            ++holes;
            continue;
        }
        if (got < 0) {
            _failed = true;
            break;
        }
        done += size_t(got) / frameBytes;
    }
    return done;
}

bool OggDecoder::Seek(uint64_t frame) {
    _failed = false;
    return ov_pcm_seek(&_file->vf, ogg_int64_t(std::min(frame, _info.frames))) == 0;
}

std::optional<std::vector<int16_t>> DecodeOgg(const std::string& file, uint64_t maxFrames) {
    const std::unique_ptr<OggDecoder> decoder = OggDecoder::Open(file);
    if (!decoder || decoder->info().frames > maxFrames) return std::nullopt;
    const size_t channels = size_t(decoder->info().channels);
    std::vector<int16_t> samples(size_t(decoder->info().frames) * channels);
    size_t frames = 0;
    while (frames < decoder->info().frames) {
        const size_t got = decoder->Read(samples.data() + frames * channels, decoder->info().frames - frames);
        if (got == 0) break;
        frames += got;
    }
    samples.resize(frames * channels);
    return samples;
}

}  // namespace engine
