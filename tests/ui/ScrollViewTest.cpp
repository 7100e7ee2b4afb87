#include "engine/ui/scrolling/SpringPanel.h"
#include "ui/ScrollFixture.h"

using engine::UIScrollView;
using engine::Vector2;
using engine::Vector3;

namespace {

// A vertical view 300 x 400 over one block 2000 high whose top starts at the view's top: the content may move
// from y 0 (top) to 1600 (bottom showing).
class ScrollViewFixture : public ScrollFixture {
protected:
    ScrollViewFixture() {
        sv = ScrollView("Scroll", {300, 400}, UIScrollView::Movement::Vertical);
        content = Block(&sv->gameObject(), "Content", {0, -800, 0}, 300, 2000);
    }
    float Y() const { return sv->transform().localPosition().y; }
    bool SpringRunning() const {
        auto* sp = sv->GetComponent<engine::SpringPanel>();
        return sp && sp->enabled();
    }

    UIScrollView* sv = nullptr;
    engine::GameObject* content = nullptr;
    const Vector2 kInside{320, 500};
};

}  // namespace

// The clip region stays on screen while the content moves under it: every move shifts the clip offset back.
TEST_F(ScrollViewFixture, ContentFollowsTheFingerUnderAFixedClipRegion) {
    Gesture(kInside, kInside + Vector2{0, 200}, 10, 10);
    EXPECT_GT(Y(), 150);
    EXPECT_LE(Y(), 200);
    auto* panel = sv->panel();
    EXPECT_FLOAT_EQ(panel->clipOffset().y, -Y());
    EXPECT_FLOAT_EQ(sv->transform().localPosition().x, 0);  // a vertical view never moves sideways
}

TEST_F(ScrollViewFixture, ReleasedFlickCoastsAndStopsWithinBounds) {
    Gesture(kInside, kInside + Vector2{0, 240}, 6, 0, false);
    world.TouchUp(kInside + Vector2{0, 240});
    world.RunFrames(1);
    float atRelease = Y();
    ASSERT_GT(sv->currentMomentum().y, 0);
    world.RunFrames(5);
    EXPECT_GT(Y(), atRelease + 20) << "the content coasts on after the finger left";
    ASSERT_TRUE(Settle([&] { return sv->transform().localPosition(); }));
    world.RunFrames(30);
    EXPECT_EQ(sv->currentMomentum(), Vector3{}) << "the momentum dies out to nothing";
    EXPECT_GT(Y(), atRelease);
    EXPECT_LE(Y(), 1600);
}

// Pulled past an end the content follows the finger half as far, and a release springs it back exactly there;
// a flick past the other end loses its momentum at the edge and springs back too.
TEST_F(ScrollViewFixture, PulledPastAnEndItSpringsBack) {
    Gesture(kInside + Vector2{0, 250}, kInside, 25, 10, false);
    float pulled = -Y();
    EXPECT_GT(pulled, 60);
    EXPECT_LT(pulled, 170) << "250 px of finger pull the content about half as far";
    world.TouchUp(kInside);
    world.RunFrames(1);
    EXPECT_TRUE(SpringRunning());
    ASSERT_TRUE(Settle([&] { return sv->transform().localPosition(); }));
    EXPECT_NEAR(Y(), 0, 0.1);
    EXPECT_FALSE(SpringRunning());

    sv->MoveRelative({0, 1450, 0});
    Gesture(kInside, kInside + Vector2{0, 600}, 6);
    bool wentPast = false;
    ASSERT_TRUE(Settle([&] { return sv->transform().localPosition(); }, [&] { wentPast |= Y() > 1600.5f; }));
    EXPECT_TRUE(wentPast);
    EXPECT_NEAR(Y(), 1600, 0.1);
    EXPECT_EQ(sv->currentMomentum(), Vector3{});
}

TEST_F(ScrollViewFixture, WithoutSpringTheContentNeverLeavesItsBounds) {
    sv->dragEffect = UIScrollView::DragEffect::None;
    float highest = 0;
    Gesture(kInside + Vector2{0, 250}, kInside, 25, 0, true, [&] { highest = std::max(highest, -Y()); });
    EXPECT_NEAR(highest, 0, 0.5);
}

// A touch that comes up on an object switched off meanwhile never reaches the scroll view through it; the view
// lets go all the same.
TEST_F(ScrollViewFixture, ReleaseIsNotLostWhenTheTouchedObjectGoesOff) {
    Gesture(kInside + Vector2{0, 250}, kInside, 25, 0, false);
    content->SetActive(false);
    auto* other = Block(&sv->gameObject(), "Other", {0, -800, 0}, 300, 2000);
    world.TouchUp(kInside);
    world.RunFrames(2);
    EXPECT_FALSE(sv->isPressed());
    EXPECT_TRUE(SpringRunning()) << "the release springs the pulled content back";
    (void)other;
}

TEST_F(ScrollViewFixture, ResetPositionPutsTheContentTopAtTheViewTop) {
    sv->MoveRelative({0, 700, 0});
    sv->ResetPosition();
    EXPECT_NEAR(Y(), 0, 1e-3);
    EXPECT_NEAR(sv->panel()->finalClipRegion().center.y, 0, 1e-3);
    sv->SetDragAmount(0, 1, false);
    EXPECT_NEAR(Y(), 1600, 1e-3);
}

// The mouse wheel reaches the scroll view through what lies under the pointer, as the platform reports it.
// One wheel step carries the content about a list row, eased in through the momentum rather than jumped; the
// factor scales it, and a turn the other way brings the content back.
TEST_F(ScrollViewFixture, TheWheelScrollsTheViewUnderThePointer) {
    world.Scroll({20, 1100}, -40);  // over nothing that takes touches
    world.RunFrames(5);
    EXPECT_FLOAT_EQ(Y(), 0);

    world.Scroll(kInside, -1);
    world.RunFrames(2);  // delivered in the first frame, moving from the second
    EXPECT_GT(Y(), 0);
    EXPECT_LT(Y(), UIScrollView::kWheelStep / 2) << "the step eases in";
    ASSERT_TRUE(Settle([&] { return sv->transform().localPosition(); }));
    EXPECT_NEAR(Y(), 80, 0.5) << "one step is about a list row";

    struct Turn {
        float steps;  // positive away from the player
        float factor;
        float y;  // where the content comes to rest
    };
    // Turned towards the player the content rises, as it does under a finger moving up.
    for (const Turn& t : std::initializer_list<Turn>{
             {-3, 1, 320},
             {2, 1, 160},
             {-2, 0.5f, 240},
             {-1, 2.5f, 440},
         }) {
        SCOPED_TRACE(testing::Message() << t.steps << " steps at factor " << t.factor);
        sv->scrollWheelFactor = t.factor;
        world.Scroll(kInside, t.steps);
        ASSERT_TRUE(Settle([&] { return sv->transform().localPosition(); }));
        EXPECT_NEAR(Y(), t.y, 0.5);
    }

    sv->scrollWheelFactor = 1;
    world.Scroll(kInside, -40);
    ASSERT_TRUE(Settle([&] { return sv->transform().localPosition(); }));
    EXPECT_NEAR(Y(), 1600, 0.5) << "a long turn stops at the end";

    sv->scrollWheelFactor = 0;
    world.Scroll(kInside, 40);
    Settle([&] { return sv->transform().localPosition(); });
    EXPECT_NEAR(Y(), 1600, 0.01) << "a view without a wheel factor ignores the wheel";
}
