// The weekend event's board: the reveal of the cards found since it last showed, the prize taken with its grant
// in one save, and a board after the weekend that holds a prize not yet taken.
#include <algorithm>
#include <string>

#include "AttendanceFixture.h"
#include "Screenshot.h"
#include "data/user/UserPlayData.h"
#include "data/user/UserWeekendEvent.h"
#include "engine/objects/Transform.h"
#include "events/weekend/UIPopupWeekendEvent.h"
#include "match/hud/TopUI.h"

namespace {

using WeekendBoard = test::AttendanceBoard;

WeekendEventData& StartWeekend() {
    UserWeekendEvent& weekend = *AppManager::Existing()->UserWeekendEvent();
    weekend.Init();
    return *weekend.GetCurrentWeekendEventData();
}

// Cards 1 to 5 (row 0) and 6 and 7 found; `fresh` of them since the board last showed.
void FindCards(WeekendEventData& slot, std::initializer_list<int> cards, bool fresh) {
    for (int id : cards) {
        slot.SetGoldCard(id);
        if (fresh) slot.SetNewGoldCardGet((id - 1) / 5, (id - 1) % 5);
    }
}

UIPopupWeekendEvent* OpenBoard(test::TestWorld& world) {
    UIPopupBase* popup = PopupOpeners::Missions().OpenWeekendEvent();
    if (popup) popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
    world.RunFrames(2);
    return dynamic_cast<UIPopupWeekendEvent*>(popup);
}

TEST_F(WeekendBoard, RevealsTheCardsFoundSinceItLastShowedAndOffersTheCompletedRowsPrize) {
    SetLocal(2026, 5, 23, 15);  // a Saturday
    WeekendEventData& slot = StartWeekend();
    FindCards(slot, {6, 7}, false);
    FindCards(slot, {1, 2, 3, 4, 5}, true);
    UIPopupWeekendEvent* board = OpenBoard(world());
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->Revealing());
    EXPECT_FALSE(board->CellShown(0, 4)) << "a new card waits for its reveal";
    EXPECT_TRUE(board->CellShown(1, 0)) << "a card seen before shows at once";
    ASSERT_TRUE(world().RunUntil([board] { return !board->Revealing(); }, 200));
    for (int c = 0; c < 5; ++c) {
        EXPECT_TRUE(board->CellShown(0, c)) << c;
        EXPECT_FALSE(slot.IsNewGetCard(0, c)) << "revealed";
    }
    EXPECT_TRUE(board->CellShown(1, 1));
    EXPECT_FALSE(board->CellShown(1, 2));
    EXPECT_TRUE(board->RowClaimable(0));
    EXPECT_FALSE(board->RowClaimable(1));
    EXPECT_EQ(board->TimeText(), "1d 9h 0m");
    world().RunFrames(30);
    test::SaveScreenshot(world(), "weekend_board.png");
}

TEST_F(WeekendBoard, APrizeIsMarkedTakenAndGrantedInOneSaveAtItsTap) {
    SetLocal(2026, 5, 24, 10);  // a Sunday
    WeekendEventData& slot = StartWeekend();
    FindCards(slot, {1, 2, 3, 4, 5}, false);
    const UserItemData before = items();
    UIPopupWeekendEvent* board = OpenBoard(world());
    ASSERT_NE(board, nullptr);
    world().RunFrames(30);
    ASSERT_TRUE(TapIn(board, "Anchor/Contents/Content2/0/BgLine/Sprite"));
    EXPECT_TRUE(slot.getReward1);
    EXPECT_EQ(items().hint, before.hint + 4);
    EXPECT_EQ(items().magic, before.magic + 4);
    EXPECT_EQ(items()._blueStar, before._blueStar + 30);
    EXPECT_FALSE(board->RowClaimable(0));
    EXPECT_TRUE(board->RewardPanelShown());
    world().RunFrames(10);
    test::SaveScreenshot(world(), "weekend_prize.png");
    TapIn(board, "Anchor/Contents/Content2/0/BgLine/Sprite");
    EXPECT_EQ(items().hint, before.hint + 4) << "taken once";

    // What the store holds: the prize and its grant together.
    app().UserInfoLoad();
    EXPECT_TRUE(AppManager::Existing()->UserWeekendEvent()->GetCurrentWeekendEventData()->getReward1);
    EXPECT_EQ(items().hint, before.hint + 4);

    world().Back();
    world().RunFrames(2);
    EXPECT_FALSE(board->RewardPanelShown());
    world().Back();
    EXPECT_TRUE(world().RunUntil([] { return !UIPopupBase::GetPopupTagName("ui_popup_weekendevent"); }, 100));
}

