// The weekend event's board: the reveal of the cards found since it last showed, the prize taken with its grant
// in one save, and a board after the weekend that holds a prize not yet taken.
#include <algorithm>
#include <string>
#include <vector>

#include "AttendanceFixture.h"
#include "Screenshot.h"
#include "data/user/UserPlayData.h"
#include "data/user/UserWeekendEvent.h"
#include "engine/audio/Audio.h"
#include "engine/audio/VirtualMixer.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "events/weekend/UIPopupWeekendEvent.h"
#include "match/hud/TopUI.h"

namespace {

using WeekendBoard = test::AttendanceBoard;

// Call this after SetLocal, because which weekend is current depends on the clock. The returned
// slot is the live data that the board reads and that a claim changes.
WeekendEventData& StartWeekend() {
    UserWeekendEvent& weekend = *AppManager::Existing()->UserWeekendEvent();
    weekend.Init();
    return *weekend.GetCurrentWeekendEventData();
}

// Cards 1 to 5 (row 0) and 6 and 7 found; `fresh` of them since the board last showed.
void FindCards(WeekendEventData& slot, std::initializer_list<int> cards, bool fresh) {
    for (int id : cards) {
        // Card ids start at 1 and run five to a row, while rows and columns start at 0. Id 7 gives
        // row (7 - 1) / 5 = 1 and column (7 - 1) % 5 = 1; id 20 gives row 3 and column 4. A card
        // that is not fresh is only marked as found, so the board shows it without a reveal.
        slot.SetGoldCard(id);
        if (fresh) slot.SetNewGoldCardGet((id - 1) / 5, (id - 1) % 5);
    }
}

// The prize panel stands open, or is gone, and the board takes taps again.
bool PanelStands(UIPopupWeekendEvent* board) {
    // The touch check belongs to the condition: a tap or back key sent while the board still
    // refuses input would be lost, and the step after it would fail for the wrong reason.
    return board->RewardPanelShown() && !board->RewardPanelMoving() && board->IsCanTouch();
}
bool PanelGone(UIPopupWeekendEvent* board) {
    return !board->RewardPanelShown() && board->IsCanTouch();
}

// Counts how often `clip` appears in the mixer's history, which includes earlier sounds, so
// callers compare before and after. Without a VirtualMixer it gives -1 both times, and an expected
// rise of one then fails.
int Started(SoundClip clip) {
    auto* mixer = dynamic_cast<engine::VirtualMixer*>(&engine::Audio::Mixer());
    if (!mixer) return -1;
    int n = 0;
    for (const auto& s : mixer->History()) n += s.clip == EnumName(clip) ? 1 : 0;
    return n;
}

// The handler pops the board when it sends its message. Only two frames are run, so the board is
// still opening when this returns, and tests that tap it wait further. Null when no board opened.
UIPopupWeekendEvent* OpenBoard(test::TestWorld& world) {
    UIPopupBase* popup = PopupOpeners::Missions().OpenWeekendEvent();
    if (popup) popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
    world.RunFrames(2);
    return dynamic_cast<UIPopupWeekendEvent*>(popup);
}

TEST_F(WeekendBoard, RevealsTheCardsFoundSinceItLastShowedAndOffersTheCompletedRowsPrize) {
    SetLocal(2026, 5, 23, 15);  // a Saturday
    WeekendEventData& slot = StartWeekend();
    // Cards 6 and 7 are the first two of row 1 and were already seen; cards 1 to 5 fill row 0 and
    // are new. One board thus shows both ways a card can appear.
    FindCards(slot, {6, 7}, false);
    FindCards(slot, {1, 2, 3, 4, 5}, true);
    UIPopupWeekendEvent* board = OpenBoard(world());
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->Revealing());
    // Column 4 holds the last card of the new row.
    EXPECT_FALSE(board->CellShown(0, 4)) << "a new card waits for its reveal";
    EXPECT_TRUE(board->CellShown(1, 0)) << "a card seen before shows at once";
    ASSERT_TRUE(world().RunUntil([board] { return !board->Revealing(); }, 200));
    for (int c = 0; c < 5; ++c) {
        EXPECT_TRUE(board->CellShown(0, c)) << c;
        // The reveal also clears the new mark in the saved data's slot, so these cards will not be
        // revealed again at the next opening.
        EXPECT_FALSE(slot.IsNewGetCard(0, c)) << "revealed";
    }
    EXPECT_TRUE(board->CellShown(1, 1));
    // Card 8 was not found, so its cell stays empty, and row 1 with two of its five cards offers
    // no prize.
    EXPECT_FALSE(board->CellShown(1, 2));
    EXPECT_TRUE(board->RowClaimable(0));
    EXPECT_FALSE(board->RowClaimable(1));
    // From Saturday 15:00 to the end of Sunday are 9 + 24 = 33 hours, shown as 1 day and 9 hours.
    EXPECT_EQ(board->TimeText(), "1d 9h 0m");
    world().RunFrames(30);
    test::SaveScreenshot(world(), "weekend_board.png");
}

