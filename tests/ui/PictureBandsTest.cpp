// A packed atlas is decoded band by band under the sprites that draw: a screen pays for the rows it shows. Its
// bands go over the budget like any idle picture's pixels, and a backend that holds the picture lets them go.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/system/Settings.h"
#include "engine/ui/PackedPicture.h"
#include "engine/ui/PictureBands.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UIAtlas.h"
#include "ui/UIFixture.h"

namespace {

namespace fs = std::filesystem;

// 1024 pixels wide: 128 rows a band, 16 bands. One sprite in the top rows, one near the bottom.
constexpr uint32_t kWidth = 1024, kHeight = 2048, kBandRows = 128;
constexpr size_t kBandBytes = size_t(kBandRows) * kWidth * 4;

class PictureBandsTest : public UIFixture {
protected:
    PictureBandsTest() {
        fs::create_directories(_dir / "UI");
        _pixels.resize(size_t(kWidth) * kHeight * 4);
        for (size_t i = 0; i < _pixels.size(); ++i) _pixels[i] = uint8_t(i / 4096 + i % 4);
        const auto bytes = engine::packed_picture::Encode(kWidth, kHeight, _pixels, 1);
        std::ofstream(_dir / "UI/Banded.zrgba", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        std::ofstream(_dir / "UI/Banded.json") << R"({"texture": "UI/Banded.zrgba", "sprites": {
            "top": {"x": 2, "y": 2, "w": 100, "h": 100}, "bottom": {"x": 2, "y": 1900, "w": 100, "h": 100}}})";
        engine::Resources::AddRoot(_dir.string());
        engine::UIAtlas::ClearCache();
        engine::TextureCache::Clear();
    }
    ~PictureBandsTest() override {
        engine::Settings::Set(kBudgetKey, std::to_string(engine::TextureCache::kDefaultBudgetMegabytes));
        engine::UIAtlas::ClearCache();
        engine::TextureCache::Clear();
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

    engine::UISprite* Banded(const std::string& name) {
        auto* sprite = Sprite(root, name, 0);
        sprite->SetAtlas(std::string_view("UI/Banded"));
        sprite->SetSpriteName(name);
        return sprite;
    }

    static constexpr const char* kBudgetKey = "graphics.pictureCacheMegabytes";
    const fs::path _dir = fs::temp_directory_path() / ("picture_bands_" + std::to_string(::getpid()));
    std::vector<uint8_t> _pixels;
};

TEST_F(PictureBandsTest, ASpriteDecodesOnlyTheBandsUnderIt) {
    auto* top = Banded("top");
    world.RunFrames(1);
    ASSERT_TRUE(top->atlas() && top->atlas()->texture());
    EXPECT_EQ(engine::TextureCache::DecodedBytes(), kBandBytes) << "rows 0 to 104 lie on the first band";
    auto* bottom = Banded("bottom");
    world.RunFrames(1);
    // Rows 1898 to 2002 lie on bands 14 and 15.
    EXPECT_EQ(engine::TextureCache::DecodedBytes(), 3 * kBandBytes);
    EXPECT_TRUE(engine::TextureCache::Pixels(*bottom->atlas()->texture()) == _pixels) << "whole when asked";
    EXPECT_EQ(engine::TextureCache::DecodedBytes(), _pixels.size());
}

TEST_F(PictureBandsTest, IdleBandsGoOverTheBudgetAndComeBackWhenDrawn) {
    engine::Settings::Set(kBudgetKey, "0");
    auto* top = Banded("top");
    world.RunFrames(1);
    ASSERT_EQ(engine::TextureCache::DecodedBytes(), kBandBytes);
    top->gameObject().SetActive(false);
    world.RunFrames(int(engine::TextureCache::kIdleFrames) + 30);
    EXPECT_EQ(engine::TextureCache::DecodedBytes(), 0u);
    top->gameObject().SetActive(true);
    world.RunFrames(1);
    EXPECT_EQ(engine::TextureCache::DecodedBytes(), kBandBytes);
    EXPECT_TRUE(engine::TextureCache::Pixels(*top->atlas()->texture()) == _pixels);
}

TEST_F(PictureBandsTest, APictureTheBackendHoldsIsNotDecodedByDraws) {
    auto* top = Banded("top");
    world.RunFrames(1);
    const auto& texture = *top->atlas()->texture();
    engine::TextureCache::LetGo(texture);
    EXPECT_EQ(engine::TextureCache::DecodedBytes(), 0u);
    world.RunFrames(3);
    EXPECT_EQ(engine::TextureCache::DecodedBytes(), 0u);
    EXPECT_TRUE(engine::TextureCache::Pixels(texture) == _pixels) << "decoded again from the file when asked";
}

}  // namespace

// Opening a picture reads its file once, for the header and the first bands drawn alike: a picture is opened to be
// drawn, and the file is not read again (here it is gone by then) for its first band.
TEST_F(PictureBandsTest, TheFileIsReadOnceForTheFirstDraw) {
    auto bands = engine::PictureBands::Open((_dir / "UI/Banded.zrgba").string());
    ASSERT_TRUE(bands);
    fs::remove(_dir / "UI/Banded.zrgba");
    std::vector<uint8_t> whole;
    EXPECT_TRUE(bands->CopyWhole(whole));
    EXPECT_TRUE(whole == _pixels);
}
