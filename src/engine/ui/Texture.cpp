#include "engine/ui/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

#include "engine/objects/Resources.h"
#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "engine/ui/PackedPicture.h"
#include "engine/ui/PictureBands.h"
#include "engine/ui/PictureFile.h"

namespace engine {

namespace {
// Textures may outlive the cache's statics at exit (a font's glyph page, say); they then skip unregistering.
bool g_registryGone = false;

struct CacheState {
    std::map<int, std::weak_ptr<Texture>> live;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> loaded;
    std::map<std::string, bool, std::less<>> failed;  // paths already reported missing
    std::vector<uint64_t> lastUsed;                   // by texture id: the frame it was last drawn or decoded in
    // By texture id: the packed pictures opened band by band, and those a backend holds (whose bands no draw
    // decodes).
    std::vector<std::unique_ptr<PictureBands>> bands;
    std::vector<uint8_t> held;
    // By texture id: the packed pictures whose whole pixels are held (asked for by Pixels), whose bands no draw
    // decodes again beside them.
    std::vector<uint8_t> whole;
    uint64_t frame = 0;
    int nextId = 1;
    ~CacheState() {
        loaded.clear();
        bands.clear();
        g_registryGone = true;
    }
};

CacheState& State() {
    static CacheState state;
    return state;
}

// Decodes a picture file of either form; the reason for a failure goes to the log with the caller's words.
bool DecodeFile(const std::string& file, int& width, int& height, std::vector<uint8_t>& pixels) {
    std::string error;
    return picture_file::Decode(file, width, height, pixels, error);
}

PictureBands* BandsOf(CacheState& s, int id) {
    return id >= 0 && size_t(id) < s.bands.size() ? s.bands[size_t(id)].get() : nullptr;
}

size_t BandBytes(CacheState& s, int id) {
    PictureBands* bands = BandsOf(s, id);
    return bands ? bands->decodedBytes() : 0;
}

bool Flag(const std::vector<uint8_t>& flags, int id) {
    return id >= 0 && size_t(id) < flags.size() && flags[size_t(id)];
}

void SetFlag(std::vector<uint8_t>& flags, int id, bool on) {
    if (id < 0) return;
    if (flags.size() <= size_t(id)) flags.resize(size_t(id) + 1, 0);
    flags[size_t(id)] = on;
}

// Pictures are asked for by resource path, with or without their file's extension, as every other resource is.
// The build packs the game's own pictures, which templates and tables still name "<path>.png": the packed file of
// that stem is read when there is one (a build folder may still hold the PNG an older build wrote), the PNG when not.
std::optional<std::string> LocatePicture(std::string_view path) {
    if (path.ends_with(packed_picture::kExtension)) return Resources::Locate(path);
    const std::string stem(path.ends_with(".png") ? path.substr(0, path.size() - 4) : path);
    if (auto file = Resources::Locate(stem + packed_picture::kExtension)) return file;
    if (auto file = Resources::Locate(path)) return file;
    return path.ends_with(".png") ? std::nullopt : Resources::Locate(stem + ".png");
}

void NoteUse(CacheState& s, int id) {
    if (id < 0) return;
    if (s.lastUsed.size() <= size_t(id)) s.lastUsed.resize(size_t(id) + 1, 0);
    s.lastUsed[size_t(id)] = s.frame;
}

uint64_t LastUse(const CacheState& s, int id) {
    return id >= 0 && size_t(id) < s.lastUsed.size() ? s.lastUsed[size_t(id)] : 0;
}

size_t BudgetBytes() {
    const int megabytes =
        std::max(0, Settings::GetInt("graphics.pictureCacheMegabytes", TextureCache::kDefaultBudgetMegabytes));
    return size_t(megabytes) << 20;
}

// Lets the pictures drawn longest ago go, those that pass `mayGo`, until `incoming` more bytes fit the budget.
template <typename MayGo>
void Release(CacheState& s, size_t incoming, MayGo mayGo) {
    const size_t budget = BudgetBytes();
    size_t held = TextureCache::DecodedBytes();
    if (held + incoming <= budget) return;
    std::vector<Texture*> idle;
    for (auto& [path, texture] : s.loaded)
        if ((!texture->pixels.empty() || BandBytes(s, texture->id)) && mayGo(LastUse(s, texture->id)))
            idle.push_back(texture.get());
    std::sort(idle.begin(), idle.end(), [&](const Texture* a, const Texture* b) {
        return std::pair(LastUse(s, a->id), a->id) < std::pair(LastUse(s, b->id), b->id);
    });
    for (Texture* texture : idle) {
        if (held + incoming <= budget) break;
        held -= texture->pixels.size() + BandBytes(s, texture->id);
        std::vector<uint8_t>().swap(texture->pixels);
        SetFlag(s.whole, texture->id, false);
        if (PictureBands* bands = BandsOf(s, texture->id)) bands->Release();
    }
}

// Over the budget, the pictures idle longest let their pixels go until the rest fits.
void KeepBudget(CacheState& s) {
    Release(s, 0, [&](uint64_t lastUse) { return s.frame - lastUse > TextureCache::kIdleFrames; });
}

// Before `incoming` bytes are decoded: a frame that draws one picture after another (a screen opening, a walk
// through every atlas) holds no more than the budget, as the pictures not drawn in this frame go first, drawn
// longest ago first. Those this frame drew stay, over the budget if they must: the frame draws from them, and
// whoever holds their pixels this frame reads them still.
void MakeRoom(CacheState& s, size_t incoming) {
    if (incoming) Release(s, incoming, [&](uint64_t lastUse) { return lastUse < s.frame; });
}
}  // namespace

Texture::~Texture() {
    if (!g_registryGone && id >= 0) State().live.erase(id);
}

std::shared_ptr<const Texture> TextureCache::Load(std::string_view path) {
    auto& s = State();
    if (auto it = s.loaded.find(path); it != s.loaded.end()) {
        Pixels(*it->second);  // a picture let go while idle is decoded again for whoever asks for it
        return it->second;
    }
    if (s.failed.count(path)) return nullptr;
    std::shared_ptr<Texture> texture;
    auto file = LocatePicture(path);
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    if (file && DecodeFile(*file, width, height, pixels)) {
        texture = Create(std::string(path), width, height, std::move(pixels));
        texture->file = *file;
    }
    if (!texture) {
        s.failed.emplace(std::string(path), true);
        Log::Warning("texture " + std::string(path) + " is missing or not an image");
        return nullptr;
    }
    NoteUse(s, texture->id);
    // A PNG tells its size only once decoded: the room for it is made right after.
    MakeRoom(s, texture->pixels.size());
    s.loaded.emplace(std::string(path), texture);
    return texture;
}

std::shared_ptr<const Texture> TextureCache::Open(std::string_view path) {
    auto& s = State();
    if (auto it = s.loaded.find(path); it != s.loaded.end()) return it->second;
    if (s.failed.count(path)) return nullptr;
    auto file = LocatePicture(path);
    std::unique_ptr<PictureBands> bands = file ? PictureBands::Open(*file) : nullptr;
    if (!bands) return Load(path);
    auto texture = Create(std::string(path), 0, 0, {});
    texture->width = bands->width();
    texture->height = bands->height();
    texture->file = *file;
    if (s.bands.size() <= size_t(texture->id)) s.bands.resize(size_t(texture->id) + 1);
    s.bands[size_t(texture->id)] = std::move(bands);
    NoteUse(s, texture->id);
    s.loaded.emplace(std::string(path), texture);
    return texture;
}

const std::vector<uint8_t>& TextureCache::Pixels(const Texture& texture) {
    auto& s = State();
    NoteUse(s, texture.id);
    const size_t size = size_t(texture.width) * size_t(texture.height) * 4;
    if (texture.file.empty() || texture.pixels.size() == size) return texture.pixels;
    auto it = s.live.find(texture.id);
    std::shared_ptr<Texture> own = it == s.live.end() ? nullptr : it->second.lock();
    if (!own || own.get() != &texture) return texture.pixels;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    if (PictureBands* bands = BandsOf(s, own->id)) {
        MakeRoom(s, bands->MissingBytes(0, own->height) + size);
        // Whole now: the bands decoded so far are copied rather than decoded again, and let go.
        const bool ok = bands->CopyWhole(pixels);
        bands->Release();
        if (ok) {
            own->pixels = std::move(pixels);
            SetFlag(s.whole, own->id, true);
            return own->pixels;
        }
    } else {
        MakeRoom(s, size);
        if (DecodeFile(own->file, width, height, pixels) && width == own->width && height == own->height) {
            own->pixels = std::move(pixels);
            return own->pixels;
        }
    }
    // The file changed or went while the picture was let go: it draws clear rather than at another size.
    Log::Warning("texture " + own->name + " cannot be decoded again from " + own->file);
    own->pixels.assign(size, 0);
    own->MarkChanged();
    return own->pixels;
}

void TextureCache::MarkDrawn(int id) {
    NoteUse(State(), id);
}

void TextureCache::MarkDrawn(int id, float top, float bottom) {
    auto& s = State();
    NoteUse(s, id);
    PictureBands* bands = BandsOf(s, id);
    if (!bands || Flag(s.held, id) || Flag(s.whole, id)) return;
    // Two rows on each side: a sprite's extruded edge and what filtering at its border may read.
    const float h = float(bands->height());
    const int first = int(std::floor(std::min(top, bottom) * h)) - 2;
    const int last = int(std::ceil(std::max(top, bottom) * h)) + 2;
    MakeRoom(s, bands->MissingBytes(first, last));
    bands->DecodeRows(first, last);
}

void TextureCache::LetGo(const Texture& texture) {
    auto& s = State();
    auto it = s.live.find(texture.id);
    std::shared_ptr<Texture> own = it == s.live.end() ? nullptr : it->second.lock();
    if (!own || own.get() != &texture || own->file.empty()) return;
    SetFlag(s.held, own->id, true);
    SetFlag(s.whole, own->id, false);
    std::vector<uint8_t>().swap(own->pixels);
    if (PictureBands* bands = BandsOf(s, own->id)) bands->Release();
}

void TextureCache::EndFrame() {
    auto& s = State();
    ++s.frame;
    // Decoding keeps the budget as it goes; this lets go what idles when the budget was lowered or a frame drew
    // more than it holds: looking every half second is enough.
    if (s.frame % 25 == 0) KeepBudget(s);
}

size_t TextureCache::DecodedBytes() {
    auto& s = State();
    size_t bytes = 0;
    for (const auto& [path, texture] : s.loaded) bytes += texture->pixels.size() + BandBytes(s, texture->id);
    return bytes;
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
    s.bands.clear();
    s.held.clear();
    s.whole.clear();
}

}  // namespace engine
