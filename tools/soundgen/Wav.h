#pragma once
#include <filesystem>

#include "Synth.h"

namespace soundgen {

// Writes the track as a 16-bit PCM mono RIFF/WAVE file at kSampleRate; false when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const Track& track);

}  // namespace soundgen
