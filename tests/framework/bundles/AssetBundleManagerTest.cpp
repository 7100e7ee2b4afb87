/*
 * Checks how AssetBundleManager loads, counts and downloads bundles, and how ResourceHelper
 * resolves and caches the assets inside them. Bundles are built in memory with AssetBundleWriter
 * and either written to the test's data folder or handed over through a FakeRequest, so no network
 * is used. Loads and downloads add holds on a bundle, FreeAsset gives one back, and the last one
 * unloads it. Downloads and async loads are tasks that go on only when the world runs frames, so
 * the number of frames run before a check is part of what is tested.
 */
#include "framework/bundles/AssetBundleManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/objects/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "framework/bundles/AssetBundle.h"
#include "framework/core/ResourceHelper.h"
#include "framework/serial/CryptData.h"

namespace {

std::string Text(const std::shared_ptr<const BundleAsset>& asset) {
    return asset && asset->text ? asset->text->text : "<none>";
}

// Only a view: the text must outlive the span. A temporary string passed within one expression
// lasts until the end of that expression, which is enough for a call.
std::span<const uint8_t> Span(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The bytes of a bundle file with the given name and text pairs. Without `main` no main asset is
// set.
std::vector<uint8_t> BundleOf(std::initializer_list<std::pair<const char*, const char*>> texts,
                              const char* main = nullptr) {
    AssetBundleWriter writer;
    for (auto [name, text] : texts) writer.AddText(name, text);
    if (main) writer.SetMainAsset(main);
    return writer.Build();
}

// A download that the test finishes by hand.
class FakeRequest final : public BundleWebRequest {
public:
    bool isDone() const override { return done; }
    float downloadProgress() const override { return progress; }
    std::string error() const override { return errorText; }
    // Moves the bytes out, so they can be taken once; a second call would get an empty vector.
    std::vector<uint8_t> TakeData() override { return std::move(data); }

    bool done = false;
    float progress = 0;
    std::string errorText;
    std::vector<uint8_t> data;
};

// Records what one download reports. `reports` is counted, not just flagged, so that a second
// report of the same download is noticed. The callbacks hold `this`, so an Outcome must stay in
// place until its download has ended.
struct Outcome {
    int reports = 0;
    bool success = false;
    std::string error;
    std::vector<float> progress;

    AssetBundleManager::OnFinishDownload Finish() {
        return [this](bool ok, const std::string& text) {
            ++reports;
            success = ok;
            error = text;
        };
    }
    AssetBundleManager::OnDownloadProgress Progress() {
        return [this](float p) { progress.push_back(p); };
    }
};

class AssetBundleManagerTest : public ::testing::Test {
protected:
    AssetBundleManagerTest() {
        engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json");
        engine::Log::SetQuiet(true);
        // Stands in for the network. It reads `request` when a download asks, not now, so a test
        // can put a new FakeRequest there before its next download. Every call is noted as
        // "url@version", which makes the size of `urls` the number of requests made.
        manager->requestFactory = [this](const std::string& url, uint32_t version) {
            urls.push_back(url + "@" + std::to_string(version));
            return request;
        };
    }
    // The quiet setting is global and would otherwise carry over into the tests that run after
    // this one.
    ~AssetBundleManagerTest() override { engine::Log::SetQuiet(false); }

    std::string Write(const std::string& file, const std::vector<uint8_t>& bytes) {
        const std::string path = world.dataDir() + "/" + file;
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // when its path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    // Starts a download at version 3 and drops the task's handle; a test that has to stop its
    // download calls StartTask itself.
    void Download(const std::string& name, Outcome& outcome, bool withProgress = true) {
        manager->StartTask(manager->DownloadAssetBundle(name, "https://dlc.example/" + name + "_android.vtbundle", 3,
                                                        outcome.Finish(), withProgress ? outcome.Progress() : nullptr));
    }

    // Declared first, so the world exists before Instance() is called for the manager and is
    // destroyed after the other members.
    test::TestWorld world;
    AssetBundleManager* manager = AssetBundleManager::Instance();
    std::shared_ptr<FakeRequest> request = std::make_shared<FakeRequest>();
    std::vector<std::string> urls;
};

TEST_F(AssetBundleManagerTest, EachLoadHoldsTheBundleUntilItIsFreedAsOftenAsLoaded) {
    const std::string path = Write("floor.vtbundle", BundleOf({{"menu", "soup"}}));
    ASSERT_TRUE(manager->LoadAssetBundleFile("floor", path));
    // Loading a known bundle again adds a hold: the count is 2 and takes two FreeAsset calls to
    // reach 0.
    ASSERT_TRUE(manager->LoadAssetBundleFile("floor", path));
    EXPECT_EQ(manager->GetReferenceCount("floor"), 2);
    auto menu = manager->LoadAsset("floor", "menu");
    EXPECT_EQ(Text(menu), "soup");

    manager->FreeAsset("floor");
    EXPECT_EQ(manager->GetReferenceCount("floor"), 1);
    EXPECT_EQ(Text(manager->LoadAsset("floor", "menu")), "soup") << "still held once";

    // The test's own pointer keeps the bundle object alive past the last FreeAsset, so it can
    // still be asked whether it was unloaded.
    auto bundle = manager->GetAssetBundle("floor");
    manager->FreeAsset("floor");
    EXPECT_FALSE(manager->assetReferenceDic.contains("floor"));
    EXPECT_EQ(manager->GetAssetBundle("floor"), nullptr);
    EXPECT_EQ(manager->LoadAsset("floor", "menu"), nullptr);
    EXPECT_FALSE(bundle->IsLoaded()) << "unloaded, not only forgotten";
    EXPECT_EQ(Text(menu), "soup") << "assets taken before stay";

    manager->FreeAsset("floor");  // once more than loaded: nothing to do
    // The surplus FreeAsset left no negative count behind: a new load starts at 1 again.
    ASSERT_TRUE(manager->LoadAssetBundleFile("floor", path));
    EXPECT_EQ(manager->GetReferenceCount("floor"), 1);
}

TEST_F(AssetBundleManagerTest, BundleFilesThatAreNotSoundAreRefusedAndNotKnown) {
    const auto good = BundleOf({{"menu", "soup"}, {"guest", "cat"}});
    auto forged = good;
    forged[20] = 9;  // the first entry's offset
    // Sound content in encrypted form. The file loader takes plain bundles only and does not
    // decrypt, so this is refused too.
    const auto sealed = *AssetBundleManager::AssetEncrypt(good);
    struct Case {
        const char* what;
        std::string path;
    };
    // The cases share the name "floor", so a refused file that left an entry behind would be found
    // at once.
    for (const auto& [what, path] :
         std::initializer_list<Case>{{"missing", world.dataDir() + "/none.vtbundle"},
                                     {"empty", Write("empty.vtbundle", {})},
                                     {"truncated", Write("cut.vtbundle", {good.begin(), good.end() - 2})},
                                     {"forged", Write("forged.vtbundle", forged)},
                                     {"sealed, not a bundle file", Write("sealed.vtbundle", sealed)},
                                     {"a folder", world.dataDir()}}) {
        EXPECT_FALSE(manager->LoadAssetBundleFile("floor", path)) << what;
        EXPECT_FALSE(manager->assetReferenceDic.contains("floor")) << what;
    }
}

TEST_F(AssetBundleManagerTest, FreeAllGivesBackOneHoldOfEachAndTheManagerTakesTheRestWithIt) {
    const std::string path = Write("b.vtbundle", BundleOf({{"x", "1"}}, "x"));
    manager->LoadAssetBundleFile("once", path);
    manager->LoadAssetBundleFile("twice", path);
    manager->LoadAssetBundleFile("twice", path);
    EXPECT_EQ(Text(manager->GetAssetBundleMainAsset("twice")), "1");
    // Takes one hold from each bundle: "once" falls from 1 to 0 and goes, "twice" falls from 2 to
    // 1 and stays.
    manager->FreeAllAssets();
    EXPECT_FALSE(manager->assetReferenceDic.contains("once"));
    EXPECT_EQ(manager->GetReferenceCount("twice"), 1);

    auto bundle = manager->GetAssetBundle("twice");
    // Destroying the manager's object has to unload what is still held; "twice" has one hold left
    // here.
    engine::GameObject::DestroyImmediate(&manager->gameObject());
    EXPECT_FALSE(bundle->IsLoaded());
}

TEST_F(AssetBundleManagerTest, TwoDownloadsOfOneBundleShareOneRequestAndItsOutcome) {
    Outcome first, second;
    Download("tower", first);
    // The second download finds "tower" already loading and waits for it, so only one address is
    // noted.
    Download("tower", second);
    EXPECT_EQ(urls, (std::vector<std::string>{"https://dlc.example/tower_android.vtbundle@3"}));

    request->progress = 0.25f;
    world.RunFrames(1);
    request->progress = 1.5f;
    // The progress handed out is kept within 0 to 1: the raw 1.5 reads as 1 and the raw -1 below
    // as 0. A name that is not loading reads 0.
    EXPECT_EQ(manager->GetDownloadProgress("tower"), 1.0f);
    world.RunFrames(1);
    request->progress = -1;
    EXPECT_EQ(manager->GetDownloadProgress("tower"), 0.0f);
    EXPECT_EQ(manager->GetDownloadProgress("elsewhere"), 0.0f);

    request->data = BundleOf({{"floor", "kitchen"}});
    request->done = true;
    world.RunFrames(2);
    EXPECT_EQ(first.reports, 1);
    EXPECT_EQ(second.reports, 1);
    EXPECT_TRUE(first.success && second.success) << first.error << " / " << second.error;
    EXPECT_EQ(urls.size(), 1u);
    // The first reports from the second frame on; the second from the frame it started.
    EXPECT_EQ(first.progress, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_EQ(second.progress.front(), 0.0f);
    EXPECT_TRUE(manager->loadingAssetBunldeDic.empty());
    // The waiting download takes its own hold, so each caller has to free the bundle once.
    EXPECT_EQ(manager->GetReferenceCount("tower"), 2) << "each download holds it once";
    EXPECT_EQ(Text(manager->LoadAsset("tower", "floor")), "kitchen");

    Outcome third;
    // No frame is run after this: for a known bundle the task ends inside StartTask, having added
    // a third hold and made no request.
    Download("tower", third);
    EXPECT_TRUE(third.success) << "a known bundle reports at once";
    EXPECT_EQ(urls.size(), 1u);
    EXPECT_EQ(manager->GetReferenceCount("tower"), 3);
}

TEST_F(AssetBundleManagerTest, FailedDownloadsReportTheirReason) {
    struct Case {
        const char* what;
        std::string errorText;
        std::vector<uint8_t> data;
        const char* reported;
    };
    // One byte short is enough to make the bundle unsound.
    auto cut = BundleOf({{"floor", "kitchen"}});
    cut.pop_back();
    for (const auto& [what, errorText, data, reported] : std::initializer_list<Case>{
             {"network", "Cannot resolve destination host", {}, "Cannot resolve destination host"},
             {"not a bundle", "", {'<', 'h', 't', 'm', 'l', '>'}, "Downloaded assetbundle is null"},
             {"cut bundle", "", cut, "Downloaded assetbundle is null"}}) {
        // A new request for each case, because the previous one is already done and emptied. It
        // has to be in place before Download asks for it.
        request = std::make_shared<FakeRequest>();
        Outcome first, second;
        // Without a progress callback, which covers the null case in the same run.
        Download("tower", first, false);
        Download("tower", second);
        request->errorText = errorText;
        request->data = data;
        // Set only after both downloads have started, so the second is truly waiting on the first.
        request->done = true;
        world.RunFrames(2);
        EXPECT_EQ(first.reports, 1) << what;
        EXPECT_FALSE(first.success) << what;
        EXPECT_EQ(first.error, reported) << what;
        EXPECT_FALSE(second.success) << what;
        // Only the download that made the request knows the reason; the one waiting on it finds no
        // bundle and reports this general text.
        EXPECT_EQ(second.error, "Downloaded data but the actual data is null.") << what;
        EXPECT_FALSE(manager->assetReferenceDic.contains("tower")) << what;
        EXPECT_TRUE(manager->loadingAssetBunldeDic.empty()) << what;
    }
}

TEST_F(AssetBundleManagerTest, AStoppedDownloadReportsAndNoLongerBlocksTheBundle) {
    Outcome stopped, waiting;
    // Started directly and not through Download, because the handle is needed to stop the task.
    engine::TaskHandle task = manager->StartTask(manager->DownloadAssetBundle(
        "tower", "https://dlc.example/tower_android.vtbundle", 3, stopped.Finish(), nullptr));
    Download("tower", waiting);
    world.RunFrames(1);
    task.Stop();
    // Checked before another frame runs: stopping reports the failure at once and clears the
    // loading entry. If the entry stayed, later downloads of "tower" would wait on a task that is
    // gone.
    EXPECT_EQ(stopped.reports, 1);
    EXPECT_FALSE(stopped.success);
    EXPECT_TRUE(manager->loadingAssetBunldeDic.empty());
    world.RunFrames(1);
    EXPECT_EQ(waiting.reports, 1) << "the task waiting on the stopped one hears that it failed";
    EXPECT_FALSE(waiting.success);

    // The next download asks anew and gets the bundle.
    request = std::make_shared<FakeRequest>();
    // Complete before it is asked for, so a single frame is enough to finish the download.
    request->data = BundleOf({{"floor", "kitchen"}});
    request->done = true;
    Outcome again;
    Download("tower", again);
    world.RunFrames(1);
    EXPECT_EQ(urls.size(), 2u);
    EXPECT_TRUE(again.success) << again.error;
    // The successful download must not make the stopped one report a second time.
    EXPECT_EQ(stopped.reports, 1);
}

TEST_F(AssetBundleManagerTest, TheDesktopServesLocalFilesAndNothingFromTheNetwork) {
    manager->requestFactory = nullptr;
    // Replaces the fixture's manager with a new one that lacks the fake factory. The old pointer
    // is dead after this, so the member is set again on the next line.
    engine::GameObject::DestroyImmediate(&manager->gameObject());
    manager = AssetBundleManager::Instance();
    // 700 * 1024 * 1024, the value a new manager starts with.
    EXPECT_EQ(manager->maximumAvailableDiskSpace, 734003200);

    const std::string path = Write("local.vtbundle", BundleOf({{"a", "b"}}));
    Outcome local, remote;
    manager->StartTask(manager->DownloadAssetBundle("local", "file://" + path, 1, local.Finish(), nullptr));
    manager->StartTask(
        manager->DownloadAssetBundle("remote", "https://dlc.example/remote.vtbundle", 1, remote.Finish(), nullptr));
    world.RunFrames(1);
    EXPECT_TRUE(local.success) << local.error;
    EXPECT_EQ(Text(manager->LoadAsset("local", "a")), "b");
    // The remote download must still report, and with some reason, so that its caller is not left
    // waiting; the wording is left open.
    EXPECT_EQ(remote.reports, 1);
    EXPECT_FALSE(remote.success);
    EXPECT_FALSE(remote.error.empty());
}

TEST_F(AssetBundleManagerTest, AsyncLoadsHandOverInALaterFrame) {
    manager->LoadAssetBundleFile("b", Write("b.vtbundle", BundleOf({{"x", "1"}})));
    std::vector<std::string> got;
    auto keep = [&](std::shared_ptr<const BundleAsset> asset) { got.push_back(Text(asset)); };
    manager->LoadAssetAsync("missing", "x", keep);
    manager->LoadAssetAsync("b", "missing", keep);
    EXPECT_EQ(got, (std::vector<std::string>{"<none>", "<none>"})) << "a certain miss is handed over at once";

    manager->LoadAssetAsync("b", "x", keep);
    // Still the two misses: an asset that exists arrives in a later frame, even though its bundle
    // is already loaded.
    EXPECT_EQ(got.size(), 2u);
    world.RunFrames(1);
    EXPECT_EQ(got.back(), "1");

    manager->LoadAssetAsync("b", "x", keep);
    // Frees the only hold while the load is under way. The callback must still come, with null, so
    // that its caller does not wait for ever.
    manager->FreeAsset("b");
    world.RunFrames(1);
    EXPECT_EQ(got.back(), "<none>") << "given back before it arrived";
}

TEST(AssetBundleNames, FromDownloadAddresses) {
    struct Case {
        const char* url;
        bool isBundle;
        const char* name;
    };
    // The name is the last part of the path without its query, its extension and, for a bundle,
    // the "_android" ending: "tower_android.vtbundle" gives "tower". A bare ".vtbundle" has no
    // name and so is no bundle, while one letter before it is enough.
    for (auto [url, isBundle, name] :
         std::initializer_list<Case>{{"https://dlc.example/bundles/tower_android.vtbundle", true, "tower"},
                                     {"https://dlc.example/bundles/tower.vtbundle?v=3", true, "tower"},
                                     {"file:///data/floor_seven_android.vtbundle", true, "floor_seven"},
                                     {"https://dlc.example/x/ExportCardDeck.json", false, "ExportCardDeck"},
                                     {"https://dlc.example/x/readme", false, "readme"},
                                     {".vtbundle", false, ""},
                                     {"a.vtbundle", true, "a"}}) {
        EXPECT_EQ(AssetBundleManager::IsAssetBundle(url), isBundle) << url;
        EXPECT_EQ(AssetBundleManager::GetBundleName(url), name) << url;
    }
}

class ResourceHelperBundleTest : public AssetBundleManagerTest {
protected:
    // A bundle whose "sealed" asset is another bundle in the encrypted form, with "inside" as its main asset.
    void LoadContent(std::string_view key) {
        // The main asset differs from "other", so a test sees whether the right one of the two was
        // picked.
        const auto inner = BundleOf({{"inside", "the sealed floor"}, {"other", "-"}}, "inside");
        AssetBundleWriter writer;
        writer.AddText("plain", "open text");
        writer.Add("sealed", BundleAssetKind::TEXT, *CryptData::Encrypt(inner, key));
        const auto sealedText = *CryptData::Encrypt(Span("not a bundle"), key);
        writer.Add("sealedText", BundleAssetKind::TEXT, sealedText);
        // One byte too many, added before encryption: this asset decrypts correctly, and only the
        // bundle inside is unsound.
        auto forgedInner = inner;
        forgedInner.push_back(0);
        writer.Add("sealedForged", BundleAssetKind::TEXT, *CryptData::Encrypt(forgedInner, key));
        // The same inner bundle without encryption, which is to be resolved to its main asset too.
        writer.Add("plainBundle", BundleAssetKind::TEXT, inner);
        manager->LoadAssetBundleFile("content", Write("content.vtbundle", writer.Build()));
    }
};

TEST_F(ResourceHelperBundleTest, SealedBundlesStandForTheirMainAssetAndAreCachedByBundleAndName) {
    LoadContent(AssetBundleManager::FileCryptKey());
    EXPECT_EQ(Text(ResourceHelper::LoadBundleAsset("content", "plain")), "open text");
    auto sealed = ResourceHelper::LoadBundleAsset("content", "sealed");
    EXPECT_EQ(Text(sealed), "the sealed floor");
    EXPECT_EQ(Text(ResourceHelper::LoadBundleAsset("content", "plainBundle")), "the sealed floor");
    // A sealed asset that is not a bundle is handed out as stored.
    EXPECT_TRUE(CryptData::HasHeader(Span(Text(ResourceHelper::LoadBundleAsset("content", "sealedText")))));
    // Unlike "sealedText", which was never a bundle, a damaged bundle is not handed out in its
    // stored form but gives null.
    EXPECT_EQ(ResourceHelper::LoadBundleAsset("content", "sealedForged"), nullptr);
    EXPECT_EQ(ResourceHelper::LoadBundleAsset("content", "missing"), nullptr);

    auto& cache = ResourceHelper::Instance()->cacheBundleDic;
    // The four that gave an asset: plain, sealed, plainBundle and sealedText. The two that gave
    // null are not stored, so a later call tries them again.
    EXPECT_EQ(cache.size(), 4u);
    // The key is the bundle's name, a colon and the asset's name, so assets of the same name in
    // two bundles stay apart.
    EXPECT_EQ(cache.at("content:sealed"), sealed);

    // The cache keeps its assets after the bundle is given back, until it is cleared.
    manager->FreeAsset("content");
    EXPECT_EQ(ResourceHelper::LoadBundleAsset("content", "sealed"), sealed);
    std::shared_ptr<const BundleAsset> handed;
    ResourceHelper::LoadBundleAssetAsync("content", "sealed", [&](auto asset) { handed = asset; });
    EXPECT_EQ(handed, sealed) << "a cached asset is handed over at once";
    ResourceHelper::ClearCache();
    // With the cache empty the load goes back to the manager, whose only hold was freed above, so
    // there is nothing left to find.
    EXPECT_EQ(ResourceHelper::LoadBundleAsset("content", "sealed"), nullptr);
}

TEST_F(ResourceHelperBundleTest, AWronglyKeyedAssetIsNullAndNotCached) {
    LoadContent("0123456789abcdef0123456789ABCDEF");  // a test key, not the game's
    EXPECT_EQ(ResourceHelper::LoadBundleAsset("content", "sealed"), nullptr);
    // With the right key this asset is handed out as stored; when it cannot be decrypted it is
    // null, so the two cases must be kept apart.
    EXPECT_EQ(ResourceHelper::LoadBundleAsset("content", "sealedText"), nullptr);
    EXPECT_EQ(Text(ResourceHelper::LoadBundleAsset("content", "plain")), "open text");
    // Only "plain" is stored. Caching a failed asset would keep it null for later calls.
    EXPECT_EQ(ResourceHelper::Instance()->cacheBundleDic.size(), 1u);
}

TEST_F(ResourceHelperBundleTest, AsyncLoadsResolveAndCacheToo) {
    LoadContent(AssetBundleManager::FileCryptKey());
    std::vector<std::shared_ptr<const BundleAsset>> got;
    auto keep = [&](std::shared_ptr<const BundleAsset> asset) { got.push_back(asset); };
    ResourceHelper::LoadBundleAssetAsync("content", "sealed", keep);
    // Asked for again before the first load has arrived, so neither call finds it in the cache
    // when it starts.
    ResourceHelper::LoadBundleAssetAsync("content", "sealed", keep);
    ResourceHelper::LoadBundleAssetAsync("content", "sealedForged", keep);
    // Nothing has come yet, the failing asset included: it exists in the bundle, so its failure
    // shows only when it is resolved in a later frame.
    EXPECT_TRUE(got.empty());
    world.RunFrames(1);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(Text(got[0]), "the sealed floor");
    // Compares the pointers, not the texts: the second load must take the asset the first one
    // cached instead of resolving a copy of its own.
    EXPECT_EQ(got[1], got[0]) << "both callers get the cached one";
    EXPECT_EQ(got[2], nullptr);
    // The direct load shares the cache with the async one and returns the same object.
    EXPECT_EQ(ResourceHelper::LoadBundleAsset("content", "sealed"), got[0]);
}

}  // namespace
