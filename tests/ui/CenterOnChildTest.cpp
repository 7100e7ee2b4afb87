#include "engine/ui/scrolling/SpringPanel.h"
#include "engine/ui/scrolling/UICenterOnChild.h"
#include "ui/ScrollFixture.h"

using engine::GameObject;
using engine::UIScrollView;
using engine::Vector2;

namespace {

// A horizontal view 400 wide over five cards 250 apart (card i at x = 250 i), the first in the middle, on a
// backdrop that reaches half a view beyond the first and the last card.
class CenterFixture : public ScrollFixture {
protected:
    CenterFixture() {
        sv = ScrollView("Carousel", {400, 200}, UIScrollView::Movement::Horizontal);
        Block(&sv->gameObject(), "Backdrop", {500, 0, 0}, 1400, 200);
        auto* cards = Child(&sv->gameObject(), "Cards");
        for (int i = 0; i < 5; ++i) Block(cards, "card" + std::to_string(i), {250.f * float(i), 0, 0}, 200, 200);
        center = cards->AddComponent<engine::UICenterOnChild>();
        center->onCenter = [this](GameObject* card) { reports.push_back(card->name); };
        center->onFinished = [this] { ++finished; };
        world.RunFrames(1);
        reports.clear();
        finished = 0;
    }
    float X() const { return sv->transform().localPosition().x; }
    // The card nearest the view's middle for the content where it is.
    int NearestNow() const { return int(std::lround(-X() / 250)); }

    UIScrollView* sv = nullptr;
    engine::UICenterOnChild* center = nullptr;
    std::vector<std::string> reports;
    int finished = 0;
    const Vector2 kMiddle{320, 568};
};

}  // namespace

TEST_F(CenterFixture, ReleasedDragCentresTheNearestCard) {
    EXPECT_EQ(sv->centerOnChild, center);
    // A slow drag of about 300 px to the left, held until the momentum is gone.
    Gesture(kMiddle, kMiddle - Vector2{300, 0}, 30, 20, false);
    ASSERT_EQ(NearestNow(), 1) << "content at " << X();
    world.TouchUp(kMiddle - Vector2{300, 0});
    world.RunFrames(1);
    EXPECT_EQ(reports, std::vector<std::string>{"card1"});
    EXPECT_EQ(center->centeredObject()->name, "card1");
    EXPECT_EQ(finished, 0);
    ASSERT_TRUE(Settle([&] { return sv->transform().localPosition(); }));
    EXPECT_NEAR(X(), -250, 0.1);
    EXPECT_EQ(finished, 1);
}

// A flick looks ahead to where its momentum would have carried the content.
TEST_F(CenterFixture, FlickCentresFurtherOnThanTheNearestCard) {
    Gesture(kMiddle + Vector2{90, 0}, kMiddle - Vector2{310, 0}, 5, 0, false);
    int nearestAtRelease = NearestNow();
    world.TouchUp(kMiddle - Vector2{310, 0});
    ASSERT_TRUE(Settle([&] { return sv->transform().localPosition(); }));
    int centred = int(std::lround(-X() / 250));
    EXPECT_GT(centred, nearestAtRelease);
    EXPECT_NEAR(X(), -250.f * float(centred), 0.1);
    EXPECT_EQ(reports.back(), "card" + std::to_string(centred));
}

TEST_F(CenterFixture, SwitchedOffItLetsTheViewSpringBackInstead) {
    center->SetEnabled(false);
    EXPECT_FALSE(sv->centerOnChild);
    Gesture(kMiddle, kMiddle - Vector2{300, 0}, 30, 20);
    ASSERT_TRUE(Settle([&] { return sv->transform().localPosition(); }));
    EXPECT_TRUE(reports.empty());
    EXPECT_GT(-X(), 250.5f) << "left where the drag ended, between two cards";
}
