/*
 * Checks what sprites and plain textures draw by building widgets, running frames and reading the
 * quads each widget left in the last frame. The fill test takes a shorter way: it calls OnFill on
 * a sprite that has no panel and measures the area of the geometry that comes back. The last test
 * sets a long-lived sprite beside a new one after each change, so that quads wrongly kept from an
 * earlier frame show up as a difference.
 */
#include <cmath>
#include <functional>

#include "engine/system/Log.h"
#include "engine/ui/UITexture.h"
#include "ui/UIFixture.h"

namespace {

// The signed areas are summed before the absolute value is taken, so the quads must not overlap
// and must all wind the same way; two of opposite winding would cancel. The repeated corner of a
// triangle gives an edge without length, which adds a.x * a.y - a.x * a.y = 0.
float Area(const engine::UIGeometry& g) {
    float area = 0;
    for (const auto& q : g.quads) {
        // Shoelace over the four corners (a triangle repeats its last one).
        for (int k = 0; k < 4; ++k) {
            const auto &a = q.pos[k], &b = q.pos[(k + 1) % 4];
            area += a.x * b.y - b.x * a.y;
        }
    }
    return std::abs(area) / 2;
}

// Counts the log lines that contain the needle while it lives. The sink captures this object's
// address, so the object must stay where it was made and must remove the sink before it dies.
struct LogCounter {
    explicit LogCounter(std::string needle) : needle(std::move(needle)) {
        id = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) {
            if (line.find(this->needle) != std::string_view::npos) ++count;
        });
    }
    ~LogCounter() { engine::Log::RemoveSink(id); }
    std::string needle;
    int count = 0;
    int id = 0;
};

}  // namespace

TEST_F(UIFixture, SpriteDrawsItsAtlasRectangle) {
    auto* sprite = Sprite(root, "red", 0, {10, 20, 0}, 16, 16, "blue");
    sprite->SetType(engine::UISpriteType::Sliced);
    world.RunFrames(1);
    auto quads = QuadsOf(sprite);
    ASSERT_EQ(quads.size(), 9u);  // sliced by its border
    sprite->SetType(engine::UISpriteType::Simple);
    sprite->SetSpriteName("red");
    world.RunFrames(1);
    quads = QuadsOf(sprite);
    ASSERT_EQ(quads.size(), 1u);
    auto atlas = sprite->atlas();
    EXPECT_EQ(quads[0]->texture, atlas->texture()->id);
    // Corners run bottom-left, bottom-right, top-right, top-left. On the screen y grows upwards,
    // while v grows downwards in the texture, so the top-left corner has v = 0.
    EXPECT_EQ(quads[0]->uvs[3], (engine::Vector2{0, 0}));     // top-left of the texture
    EXPECT_EQ(quads[0]->uvs[1], (engine::Vector2{0.5f, 1}));  // bottom-right of the red half
    // The widget's centre lies at x = 320 + 10 and half of its 16 pixels go to the left, which
    // puts the corner at 322; in the same way y is 580.
    EXPECT_NEAR(quads[0]->corners[0].x, 320 + 10 - 8, 0.01);
    EXPECT_NEAR(quads[0]->corners[0].y, 568 + 20 - 8, 0.01);
    // Shrunk first, so that the 16 x 16 below must come from the sprite's size in the atlas and
    // not from the size it was made with.
    sprite->SetDimensions(1, 1);
    sprite->MakePixelPerfect();
    EXPECT_EQ(sprite->width(), 16);
    EXPECT_EQ(sprite->height(), 16);
}

// No widget ever draws nothing: a sprite its atlas lacks (or a sprite of a missing atlas) draws a placeholder,
// and says so once.
TEST_F(UIFixture, MissingSpriteDrawsPlaceholderAndLogsOnce) {
    // Only one of the three sprites below asks for this name, so a count above one would mean that
    // the message came back in a later frame.
    LogCounter log("'no_such_sprite'");
    auto* missing = Sprite(root, "missing", 0, {}, 120, 60, "no_such_sprite");
    auto* broken = Sprite(root, "broken", 0, {0, 200, 0}, 120, 60, "broken");  // malformed entry in the atlas
    auto* noAtlas = Sprite(root, "noAtlas", 0, {0, -200, 0}, 120, 60, "red");
    noAtlas->SetAtlas(std::string_view("UI/NoSuchAtlas"));
    world.RunFrames(3);
    for (auto* s : {missing, broken, noAtlas}) {
        auto quads = QuadsOf(s);
        ASSERT_GE(quads.size(), 9u) << s->name();  // the rounded rectangle, then the name's glyphs
        EXPECT_NE(quads[0]->texture, -1);
        // The probe is made after the last frame and draws nothing; it only gives the id of the
        // test atlas's texture, which the placeholder must not be using.
        EXPECT_NE(quads[0]->texture, Sprite(root, "probe", 0)->atlas()->texture()->id);
    }
    // Strictly more than nine: the rounded rectangle alone takes nine quads, so the rest must be
    // glyphs.
    EXPECT_GT(QuadsOf(missing).size(), 9u);
    EXPECT_EQ(log.count, 1);
}

TEST_F(UIFixture, MissingTextureDrawsPlaceholder) {
    auto* texture = Child(root, "Picture")->AddComponent<engine::UITexture>();
    texture->SetTexture(std::string_view("UI/none.png"));
    world.RunFrames(1);
    EXPECT_FALSE(QuadsOf(texture).empty());
    texture->SetTexture(std::string_view("UI/Test.png"));
    texture->MakePixelPerfect();
    world.RunFrames(1);
    EXPECT_EQ(texture->width(), 32);
    ASSERT_EQ(QuadsOf(texture).size(), 1u);
}

