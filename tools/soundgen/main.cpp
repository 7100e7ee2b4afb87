// soundgen OUTPUT_DIR: synthesises every SoundClip as OUTPUT_DIR/<NAME>.ogg (Ogg Vorbis) and lists the clips'
// lengths in OUTPUT_DIR/clips.json, which the headless mixer reads instead of decoding audio. The output depends
// on nothing but this program and the encoder library, so every build makes the same files.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "Clips.h"
#include "Ogg.h"

namespace {

namespace fs = std::filesystem;

bool WriteClipList(const fs::path& dir, const std::vector<double>& seconds) {
    const fs::path path = dir / "clips.json";
    const fs::path temp = dir / "clips.json.tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << "{\n";
        for (int i = 0; i < kSoundClipCount; ++i) {
            char line[128];
            std::snprintf(line, sizeof line, "  \"%s\": {\"seconds\": %.6f}%s\n",
                          std::string(EnumName(static_cast<SoundClip>(i))).c_str(), seconds[i],
                          i + 1 < kSoundClipCount ? "," : "");
            out << line;
        }
        out << "}\n";
        if (!out) return false;
    }
    // Readers never see a half-written list.
    std::error_code error;
    fs::rename(temp, path, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_DIR\n");
        return 2;
    }
    const fs::path dir = argv[1];
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.c_str(), error.message().c_str());
        return 1;
    }

    std::vector<double> seconds(kSoundClipCount, 0.0);
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        for (int i = next++; i < kSoundClipCount; i = next++) {
            const auto clip = static_cast<SoundClip>(i);
            const soundgen::Track track = soundgen::RenderClip(clip);
            const std::string name(EnumName(clip));
            const fs::path path = dir / (name + ".ogg");
            // Each stream has its own fixed serial number, taken from its name.
            if (!soundgen::WriteOgg(path, track, soundgen::kVorbisQuality,
                                    static_cast<uint32_t>(soundgen::HashName(name)))) {
                std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
                failed = true;
            }
            // The uncompressed clip of an older build would be found beside the new one and waste the space the
            // encoding saves.
            std::error_code ignored;
            fs::remove(dir / (name + ".wav"), ignored);
            seconds[i] = static_cast<double>(track.Length()) / soundgen::kSampleRate;
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();

    if (failed || !WriteClipList(dir, seconds)) {
        std::fprintf(stderr, "soundgen: failed\n");
        return 1;
    }
    return 0;
}
