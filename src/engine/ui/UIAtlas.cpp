/*
 * Turns an atlas's JSON text into a table of named sprite rectangles and keeps one result per
 * path. Load looks in the shared cache first, then passes the file's text to Parse, which hands
 * each entry to ReadSprite; the helpers throw on bad data and Parse catches per sprite, so one
 * broken entry does not cost the rest. The picture is opened separately, at the first call of
 * texture().
 */
#include "engine/ui/UIAtlas.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/objects/Resources.h"
#include "engine/system/Log.h"

namespace engine {

namespace {
using nlohmann::json;

std::map<std::string, std::shared_ptr<const UIAtlas>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const UIAtlas>, std::less<>> cache;
    return cache;
}

// Read as a double and range-checked before the cast: 12.7 gives 12, while -1 or 1048577 throws.
int IntOf(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) throw std::runtime_error(std::string("no number '") + key + "'");
    double v = it->get<double>();
    if (v < 0 || v > 1 << 20) throw std::runtime_error(std::string("'") + key + "' out of range");
    return int(v);
}

UISpriteData ReadSprite(const std::string& name, const json& j) {
    if (!j.is_object()) throw std::runtime_error("not an object");
    UISpriteData s{name, IntOf(j, "x"), IntOf(j, "y"), IntOf(j, "w"), IntOf(j, "h")};
    if (auto b = j.find("border"); b != j.end()) {
        if (!b->is_array() || b->size() != 4) throw std::runtime_error("'border' is not [l, b, r, t]");
        int v[4];
        for (int i = 0; i < 4; ++i) {
            if (!(*b)[size_t(i)].is_number()) throw std::runtime_error("'border' is not [l, b, r, t]");
            // Insets out of range are clamped, not refused as in IntOf: [-3, 4, 5, 6] gives left
            // 0, bottom 4, right 5, top 6.
            v[i] = std::clamp((*b)[size_t(i)].get<int>(), 0, 1 << 16);
        }
        s.borderLeft = v[0], s.borderBottom = v[1], s.borderRight = v[2], s.borderTop = v[3];
    }
    return s;
}
}  // namespace

std::shared_ptr<const UIAtlas> UIAtlas::Parse(std::string_view text, std::string_view path) {
    // With exceptions off, malformed text comes back as a discarded value, tested below.
    auto j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("sprites") || !j["sprites"].is_object()) {
        Log::Error("atlas " + std::string(path) + " is not an atlas file");
        return nullptr;
    }
    auto atlas = std::make_shared<UIAtlas>();
    atlas->_name = std::string(path);
    if (auto t = j.find("texture"); t != j.end() && t->is_string()) atlas->_texturePath = t->get<std::string>();
    for (auto& [name, entry] : j["sprites"].items()) {
        try {
            atlas->_sprites.emplace(name, ReadSprite(name, entry));
        } catch (const std::exception& e) {
            Log::Warning("atlas " + std::string(path) + ": sprite '" + name + "' left out: " + e.what());
        }
    }
    return atlas;
}

std::shared_ptr<const UIAtlas> UIAtlas::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const UIAtlas> atlas;
    if (auto text = Resources::LoadText(path))
        atlas = Parse(*text, path);
    else
        Log::Warning("atlas " + std::string(path) + " is missing");
    // A miss is kept as well: it is logged once and every sprite of it draws its placeholder.
    cache.emplace(std::string(path), atlas);
    return atlas;
}

void UIAtlas::ClearCache() {
    Cache().clear();
}

const std::shared_ptr<const Texture>& UIAtlas::texture() const {
    if (!_textureLoaded) {
        // Set before the attempt, so a picture that fails to open is not tried again at the next
        // call.
        _textureLoaded = true;
        if (!_texturePath.empty()) _texture = TextureCache::Open(_texturePath);
    }
    return _texture;
}

// The pointer leads into this atlas's own map, so it is good only while the atlas lives.
const UISpriteData* UIAtlas::GetSprite(std::string_view spriteName) const {
    auto it = _sprites.find(spriteName);
    return it == _sprites.end() ? nullptr : &it->second;
}

// Names come out sorted, as the map keeps them.
std::vector<std::string> UIAtlas::GetListOfSprites() const {
    std::vector<std::string> names;
    for (auto& [name, _] : _sprites) names.push_back(name);
    return names;
}

}  // namespace engine
