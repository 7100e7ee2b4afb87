#include "engine/ui/Texture.h"

#include <SDL_image.h>

#include <map>

#include "engine/Log.h"
#include "engine/Resources.h"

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

std::shared_ptr<Texture> DecodePng(const std::string& file, std::string name) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return nullptr;
    std::vector<uint8_t> pixels(size_t(rgba->w) * size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
        std::copy(row, row + size_t(rgba->w) * 4, pixels.begin() + ptrdiff_t(size_t(y) * size_t(rgba->w) * 4));
    }
    SDL_UnlockSurface(rgba);
    int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    return TextureCache::Create(std::move(name), w, h, std::move(pixels));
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
    if (auto file = Resources::Locate(path)) texture = DecodePng(*file, std::string(path));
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
