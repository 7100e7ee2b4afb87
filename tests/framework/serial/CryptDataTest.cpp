/*
 * Checks that CryptData seals bytes behind a 9-byte "CryptData" header and opens them again, and
 * that AssetBundleManager does the same for buffers and files with the key from the settings. The
 * first tests pass their own keys to CryptData. The fixture tests go through the settings, which
 * are shared global state, so the fixture loads them before and after each test. An empty optional
 * or false stands for failure, while data without a headed body comes back as it went in.
 */
#include "framework/serial/CryptData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/system/Settings.h"
#include "framework/bundles/AssetBundleManager.h"

namespace {

// Test keys only; the game's key lives in the settings file.
const std::string kKey = "0123456789abcdef0123456789ABCDEF";
const std::string kOtherKey = "ABCDEF98765432100123456789abcdef";

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Repeatable filler that looks unordered: the cast wraps at 256, so i = 7 gives 7 * 37 + 11 = 270,
// stored as 14. As 37 is odd, the values repeat only after 256 bytes.
std::vector<uint8_t> Pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 37 + 11);
    return bytes;
}

TEST(CryptData, RoundTripsEverySizeAroundTheBlock) {
    // The sizes sit on both sides of the block edges: 15 bytes seal to 9 + 16 = 25, while 16 and
    // 17 both seal to 9 + 32 = 41.
    for (size_t size : {0u, 1u, 9u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
        const auto plain = Pattern(size);
        const auto sealed = CryptData::Encrypt(plain, kKey);
        ASSERT_TRUE(sealed) << size;
        EXPECT_TRUE(CryptData::HasHeader(*sealed)) << size;
        // Header, then whole AES blocks: PKCS#7 always adds at least one byte.
        EXPECT_EQ(sealed->size(), 9 + (size / 16 + 1) * 16) << size;
        EXPECT_EQ(CryptData::Decrypt(*sealed, kKey), plain) << size;
    }
}

TEST(CryptData, HeadedDataThatDoesNotDecryptAnswersNothing) {
    const auto sealed = *CryptData::Encrypt(Bytes("the restaurant on the fifth floor"), kKey);
    EXPECT_EQ(CryptData::Decrypt(sealed, kOtherKey), std::nullopt) << "wrong key";
    EXPECT_EQ(CryptData::Decrypt(sealed, "short"), std::nullopt) << "not an AES key";

    // The 33 characters make a 48-byte body. This cut leaves 47 bytes, and the next case leaves 32
    // + 1 = 33.
    std::vector<uint8_t> cut(sealed.begin(), sealed.end() - 1);
    EXPECT_EQ(CryptData::Decrypt(cut, kKey), std::nullopt) << "cut body";
    std::vector<uint8_t> blockShort(sealed.begin(), sealed.end() - 16);
    blockShort.push_back(0);  // one byte past a whole block
    EXPECT_EQ(CryptData::Decrypt(blockShort, kKey), std::nullopt) << "not whole blocks";
    auto lastByte = sealed;
    lastByte.back() ^= 0x5a;
    EXPECT_EQ(CryptData::Decrypt(lastByte, kKey), std::nullopt) << "padding damaged";
}

TEST(CryptData, DataWithoutAHeadedBodyPassesUnchanged) {
    // The bare header counts as plain data because no body follows it. The other texts miss it by
    // one letter or by case, or do not resemble it.
    for (std::string_view text : {"", "CryptData", "CryptDat", "cryptdata and more", "{\"plain\": true}"}) {
        EXPECT_EQ(CryptData::Decrypt(Bytes(text), kKey), Bytes(text)) << '"' << text << '"';
        EXPECT_FALSE(CryptData::HasHeader(Bytes(text))) << '"' << text << '"';
    }
}

class AssetCryptTest : public ::testing::Test {
protected:
    AssetCryptTest() { engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json"); }
    // Loads the settings again because a test may have cleared them, and later tests in the same
    // process would then find no key.
    ~AssetCryptTest() override { engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json"); }
    test::TestWorld world;
    // Built from world, so it has to stay declared after it: members are initialised in
    // declaration order.
    std::string file = world.dataDir() + "/asset.bytes";
};

TEST_F(AssetCryptTest, TheKeyIsTheAes256KeyOfTheSettings) {
    EXPECT_EQ(AssetBundleManager::FileCryptKey().size(), 32u);
    const auto plain = Bytes("menu of the day");
    const auto sealed = AssetBundleManager::AssetEncrypt(plain);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(CryptData::Decrypt(*sealed, AssetBundleManager::FileCryptKey()), plain);
    EXPECT_EQ(AssetBundleManager::AssetDecrypt(*sealed), plain);
    // The settings key must differ from kKey for this to hold.
    EXPECT_EQ(AssetBundleManager::AssetDecrypt(*CryptData::Encrypt(plain, kKey)), std::nullopt);
}

TEST_F(AssetCryptTest, WithoutTheKeySettingNothingIsSealedAndPlainDataStillPasses) {
    engine::Settings::Clear();
    EXPECT_EQ(AssetBundleManager::AssetEncrypt(Bytes("x")), std::nullopt);
    // Data without a header needs no key, so it passes even now.
    EXPECT_EQ(AssetBundleManager::AssetDecrypt(Bytes("plain")), Bytes("plain"));
    EXPECT_FALSE(AssetBundleManager::FileWriteAssetEncrypt(file, Bytes("x")));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(AssetCryptTest, FilesAreWrittenSealedAndReadBack) {
    const auto plain = Pattern(300);
    ASSERT_TRUE(AssetBundleManager::FileWriteAssetEncrypt(file, plain));
    std::ifstream in(file, std::ios::binary);
    std::string head(9, '\0');
    in.read(head.data(), 9);
    EXPECT_EQ(head, "CryptData");
    EXPECT_EQ(AssetBundleManager::FileReadAssetDecrypt(file), plain);

    // Replacing an existing file.
    ASSERT_TRUE(AssetBundleManager::FileWriteAssetEncrypt(file, Bytes("second")));
    // The new file has 9 + 16 = 25 bytes against 9 + 304 before, so leftovers of the old content
    // would spoil the read.
    EXPECT_EQ(AssetBundleManager::FileReadAssetDecrypt(file), Bytes("second"));

    EXPECT_EQ(AssetBundleManager::FileReadAssetDecrypt(world.dataDir() + "/missing.bytes"), std::nullopt);
    EXPECT_EQ(AssetBundleManager::FileReadAssetDecrypt(world.dataDir()), std::nullopt) << "a folder";
}

TEST_F(AssetCryptTest, AFailedReplaceAnswersFalseAndLeavesNoTemporaryFile) {
    // The replace renames over the target; a folder there makes the rename fail after the data was written.
    const std::string folder = world.dataDir() + "/taken";
    std::filesystem::create_directories(folder + "/inside");
    EXPECT_FALSE(AssetBundleManager::FileWriteAssetEncrypt(folder, Bytes("x")));
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/inside")) << "the folder stays as it was";
    EXPECT_FALSE(std::filesystem::exists(folder + ".tmp"));
}

TEST_F(AssetCryptTest, AWronglyKeyedOrCutFileAnswersNothing) {
    const auto sealed = *CryptData::Encrypt(Pattern(64), kKey);
    // The unnamed stream closes at the end of the statement, so the bytes are on file before the
    // read below.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(sealed.data()), std::streamsize(sealed.size()));
    EXPECT_EQ(AssetBundleManager::FileReadAssetDecrypt(file), std::nullopt);

    // Sealed with the right key this time, so only the cut can cause the failure: 80 body bytes
    // less 5 are not whole blocks.
    const auto good = *AssetBundleManager::AssetEncrypt(Pattern(64));
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(good.data()), std::streamsize(good.size() - 5));
    EXPECT_EQ(AssetBundleManager::FileReadAssetDecrypt(file), std::nullopt);
}

}  // namespace