TEST(SpriteGeometry, FilledSpritesCoverTheirShareOfTheRectangle) {
    test::TestWorld world;
    engine::Resources::AddRoot(std::string(VT_TEST_DATA_DIR) + "/ui");
    auto* sprite = engine::GameObject::Create("s")->AddComponent<engine::UISprite>();
    sprite->SetAtlas(std::string_view("UI/Test"));
    sprite->SetSpriteName("red");
    sprite->SetDimensions(100, 60);
    sprite->SetType(engine::UISpriteType::Filled);
    // The area each fill must cover, worked out by hand for the 100 x 60 rectangle.
    const float wedge36 = 0.5f * 30 * 30 * std::tan(36 * engine::Mathf::Deg2Rad);  // 36 degrees off a 30-high side
    struct Case {
        engine::UIFillDirection direction;
        float amount;
        bool invert;
        float area;
    };
    // The whole rectangle is 6000. A turn of 0.6 is 216 degrees, half the rectangle and 36 degrees
    // more; that ray meets the long side 30 * tan(36), about 21.8, from its middle, adding a
    // triangle of about 327. A turn of 0.9 leaves out the same triangle. Half of Radial90 is a 45
    // degree ray from a corner, and 0.5 * 60 * 60 = 1800.
    for (auto [direction, amount, invert, area] : std::initializer_list<Case>{
             {engine::UIFillDirection::Horizontal, 0.3f, false, 1800},
             {engine::UIFillDirection::Vertical, 0.6f, true, 3600},
             {engine::UIFillDirection::Radial360, 0.25f, false, 1500},  // the top-right quarter
             {engine::UIFillDirection::Radial360, 0.6f, true, 3000 + wedge36},
             {engine::UIFillDirection::Radial360, 0.9f, false, 6000 - wedge36},
             {engine::UIFillDirection::Radial180, 0.5f, false, 3000},  // the left half
             {engine::UIFillDirection::Radial90, 0.5f, false, 1800},   // above the diagonal from the corner
             {engine::UIFillDirection::Radial360, 0.f, false, 0},
             {engine::UIFillDirection::Radial360, 1.f, false, 6000},
         }) {
        sprite->SetFillDirection(direction);
        sprite->SetFillAmount(amount);
        sprite->SetInvert(invert);
        // New for each case, so that the area counts this case's quads alone.
        engine::UIGeometry g;
        sprite->OnFill(g, engine::Color::White());
        EXPECT_NEAR(Area(g), area, 0.5) << int(direction) << " " << amount;
    }
}

// Widgets keep their quads from one frame to the next: after every change a kept sprite draws exactly as one
// built afresh with the same settings.
TEST_F(UIFixture, KeptSpriteQuadsFollowEveryChange) {
    using namespace engine;
    auto* panel = Panel(root, "Panel", 0);
    auto* kept = Sprite(&panel->gameObject(), "kept", 0, {-100, 50, 0});
    // Draws the sprite once before the first change, so that there are already quads to keep.
    world.RunFrames(1);
    struct Step {
        const char* what;
        std::function<void(UISprite*)> change;
        bool ofTheSprite = true;  // false: made above both sprites, once
    };
    // The steps build on each other, so their order matters: the fill settings follow the switch
    // to Filled, and the atlas is taken away before it is given back.
    const std::vector<Step> steps = {
        {"sprite name", [](UISprite* s) { s->SetSpriteName("blue"); }},
        {"size", [](UISprite* s) { s->SetDimensions(60, 40); }},
        {"pivot", [](UISprite* s) { s->SetPivot(UIPivot::TopLeft); }},
        {"sliced", [](UISprite* s) { s->SetType(UISpriteType::Sliced); }},
        {"flip", [](UISprite* s) { s->SetFlip(UISpriteFlip::Horizontally); }},
        {"filled", [](UISprite* s) { s->SetType(UISpriteType::Filled); }},
        {"fill amount", [](UISprite* s) { s->SetFillAmount(0.3f); }},
        {"fill direction", [](UISprite* s) { s->SetFillDirection(UIFillDirection::Horizontal); }},
        {"inverted", [](UISprite* s) { s->SetInvert(true); }},
        {"grey", [](UISprite* s) { s->GrayScale(true); }},
        {"colour",
         [](UISprite* s) {
             s->SetColor({1, 0.5f, 0.25f, 0.8f});
         }},
        {"panel alpha", [panel](UISprite*) { panel->SetAlpha(0.5f); }, false},
        {"missing atlas", [](UISprite* s) { s->SetAtlas(std::string_view("UI/NoSuchAtlas")); }},
        {"atlas back", [](UISprite* s) { s->SetAtlas(std::string_view("UI/Test")); }},
    };
    // The kept sprite gets one new step per round, while the fresh one replays all its own steps
    // so far. At "size", for example, kept only changes its dimensions, but fresh takes the name
    // "blue" first. The panel's alpha reaches fresh through the shared parent.
    for (size_t n = 0; n < steps.size(); ++n) {
        steps[n].change(kept);
        auto* fresh = Sprite(&panel->gameObject(), "fresh", 0, {-100, 50, 0});
        for (size_t k = 0; k <= n; ++k)
            if (steps[k].ofTheSprite) steps[k].change(fresh);
        world.RunFrames(1);
        ExpectSameQuads(kept, fresh, steps[n].what);
        engine::GameObject::DestroyImmediate(&fresh->gameObject());
    }
}
