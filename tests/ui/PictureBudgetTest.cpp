// The budget holds within a frame too: a walk that draws one picture after another lets the pictures drawn in
// earlier frames go as it decodes, while those the current frame drew stay, over the budget if they must. A
// picture let go comes back as it was when it is drawn again.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/Settings.h"
#include "engine/ui/PackedPicture.h"
#include "engine/ui/PictureFile.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UIAtlas.h"
#include "ui/UIFixture.h"

namespace {

namespace fs = std::filesystem;

// 1 MiB each as RGBA: two do not fit a budget of 1 MB, one does.
constexpr int kSide = 512;
constexpr size_t kBytes = size_t(kSide) * kSide * 4;

class PictureBudgetTest : public UIFixture {
protected:
    PictureBudgetTest() {
        fs::create_directories(_dir / "UI");
        engine::Resources::AddRoot(_dir.string());
        engine::UIAtlas::ClearCache();
        engine::TextureCache::Clear();
        engine::Settings::Set(kBudgetKey, "1");
    }
    ~PictureBudgetTest() override {
        engine::Settings::Set(kBudgetKey, std::to_string(engine::TextureCache::kDefaultBudgetMegabytes));
        engine::UIAtlas::ClearCache();
        engine::TextureCache::Clear();
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

    // A picture of its own pixels, written in the given form; the name the game asks for it by.
    std::string Write(const std::string& stem, uint8_t seed, bool packed) {
        std::vector<uint8_t>& pixels = _pixels[stem];
        pixels.resize(kBytes);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(seed + i / 2048 + i % 7);
        const fs::path file = _dir / "UI" / (stem + (packed ? engine::packed_picture::kExtension : ".png"));
        if (packed) {
            const auto bytes = engine::packed_picture::Encode(kSide, kSide, pixels, 1);
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        } else {
            std::string error;
            EXPECT_TRUE(engine::picture_file::WritePng(file.string(), kSide, kSide, pixels.data(), kSide * 4, error));
        }
        return "UI/" + stem + ".png";
    }

    // As a sprite draws the whole picture and the backend reads it.
    static const std::vector<uint8_t>& Draw(const engine::Texture& texture) {
        engine::TextureCache::MarkDrawn(texture.id, 0.f, 1.f);
        return engine::TextureCache::Pixels(texture);
    }

    static constexpr const char* kBudgetKey = "graphics.pictureCacheMegabytes";
    const fs::path _dir = fs::temp_directory_path() / ("picture_budget_" + std::to_string(::getpid()));
    std::map<std::string, std::vector<uint8_t>> _pixels;
};

}  // namespace

TEST_F(PictureBudgetTest, DecodingKeepsTheBudgetWithinAFrameAndSparesWhatTheFrameDrew) {
    for (const bool packed : {true, false}) {
        SCOPED_TRACE(packed ? "packed pictures" : "PNG pictures");
        engine::TextureCache::Clear();
        const std::string tag = packed ? "z" : "p";
        auto first = engine::TextureCache::Open(Write(tag + "First", 10, packed));
        ASSERT_TRUE(first);
        EXPECT_TRUE(Draw(*first) == _pixels[tag + "First"]);
        engine::TextureCache::EndFrame();
        EXPECT_EQ(engine::TextureCache::DecodedBytes(), kBytes);

        // The next frame shows the other picture: the first, drawn a frame ago, goes to make room at once.
        auto second = engine::TextureCache::Open(Write(tag + "Second", 90, packed));
        ASSERT_TRUE(second);
        EXPECT_TRUE(Draw(*second) == _pixels[tag + "Second"]);
        EXPECT_EQ(engine::TextureCache::DecodedBytes(), kBytes) << "the first picture went within the frame";
        // The same frame draws the first again: it comes back as it was, and the second, drawn in this frame,
        // stays although the two pass the budget.
        EXPECT_TRUE(Draw(*first) == _pixels[tag + "First"]) << "decoded again when drawn";
        EXPECT_EQ(engine::TextureCache::DecodedBytes(), 2 * kBytes) << "what this frame drew stays";
        EXPECT_FALSE(second->pixels.empty());
        EXPECT_TRUE(second->pixels == _pixels[tag + "Second"]);
        engine::TextureCache::EndFrame();
    }
}

TEST_F(PictureBudgetTest, ABudgetOfNothingStillLetsAFrameDrawEveryPictureItShows) {
    const std::string name = Write("Only", 40, true);
    engine::Settings::Set(kBudgetKey, "0");
    auto texture = engine::TextureCache::Open(name);
    ASSERT_TRUE(texture);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(Draw(*texture) == _pixels["Only"]) << "frame " << frame;
        EXPECT_EQ(engine::TextureCache::DecodedBytes(), kBytes) << "frame " << frame;
        engine::TextureCache::EndFrame();
    }
}
