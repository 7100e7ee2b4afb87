/*
 * Supplies the loaders for text and templates, and the named calls that reach them through the
 * LoadResource cache. LoadObject, LoadAssetText and LoadAssetBytes share one TextAsset entry per
 * path, so a file read as text and then as bytes is loaded once.
 */
#include "framework/core/ResourceHelper.h"

#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"

std::shared_ptr<const TextAsset> ResourceLoader<TextAsset>::Load(std::string_view path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) return nullptr;
    return std::make_shared<const TextAsset>(TextAsset{std::move(*text)});
}

std::shared_ptr<const engine::Template> ResourceLoader<engine::Template>::Load(std::string_view path) {
    return engine::Resources::LoadTemplate(path);
}

std::shared_ptr<const engine::Template> ResourceHelper::LoadAssetPrefab(std::string_view path) {
    return LoadResource<engine::Template>(path);
}

std::shared_ptr<const TextAsset> ResourceHelper::LoadObject(std::string_view path) {
    return LoadResource<TextAsset>(path);
}

std::optional<std::string> ResourceHelper::LoadAssetText(std::string_view path) {
    auto asset = LoadResource<TextAsset>(path);
    if (!asset) return std::nullopt;
    // A copy, so the caller may change it without touching the cached asset that others share.
    return asset->text;
}

std::optional<std::vector<uint8_t>> ResourceHelper::LoadAssetBytes(std::string_view path) {
    auto asset = LoadResource<TextAsset>(path);
    if (!asset) return std::nullopt;
    return asset->bytes();
}

void ResourceHelper::UnLoadObject(std::string_view path) {
    ResourceHelper* self = Instance();
    if (!self) return;
    // The key is the pair of path and type, so comparing its first half catches each type. Bundle
    // assets in cacheBundleDic are not affected.
    std::erase_if(self->cacheResDic, [&](const auto& entry) { return entry.first.first == path; });
}

void ResourceHelper::ClearCache() {
    ResourceHelper* self = Instance();
    if (!self) return;
    // Assets are shared: whatever still holds one keeps it; the rest goes now.
    self->cacheResDic.clear();
    self->cacheBundleDic.clear();
}
