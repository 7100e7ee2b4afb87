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
    // width * height * 4 bytes. A picture loaded from a file may have let them go while no screen drew it;
    // TextureCache::Pixels gives them back.
    std::vector<uint8_t> pixels;
    uint64_t version = 1;
    std::string name;  // the resource path, or a name saying who made it
    std::string file;  // the file a loaded picture is decoded from again; empty for textures made at run time

    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    // Bumps the version so that backends notice.
    void MarkChanged() { ++version; }
};

// Every texture the interface draws with: loaded from PNG files by resource path ("Cards/12.png", with the
// extension), or made at run time. Backends look textures up by the id a draw quad carries.
//
// The decoded pixels of loaded pictures count against a budget (the setting graphics.pictureCacheMegabytes). Over
// it, the pictures that no frame has drawn for a while let their pixels go, those drawn longest ago first; the
// texture itself stays, with its id, its size and its place in the cache, and is decoded again when its pixels are
// next asked for. Decoding keeps the budget within a frame too: the pictures not drawn in the current frame go first
// to make room, while those it drew stay, over the budget if the frame needs more than it holds.
class TextureCache {
public:
    static constexpr int kDefaultBudgetMegabytes = 64;
    // Frames a picture stays decoded after it was last drawn, whatever the budget.
    static constexpr uint64_t kIdleFrames = 300;

    // Loaded once and kept for the run; null (and one log line per path) when the file is missing or not a picture.
    static std::shared_ptr<const Texture> Load(std::string_view path);
    // The same texture with its size only: the pixels of a packed picture are decoded band by band as draws
    // reach its rows (MarkDrawn with rows), or whole when Pixels asks. A PNG file is decoded whole at once.
    static std::shared_ptr<const Texture> Open(std::string_view path);
    // The texture's pixels, decoded again from its file when they were let go. Whoever reads the pixels of a
    // loaded picture (a backend uploading it, a capture) reads them through here.
    static const std::vector<uint8_t>& Pixels(const Texture& texture);
    // The draw notes each texture it used, and ends its frame; at the end of a frame the budget is kept.
    static void MarkDrawn(int id);
    // The same for a quad that reads texture rows between top and bottom (texture coordinates, 0 at the top):
    // the bands of a packed picture under them are decoded, unless the backend holds the picture already.
    static void MarkDrawn(int id, float top, float bottom);
    // A backend that keeps the picture itself (on the GPU) lets the cache's copy go; it is decoded again from the
    // file if its pixels are ever asked for, and draws no longer decode its bands.
    static void LetGo(const Texture& texture);
    static void EndFrame();
    // Bytes of decoded pixels that loaded pictures hold now.
    static size_t DecodedBytes();
    // A texture made from pixels (width * height * 4 bytes, RGBA, rows from the top); a short buffer is padded
    // with transparent pixels.
    static std::shared_ptr<Texture> Create(std::string name, int width, int height, std::vector<uint8_t> rgba);
    // The live texture with that id, null once it is gone.
    static std::shared_ptr<const Texture> Find(int id);
    // Drops the loaded files (tests that swap asset folders); textures still held elsewhere live on.
    static void Clear();
};

}  // namespace engine
