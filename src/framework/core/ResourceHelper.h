#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/timing/FrameTask.h"
#include "framework/core/SceneSingleton.h"

namespace engine {
class Template;
}

struct BundleAsset;

// A shipped file as it is: the text (or the raw bytes) of a resource path.
struct TextAsset {
    std::string text;
    std::vector<uint8_t> bytes() const { return {text.begin(), text.end()}; }
};

// How an asset type is read from a resource path; null when it is missing or cannot be read. Rooms that add asset
// types (textures, atlases, sound clips) specialise this next to the type.
template <class T>
struct ResourceLoader;

template <>
struct ResourceLoader<TextAsset> {
    static std::shared_ptr<const TextAsset> Load(std::string_view path);
};

template <>
struct ResourceLoader<engine::Template> {
    static std::shared_ptr<const engine::Template> Load(std::string_view path);
};

// Loads shipped assets by resource path and keeps them for the rest of the run. The cache is keyed by the path
// and the asset type, so one path read as a template and as text holds two entries that do not clash.
class ResourceHelper : public SceneSingleton<ResourceHelper> {
public:
    void Init() override {}

    // Every operation answers null when the manager is gone (after the application quit).
    template <class T>
    static std::shared_ptr<const T> LoadResource(std::string_view path) {
        ResourceHelper* self = Instance();
        if (!self) return nullptr;
        auto key = std::make_pair(std::string(path), std::type_index(typeid(T)));
        if (auto it = self->cacheResDic.find(key); it != self->cacheResDic.end())
            return std::static_pointer_cast<const T>(it->second);
        auto asset = ResourceLoader<T>::Load(path);
        // A failed load stays uncached, so the next call tries again.
        if (asset) self->cacheResDic.emplace(std::move(key), asset);
        return asset;
    }

    static std::shared_ptr<const engine::Template> LoadAssetPrefab(std::string_view path);
    // The file itself, whatever it holds.
    static std::shared_ptr<const TextAsset> LoadObject(std::string_view path);
    static std::optional<std::string> LoadAssetText(std::string_view path);
    static std::optional<std::vector<uint8_t>> LoadAssetBytes(std::string_view path);
    // Drops every cached asset of the path, whatever its type. Holders of a loaded asset keep theirs.
    static void UnLoadObject(std::string_view path);
    static void ClearCache();

    // An asset out of a bundle that AssetBundleManager holds, cached under bundle name + ":" + asset name. A text
    // asset that decrypts to a bundle is replaced by that bundle's main asset. Null (and nothing cached) when the
    // bundle is not loaded, lacks the asset, or the asset is encrypted and does not decrypt or holds a broken bundle.
    static std::shared_ptr<const BundleAsset> LoadBundleAsset(std::string_view bundleName, std::string_view assetName);
    // The same, handed over in a later frame; a cached asset, or a certain null, is handed over at once.
    static engine::TaskHandle LoadBundleAssetAsync(
        std::string_view bundleName, std::string_view assetName,
        std::function<void(std::shared_ptr<const BundleAsset>)> onFinishLoad);

    // Kept apart from the bundle counts: an asset stays here after its bundle is given back, until ClearCache.
    std::map<std::string, std::shared_ptr<const BundleAsset>> cacheBundleDic;

    size_t CachedCount() const { return cacheResDic.size(); }

private:
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>> cacheResDic;
};
