#include "engine/ui/Texture.h"

#include <png.h>

#include <cstdio>
#include <map>

#include "engine/objects/Resources.h"
#include "engine/system/Log.h"

namespace engine {

namespace {
// Textures may outlive the cache's statics at exit (a font's glyph page, say); they then skip unregistering.
bool g_registryGone = false;

struct CacheState {
    std::map<int, std::weak_ptr<Texture>> live;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> loaded;
    std::map<std::string, bool, std::less<>> failed;  // paths already reported missing
    int nextId = 1;
    ~CacheState() {
        loaded.clear();
        g_registryGone = true;
    }
};

CacheState& State() {
    static CacheState state;
    return state;
}

// Larger than any atlas the game ships; libpng refuses a file claiming more before its pixels are allocated.
constexpr png_uint_32 kMaxSide = 8192;

void IgnoreWarning(png_structp, png_const_charp) {}
// The caller logs the path; libpng's own message would go to stderr.
[[noreturn]] void Fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

struct PngFile {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngFile() {
        png_destroy_read_struct(&png, &info, nullptr);
        if (file) std::fclose(file);
    }
};

// libpng reports a fault by longjmp back to the setjmp below, so the two reading steps keep nothing with a
// destructor in their own frames. The pixels come out as stored: palette, grey, tRNS and low bit depths
// expanded to RGBA8, 16-bit samples cut to their high byte, no gamma or colour conversion.
bool ReadHeader(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);
    int depth = png_get_bit_depth(png, info);
    int color = png_get_color_type(png, info);
    if (depth == 16) png_set_strip_16(png);
    if (color == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (color == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (color == PNG_COLOR_TYPE_GRAY || color == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(color & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    return png_get_rowbytes(png, info) == size_t(*width) * 4;
}

bool ReadPixels(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

std::shared_ptr<Texture> DecodePng(const std::string& path, std::string name) {
    PngFile f;
    f.file = std::fopen(path.c_str(), "rb");
    if (!f.file) return nullptr;
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, f.file) != sizeof signature || png_sig_cmp(signature, 0, 8))
        return nullptr;
    f.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning);
    if (f.png) f.info = png_create_info_struct(f.png);
    if (!f.info) return nullptr;
    png_init_io(f.png, f.file);
    png_set_sig_bytes(f.png, 8);
    png_uint_32 width = 0, height = 0;
    if (!ReadHeader(f.png, f.info, &width, &height)) return nullptr;
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + size_t(y) * size_t(width) * 4;
    if (!ReadPixels(f.png, f.info, rows.data())) return nullptr;
    return TextureCache::Create(std::move(name), int(width), int(height), std::move(pixels));
}
}  // namespace

Texture::~Texture() {
    if (!g_registryGone && id >= 0) State().live.erase(id);
}

std::shared_ptr<const Texture> TextureCache::Load(std::string_view path) {
    auto& s = State();
    if (auto it = s.loaded.find(path); it != s.loaded.end()) return it->second;
    if (s.failed.count(path)) return nullptr;
    std::shared_ptr<Texture> texture;
    // Pictures are asked for by resource path, with or without their file's ".png", as every other resource is.
    auto file = Resources::Locate(path);
    if (!file && !path.ends_with(".png")) file = Resources::Locate(std::string(path) + ".png");
    if (file) texture = DecodePng(*file, std::string(path));
    if (!texture) {
        s.failed.emplace(std::string(path), true);
        Log::Warning("texture " + std::string(path) + " is missing or not an image");
        return nullptr;
    }
    s.loaded.emplace(std::string(path), texture);
    return texture;
}

std::shared_ptr<Texture> TextureCache::Create(std::string name, int width, int height, std::vector<uint8_t> rgba) {
    auto& s = State();
    auto texture = std::make_shared<Texture>();
    texture->id = s.nextId++;
    texture->width = std::max(width, 0);
    texture->height = std::max(height, 0);
    rgba.resize(size_t(texture->width) * size_t(texture->height) * 4, 0);
    texture->pixels = std::move(rgba);
    texture->name = std::move(name);
    s.live[texture->id] = texture;
    return texture;
}

std::shared_ptr<const Texture> TextureCache::Find(int id) {
    auto& s = State();
    auto it = s.live.find(id);
    return it == s.live.end() ? nullptr : it->second.lock();
}

void TextureCache::Clear() {
    auto& s = State();
    s.loaded.clear();
    s.failed.clear();
}

}  // namespace engine
