/*
 * Checks the helpers around a scroll view: centring on an object, focusing at a distance from the
 * top, reporting which grid items are in view, capturing one camera into a texture, and reading
 * scrolling components from a template. The scrolling tests build a small view, move it, and
 * compare its position, its clip centre or the reports with figures worked out by hand. Content
 * and clip centre move in opposite directions, so content moved up by 250 puts the clip centre at
 * -250. Moves made by a spring take several frames, so those tests run Settle before they read the
 * result.
 */
#include "engine/objects/Template.h"
#include "engine/system/Diagnostics.h"
#include "engine/ui/Texture.h"
#include "engine/ui/scrolling/UICenterOnChild.h"
#include "engine/ui/scrolling/UIGrid.h"
#include "engine/ui/scrolling/UIScrollBar.h"
#include "framework/ui/CScrollFocus.h"
#include "framework/ui/UIGridVisible.h"
#include "framework/ui/UtilityTools.h"
#include "ui/ScrollFixture.h"

using engine::GameObject;
using engine::UIScrollView;
using engine::Vector2;
using engine::Vector3;

namespace {
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.z, expected.z, 1e-3);
}
}  // namespace

TEST_F(ScrollFixture, ScrollOnCenterMovesAlongTheAxesTheViewMoves) {
    auto* sv = ScrollView("Scroll", {400, 200}, UIScrollView::Movement::Horizontal);
    auto* target = Block(&sv->gameObject(), "target", {300, 50, 0}, 100, 100);
    Block(&sv->gameObject(), "other", {-300, 0, 0}, 100, 100);
    // The offset is given on both axes, even though this view moves on only one of them.
    ExpectNear(UtilityTools::ScrollCenterOffset(sv, &target->transform()), {300, 50, 0});
    UtilityTools::ScrollOnCenter(sv, &target->transform());
    // The content moves by the negated offset, -300 in x. The 50 in y is dropped because the
    // movement is horizontal, and the next check finds it still there.
    ExpectNear(sv->transform().localPosition(), {-300, 0, 0});
    ExpectNear(UtilityTools::ScrollCenterOffset(sv, &target->transform()), {0, 50, 0});

    // "other" lies at x = -300, so the view has to spring from -300 across to +300 to centre it.
    UtilityTools::ScrollOnCenterSpring(sv, &sv->transform().Find("other")->gameObject().transform(), 8);
    ASSERT_TRUE(Settle([&] { return sv->transform().localPosition(); }));
    EXPECT_NEAR(sv->transform().localPosition().x, 300, 0.1);
    UtilityTools::ScrollOnCenter(nullptr, &target->transform());  // nothing to move, nothing happens
    UtilityTools::ScrollOnCenter(sv, nullptr);
}

TEST(UtilityTools, LoopIndexAndOverlaps) {
    struct Case {
        int index, max, wrapped;
    };
    // Negative indices wrap from the end: -6 % 5 is -1 in C++, and adding 5 gives 4. A max of 0
    // gives 0, where a plain remainder would divide by zero.
    for (auto c : std::initializer_list<Case>{{3, 5, 3}, {7, 5, 2}, {-1, 5, 4}, {-6, 5, 4}, {3, 0, 0}})
        EXPECT_EQ(UtilityTools::GetLoopIndex(c.index, c.max), c.wrapped) << c.index << " of " << c.max;
    EXPECT_TRUE(UtilityTools::RectContains({0, 0, 10, 10}, {10, 10, 5, 5})) << "touching corners overlap";
    // The second rectangle starts at x = 11, one past the first one's right edge at 10.
    EXPECT_FALSE(UtilityTools::RectContains({0, 0, 10, 10}, {11, 0, 5, 5}));
    engine::UIBounds a, b;
    a.Encapsulate({0, 0, 0});
    a.Encapsulate({10, 10, 0});
    // b is a single point at y = 20 here, above a's range of 0 to 10. Taking in y = 5 below
    // stretches it to 5..20, which overlaps. Its z of 9 lies outside a's z of 0 in both checks.
    b.Encapsulate({5, 20, 9});
    EXPECT_FALSE(UtilityTools::BoundsContains(a, b));
    b.Encapsulate({5, 5, 9});
    EXPECT_TRUE(UtilityTools::BoundsContains(a, b)) << "z plays no part";
}