TEST_F(WeekendBoard, APrizeIsMarkedTakenAndGrantedInOneSaveAtItsTap) {
    SetLocal(2026, 5, 24, 10);  // a Sunday
    WeekendEventData& slot = StartWeekend();
    FindCards(slot, {1, 2, 3, 4, 5}, false);
    // A copy of the items, so the prize can be measured against it after the live counts have
    // changed.
    const UserItemData before = items();
    UIPopupWeekendEvent* board = OpenBoard(world());
    ASSERT_NE(board, nullptr);
    world().RunFrames(30);
    // Rows are found by their index in the path. Row 0 pays 4 hints, 4 magic and 30 blue stars,
    // all checked right after the tap, before any frame is awaited.
    ASSERT_TRUE(TapIn(board, "Anchor/Contents/Content2/0/BgLine/Sprite"));
    EXPECT_TRUE(slot.getReward1);
    EXPECT_EQ(items().hint, before.hint + 4);
    EXPECT_EQ(items().magic, before.magic + 4);
    EXPECT_EQ(items()._blueStar, before._blueStar + 30);
    EXPECT_FALSE(board->RowClaimable(0));
    EXPECT_TRUE(board->RewardPanelShown());
    // The second tap below comes only when the panel stands and the board takes input again, so it
    // is not refused merely because the panel is still moving.
    ASSERT_TRUE(world().RunUntil([board] { return PanelStands(board); }, 60));
    test::SaveScreenshot(world(), "weekend_prize.png");
    TapIn(board, "Anchor/Contents/Content2/0/BgLine/Sprite");
    EXPECT_EQ(items().hint, before.hint + 4) << "taken once";

    // What the store holds: the prize and its grant together.
    app().UserInfoLoad();
    // The slot is fetched again from the manager after the load. The earlier `slot` is not used,
    // since loading may have replaced the object it refers to.
    EXPECT_TRUE(AppManager::Existing()->UserWeekendEvent()->GetCurrentWeekendEventData()->getReward1);
    EXPECT_EQ(items().hint, before.hint + 4);

    // The back key works in two steps: the first closes the prize panel, the second the board. The
    // wait between them lets the board take input again.
    world().Back();
    ASSERT_TRUE(world().RunUntil([board] { return PanelGone(board); }, 60));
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
    // Climbs from the element through its parents until it meets the board's transform. A null
    // element gives false.
    auto inBoard = [board](const engine::GameObject* element) {
        for (const engine::Transform* t = element ? &element->transform() : nullptr; t; t = t->parent())
            if (t == &board->transform()) return true;
        return false;
    };
    // The counters move over only once the board has opened, so the first is waited for and the
    // other two are then expected to be there as well.
    ASSERT_TRUE(world().RunUntil([&] { return inBoard(bar->CoinElement()); }, 120)) << "after the opening";
    EXPECT_TRUE(inBoard(bar->ComboElement()));
    EXPECT_TRUE(inBoard(bar->BlueStarElement()));

    auto scaleOf = [board](int row) {
        return board->transform()
            .Find("Anchor/Contents/Content2/" + std::to_string(row) + "/BgLine/Sprite")
            ->localScale()
            .x;
    };
    // The largest scale over 40 frames is kept, since a single frame could catch the pulse near 1.
    // Row 1 is held to exactly 1 in each of those frames.
    float widest = 1;
    for (int i = 0; i < 40; ++i) {
        world().RunFrames(1);
        widest = std::max(widest, scaleOf(0));
        EXPECT_FLOAT_EQ(scaleOf(1), 1) << "nothing to take in row 1";
    }
    EXPECT_GT(widest, 1.02f) << "the takeable prize pulses";
    ASSERT_TRUE(TapIn(board, "Anchor/Contents/Content2/0/BgLine/Sprite"));
    world().RunFrames(2);
    // The row must return to its exact size, not stop wherever the pulse was when the prize was
    // taken.
    EXPECT_FLOAT_EQ(scaleOf(0), 1) << "taken, it stands still";

    ASSERT_TRUE(world().RunUntil([board] { return PanelStands(board); }, 60));
    world().Back();
    ASSERT_TRUE(world().RunUntil([board] { return PanelGone(board); }, 60));
    world().Back();
    ASSERT_TRUE(world().RunUntil([] { return !UIPopupBase::GetPopupTagName("ui_popup_weekendevent"); }, 100));
    // The counters must hang directly under the bar again. Left under the board, they would go
    // with it when it closes.
    for (const engine::GameObject* element : {bar->CoinElement(), bar->ComboElement(), bar->BlueStarElement()}) {
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->transform().parent(), &bar->transform());
    }
}

