// The keep-streak question as a player with a streak meets it from the bottom bar's new game: the streak, the
// player's own stars beside their star and the keep button's price beside a star of its own are all readable on
// what they are drawn on.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameLaunch.h"
#include "KeepStreakPrompt.h"
#include "ScreenPicture.h"
#include "Screenshot.h"
#include "data/app/AppManager.h"
#include "data/user/UserItemData.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"

namespace {

template <typename T>
T* Part(UIPopupBase* popup, const std::string& child) {
    engine::GameObject* object = engine::GameObject::Find(popup->gameObject().Path() + "/" + child);
    return object && object->activeInHierarchy() ? object->GetComponent<T>() : nullptr;
}

// The share of a label's drawn box that differs from what lies just left of it: white words on a white panel
// leave next to nothing.
float Contrast(const test::ScreenPicture& picture, engine::Rect box) {
    const engine::Color ground = picture.At(int(box.x) - 3, int(box.y + box.height / 2));
    return picture.ShareUnlike(box, ground);
}

class KeepStreakPrompt : public ::testing::Test {
protected:
    test::TestWorld& world() { return game.world(); }

    test::GameLaunch game;
};

TEST_F(KeepStreakPrompt, ShowsTheStreakTheOwnStarsAndTheStarPriceReadably) {
    game.LaunchReturningPlayer();
    AppManager* app = AppManager::Existing();
    ASSERT_TRUE(app && app->UserPlay() && app->UserItem());
    app->UserPlay()->winningStreak = 7;
    app->UserPlay()->winsinarowKeepCount = 0;
    app->UserItem()->star = 1234;
    app->UserInfoSave();
    UIPopupBase* ask = nullptr;
    ASSERT_NO_FATAL_FAILURE(test::OpenKeepStreakPrompt(game, ask));
    test::SaveScreenshot(world(), "keep_streak.png");
    const test::ScreenPicture picture = test::TakeScreenPicture(world());
    const engine::DrawList& drawn = world().world().drawList();

    // The texts: the streak, the own stars, the price of a keep (a streak of 7 not kept before: 25 stars).
    struct Expect {
        const char* path;
        const char* text;
    };
    for (const Expect& e : {Expect{"ui_bg/winsinarow", "7"}, Expect{"ui_bg/myStar/value", "1,234"},
                            Expect{"btn_group/btn_star/ui_count", "25"}}) {
        SCOPED_TRACE(e.path);
        auto* label = Part<engine::UILabel>(ask, e.path);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), e.text);
        const std::optional<engine::Rect> box = test::DrawnBounds(drawn, *label);
        ASSERT_TRUE(box.has_value()) << "drawn";
        EXPECT_GT(Contrast(picture, *box), 0.15f) << "readable on what it lies on";
    }

    // Each count stands beside its star: on the star's row, starting just right of it.
    struct Pair {
        const char* star;
        const char* count;
    };
    for (const Pair& p : {Pair{"ui_bg/myStar", "ui_bg/myStar/value"},
                          Pair{"btn_group/btn_star/ui_star", "btn_group/btn_star/ui_count"}}) {
        SCOPED_TRACE(p.star);
        auto* star = Part<engine::UISprite>(ask, p.star);
        auto* count = Part<engine::UILabel>(ask, p.count);
        ASSERT_TRUE(star && count) << "a star and its count";
        EXPECT_EQ(star->spriteName(), "shopstar");
        const std::optional<engine::Rect> s = test::DrawnBounds(drawn, *star), c = test::DrawnBounds(drawn, *count);
        ASSERT_TRUE(s && c);
        const float gap = c->x - (s->x + s->width);
        EXPECT_GE(gap, 0.f) << "the count is right of the star, not on it";
        EXPECT_LE(gap, 16.f) << "the count is beside the star";
        const float starMid = s->y + s->height / 2;
        EXPECT_TRUE(starMid > c->y && starMid < c->y + c->height) << "on the star's row";
    }
}

}  // namespace
