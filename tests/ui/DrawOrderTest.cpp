#include <cmath>

#include "engine/ui/UIWidget.h"
#include "ui/UIFixture.h"

using engine::Vector3;

namespace {
using Names = std::vector<std::string>;

void ExpectRectNear(engine::Rect actual, engine::Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01);
    EXPECT_NEAR(actual.y, expected.y, 0.01);
    EXPECT_NEAR(actual.width, expected.width, 0.01);
    EXPECT_NEAR(actual.height, expected.height, 0.01);
}
}  // namespace

// Panels draw by depth wherever they sit in the tree (a nested panel of lower depth draws below its parent's
// widgets); inside a panel widgets draw by depth, then in hierarchy order.
TEST_F(UIFixture, DrawOrderFollowsPanelThenWidgetDepthThenSiblingOrder) {
    auto* back = Panel(root, "Back", 0);
    Sprite(&back->gameObject(), "back_top", 5);
    Sprite(&back->gameObject(), "back_low", 1);
    Sprite(&back->gameObject(), "back_low_second", 1);
    auto* nestedBelow = Panel(&back->gameObject(), "NestedBelow", -1);
    Sprite(&nestedBelow->gameObject(), "nested_below", 100);
    auto* front = Panel(root, "Front", 2);
    Sprite(&front->gameObject(), "front", -50);
    auto* nestedAbove = Panel(&front->gameObject(), "NestedAbove", 3);
    Sprite(&nestedAbove->gameObject(), "nested_above", 0);
    // Equal panel depths keep hierarchy order.
    auto* tie = Panel(root, "Tie", 2);
    Sprite(&tie->gameObject(), "tie", -100);

    world.RunFrames(1);
    EXPECT_EQ(DrawnNames(),
              (Names{"nested_below", "back_low", "back_low_second", "back_top", "front", "tie", "nested_above"}));

    // Depth changes take effect in the next frame; so does a sibling swap.
    nestedAbove->SetDepth(0);
    front->transform().SetAsFirstSibling();
    world.RunFrames(1);
    EXPECT_EQ(DrawnNames(),
              (Names{"nested_below", "nested_above", "back_low", "back_low_second", "back_top", "front", "tie"}));
}

// A second camera of greater depth draws after everything of the first, whatever the panel depths.
TEST_F(UIFixture, CamerasDrawInDepthOrder) {
    constexpr int kOverlayLayer = 8;
    camera->SetCullingMask(~(1 << kOverlayLayer));
    auto* overlayCam = Child(root, "OverlayCamera")->AddComponent<engine::UICamera>();
    overlayCam->SetDepth(5);
    overlayCam->SetCullingMask(1 << kOverlayLayer);
    auto* low = Panel(root, "Low", -100);
    auto* overlay = Sprite(&low->gameObject(), "overlay", 0);
    overlay->gameObject().layer = kOverlayLayer;
    auto* high = Panel(root, "High", 100);
    Sprite(&high->gameObject(), "main", 0);

    world.RunFrames(1);
    EXPECT_EQ(DrawnNames(), (Names{"main", "overlay"}));
    overlayCam->SetDepth(-1);
    world.RunFrames(1);
    EXPECT_EQ(DrawnNames(), (Names{"overlay", "main"}));
}

// Cameras of one depth draw in the order of the hierarchy, whichever was switched on last.
TEST_F(UIFixture, CamerasOfOneDepthDrawInHierarchyOrder) {
    constexpr int kSecondLayer = 9;
    camera->SetCullingMask(~(1 << kSecondLayer));
    auto* second = Child(root, "SecondCamera")->AddComponent<engine::UICamera>();
    second->SetCullingMask(1 << kSecondLayer);
    auto* panel = Panel(root, "Panel", 100);
    Sprite(&panel->gameObject(), "first_sees", 0);
    auto* low = Panel(root, "Low", -100);
    Sprite(&low->gameObject(), "second_sees", 0)->gameObject().layer = kSecondLayer;

    world.RunFrames(1);
    EXPECT_EQ(DrawnNames(), (Names{"first_sees", "second_sees"}));
    camera->SetEnabled(false);
    camera->SetEnabled(true);
    world.RunFrames(1);
    EXPECT_EQ(DrawnNames(), (Names{"first_sees", "second_sees"})) << "switched on again, still first";
    second->transform().SetAsFirstSibling();
    world.RunFrames(1);
    EXPECT_EQ(DrawnNames(), (Names{"second_sees", "first_sees"})) << "moved before the first in the hierarchy";
}

