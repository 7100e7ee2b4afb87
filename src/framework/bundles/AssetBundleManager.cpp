/*
 * Keeps loaded bundles by name with a count of holds, and fetches new ones through requestFactory.
 * RunDownload adds a hold to a loaded bundle, waits on a request already in flight, or starts its
 * own and records the result with one hold. A successful download or file load adds one hold,
 * FreeAsset gives one back, and the last one returned unloads the bundle. loadingAssetBunldeDic
 * lists only requests still in flight. Init must run before downloads unless a factory was set by
 * hand. The remaining helpers encrypt asset files and take bundle names from URLs.
 */
#include "framework/bundles/AssetBundleManager.h"

#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "framework/bundles/AssetBundle.h"
#include "framework/serial/CryptData.h"

namespace {

constexpr std::string_view kCryptKeySetting = "keys.cryptData";
constexpr const char* kNullBundle = "Downloaded assetbundle is null";
constexpr const char* kNullData = "Downloaded data but the actual data is null.";
constexpr const char* kManagerGone = "The asset-bundle manager is gone";
constexpr const char* kCancelled = "The download was stopped before it ended";
constexpr std::string_view kFileScheme = "file://";

// A request that is over as soon as it is made: the desktop's only source of bundles is the local disk.
class ImmediateRequest final : public BundleWebRequest {
public:
    ImmediateRequest(std::string error, std::vector<uint8_t> data) : _error(std::move(error)), _data(std::move(data)) {}
    bool isDone() const override { return true; }
    float downloadProgress() const override { return 1.0f; }
    std::string error() const override { return _error; }
    // Moves the bytes out, so they can be taken only once.
    std::vector<uint8_t> TakeData() override { return std::move(_data); }

private:
    std::string _error;
    std::vector<uint8_t> _data;
};

std::shared_ptr<BundleWebRequest> DesktopRequest(const std::string& url, uint32_t /*version*/) {
    if (!url.starts_with(kFileScheme))
        return std::make_shared<ImmediateRequest>("Downloads are switched off on this build: " + url,
                                                  std::vector<uint8_t>{});
    auto bytes = engine::ReadWholeFileBytes(url.substr(kFileScheme.size()), AssetBundle::MaxFileBytes);
    if (!bytes) return std::make_shared<ImmediateRequest>("Cannot read " + url, std::vector<uint8_t>{});
    return std::make_shared<ImmediateRequest>(std::string(), std::move(*bytes));
}

std::string_view FileNameOf(std::string_view url) {
    // The query and fragment go first, so a slash inside them is not taken for a folder. Without
    // either, the whole URL is kept.
    url = url.substr(0, url.find_first_of("?#"));
    const size_t slash = url.find_last_of('/');
    return slash == std::string_view::npos ? url : url.substr(slash + 1);
}

}  // namespace

int AssetBundleManager::AssetBundleReference::Increase() {
    return ++count;
}

// Unloads at zero but leaves the map entry in place; FreeAsset erases it by the returned count.
int AssetBundleManager::AssetBundleReference::Decrease() {
    --count;
    if (count <= 0) Dispose();
    return count;
}

void AssetBundleManager::AssetBundleReference::Dispose() {
    // Unloaded explicitly, because a caller of GetAssetBundle may still share the object and would
    // otherwise keep it loaded.
    if (bundle) bundle->Unload();
    bundle.reset();
}

std::string AssetBundleManager::FileCryptKey() {
    return engine::Settings::GetString(kCryptKeySetting);
}

void AssetBundleManager::Init() {
    maximumAvailableDiskSpace = MaximumCacheBytes;
    // A factory set before Init is kept.
    if (!requestFactory) requestFactory = DesktopRequest;
}

void AssetBundleManager::OnDestroy() {
    // This gives back one hold per bundle; the loop below disposes of bundles that had more.
    FreeAllAssets();
    // Nobody can give back the holds still open once the manager is gone.
    for (auto& [name, reference] : assetReferenceDic) reference.Dispose();
    assetReferenceDic.clear();
    loadingAssetBunldeDic.clear();
}

