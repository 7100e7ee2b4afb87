#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// What an Ogg Vorbis file holds, read from its page headers alone: the identification header on the first page
// and the sample position on the last complete page (the samples stay on disk, undecoded).
struct OggInfo {
    int sampleRate = 0;
    int channels = 0;
    uint64_t frames = 0;  // samples per channel

    double Seconds() const { return sampleRate > 0 ? double(frames) / sampleRate : 0.0; }
};

// None for a file that is missing or is not an Ogg Vorbis stream. The length is the sample position of the last
// page whose checksum holds, so a file cut short reads as long as what it still holds. A stream is taken to start
// at sample 0, as every encoder writes a file of its own.
std::optional<OggInfo> ReadOggInfo(const std::string& file);
// The same over a whole file in memory.
std::optional<OggInfo> ReadOggInfo(std::span<const uint8_t> bytes);

// Decodes an Ogg Vorbis file into interleaved signed 16-bit samples, a block at a time (libvorbisfile).
class OggDecoder {
public:
    // Null for a file that is missing or that the decoder does not take.
    static std::unique_ptr<OggDecoder> Open(const std::string& file);
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    // The decoder's own count of frames, which for a stream that starts at sample 0 is ReadOggInfo's.
    const OggInfo& info() const { return _info; }
    // Up to maxFrames frames into out (maxFrames x channels samples); 0 at the end of the stream or once it turns
    // out damaged beyond what the decoder skips.
    size_t Read(int16_t* out, size_t maxFrames);
    // Goes to the frame (clamped to the end); false when the stream cannot seek there.
    bool Seek(uint64_t frame);

    struct File;

private:
    explicit OggDecoder(std::unique_ptr<File> file, OggInfo info);
    std::unique_ptr<File> _file;
    OggInfo _info;
    bool _failed = false;
};

// Every frame of the file, interleaved; none for an unreadable file or one longer than maxFrames.
std::optional<std::vector<int16_t>> DecodeOgg(const std::string& file, uint64_t maxFrames);

}  // namespace engine
