/*
 * Checks a cache in front of the asset files: a path without extension is read at the first
 * request and answered from memory until it is unloaded. Entries are kept per path and type, while
 * failed loads are not kept at all. The tests write real files, load, change the file and load
 * again; the content and CachedCount then tell whether the answer came from memory or from disk. A
 * log sink counts the error lines.
 */
#include "framework/core/ResourceHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestWorld.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/system/Log.h"

namespace {

// Each test gets an assets folder of its own, so it can add, change and remove files between loads.
class ResourceHelperTest : public ::testing::Test {
protected:
    // The members below are ready when this body runs, so assets already holds its path.
    ResourceHelperTest() {
        SceneSingletons::ResetAll();
        std::filesystem::create_directories(assets);
        engine::Resources::SetRoot(assets);
        engine::Log::SetQuiet(true);
        sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view) {
            if (level == engine::LogLevel::Error) ++errors;
        });
    }
    // The sink holds this and writes to errors, so it is removed before the members go away.
    ~ResourceHelperTest() override {
        engine::Log::RemoveSink(sink);
        engine::Log::SetQuiet(false);
        SceneSingletons::ResetAll();
    }

    // Creates the parent folders first, because ofstream does not. Binary mode keeps the bytes as
    // given, and since the stream is a temporary the file is closed at the end of the statement
    // and can be loaded right away.
    void Write(const std::string& file, std::string_view content) {
        std::filesystem::path path = assets + "/" + file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    test::TestWorld world;
    // Has to stay below world, whose dataDir it is built from.
    std::string assets = world.dataDir() + "/assets";
    int sink = 0;
    int errors = 0;
};

TEST_F(ResourceHelperTest, AMissingPathIsTriedAgainAndNothingIsCached) {
    EXPECT_EQ(ResourceHelper::LoadAssetText("Deck/Tutorial/tutorial"), std::nullopt);
    EXPECT_EQ(ResourceHelper::LoadAssetPrefab("Prefab/ObjectPool/CARD"), nullptr);
    EXPECT_EQ(ResourceHelper::Instance()->CachedCount(), 0u);

    // Had the failed load been remembered, this file would go unnoticed by the next call.
    Write("Deck/Tutorial/tutorial.txt", "S:1,H:2");
    EXPECT_EQ(ResourceHelper::LoadAssetText("Deck/Tutorial/tutorial"), "S:1,H:2");
    EXPECT_EQ(ResourceHelper::Instance()->CachedCount(), 1u);
}

TEST_F(ResourceHelperTest, ALoadedAssetIsKeptUntilUnloaded) {
    Write("JsonData/Table.json", "[1]");
    auto first = ResourceHelper::LoadObject("JsonData/Table");
    Write("JsonData/Table.json", "[2]");
    // The file says [2] by now, but the path is answered with the very asset loaded before, so a
    // changed file stays unseen until the unload.
    EXPECT_EQ(ResourceHelper::LoadObject("JsonData/Table"), first);
    EXPECT_EQ(ResourceHelper::LoadAssetText("JsonData/Table"), "[1]");

    ResourceHelper::UnLoadObject("JsonData/Table");
    EXPECT_EQ(ResourceHelper::LoadAssetText("JsonData/Table"), "[2]");
    // Whoever held the old asset still has it.
    EXPECT_EQ(first->text, "[1]");

    Write("JsonData/Table.json", "[3]");
    // Does for the whole cache what UnLoadObject does for one path.
    ResourceHelper::ClearCache();
    EXPECT_EQ(ResourceHelper::LoadAssetText("JsonData/Table"), "[3]");
}

TEST_F(ResourceHelperTest, OnePathReadAsTwoTypesHoldsTwoEntries) {
    Write("UIPopup/ui_popup_base.json", R"({"name": "Popup"})");
    auto text = ResourceHelper::LoadAssetText("UIPopup/ui_popup_base");
    auto prefab = ResourceHelper::LoadAssetPrefab("UIPopup/ui_popup_base");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->root().name, "Popup");
    EXPECT_EQ(text, R"({"name": "Popup"})");
    EXPECT_EQ(ResourceHelper::LoadAssetPrefab("UIPopup/ui_popup_base"), prefab);
    EXPECT_EQ(ResourceHelper::Instance()->CachedCount(), 2u);

    // Takes only a path, so it drops the text and the template together and the count falls from 2
    // to 0.
    ResourceHelper::UnLoadObject("UIPopup/ui_popup_base");
    EXPECT_EQ(ResourceHelper::Instance()->CachedCount(), 0u);
}

TEST_F(ResourceHelperTest, AMalformedTemplateAnswersNullAndLogsOneLinePerLoad) {
    // This is valid JSON; the template is refused because children is a number. As failures are
    // not cached, the second load reads the file again and logs again.
    Write("UIPopup/broken.json", R"({"name": "Broken", "children": 5})");
    EXPECT_EQ(ResourceHelper::LoadAssetPrefab("UIPopup/broken"), nullptr);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(ResourceHelper::LoadAssetPrefab("UIPopup/broken"), nullptr);
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(ResourceHelper::Instance()->CachedCount(), 0u);
    // The file is still there as text.
    EXPECT_NE(ResourceHelper::LoadAssetText("UIPopup/broken"), std::nullopt);
}

TEST_F(ResourceHelperTest, BytesComeBackUnchanged) {
    // The length is given because of the zero byte, where a string made from the bare literal
    // would end after 5 characters. It adds up as 5 + 1 + 4 + 2 = 12.
    const std::string raw("Crypt\0Data\xff\x01", 12);
    Write("Bundle/art.bytes", raw);
    auto bytes = ResourceHelper::LoadAssetBytes("Bundle/art");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), raw);
}

TEST_F(ResourceHelperTest, PathsOutsideTheAssetsFolderAreMissing) {
    // The file does exist, one folder above the root, so the empty answer comes from where the
    // path leads and not from a file that is absent.
    Write("../secret.txt", "no");
    EXPECT_EQ(ResourceHelper::LoadAssetText("../secret"), std::nullopt);
    EXPECT_EQ(ResourceHelper::LoadAssetText(""), std::nullopt);
}

TEST_F(ResourceHelperTest, EverythingAnswersNullOnceTheApplicationQuits) {
    Write("JsonData/Table.json", "[1]");
    ASSERT_NE(ResourceHelper::LoadObject("JsonData/Table"), nullptr);
    world.world().NotifyQuit();
    // This table was cached a moment ago: after the quit notification not even a loaded asset is
    // given out.
    EXPECT_EQ(ResourceHelper::LoadObject("JsonData/Table"), nullptr);
    EXPECT_EQ(ResourceHelper::LoadAssetText("JsonData/Table"), std::nullopt);
    EXPECT_EQ(ResourceHelper::LoadAssetBytes("JsonData/Table"), std::nullopt);
    // There is no instance left to act on, so these two calls merely have to return without
    // failing.
    ResourceHelper::ClearCache();
    ResourceHelper::UnLoadObject("JsonData/Table");
}

}  // namespace
