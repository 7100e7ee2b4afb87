// Pictures are decoded when a sprite first draws them, and those no frame has drawn for a while let their pixels
// go once the decoded pictures pass the budget; asked for again, they come back as they were.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/system/Settings.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UIAtlas.h"
#include "ui/UIFixture.h"

namespace {

// The caches and the settings are reached through static calls and are shared by the tests of one
// process. Both caches are therefore emptied before and after each test, and the default budget is
// put back, so that no test starts with another's pictures or limit.
class TextureCacheTest : public UIFixture {
protected:
    TextureCacheTest() {
        engine::UIAtlas::ClearCache();
        engine::TextureCache::Clear();
    }
    ~TextureCacheTest() override {
        engine::Settings::Set(kBudgetKey, std::to_string(engine::TextureCache::kDefaultBudgetMegabytes));
        engine::UIAtlas::ClearCache();
        engine::TextureCache::Clear();
    }
    static constexpr const char* kBudgetKey = "graphics.pictureCacheMegabytes";
    // Comes out 30 frames above the cache's own idle limit, so that a hidden picture is well past
    // it when the test looks.
    static constexpr int kIdle = int(engine::TextureCache::kIdleFrames) + 30;
};

}  // namespace

TEST_F(TextureCacheTest, AnAtlasIsDecodedWhenASpriteFirstDrawsIt) {
    auto* sprite = Sprite(root, "red", 0);
    ASSERT_TRUE(sprite->atlas());
    EXPECT_EQ(engine::TextureCache::DecodedBytes(), 0u) << "building the screen decodes nothing";
    world.RunFrames(1);
    ASSERT_TRUE(sprite->atlas()->texture());
    const auto& texture = *sprite->atlas()->texture();
    // Four bytes a pixel for this one texture; an exact match also shows that nothing else was
    // decoded.
    EXPECT_EQ(engine::TextureCache::DecodedBytes(), size_t(texture.width) * size_t(texture.height) * 4);
}

TEST_F(TextureCacheTest, IdlePicturesLetTheirPixelsGoOverTheBudgetOnly) {
    struct Case {
        const char* what;
        int budgetMegabytes;
        bool shown;
        bool kept;
    };
    // Pixels go only when a picture is idle and the cache is over its budget. The first case meets
    // both conditions, and each of the others drops one of them.
    for (const Case& c : {Case{"hidden, over the budget", 0, false, false}, Case{"hidden, within it", 64, false, true},
                          Case{"drawn every frame, over the budget", 0, true, true}}) {
        engine::UIAtlas::ClearCache();
        engine::TextureCache::Clear();
        engine::Settings::Set(kBudgetKey, std::to_string(c.budgetMegabytes));
        auto* sprite = Sprite(root, "picture", 0);
        world.RunFrames(1);
        auto texture = sprite->atlas()->texture();
        ASSERT_TRUE(texture) << c.what;
        // A copy, because the texture's own pixels may be emptied below and the picture must later
        // be compared with what it was.
        const std::vector<uint8_t> decoded = texture->pixels;
        ASSERT_FALSE(decoded.empty()) << c.what;

        sprite->gameObject().SetActive(c.shown);
        world.RunFrames(kIdle);
        EXPECT_EQ(!texture->pixels.empty(), c.kept) << c.what;
        EXPECT_EQ(engine::TextureCache::DecodedBytes(), c.kept ? decoded.size() : 0u) << c.what;

        sprite->gameObject().SetActive(true);
        world.RunFrames(1);
        ASSERT_EQ(QuadsOf(sprite).size(), 1u) << c.what;
        EXPECT_EQ(QuadsOf(sprite)[0]->texture, texture->id) << c.what << ": the same texture draws again";
        EXPECT_EQ(engine::TextureCache::Pixels(*texture), decoded) << c.what;
        // The sprite is active again by now; left in place, it would go on drawing the same atlas
        // during the next case's idle frames.
        engine::GameObject::DestroyImmediate(&sprite->gameObject());
    }
}