// Open, the board holds the top bar's three counters (the prizes it pays stay in view) and a row whose prize can
// be taken pulses; closed, the counters are back on the bar.
TEST_F(WeekendBoard, TheOpenBoardHoldsTheCountersAndATakeablePrizePulses) {
    SetLocal(2026, 5, 23, 15);  // a Saturday
    WeekendEventData& slot = StartWeekend();
    FindCards(slot, {1, 2, 3, 4, 5}, false);
    TopUI* bar = TopUI::Instance();
    ASSERT_NE(bar, nullptr);
    UIPopupWeekendEvent* board = OpenBoard(world());
    ASSERT_NE(board, nullptr);
    auto inBoard = [board](const engine::GameObject* element) {
        for (const engine::Transform* t = element ? &element->transform() : nullptr; t; t = t->parent())
            if (t == &board->transform()) return true;
        return false;
    };
    ASSERT_TRUE(world().RunUntil([&] { return inBoard(bar->CoinElement()); }, 120)) << "after the opening";
    EXPECT_TRUE(inBoard(bar->ComboElement()));
    EXPECT_TRUE(inBoard(bar->BlueStarElement()));

    auto scaleOf = [board](int row) {
        return board->transform()
            .Find("Anchor/Contents/Content2/" + std::to_string(row) + "/BgLine/Sprite")
            ->localScale()
            .x;
    };
    float widest = 1;
    for (int i = 0; i < 40; ++i) {
        world().RunFrames(1);
        widest = std::max(widest, scaleOf(0));
        EXPECT_FLOAT_EQ(scaleOf(1), 1) << "nothing to take in row 1";
    }
    EXPECT_GT(widest, 1.02f) << "the takeable prize pulses";
    ASSERT_TRUE(TapIn(board, "Anchor/Contents/Content2/0/BgLine/Sprite"));
    world().RunFrames(2);
    EXPECT_FLOAT_EQ(scaleOf(0), 1) << "taken, it stands still";

    world().Back();
    world().RunFrames(2);
    world().Back();
    ASSERT_TRUE(world().RunUntil([] { return !UIPopupBase::GetPopupTagName("ui_popup_weekendevent"); }, 100));
    for (const engine::GameObject* element : {bar->CoinElement(), bar->ComboElement(), bar->BlueStarElement()}) {
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->transform().parent(), &bar->transform());
    }
}

TEST_F(WeekendBoard, AfterTheWeekendABoardWithAPrizeStaysOpenUntilItIsTaken) {
    SetLocal(2026, 5, 24, 23);
    WeekendEventData& slot = StartWeekend();
    FindCards(slot, {16, 17, 18, 19, 20}, false);
    SetLocal(2026, 5, 25, 9);  // Monday
    const int coins = items().GetCoin(0);
    UIPopupWeekendEvent* board = OpenBoard(world());
    ASSERT_NE(board, nullptr);
    world().RunFrames(30);
    EXPECT_FALSE(board->CheckCanClose());
    EXPECT_EQ(board->TimeText(), "-");
    world().Back();
    world().RunFrames(20);
    ASSERT_NE(UIPopupBase::GetPopupTagName("ui_popup_weekendevent"), nullptr);
    ASSERT_TRUE(TapIn(board, "Anchor/Contents/Content2/3/BgLine/Sprite"));
    EXPECT_EQ(items().GetCoin(0), coins + 10000);
    EXPECT_TRUE(board->CheckCanClose());
    board->OnClickRewardOk();
    world().Back();
    EXPECT_TRUE(world().RunUntil([] { return !UIPopupBase::GetPopupTagName("ui_popup_weekendevent"); }, 100));
}

}  // namespace