engine::FrameTask AssetBundleManager::DownloadAssetBundle(std::string bundleName, std::string url, uint32_t version,
                                                          OnFinishDownload onFinishDownload,
                                                          OnDownloadProgress onDownloadProgress) {
    return RunDownload(engine::Ref<AssetBundleManager>(this), std::move(bundleName), std::move(url), version,
                       std::move(onFinishDownload), std::move(onDownloadProgress));
}

// The task may belong to any component, so it holds the manager by Ref and stops when the manager is gone.
engine::FrameTask AssetBundleManager::RunDownload(engine::Ref<AssetBundleManager> self, std::string bundleName,
                                                  std::string url, uint32_t version, OnFinishDownload onFinishDownload,
                                                  OnDownloadProgress onDownloadProgress) {
    // Reports once. A task stopped before it reported (its object switched off or destroyed) reports the cancel
    // as it goes and gives up its in-flight entry, so later downloads of the bundle start a request of their own
    // and the tasks waiting on this one hear that it failed.
    struct Download {
        engine::Ref<AssetBundleManager> manager;
        // The name and callback are references to RunDownload's own parameters, which live in the
        // coroutine frame and outlast this local.
        const std::string& name;
        const OnFinishDownload& onFinish;
        std::shared_ptr<BundleWebRequest> request;
        bool reported = false;

        void Finish(bool success, const std::string& error) {
            if (reported) return;
            // Marked and released before the callback runs, so a callback that downloads the same
            // bundle again neither meets the old request nor causes a second report.
            reported = true;
            Release();
            if (onFinish) onFinish(success, error);
        }
        void Release() {
            if (!request) return;
            if (AssetBundleManager* m = manager.Get()) {
                auto it = m->loadingAssetBunldeDic.find(name);
                // Erases the entry only if it still holds this very request, not one another task
                // has put there since.
                if (it != m->loadingAssetBunldeDic.end() && it->second == request) m->loadingAssetBunldeDic.erase(it);
            }
            request.reset();
        }
        ~Download() { Finish(false, kCancelled); }
    };
    // Made before the first wait, so its destructor covers every way out of the task.
    Download download{self, bundleName, onFinishDownload};

    if (!self) {
        download.Finish(false, kManagerGone);
        co_return;
    }
    if (self->assetReferenceDic.contains(bundleName)) {
        // A name can be listed while its bundle is no longer loaded; the hold then fails and is
        // reported as missing data.
        const bool held = self->HoldLoaded(bundleName);
        download.Finish(held, held ? "" : kNullData);
        co_return;
    }
    if (self->loadingAssetBunldeDic.contains(bundleName)) {
        // Another task's request brings this bundle; its outcome is ours too.
        while (self && self->loadingAssetBunldeDic.contains(bundleName)) {
            if (onDownloadProgress) onDownloadProgress(self->GetDownloadProgress(bundleName));
            co_await engine::NextFrame{};
        }
        // Each waiting task takes a hold of its own, so each has its own FreeAsset to make.
        const bool held = self && self->HoldLoaded(bundleName);
        download.Finish(held, held ? "" : kNullData);
        co_return;
    }

    // The desktop keeps no download cache of its own, so there is neither a cache to wait for nor a cached copy
    // to mark as used: every download asks its request anew.
    std::shared_ptr<BundleWebRequest> request = self->requestFactory ? self->requestFactory(url, version) : nullptr;
    if (!request) {
        download.Finish(false, "No downloader for " + url);
        co_return;
    }
    // From here on, other tasks asking for this bundle wait on this request instead of making
    // their own.
    self->loadingAssetBunldeDic[bundleName] = request;
    download.request = request;

    // No progress is reported in the frame the request starts. A request that is done at once, as
    // on the desktop, skips the loop and reports none.
    bool firstCheck = true;
    while (!request->isDone()) {
        if (onDownloadProgress && !firstCheck) onDownloadProgress(self->GetDownloadProgress(bundleName));
        firstCheck = false;
        co_await engine::NextFrame{};
        // The manager may have gone during the wait, so it is checked before it is used again.
        if (!self) {
            download.Finish(false, kManagerGone);
            co_return;
        }
    }

    // Ends the in-flight entry while the local pointer keeps the request alive for its error and
    // data. There is no wait between here and the recording of the bundle, so a waiting task that
    // sees the entry gone also finds the result.
    download.Release();
    const std::string error = request->error();
    if (!error.empty()) {
        download.Finish(false, error);
        co_return;
    }
    auto bundle = AssetBundle::LoadFromMemory(request->TakeData());
    request.reset();
    if (!bundle) {
        download.Finish(false, kNullBundle);
        co_return;
    }
    // Loaded from a file while the download ran: the bundle already there stays the one handed out.
    if (self->HoldLoaded(bundleName)) {
        // The fresh copy is dropped; HoldLoaded has already counted this task's hold on the
        // existing one.
        bundle->Unload();
        download.Finish(true, "");
        co_return;
    }
    AssetBundleReference& reference = self->assetReferenceDic[bundleName];
    reference.bundle = std::move(bundle);
    reference.count = 1;
    // Reported last, so the callback can already load assets from the bundle.
    download.Finish(true, "");
}

