/*
 * Runs linear fades and a colour change on a panel and its children, checking them halfway and
 * after their end.
 */
#include "engine/motion/Tween.h"
#include "engine/ui/text/UILabel.h"
#include "ui/UIFixture.h"

// Widgets and panels are what the alpha and colour tweens write to.
TEST_F(UIFixture, FadeAndColourTweensDriveWidgetsAndPanels) {
    auto* panel = Panel(root, "Panel", 0);
    auto* sprite = Sprite(&panel->gameObject(), "sprite", 0);
    auto* label = Child(&panel->gameObject(), "Label")->AddComponent<engine::UILabel>();
    label->SetText("x");
    engine::Tweens::Fade(panel, 0.5f, 0.2f).SetEase(engine::Ease::Linear);
    engine::Tweens::Fade(sprite, 0.f, 0.2f).SetEase(engine::Ease::Linear);
    engine::Tweens::ColorTo(label, engine::Color{1, 0, 0, 1}, 0.2f).SetEase(engine::Ease::Linear);
    world.RunSeconds(0.1f);
    // Halfway through, the panel has gone from 1 to 0.75 and the sprite from 1 to 0.5, so together
    // they give 0.375.
    EXPECT_NEAR(sprite->finalAlpha(), 0.75f * 0.5f, 0.03);
    world.RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(panel->alpha(), 0.5f);
    EXPECT_TRUE(QuadsOf(sprite).empty());  // faded out
    EXPECT_EQ(label->color(), (engine::Color{1, 0, 0, 1}));
    ASSERT_FALSE(QuadsOf(label).empty());
    // The label's own alpha is 1; the 0.5 in its quad comes from the panel.
    EXPECT_EQ(QuadsOf(label)[0]->color, (engine::Color{1, 0, 0, 0.5f}));
}