TEST_F(WeekendBoard, AfterTheWeekendABoardWithAPrizeStaysOpenUntilItIsTaken) {
    // The cards are found on Sunday at 23:00, while the weekend still runs, and the clock is moved
    // to Monday only afterwards. Cards 16 to 20 complete row 3, whose prize is in coins.
    SetLocal(2026, 5, 24, 23);
    WeekendEventData& slot = StartWeekend();
    FindCards(slot, {16, 17, 18, 19, 20}, false);
    SetLocal(2026, 5, 25, 9);  // Monday
    const int coins = items().GetCoin(0);
    UIPopupWeekendEvent* board = OpenBoard(world());
    ASSERT_NE(board, nullptr);
    world().RunFrames(30);
    // An untaken prize blocks the close even though the event is over and no time is left to show.
    // The 20 frames after the back key give a wrong close time to happen.
    EXPECT_FALSE(board->CheckCanClose());
    EXPECT_EQ(board->TimeText(), "-");
    world().Back();
    world().RunFrames(20);
    ASSERT_NE(UIPopupBase::GetPopupTagName("ui_popup_weekendevent"), nullptr);
    ASSERT_TRUE(TapIn(board, "Anchor/Contents/Content2/3/BgLine/Sprite"));
    EXPECT_EQ(items().GetCoin(0), coins + 10000);
    // Taking the prize is enough to allow the close; the panel need not be gone yet.
    EXPECT_TRUE(board->CheckCanClose());
    ASSERT_TRUE(world().RunUntil([board] { return PanelStands(board); }, 60));
    // The panel's OK handler is called directly here, without a tap. The long wait covers the
    // coins' flight, during which the board takes no input.
    board->OnClickRewardOk();
    ASSERT_TRUE(world().RunUntil([board] { return PanelGone(board); }, 600));
    world().Back();
    EXPECT_TRUE(world().RunUntil([] { return !UIPopupBase::GetPopupTagName("ui_popup_weekendevent"); }, 100));
}

