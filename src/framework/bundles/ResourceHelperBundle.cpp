// The bundle side of ResourceHelper: assets out of the bundles that AssetBundleManager holds.
#include <span>

#include "framework/bundles/AssetBundle.h"
#include "framework/bundles/AssetBundleManager.h"
#include "framework/core/ResourceHelper.h"

namespace {

std::string BundleKey(std::string_view bundleName, std::string_view assetName) {
    std::string key(bundleName);
    key += ':';
    key += assetName;
    return key;
}

// A text asset may be a whole bundle in the encrypted form; it then stands for that bundle's main asset. Any other
// text asset is handed out as stored, encrypted or not. Null when it does not decrypt or the bundle inside is
// broken or has no main asset.
std::shared_ptr<const BundleAsset> Resolve(std::shared_ptr<const BundleAsset> asset) {
    if (!asset || asset->kind != BundleAssetKind::TEXT || !asset->text) return asset;
    const std::string& text = asset->text->text;
    auto plain = AssetBundleManager::AssetDecrypt({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    if (!plain) return nullptr;
    if (!AssetBundleManager::IsHeaderAssetBundle(*plain)) return asset;
    auto inner = AssetBundle::LoadFromMemory(std::move(*plain));
    if (!inner) return nullptr;
    auto main = inner->mainAsset();
    inner->Unload();
    return main;
}

}  // namespace

std::shared_ptr<const BundleAsset> ResourceHelper::LoadBundleAsset(std::string_view bundleName,
                                                                   std::string_view assetName) {
    ResourceHelper* self = Instance();
    if (!self) return nullptr;
    std::string key = BundleKey(bundleName, assetName);
    if (auto it = self->cacheBundleDic.find(key); it != self->cacheBundleDic.end()) return it->second;
    AssetBundleManager* manager = AssetBundleManager::Instance();
    if (!manager) return nullptr;
    auto asset = Resolve(manager->LoadAsset(bundleName, assetName));
    if (asset) self->cacheBundleDic.emplace(std::move(key), asset);
    return asset;
}

engine::TaskHandle ResourceHelper::LoadBundleAssetAsync(
    std::string_view bundleName, std::string_view assetName,
    std::function<void(std::shared_ptr<const BundleAsset>)> onFinishLoad) {
    auto finish = [&onFinishLoad](std::shared_ptr<const BundleAsset> asset) {
        if (onFinishLoad) onFinishLoad(std::move(asset));
    };
    ResourceHelper* self = Instance();
    AssetBundleManager* manager = self ? AssetBundleManager::Instance() : nullptr;
    if (!manager) {
        finish(nullptr);
        return {};
    }
    std::string key = BundleKey(bundleName, assetName);
    if (auto it = self->cacheBundleDic.find(key); it != self->cacheBundleDic.end()) {
        finish(it->second);
        return {};
    }
    return manager->LoadAssetAsync(
        std::string(bundleName), std::string(assetName),
        [key = std::move(key), onFinishLoad = std::move(onFinishLoad)](std::shared_ptr<const BundleAsset> loaded) {
            auto asset = Resolve(std::move(loaded));
            ResourceHelper* helper = Instance();
            // Two loads of one asset under way together: the first to arrive is the one every caller gets.
            if (asset && helper) asset = helper->cacheBundleDic.emplace(key, asset).first->second;
            if (onFinishLoad) onFinishLoad(std::move(asset));
        });
}
