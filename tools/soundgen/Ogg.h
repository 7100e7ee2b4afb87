#pragma once
#include <cstdint>
#include <filesystem>

#include "Synth.h"

namespace soundgen {

// Where encoding starts (libvorbis's scale): synthesised music and effects in mono lose nothing audible here, and
// the whole set stays a few megabytes.
inline constexpr float kVorbisQuality = 0.3f;

// Writes the track as an Ogg Vorbis mono file at kSampleRate that decodes to exactly track.Length() samples. It
// is encoded at the given quality (libvorbis's scale, -0.1 to 1), or higher where that one would make its first or
// last sample click. The stream's serial number is the caller's, and nothing in the file depends on the time or the
// machine, so the same track always gives the same bytes. False when the file cannot be written or no quality
// encodes the track faithfully.
bool WriteOgg(const std::filesystem::path& path, const Track& track, float quality, uint32_t serial);

}  // namespace soundgen