// Answers 0 for a bundle that is not in flight, including one that has finished loading.
float AssetBundleManager::GetDownloadProgress(std::string_view bundleName) const {
    auto it = loadingAssetBunldeDic.find(bundleName);
    if (it == loadingAssetBunldeDic.end() || !it->second) return 0;
    const float progress = it->second->downloadProgress();
    // Also catches NaN.
    if (!(progress >= 0)) return 0;
    return progress > 1 ? 1.0f : progress;
}

// The one place that adds a hold to an existing bundle; on failure the count is untouched.
bool AssetBundleManager::HoldLoaded(std::string_view bundleName) {
    auto it = assetReferenceDic.find(bundleName);
    if (it == assetReferenceDic.end() || !it->second.bundle || !it->second.bundle->IsLoaded()) return false;
    it->second.Increase();
    return true;
}

bool AssetBundleManager::LoadAssetBundleFile(const std::string& bundleName, const std::string& bundlePath) {
    // A name already listed never reads the file again, even when the path differs.
    if (assetReferenceDic.contains(bundleName)) return HoldLoaded(bundleName);
    auto bundle = AssetBundle::LoadFromFile(bundlePath);
    if (!bundle) {
        engine::Log::Warning("asset bundles: " + bundlePath + " is not a bundle that can be loaded");
        return false;
    }
    AssetBundleReference& reference = assetReferenceDic[bundleName];
    reference.bundle = std::move(bundle);
    reference.count = 1;
    return true;
}

// Adds no hold: the bundle is unloaded once the counted holds are given back, even if the caller
// keeps this pointer.
std::shared_ptr<AssetBundle> AssetBundleManager::GetAssetBundle(std::string_view bundleName) const {
    auto it = assetReferenceDic.find(bundleName);
    return it == assetReferenceDic.end() ? nullptr : it->second.bundle;
}

std::shared_ptr<const BundleAsset> AssetBundleManager::GetAssetBundleMainAsset(std::string_view bundleName) const {
    auto bundle = GetAssetBundle(bundleName);
    return bundle ? bundle->mainAsset() : nullptr;
}

std::shared_ptr<const BundleAsset> AssetBundleManager::LoadAsset(std::string_view bundleName,
                                                                 std::string_view assetName) const {
    auto bundle = GetAssetBundle(bundleName);
    return bundle ? bundle->LoadAsset(assetName) : nullptr;
}

// An unknown bundle or asset is answered with null before this returns, and the handle is then
// empty. Otherwise the callback comes from a task, after a frame's wait.
engine::TaskHandle AssetBundleManager::LoadAssetAsync(std::string bundleName, std::string assetName,
                                                      OnFinishLoad onFinishLoad) {
    auto bundle = GetAssetBundle(bundleName);
    if (!bundle || !bundle->Contains(assetName)) {
        if (onFinishLoad) onFinishLoad(nullptr);
        return {};
    }
    return StartTask(LoadAssetTask(std::move(bundleName), std::move(assetName), std::move(onFinishLoad)));
}

