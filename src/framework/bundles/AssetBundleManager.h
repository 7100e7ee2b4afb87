#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Ref.h"
#include "engine/timing/FrameTask.h"
#include "framework/core/SceneSingleton.h"

class AssetBundle;
struct BundleAsset;

// One download of a bundle, as the manager follows it frame by frame.
class BundleWebRequest {
public:
    virtual ~BundleWebRequest() = default;
    virtual bool isDone() const = 0;
    // 0 to 1; may be negative while the size is not known yet.
    virtual float downloadProgress() const = 0;
    // The network error text; empty when the transfer worked.
    virtual std::string error() const = 0;
    // The downloaded bytes, once done.
    virtual std::vector<uint8_t> TakeData() = 0;
};

// Keeps downloaded and local asset bundles loaded while they have holders, hands out their assets, and reads and
// writes the encrypted asset form ("CryptData" and AES-256, see CryptData).
//
// Every successful load or download of a bundle counts one holder, and every FreeAsset gives one back: the bundle
// is unloaded and forgotten when the last holder has given it back. Assets already taken from a bundle stay valid
// after it is unloaded.
class AssetBundleManager : public SceneSingleton<AssetBundleManager> {
public:
    class AssetBundleReference {
    public:
        // Null once unloaded.
        std::shared_ptr<AssetBundle> bundle;
        int count = 0;

        // Both answer the new count; Decrease unloads the bundle when the count falls to 0 or below.
        int Increase();
        int Decrease();
        void Dispose();
    };

    using OnFinishDownload = std::function<void(bool success, const std::string& error)>;
    using OnDownloadProgress = std::function<void(float progress)>;
    using OnFinishLoad = std::function<void(std::shared_ptr<const BundleAsset> asset)>;
    using RequestFactory = std::function<std::shared_ptr<BundleWebRequest>(const std::string& url, uint32_t version)>;

    static constexpr std::string_view FileCryptHeader = "CryptData";
    // The key of the encrypted asset form, from the setting "keys.cryptData" (32 characters: AES-256).
    static std::string FileCryptKey();
    static constexpr int64_t MaximumCacheBytes = 734003200;  // 700 MiB
    // Bundles on the download server are named "<name><PlatformSuffix><AssetBundle::Extension>".
    static constexpr std::string_view PlatformSuffix = "_android";

    void Init() override;
    void OnDestroy() override;

    // A task for the caller to start. Reports once through onFinishDownload; a second download of a bundle that is
    // already on its way waits for the first one's request instead of starting its own.
    engine::FrameTask DownloadAssetBundle(std::string bundleName, std::string url, uint32_t version,
                                          OnFinishDownload onFinishDownload,
                                          OnDownloadProgress onDownloadProgress = nullptr);
    // 0 to 1; 0 when the bundle is not downloading.
    float GetDownloadProgress(std::string_view bundleName) const;

    // True when the bundle is loaded, from the file or already before.
    bool LoadAssetBundleFile(const std::string& bundleName, const std::string& bundlePath);
    std::shared_ptr<AssetBundle> GetAssetBundle(std::string_view bundleName) const;
    std::shared_ptr<const BundleAsset> GetAssetBundleMainAsset(std::string_view bundleName) const;
    // Null when the bundle is unknown or lacks the asset.
    std::shared_ptr<const BundleAsset> LoadAsset(std::string_view bundleName, std::string_view assetName) const;
    // Hands the asset over in a later frame, or null at once when the bundle is unknown or lacks it.
    engine::TaskHandle LoadAssetAsync(std::string bundleName, std::string assetName, OnFinishLoad onFinishLoad);
    // Gives back one hold of the bundle.
    void FreeAsset(std::string_view bundleName);
    // Gives back one hold of every known bundle.
    void FreeAllAssets();
    // Holders of a known bundle; 0 when it is not known.
    int GetReferenceCount(std::string_view bundleName) const;

    // The header and the cipher; std::nullopt when the key setting is missing or not a valid key.
    static std::optional<std::vector<uint8_t>> AssetEncrypt(std::span<const uint8_t> dataBytes);
    // Data without the header comes back unchanged; headed data that does not decrypt answers std::nullopt.
    static std::optional<std::vector<uint8_t>> AssetDecrypt(std::span<const uint8_t> dataBytes);
    // Creates or replaces the file; false when it could not be written (the old file is then left as it was).
    static bool FileWriteAssetEncrypt(const std::string& path, std::span<const uint8_t> bundleData);
    // std::nullopt when the file is missing, unreadable, too large, or headed and does not decrypt.
    static std::optional<std::vector<uint8_t>> FileReadAssetDecrypt(const std::string& path);
    static bool IsHeaderAssetBundle(std::span<const uint8_t> dataBytes);
    // True when the text holds the bundle extension after its first character.
    static bool IsAssetBundle(std::string_view url);
    // "https://host/dlc/tower_android.vtbundle" -> "tower"; "https://host/x/table.json" -> "table".
    static std::string GetBundleName(std::string_view url);
    void LoadEditorAssetBundleList() {}

    std::map<std::string, AssetBundleReference, std::less<>> assetReferenceDic;
    std::map<std::string, std::shared_ptr<BundleWebRequest>, std::less<>> loadingAssetBunldeDic;
    // Makes the web requests of downloads. The default serves file:// addresses from disk and fails every other
    // one, so nothing leaves the machine unless a downloader is installed here.
    RequestFactory requestFactory;
    int64_t maximumAvailableDiskSpace = 0;

private:
    static engine::FrameTask RunDownload(engine::Ref<AssetBundleManager> self, std::string bundleName, std::string url,
                                         uint32_t version, OnFinishDownload onFinishDownload,
                                         OnDownloadProgress onDownloadProgress);
    engine::FrameTask LoadAssetTask(std::string bundleName, std::string assetName, OnFinishLoad onFinishLoad);
    // Counts one more holder of a known, loaded bundle; false when there is none.
    bool HoldLoaded(std::string_view bundleName);
};
