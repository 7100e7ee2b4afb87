#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// RGBA8 pixels, rows from the top. Backends upload a texture by id and upload it again whenever version rises
// (the glyph cache grows and changes its pixels while the game runs).
struct Texture {
    int id = -1;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes
    uint64_t version = 1;
    std::string name;  // the resource path, or a name saying who made it

    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    // Bumps the version so that backends notice.
    void MarkChanged() { ++version; }
};

// Every texture the interface draws with: loaded from PNG files by resource path ("Cards/12.png", with the
// extension), or made at run time. Backends look textures up by the id a draw quad carries.
class TextureCache {
public:
    // Loaded once and kept for the run; null (and one log line per path) when the file is missing or not a PNG.
    static std::shared_ptr<const Texture> Load(std::string_view path);
    // A texture made from pixels (width * height * 4 bytes, RGBA, rows from the top); a short buffer is padded
    // with transparent pixels.
    static std::shared_ptr<Texture> Create(std::string name, int width, int height, std::vector<uint8_t> rgba);
    // The live texture with that id, null once it is gone.
    static std::shared_ptr<const Texture> Find(int id);
    // Drops the loaded files (tests that swap asset folders); textures still held elsewhere live on.
    static void Clear();
};

}  // namespace engine