TEST_F(ScrollFixture, DestroyChildClearsEveryChild) {
    auto* parent = Child(root, "Parent");
    for (int i = 0; i < 3; ++i) Child(parent, "c" + std::to_string(i));
    UtilityTools::DestroyChild(&parent->transform());
    // The children are counted after a frame, so the check also holds if their destruction is put
    // off until then.
    world.RunFrames(1);
    EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST_F(ScrollFixture, ScrollFocusSpringsTheViewToAPositionFromTheTop) {
    auto* sv = ScrollView("Scroll", {300, 400}, UIScrollView::Movement::Vertical);
    // The block is 2000 high around y = -800, so it runs from 200 down to -1800 and its top meets
    // the top of the 400 high view.
    Block(&sv->gameObject(), "Content", {0, -800, 0}, 300, 2000);
    CScrollFocus focus;
    focus.m_ScrollView = sv;
    focus.Init();
    EXPECT_FALSE(focus.m_bHorizontal);
    // Half the view's height, 400 / 2: the distance from the content's top at which the view rests
    // at its start.
    EXPECT_EQ(focus.m_InitBound, 200);
    focus.SetFocus(500);
    ASSERT_TRUE(Settle([&] { return sv->transform().localPosition(); }));
    // The top is at 200, so a point 500 below it is at 200 - 500 = -300, and that becomes the
    // view's centre.
    EXPECT_NEAR(sv->panel()->finalClipRegion().center.y, -300, 0.1);
    focus.SetFocus(-50);  // never above the first half view
    ASSERT_TRUE(Settle([&] { return sv->transform().localPosition(); }));
    // Taken as it stands, -50 would put the centre at 250. It is held at the half view of 200
    // instead, which gives 200 - 200 = 0.
    EXPECT_NEAR(sv->panel()->finalClipRegion().center.y, 0, 0.1);
}

// A virtual column of 20 items 100 high under a view 400 high reports the items that come into and leave view.
TEST_F(ScrollFixture, GridVisibleReportsItemsEnteringAndLeavingTheView) {
    auto* sv = ScrollView("Scroll", {300, 400}, UIScrollView::Movement::Vertical);
    auto* gridObject = Child(&sv->gameObject(), "Grid");
    auto* grid = gridObject->AddComponent<UIGridVisible>();
    grid->view_margin = {0, 0};
    // The grid starts at the view's top left corner, so item i runs from 200 - 100 * i down to 100
    // - 100 * i. Item 4 starts at -200, exactly the view's bottom edge.
    grid->startPos = {-150, 200};
    grid->itemSize = {300, 100};
    std::vector<std::string> reports;
    grid->onGridVisibleChange = [&](UIGridVisible&, engine::Rect, UIGridVisible::UIGridVisibleItem& item) {
        reports.push_back((item.visible ? "+" : "-") + std::to_string(item.index));
    };
    grid->SetUserDataCount(20, true);
    // Item 4's top touches the view's bottom edge, which counts.
    EXPECT_EQ(reports, (std::vector<std::string>{"+0", "+1", "+2", "+3", "+4"}));
    EXPECT_EQ(grid->maxCol(), 1);
    EXPECT_EQ(grid->maxRow(), 20);
    // The rectangle is given by its top left corner, with the height growing downwards: 20 rows of
    // 100 make 2000.
    EXPECT_EQ(grid->GetContentBounds(), (engine::Rect{-150, 200, 300, 2000}));

    reports.clear();
    // With the content 250 higher, the view covers -50 to -450 of the grid. Item 1 ends at 0 and
    // is out, item 2 ends at -100 and stays, item 6 starts at -400 and comes in, item 7 starts at
    // -500 and does not.
    sv->MoveRelative({0, 250, 0});
    EXPECT_EQ(reports, (std::vector<std::string>{"-0", "-1", "+5", "+6"}));
    reports.clear();
    // Items 2 to 6 were in view and no longer exist, yet each is still reported as leaving, so an
    // owner can let go of what it shows for them. Items 0 and 1 remain but lie above the view.
    grid->SetUserDataCount(2, true);
    EXPECT_EQ(reports, (std::vector<std::string>{"-2", "-3", "-4", "-5", "-6"})) << "none of the two is in view";
}

// A switched-off capture camera draws its own layer into the picture; what other cameras show stays out, and
// the frame's drawing is left as it was.
TEST_F(ScrollFixture, CaptureDrawsOnlyTheCameraItself) {
    constexpr int kCaptureLayer = 9;
    // The fixture's camera gives up the capture layer, so the card can reach the picture only
    // through the capture camera.
    camera->SetCullingMask(~(1 << kCaptureLayer));
    auto* rig = Child(root, "Camera_Capture", {3000, 0, 0});
    auto* capture = rig->AddComponent<engine::UICamera>();
    capture->SetCullingMask(1 << kCaptureLayer);
    capture->SetEnabled(false);
    // The camera sees 1136 x 1136 interface pixels into the square picture: the card fills its middle half.
    auto* card = Sprite(rig, "card", 0, {}, 568, 568, "red");
    card->gameObject().layer = kCaptureLayer;
    // Same centre and size as the card but not put on the capture layer: blue would show up in the
    // picture if the culling mask were ignored.
    Sprite(root, "screen", 0, {3000, 0, 0}, 568, 568, "blue");
    world.RunFrames(1);
    // Counted after a full frame, so that the count after the capture can be compared with an
    // ordinary frame's drawing.
    size_t quadsBefore = world.world().drawList().quads.size();

    std::shared_ptr<engine::Texture> picture;
    // The bare component is there only to run the task, since the capture finishes in a later step
    // and hands over its picture through the callback.
    rig->AddComponent<engine::Component>()->StartTask(
        UtilityTools::ScreenCaptureCamera(capture, 100, 100, [&](auto p) { picture = std::move(p); }));
    EXPECT_EQ(picture, nullptr) << "drawn at the end of the frame";
    world.RunFrames(1);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->width, 100);
    ASSERT_EQ(picture->height, 100);
    auto pixel = [&](int x, int y) {
        // Four bytes a pixel in rows of 100: pixel (30, 70) starts at byte (70 * 100 + 30) * 4 =
        // 28120.
        const uint8_t* p = &picture->pixels[size_t(y * 100 + x) * 4];
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    auto atlas = engine::TextureCache::Load("UI/Test.png");
    ASSERT_NE(atlas, nullptr);
    // The expected red is read from the atlas's first pixel rather than written as a constant;
    // only its alpha is fixed at 255.
    std::array<int, 4> red{atlas->pixels[0], atlas->pixels[1], atlas->pixels[2], 255};
    EXPECT_EQ(pixel(50, 50), red);
    EXPECT_EQ(pixel(30, 70), red);
    // The card is 568 of 1136 wide, so it covers pixels 25 to 75 each way. 5 and 95 lie outside it
    // and show opaque black.
    EXPECT_EQ(pixel(5, 5), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(pixel(95, 50), (std::array<int, 4>{0, 0, 0, 255}));
    // The capture must leave the camera as it found it, switched off and with its full rectangle.
    EXPECT_FALSE(capture->enabled());
    EXPECT_EQ(capture->rect(), (engine::Rect{0, 0, 1, 1}));
    EXPECT_EQ(world.world().drawList().quads.size(), quadsBefore);
}

// The toolkit's scrolling components as templates name them, their fields and their links by path.
TEST_F(ScrollFixture, ScrollComponentsReadTheirTemplateFields) {
    // Link paths start at the object that holds the component, so Scroll reaches its sibling as
    // "../Bar". "../Missing" leads nowhere on purpose.
    auto t = engine::Template::Parse(R"({"name": "Shop", "children": [
        {"name": "Bar", "components": [{"type": "UIWidget", "width": 10, "height": 300},
            {"type": "UIScrollBar", "direction": "TopToBottom", "foreground": "Thumb"}],
         "children": [{"name": "Thumb", "components": [{"type": "UIWidget", "width": 10, "height": 10}]}]},
        {"name": "Scroll", "components": [
            {"type": "UIPanel", "clipping": "SoftClip", "clipRegion": [0, 0, 300, 400]},
            {"type": "UIScrollView", "movement": "Vertical", "dragEffect": 1, "momentumAmount": 50,
             "verticalScrollBar": "../Bar", "horizontalScrollBar": "../Missing"}],
         "children": [{"name": "Grid", "components": [
            {"type": "UIGrid", "arrangement": "Vertical", "maxPerLine": 4, "cellWidth": 120, "cellHeight": 80,
             "pivot": "Center", "sorting": "Alphabetic"},
            {"type": "UICenterOnChild", "springStrength": 12}]}]}]})",
                                     "shop");
    ASSERT_NE(t, nullptr);
    // Cleared after parsing, so the single entry expected below comes from Instantiate.
    engine::Diagnostics::Clear();
    GameObject* shop = t->Instantiate(&root->transform());
    auto* sv = shop->transform().Find("Scroll")->gameObject().GetComponent<UIScrollView>();
    ASSERT_NE(sv, nullptr);
    EXPECT_EQ(sv->movement, UIScrollView::Movement::Vertical);
    // The template gives this enum as the number 1, while movement is given by name; both forms
    // are read.
    EXPECT_EQ(sv->dragEffect, UIScrollView::DragEffect::Momentum);
    EXPECT_EQ(sv->momentumAmount, 50);
    ASSERT_TRUE(sv->verticalScrollBar);
    EXPECT_EQ(sv->verticalScrollBar->direction(), engine::UIScrollBar::Direction::TopToBottom);
    EXPECT_EQ(sv->verticalScrollBar->foregroundWidget()->gameObject().name, "Thumb");
    // An ASSERT, because the next line indexes the first entry.
    ASSERT_EQ(engine::Diagnostics::Entries().size(), 1u) << "the missing bar is reported";
    EXPECT_EQ(engine::Diagnostics::Entries()[0].missing, "../Missing");
    engine::Diagnostics::Clear();

    auto* grid = shop->transform().Find("Scroll/Grid")->gameObject().GetComponent<engine::UIGrid>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->arrangement, engine::UIGrid::Arrangement::Vertical);
    EXPECT_EQ(grid->sorting, engine::UIGrid::Sorting::Alphabetic);
    EXPECT_EQ(grid->maxPerLine, 4);
    EXPECT_EQ(grid->cellWidth, 120);
    EXPECT_EQ(grid->pivot, engine::UIPivot::Center);
    auto* center = grid->GetComponent<engine::UICenterOnChild>();
    EXPECT_EQ(center->springStrength, 12);
    // No template field names this link: the view has found the centring component on its child
    // Grid.
    EXPECT_EQ(sv->centerOnChild, center);
}