// Alpha multiplies down through panels and widgets; what fades out, or is switched off, draws nothing.
TEST_F(UIFixture, AlphaMultipliesThroughPanelsAndParentWidgets) {
    auto* panel = Panel(root, "Panel", 0);
    panel->SetAlpha(0.5f);
    auto* container = Child(&panel->gameObject(), "Container")->AddComponent<engine::UIWidget>();
    container->SetAlpha(0.5f);
    auto* sprite = Sprite(&container->gameObject(), "sprite", 0);
    sprite->SetColor({1, 0.5f, 1, 0.8f});

    world.RunFrames(1);
    auto quads = QuadsOf(sprite);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0]->color.a, 0.2f);
    EXPECT_FLOAT_EQ(quads[0]->color.g, 0.5f);
    EXPECT_FLOAT_EQ(sprite->finalAlpha(), 0.2f);

    panel->SetAlpha(0);
    world.RunFrames(1);
    EXPECT_TRUE(QuadsOf(sprite).empty());
    panel->SetAlpha(1);
    container->gameObject().SetActive(false);
    world.RunFrames(1);
    EXPECT_TRUE(QuadsOf(sprite).empty());
    EXPECT_EQ(sprite->renderOrder(), -1);
}

// A clipping panel cuts its widgets to its region on screen, inside the region of a clipping panel above it;
// a widget wholly outside draws nothing.
TEST_F(UIFixture, ClippingPanelsCutTheirWidgets) {
    auto* outer = Panel(root, "Outer", 0);
    outer->SetClipping(engine::UIPanelClipping::SoftClip);
    outer->SetBaseClipRegion({{0, 0}, {200, 200}});
    auto* inner = Panel(&outer->gameObject(), "Inner", 1);
    inner->transform().SetLocalPosition({100, 0, 0});
    inner->SetClipping(engine::UIPanelClipping::SoftClip);
    inner->SetBaseClipRegion({{0, 0}, {100, 400}});
    auto* inside = Sprite(&inner->gameObject(), "inside", 0, {}, 300, 300);
    auto* outside = Sprite(&outer->gameObject(), "outside", 0, {300, 0, 0}, 50, 50);

    world.RunFrames(1);
    auto quads = QuadsOf(inside);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_TRUE(quads[0]->clipped);
    // Inner spans x 370..470 on screen, the outer y 468..668 and x 220..420.
    ExpectRectNear(quads[0]->clip, {370, 468, 50, 200});
    EXPECT_TRUE(QuadsOf(outside).empty());

    // Moving the clip offset moves the region with it.
    outer->SetClipOffset({100, 0});
    world.RunFrames(1);
    ExpectRectNear(QuadsOf(inside).at(0)->clip, {370, 468, 100, 200});
}

// Corners are transformed one by one, so a card turned about its Y axis draws narrower, and z is dropped.
TEST_F(UIFixture, TurnedWidgetDrawsItsFourTransformedCorners) {
    auto* panel = Panel(root, "Panel", 0);
    auto* card = Sprite(&panel->gameObject(), "card", 0, {0, 0, 40}, 100, 140);
    card->transform().SetLocalEulerAngles({0, 60, 0});

    world.RunFrames(1);
    auto quads = QuadsOf(card);
    ASSERT_EQ(quads.size(), 1u);
    const auto& c = quads[0]->corners;
    EXPECT_NEAR(c[1].x - c[0].x, 100 * std::cos(60 * engine::Mathf::Deg2Rad), 0.01);
    EXPECT_NEAR(c[0].x + c[1].x, 640, 0.01);  // still centred
    EXPECT_NEAR(c[3].y - c[0].y, 140, 0.01);
    EXPECT_NEAR(c[0].y, 568 - 70, 0.01);
}