// The prize panel grows from 0.7 and fades in with the reward sound, taking no taps until it stands; its OK flies
// the coins or blue stars into the board's counter, which counts up from the total before the prize to the
// total after it, while the panel shrinks away.
TEST_F(WeekendBoard, ThePrizePanelOpensWithItsTweenAndItsOkCountsThePrizeIn) {
    TopUI* bar = TopUI::Instance();
    ASSERT_NE(bar, nullptr);
    // One prize in blue stars and one in coins. `coins` chooses which counter and which balance
    // are read and how taps behave during the flight, and `granted` is the amount the row adds to
    // that balance.
    const struct {
        const char* name;
        std::initializer_list<int> cards;
        int row;
        bool coins;
        int granted;
    } cases[] = {{"first: blue stars", {1, 2, 3, 4, 5}, 0, false, 30},
                 {"fourth: coins", {16, 17, 18, 19, 20}, 3, true, 10000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLocal(2026, 5, 23, 15);  // a Saturday
        WeekendEventData& slot = StartWeekend();
        FindCards(slot, c.cards, false);
        UIPopupWeekendEvent* board = OpenBoard(world());
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(world().RunUntil([board] { return board->IsCanTouch(); }, 120));
        // Reads the number the top bar displays, which lags behind the saved balance between the
        // tap and the end of the flight. The test checks the two separately.
        auto shown = [&] { return c.coins ? bar->ShownCoin() : bar->ShownBlueStar(); };
        const int before = c.coins ? items().GetCoin(0) : items()._blueStar;
        // Both have to agree at the start, or a later difference could not be put down to the
        // flight that is still to come.
        ASSERT_EQ(shown(), before);
        auto* contents =
            board->transform().Find("Anchor/Reward/Contents")->gameObject().GetComponent<engine::UIWidget>();
        auto* dim = board->transform().Find("Anchor/Reward/Bg")->gameObject().GetComponent<engine::UISprite>();
        auto* frame = board->transform().Find("Anchor/Reward/Bg2")->gameObject().GetComponent<engine::UISprite>();
        const engine::GameObject* sparkle =
            &board->transform().Find("Anchor/Reward/Contents/ParticleParent/fx_reward")->gameObject();
        ASSERT_NE(contents, nullptr);
        ASSERT_NE(dim, nullptr);
        ASSERT_NE(frame, nullptr);

        // Taken before the tap because the history keeps the sounds of the earlier case too.
        const int sounds = Started(SoundClip::DAILY_REWARD);
        ASSERT_TRUE(TapIn(board, "Anchor/Contents/Content2/" + std::to_string(c.row) + "/BgLine/Sprite"));
        EXPECT_EQ(Started(SoundClip::DAILY_REWARD), sounds + 1);
        EXPECT_EQ(c.coins ? items().GetCoin(0) : items()._blueStar, before + c.granted) << "credited at the tap";
        EXPECT_EQ(shown(), before) << "the counter waits for the fly-in";
        // Opening: from 0.7 and transparent towards full size, taking no taps.
        EXPECT_TRUE(board->RewardPanelMoving());
        EXPECT_FALSE(board->IsCanTouch());
        // Ranges, not exact values, since the tween may already have moved on by the time the tap
        // returns. The dim behind the panel ends at 0.7, so its limit differs from the 1 of the
        // contents.
        EXPECT_GE(contents->transform().localScale().x, 0.7f);
        EXPECT_LT(contents->transform().localScale().x, 1.f);
        EXPECT_LT(contents->alpha(), 1.f);
        EXPECT_LT(dim->alpha(), 0.7f);
        // The sparkle is off while the panel grows and is on once it stands.
        EXPECT_FALSE(sparkle->activeSelf());
        world().Back();
        EXPECT_TRUE(board->RewardPanelShown()) << "the back key waits for the panel";
        int frames = 0;
        // The comma expression counts each check of the condition and gives PanelStands as its
        // result. A panel that stood at once would stop at 1 and fail the minimum of 10.
        ASSERT_TRUE(world().RunUntil([&] { return ++frames, PanelStands(board); }, 120));
        EXPECT_GE(frames, 10) << "the opening takes its time";
        EXPECT_FLOAT_EQ(contents->transform().localScale().x, 1.f);
        EXPECT_FLOAT_EQ(contents->alpha(), 1.f);
        EXPECT_FLOAT_EQ(dim->alpha(), 0.7f);
        EXPECT_FLOAT_EQ(frame->alpha(), 1.f);
        EXPECT_TRUE(sparkle->activeSelf());
        EXPECT_EQ(shown(), before);

        // The OK: the counter climbs step by step to the new total; the panel shrinks to nothing and hides.
        ASSERT_TRUE(TapIn(board, "Anchor/Reward/Contents/Go"));
        EXPECT_TRUE(board->FlyingIn());
        // Blue stars leave the board open to taps during the flight, so the expected value is true
        // for the first case and false for the second.
        EXPECT_EQ(board->IsCanTouch(), !c.coins) << "coins hold the board's taps until they land";
        // Starts with the number shown right after the OK, so the first entry proves that the
        // count begins at the old total.
        std::vector<int> seen{shown()};
        float smallest = 1;
        ASSERT_TRUE(world().RunUntil(
            [&] {
                // The counter and the panel's scale are sampled at each check, because both are
                // gone from view or final once the wait ends. The wait needs both the flight and
                // the panel to finish, as either may be last.
                seen.push_back(shown());
                smallest = std::min(smallest, contents->transform().localScale().x);
                return !board->FlyingIn() && !board->RewardPanelShown();
            },
            600));
        // Equal neighbours are allowed, so the counter may rest on a number for several frames but
        // must not drop.
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "it only counts up";
        EXPECT_EQ(seen.front(), before);
        EXPECT_EQ(seen.back(), before + c.granted);
        // A counter that jumped would also be sorted and end right. For the blue stars at least
        // one sample must lie 1 to 29 above the old total.
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](int v) { return v > before && v < before + c.granted; }))
            << "it passes through the numbers between";
        EXPECT_LT(smallest, 0.1f) << "the panel shrank away";
        EXPECT_TRUE(board->IsCanTouch());
        EXPECT_EQ(shown(), c.coins ? items().GetCoin(0) : items()._blueStar);

        // The board is closed and gone before the next case opens its own, which would otherwise
        // be looked up under the same tag.
        world().Back();
        ASSERT_TRUE(world().RunUntil([] { return !UIPopupBase::GetPopupTagName("ui_popup_weekendevent"); }, 100));
    }
}

}  // namespace
