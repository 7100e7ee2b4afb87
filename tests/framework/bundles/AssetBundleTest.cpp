/*
 * Checks asset bundles by building them with AssetBundleWriter, reading them back through
 * AssetBundle and comparing what comes out. SampleBundle gives one fixed image to the round-trip,
 * truncation and forgery tests, and the byte offsets in the forgery cases depend on its first
 * entry. The other tests build small bundles of their own for refused names, a template that does
 * not parse, an empty table and reading from disk. Damage to the container must give a null
 * bundle, while a bad template costs only its own asset.
 */
#include "framework/bundles/AssetBundle.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/objects/Template.h"
#include "engine/system/Log.h"

namespace {

std::string Text(const std::shared_ptr<const BundleAsset>& asset) {
    return asset && asset->text ? asset->text->text : "<none>";
}

// Two texts and a template, the template the main asset.
std::vector<uint8_t> SampleBundle() {
    AssetBundleWriter writer;
    writer.AddText("Deck/OneCard/1", "S:1,H:2/D:3");
    // An entry with no payload bytes; the round trip must return it as an empty text and not as a
    // missing asset.
    writer.AddText("notes.txt", "");
    const std::string prefab = R"({"name": "FloorSeven", "children": [{"name": "Guest"}]})";
    writer.Add("Prefab/Floor", BundleAssetKind::TEMPLATE,
               {reinterpret_cast<const uint8_t*>(prefab.data()), prefab.size()});
    writer.SetMainAsset("Prefab/Floor");
    return writer.Build();
}

// Overwrites four bytes in place, lowest byte first: value 4 at offset 8 leaves 04 00 00 00 in
// bytes 8 to 11. The vector does not grow, so at + 3 must lie inside it.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}

class AssetBundleTest : public ::testing::Test {
protected:
    // The quiet switch is static, so the destructor has to turn it off again for the tests that
    // run afterwards.
    AssetBundleTest() { engine::Log::SetQuiet(true); }
    ~AssetBundleTest() override { engine::Log::SetQuiet(false); }
    test::TestWorld world;
};

TEST_F(AssetBundleTest, WrittenBundlesReadBackWithTheirAssets) {
    auto bundle = AssetBundle::LoadFromMemory(SampleBundle());
    ASSERT_NE(bundle, nullptr);
    // Names come back in the order they were added; a byte-wise sort would put "Prefab/Floor"
    // before "notes.txt".
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"Deck/OneCard/1", "notes.txt", "Prefab/Floor"}));
    EXPECT_EQ(Text(bundle->LoadAsset("Deck/OneCard/1")), "S:1,H:2/D:3");
    EXPECT_EQ(Text(bundle->LoadAsset("notes.txt")), "");
    EXPECT_EQ(bundle->LoadAsset("Deck/OneCard/2"), nullptr);

    auto main = bundle->mainAsset();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->prefab, nullptr);
    EXPECT_EQ(main->prefab->root().children.at(0).name, "Guest");
    EXPECT_EQ(bundle->LoadAsset("Prefab/Floor"), main) << "one object per asset";

    // What was taken stays with its holder; the bundle itself answers nothing more.
    bundle->Unload();
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_EQ(bundle->LoadAsset("Deck/OneCard/1"), nullptr);
    EXPECT_EQ(bundle->mainAsset(), nullptr);
    EXPECT_EQ(main->prefab->root().name, "FloorSeven");
}

TEST_F(AssetBundleTest, EveryCutOfABundleIsRefused) {
    const auto whole = SampleBundle();
    // Stops one byte short of the whole, as the full length is a valid bundle. Size 0 covers empty
    // input.
    for (size_t size = 0; size < whole.size(); ++size) {
        EXPECT_EQ(AssetBundle::LoadFromMemory({whole.begin(), whole.begin() + std::ptrdiff_t(size)}), nullptr)
            << size << " of " << whole.size() << " bytes";
    }
}

