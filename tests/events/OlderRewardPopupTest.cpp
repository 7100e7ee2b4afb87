// The older reward popup, which no flow opens: its counts and title by kind, and a claim that stores what it grants
// with the day's mark, paying the day's mission reward once.
#include "AttendanceFixture.h"
#include "Screenshot.h"
#include "data/app/AppTexts.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserPlayData.h"
#include "engine/ui/text/UILabel.h"
#include "events/seasonal/UiPopupReward.h"
#include "framework/core/Culture.h"

namespace {

using OlderReward = test::AttendanceBoard;

// A missing path or a missing label gives "(none)", so the comparison fails with a readable text
// and no null is followed. `popup` itself must not be null.
std::string LabelText(UIPopupBase* popup, const std::string& path) {
    const engine::Transform* t = popup->transform().Find(path);
    const engine::UILabel* label = t ? t->gameObject().GetComponent<engine::UILabel>() : nullptr;
    return label ? label->text() : std::string("(none)");
}

// Push creates the popup by its tag and Open then fills it for `kind`. The handler pops the popup
// when it sends its message, and the tests wait for that by watching for the tag to disappear.
// Null when the pushed popup is not of this type.
UiPopupReward* OpenReward(REWARD_KIND kind) {
    auto* popup = dynamic_cast<UiPopupReward*>(UIPopupBase::Push(UiPopupReward::kTag));
    if (popup) {
        popup->Open(kind);
        popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
    }
    return popup;
}

TEST_F(OlderReward, EachKindShowsItsCountsAndTheClaimGrantsThemOnce) {
    struct Case {
        REWARD_KIND kind;
        int items;
        std::string title;
        // Decides two expectations: whether the claim sets the day's mark and whether it adds
        // stars.
        bool marksTheDay;
    };
    // The streak supplies the 7 in the expected title, and the cleared mark lets the daily case
    // pay.
    app().UserPlay()->winningStreak = 7;
    app().UserDailyMission()->SetGetRewardDailyMission(false);
    const std::string wins = Format::Text(app_data::GameText("winsinarow"), {Format::Number(7)});
    // The order matters. The wins case runs while the day's mark is still false and must leave it
    // so; the daily case then sets it, and the second daily claim after the loop relies on that.
    for (const Case& c : {Case{REWARD_KIND::WINS_IN_A_ROWS, 10, wins, false},
                          Case{REWARD_KIND::DAILY_MISSION, 5, app_data::GameText("missionclear"), true}}) {
        SCOPED_TRACE(int(c.kind));
        // A copy, not a reference, so it keeps the counts from before the claim while the live
        // items change.
        const UserItemData before = items();
        UiPopupReward* popup = OpenReward(c.kind);
        ASSERT_NE(popup, nullptr);
        world().RunFrames(40);  // the opening tween
        EXPECT_EQ(LabelText(popup, "popup/Top/Title"), c.title);
        // The three entries show the same count: "X 10" for the wins in a row and "X 5" for the
        // daily mission.
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(LabelText(popup, "popup/RewardBg/Item" + std::to_string(i) + "/Label"),
                      "X " + std::to_string(c.items));
        if (c.kind == REWARD_KIND::DAILY_MISSION) test::SaveScreenshot(world(), "reward_older_daily.png");
        ASSERT_TRUE(TapIn(popup, "popup/btn_reward"));
        ASSERT_TRUE(world().RunUntil([] { return !UIPopupBase::GetPopupTagName(UiPopupReward::kTag); }, 100));
        EXPECT_EQ(items().hint, before.hint + c.items);
        EXPECT_EQ(items().undo, before.undo + c.items);
        EXPECT_EQ(items().shuffle, before.shuffle + c.items);
        EXPECT_EQ(items().magic, before.magic) << "magic is not among its items";
        // Both sides are booleans, so the wins case fails if stars were added and the daily case
        // fails if none were.
        EXPECT_EQ(items().star > before.star, c.marksTheDay) << "stars only with the day's mission reward";
        EXPECT_EQ(app().UserDailyMission()->_isGetRewardDailyMission, c.marksTheDay);
    }

    // The day's mission reward, once taken, is not paid again.
    const UserItemData taken = items();
    // The mark is now set, so this claim must leave hints and stars as they were, yet the popup
    // still has to take the tap and close.
    UiPopupReward* again = OpenReward(REWARD_KIND::DAILY_MISSION);
    ASSERT_NE(again, nullptr);
    world().RunFrames(40);
    ASSERT_TRUE(TapIn(again, "popup/btn_reward"));
    ASSERT_TRUE(world().RunUntil([] { return !UIPopupBase::GetPopupTagName(UiPopupReward::kTag); }, 100));
    EXPECT_EQ(items().hint, taken.hint);
    EXPECT_EQ(items().star, taken.star);
}

}  // namespace
