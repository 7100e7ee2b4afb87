// The daily pick-a-card in the lobby, through the game's input: the queue deals it to a returning player whose
// mark is due, a tapped card turns and pays at once, and the receive button flies the blue stars into the top bar.
#include <gtest/gtest.h>

#include <string>

#include "GameLaunch.h"
#include "ScreenPicture.h"
#include "Screenshot.h"
#include "data/app/AppManager.h"
#include "data/user/UserItemData.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/text/UILabel.h"
#include "events/daily/UIPopupDailyReward.h"
#include "framework/popups/UIPopupBase.h"

namespace {

UIPopupDailyReward* Daily() {
    return dynamic_cast<UIPopupDailyReward*>(UIPopupBase::GetPopupTagName(UIPopupDailyReward::kTag));
}

std::string TopBlueStars() {
    engine::GameObject* obj = engine::GameObject::Find("UI Root/TopPanel/BlueStar/Label");
    auto* label = obj ? obj->GetComponent<engine::UILabel>() : nullptr;
    return label ? label->text() : std::string("?");
}

int BlueStarCard(const UIPopupDailyReward& popup) {
    for (int i = 0; i < 4; ++i) {
        const DAILY_KIND kind = popup.Cards()[std::size_t(i)]._kind;
        if (kind == DAILY_KIND::BLUESTAR5 || kind == DAILY_KIND::BLUESTAR10) return i;
    }
    return -1;
}

TEST(DailyRewardPlay, APickedCardPaysAtOnceAndItsBlueStarsCountUpIntoTheBar) {
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    game.LaunchReturningPlayer();
    AppManager* app = AppManager::Existing();
    ASSERT_NE(app, nullptr);
    app->SetDailyRewardTime(0);
    app->UserInfoSave();
    ASSERT_TRUE(game.RunUntilLobby());
    ASSERT_TRUE(world.RunUntil([] { return Daily() && Daily()->DealtOut() && Daily()->IsCanTouch(); }, 900))
        << "the lobby deals the daily cards";

    UIPopupDailyReward* popup = Daily();
    const int card = BlueStarCard(*popup);
    ASSERT_GE(card, 0) << "one card always holds blue stars";
    const int count = popup->Cards()[std::size_t(card)]._count;
    const int before = app->UserItem()->_blueStar;
    ASSERT_TRUE(world.Tap(popup->CardTransform(card)->gameObject().Path()));
    EXPECT_EQ(app->UserItem()->_blueStar, before + count) << "paid at the pick";
    EXPECT_GT(app->UserPlay()->dailyRewardTime, AppManager::Now());

    EXPECT_EQ(Daily()->SelectedIndex(), card);
    ASSERT_TRUE(world.RunUntil([] { return Daily() && Daily()->ReceiveShown(); }, 600)) << "every card turns";
    world.RunFrames(2);
    test::WriteScreenshot(world, "daily_reward_turned.png");
    const test::ScreenPicture picture = test::TakeScreenPicture(world);
    EXPECT_LT(picture.LargestColourShare(), 0.8f) << "the cards and the button are drawn, not one flat fill";

    EXPECT_EQ(TopBlueStars(), std::to_string(before));
    ASSERT_TRUE(world.Tap(Daily()->gameObject().Path() + "/popup/Bg/RecvBtn"));
    // The bar steps its counter at each landing star (one star for every five), and the popup waits for the last.
    bool between = false;
    std::string atClose;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            const std::string shown = TopBlueStars();
            if (shown != std::to_string(before) && shown != std::to_string(before + count)) between = true;
            atClose = shown;
            return Daily() == nullptr;
        },
        900))
        << "the popup closes after the fly-in";
    EXPECT_EQ(atClose, std::to_string(before + count)) << "the stars landed before the popup went";
    if (count >= 10) EXPECT_TRUE(between) << "the counter stepped up on the way";
    world.RunFrames(5);
    EXPECT_EQ(TopBlueStars(), std::to_string(before + count));
}

}  // namespace