TEST_F(AssetBundleTest, ForgedBundlesAreRefusedAsAWhole) {
    // Layout of SampleBundle: header 16 bytes, then the first entry (kind, zero, name length, offset, size, name).
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> forge;
    };
    // The first entry starts at 16 and its name, "Deck/OneCard/1", at 28, so b[32] is its first
    // slash and b[33] the O. Three entries have indices 0 to 2, which makes 3 the first main index
    // out of range. The first text is 11 bytes long, so a size of 10 is one short.
    for (const auto& [what, forge] : std::initializer_list<Case>{
             {"signature", [](auto& b) { b[0] = 'X'; }},
             {"version", [](auto& b) { b[5] = 2; }},
             {"reserved", [](auto& b) { b[7] = 1; }},
             {"huge count", [](auto& b) { PutU32(b, 8, 0xFFFFFFFFu); }},
             {"one entry more", [](auto& b) { PutU32(b, 8, 4); }},
             {"one entry less", [](auto& b) { PutU32(b, 8, 2); }},
             {"main index past the table", [](auto& b) { PutU32(b, 12, 3); }},
             {"unknown kind", [](auto& b) { b[16] = 7; }},
             {"entry reserved byte", [](auto& b) { b[17] = 1; }},
             {"name longer than the file", [](auto& b) { b[18] = 0xFF, b[19] = 0xFF; }},
             {"offset moved", [](auto& b) { PutU32(b, 20, 1); }},
             {"size past the end", [](auto& b) { PutU32(b, 24, 0xFFFFFFF0u); }},
             {"size one short", [](auto& b) { PutU32(b, 24, 10); }},
             {"name climbs out", [](auto& b) { b[28] = '.', b[29] = '.', b[30] = '/'; }},
             {"absolute name", [](auto& b) { b[28] = '/'; }},
             {"backslash in name", [](auto& b) { b[32] = '\\'; }},
             {"control byte in name", [](auto& b) { b[33] = '\n'; }},
             {"trailing byte", [](auto& b) { b.push_back(0); }},
         }) {
        // Each case forges a fresh copy, so a refusal can only come from that one change.
        auto bytes = SampleBundle();
        forge(bytes);
        EXPECT_EQ(AssetBundle::LoadFromMemory(bytes), nullptr) << what;
    }
}

TEST_F(AssetBundleTest, RepeatedAndUnsafeNamesAreRefusedByTheWriter) {
    AssetBundleWriter writer;
    EXPECT_TRUE(writer.AddText("a/b", "1"));
    EXPECT_FALSE(writer.AddText("a/b", "2"));
    for (const std::string& name : std::initializer_list<std::string>{"", "/etc/passwd", "../up", "a/../../b", "a//b",
                                                                      "a/./b", "a\\b", "a/", std::string(256, 'n')})
        EXPECT_FALSE(writer.AddText(name, "x")) << '"' << name << '"';
    EXPECT_FALSE(writer.SetMainAsset("missing"));

    // The same duplicate, forged into a file by hand, is refused by the reader.
    AssetBundleWriter two;
    two.AddText("a/b", "1");
    two.AddText("a/c", "2");
    auto bytes = two.Build();
    // Header 16, fixed part of the first entry 12, its name "a/b" 3, fixed part of the second
    // entry 12: the second name starts at byte 43 and its last letter is byte 45.
    const size_t secondName = 16 + 12 + 3 + 12;
    // Stops the test if the layout shifts, since the patch below would then hit some other byte
    // and be refused for the wrong reason.
    ASSERT_EQ(bytes[secondName + 2], 'c');
    bytes[secondName + 2] = 'b';
    EXPECT_EQ(AssetBundle::LoadFromMemory(bytes), nullptr);
}

TEST_F(AssetBundleTest, ABrokenTemplateIsNullAndTheRestStillLoads) {
    AssetBundleWriter writer;
    // JSON cut off after the colon: the container around it is sound, only the payload cannot be
    // parsed.
    const std::string broken = "{\"name\": ";
    writer.Add("Prefab/Broken", BundleAssetKind::TEMPLATE,
               {reinterpret_cast<const uint8_t*>(broken.data()), broken.size()});
    writer.AddText("ok", "fine");
    writer.SetMainAsset("Prefab/Broken");
    auto bundle = AssetBundle::LoadFromMemory(writer.Build());
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->mainAsset(), nullptr);
    EXPECT_EQ(Text(bundle->LoadAsset("ok")), "fine");
}

TEST_F(AssetBundleTest, AnEmptyBundleIsABundle) {
    auto bundle = AssetBundle::LoadFromMemory(AssetBundleWriter().Build());
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(bundle->GetAllAssetNames().empty());
    EXPECT_EQ(bundle->mainAsset(), nullptr);
}

TEST_F(AssetBundleTest, FilesAreReadWholeAndAMissingOneIsNull) {
    const std::string path = world.dataDir() + "/floor.vtbundle";
    // The writer lives only inside the lambda, so it is gone before the load and the text must
    // come from the file.
    ASSERT_TRUE([&] {
        AssetBundleWriter writer;
        writer.AddText("t", "text");
        return writer.WriteFile(path);
    }());
    auto bundle = AssetBundle::LoadFromFile(path);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(Text(bundle->LoadAsset("t")), "text");
    EXPECT_EQ(AssetBundle::LoadFromFile(world.dataDir() + "/none.vtbundle"), nullptr);
    // A path that exists but is a directory must give null as well.
    EXPECT_EQ(AssetBundle::LoadFromFile(world.dataDir()), nullptr);
}

}  // namespace