engine::FrameTask AssetBundleManager::LoadAssetTask(std::string bundleName, std::string assetName,
                                                    OnFinishLoad onFinishLoad) {
    // The bundle is looked up again by name after the wait rather than held across it.
    co_await engine::NextFrame{};
    // The bundle may have been given back meanwhile; the asset is then null.
    auto asset = LoadAsset(bundleName, assetName);
    if (onFinishLoad) onFinishLoad(std::move(asset));
}

// With two holds, the first call leaves one and the bundle stays; the second unloads it and erases
// its entry. Unknown names are ignored.
void AssetBundleManager::FreeAsset(std::string_view bundleName) {
    auto it = assetReferenceDic.find(bundleName);
    if (it == assetReferenceDic.end()) return;
    if (it->second.Decrease() <= 0) assetReferenceDic.erase(it);
}

void AssetBundleManager::FreeAllAssets() {
    // The names are copied first, because FreeAsset may erase entries from the map this would be
    // walking. A bundle with three holds keeps two.
    std::vector<std::string> names;
    for (const auto& [name, reference] : assetReferenceDic) names.push_back(name);
    for (const auto& name : names) FreeAsset(name);
}

int AssetBundleManager::GetReferenceCount(std::string_view bundleName) const {
    auto it = assetReferenceDic.find(bundleName);
    return it == assetReferenceDic.end() ? 0 : it->second.count;
}

std::optional<std::vector<uint8_t>> AssetBundleManager::AssetEncrypt(std::span<const uint8_t> dataBytes) {
    auto data = CryptData::Encrypt(dataBytes, FileCryptKey());
    if (!data) engine::Log::Error("asset files: the setting keys.cryptData is missing or not an AES key");
    return data;
}

std::optional<std::vector<uint8_t>> AssetBundleManager::AssetDecrypt(std::span<const uint8_t> dataBytes) {
    return CryptData::Decrypt(dataBytes, FileCryptKey());
}

bool AssetBundleManager::FileWriteAssetEncrypt(const std::string& path, std::span<const uint8_t> bundleData) {
    auto data = AssetEncrypt(bundleData);
    // When encryption fails nothing is written, and a file already at the path stays as it was.
    return data && detail::ReplaceFile(path, *data);
}

std::optional<std::vector<uint8_t>> AssetBundleManager::FileReadAssetDecrypt(const std::string& path) {
    auto data = engine::ReadWholeFileBytes(path, AssetBundle::MaxFileBytes);
    if (!data) return std::nullopt;
    return AssetDecrypt(*data);
}

bool AssetBundleManager::IsHeaderAssetBundle(std::span<const uint8_t> dataBytes) {
    return AssetBundle::HasSignature(dataBytes);
}

bool AssetBundleManager::IsAssetBundle(std::string_view url) {
    // Searching from the second character means something must stand before the extension. Text
    // after it, such as a query, is allowed.
    return url.find(AssetBundle::Extension, 1) != std::string_view::npos;
}

// Gives "cards" for "decks/cards.vtbundle?v=3", and would also cut a platform suffix standing
// right before the extension.
std::string AssetBundleManager::GetBundleName(std::string_view url) {
    std::string_view name = FileNameOf(url);
    if (IsAssetBundle(url)) {
        // The extension may stand elsewhere in the URL, as in "icon.png?from=x.vtbundle"; the name
        // then loses just its last extension and becomes "icon".
        if (const size_t ext = name.find(AssetBundle::Extension); ext != std::string_view::npos) {
            name = name.substr(0, ext);
            if (name.ends_with(PlatformSuffix)) name.remove_suffix(PlatformSuffix.size());
            return std::string(name);
        }
    }
    // Cuts at the last dot, so "a.b.txt" gives "a.b"; a name without a dot is kept whole.
    return std::string(name.substr(0, name.find_last_of('.')));
}
