// The top and bottom bars inside the launched game: count-ups in cultures with other digit groups, countdowns past
// a day, flights into the counters, item counters that follow grants and uses, the pause rule and the new-game
// panel's replies with the streak question.
#include <gtest/gtest.h>

#include "cards/effects/RewardFlyers.h"
#include "engine/objects/World.h"
#include "engine/ui/UITexture.h"

#include <string>
#include <vector>

#include "GameLaunch.h"
#include "TowerDriver.h"
#include "cards/celebration/CardDirEff.h"
#include "cards/effects/FlyingObjects.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportSkinRecords.h"
#include "data/user/UserItemData.h"
#include "data/user/UserPlayData.h"
#include "engine/audio/Audio.h"
#include "engine/audio/VirtualMixer.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "framework/core/ObjectPool.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "match/hud/BotUI.h"
#include "match/hud/TopUI.h"
#include "services/AdsManager.h"

namespace {

// Climbs the parents starting with t itself, so a transform counts as under itself; a null t gives
// false.
bool Under(const engine::Transform* t, const engine::Transform& root) {
    for (; t; t = t->parent())
        if (t == &root) return true;
    return false;
}

// How many times a clip has started since the history was last cleared.
int Started(SoundClip clip) {
    auto* mixer = dynamic_cast<engine::VirtualMixer*>(&engine::Audio::Mixer());
    // With another kind of mixer there is no history to read. The -1 makes a comparison with an
    // expected count fail instead of passing for silence.
    if (!mixer) return -1;
    int n = 0;
    for (const auto& s : mixer->History()) n += s.clip == EnumName(clip) ? 1 : 0;
    return n;
}

// Started counts over the whole history, so a test that expects exact counts clears it first.
void ClearSounds() {
    if (auto* mixer = dynamic_cast<engine::VirtualMixer*>(&engine::Audio::Mixer())) mixer->ClearHistory();
}

std::string LabelText(const std::string& path) {
    engine::GameObject* obj = engine::GameObject::Find(path);
    auto* label = obj ? obj->GetComponent<engine::UILabel>() : nullptr;
    return label ? label->text() : std::string("<none>");
}

// The early result opens only if there is a next restaurant as well as coins, so the new-game test
// switches this on for all its rows.
struct FakeTower : IMatchTower {
    bool Exists() const override { return true; }
    bool IsExistNextRestaurant() const override { return nextRestaurant; }
    bool nextRestaurant = false;
};

// Holds the action back, so the test can see that the result opened before it lets the bar's final
// step run.
struct FakeResult : IMatchResultScreen {
    void OpenResultUI(std::function<void(bool)> action) override {
        ++opened;
        early = std::move(action);
    }
    int opened = 0;
    std::function<void(bool)> early;
};

// Launches the whole game for each test and waits for the lobby's start tap, so the bars are the
// ones the game itself built. Tests begin in LOBBY; those that need play call StartMatch.
class BarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.LaunchReturningPlayer();
        stage = game.RunUntilStartTap();
        ASSERT_NE(stage, nullptr);
        top = TopUI::Instance();
        bottom = BotUI::Instance();
        ASSERT_NE(top, nullptr);
        ASSERT_NE(bottom, nullptr);
        ASSERT_TRUE(top->IsInit() && bottom->IsInit());
        world().RunFrames(30);
    }
    // The culture is global, and several tests switch it; later tests expect the "en" digit groups
    // again.
    void TearDown() override { Culture::SetCurrent("en"); }

    test::TestWorld& world() { return game.world(); }
    // Gives the live player data by reference. A test that writes a field here bypasses the
    // AppManager setters and the events sent around them.
    UserItemData& Items() { return *AppManager::Existing()->UserItem(); }
    int& Streak() { return AppManager::Existing()->UserPlay()->winningStreak; }

    // Goes through the real prompt, which takes a tap only when the lobby allows a start and the
    // table has stopped sliding. It returns once the state is GAMEPLAY and no card is in flight;
    // GAMEPLAY alone would not rule out cards still moving.
    void StartMatch() {
        ASSERT_TRUE(
            world().RunUntil([&] { return stage->CanStart() && !CardManager::Existing()->IsUpDownProc(); }, 900));
        world().RunFrames(2);
        ASSERT_TRUE(world().Tap("UI Root/IngameUI/TouchToStart"));
        CardManager* cards = CardManager::Existing();
        ASSERT_TRUE(world().RunUntil(
            [&] { return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY && !cards->_isCardProcessing; }, 1500));
        world().RunFrames(30);
    }

    test::GameLaunch game;
    StageManager* stage = nullptr;
    TopUI* top = nullptr;
    BotUI* bottom = nullptr;
};

// A plain TEST without the fixture: both text functions are static and need no launched game.
TEST(BarTexts, CountdownsShowTotalHoursAndDropTheHoursUnderOne) {
    constexpr int64_t h = engine::kTicksPerHour, m = engine::kTicksPerMinute, s = engine::kTicksPerSecond;
    // Hours are not reduced modulo 24, so 26 hours stay "26" and 150 hours take three digits. The
    // switch of format lies at one hour: exactly 1 h gives "01:00:00", one second less gives
    // "59:59".
    const struct {
        int64_t remaining;
        const char* text;
    } cases[] = {
        {26 * h + 5 * m + 30 * s, "26:05:30"},
        {49 * h + 59 * m + 59 * s, "49:59:59"},
        {24 * h, "24:00:00"},
        {1 * h, "01:00:00"},
        {59 * m + 59 * s, "59:59"},
        {5 * s, "00:05"},
        {150 * h, "150:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(TopUI::CountdownText(c.remaining), c.text) << c.text;
    EXPECT_EQ(TopUI::ClockText(0), "00:00");
    // ClockText takes seconds and carries no hours: 61 * 60 + 7 = 3667 seconds read as 61 minutes
    // and 7 seconds.
    EXPECT_EQ(TopUI::ClockText(61 * 60 + 7), "61:07");
}

// The count-up used to read its start back from the label with only "," removed: in "de" ("1.234") or "fr"
// ("1 234" with a no-break space) it restarted from 0.
TEST_F(BarsTest, TheMatchCoinCountUpStartsFromTheShownNumberWhateverTheDigitGroups) {
    for (const char* culture : {"en", "de", "fr", "ru"}) {
        SCOPED_TRACE(culture);
        Culture::SetCurrent(culture);
        stage->SetGameCoin(1234);
        // Brings the label to 1234 in the current culture first, so the count-up has a known
        // number to start from.
        top->RefreshCoin(false);
        ASSERT_EQ(LabelText("UI Root/TopPanel/Coin/Label"), Format::Number(1234));
        stage->SetAddGameCoin(1000, false);
        ASSERT_TRUE(top->IsCoinCountUpRunning());
        std::vector<int> seen;
        // The bound of 30 frames ends the loop if the count never stops; the check after it then
        // reports the failure.
        for (int frame = 0; frame < 30 && top->IsCoinCountUpRunning(); ++frame) {
            world().RunFrames(1);
            seen.push_back(top->ShownCoin());
            // The expected text is formatted in the same culture, so the digit groups must be
            // right on every step and not just at the end.
            EXPECT_EQ(LabelText("UI Root/TopPanel/Coin/Label"), Format::Number(top->ShownCoin()));
        }
        EXPECT_FALSE(top->IsCoinCountUpRunning()) << "the count takes 0.2 s";
        ASSERT_FALSE(seen.empty());
        // Each step must lie between the old amount 1234 and the new one, 1234 + 1000 = 2234; a
        // restart from 0 would show as a value below 1234.
        for (int v : seen) {
            EXPECT_GE(v, 1234) << "the count never restarts from 0";
            EXPECT_LE(v, 2234);
        }
        EXPECT_EQ(LabelText("UI Root/TopPanel/Coin/Label"), Format::Number(2234));
    }
}

TEST_F(BarsTest, TheCoinDoubleCountdownShowsTotalHoursPastADayAndHidesAtTheEnd) {
    // The end is set from one reading of the clock, so exactly 26:05:30 remain when the label is
    // refreshed.
    const engine::Ticks now = AppManager::Now();
    Items()._spinPointDoubleTime =
        now + 26 * engine::kTicksPerHour + 5 * engine::kTicksPerMinute + 30 * engine::kTicksPerSecond;
    top->SwitchDoubleCoinTimeObj(true);
    top->RefreshDoubleCoinItem();
    EXPECT_EQ(LabelText("UI Root/TopPanel/DoubleCoinTime/Label"), "26:05:30");
    EXPECT_TRUE(engine::GameObject::Find("UI Root/TopPanel/DoubleCoinTime")->activeSelf());

    // 26:05:30 less 25:06:00 leaves 59:30. The following 1.1 seconds contain one tick, which
    // brings the label to 59:29 and drops the hours.
    world().clock().Advance(25 * engine::kTicksPerHour + 6 * engine::kTicksPerMinute);
    world().RunSeconds(1.1f);
    EXPECT_EQ(LabelText("UI Root/TopPanel/DoubleCoinTime/Label"), "59:29");

    // Less than an hour was left, so this jump passes the end; the next tick has to stop the
    // countdown and hide its object.
    world().clock().Advance(engine::kTicksPerHour);
    world().RunSeconds(1.1f);
    EXPECT_FALSE(top->IsDoubleCoinCountdownRunning());
    EXPECT_FALSE(engine::GameObject::Find("UI Root/TopPanel/DoubleCoinTime")->activeSelf());
}

// Under a full-screen advert each tick of the countdown comes one frame after its second.
TEST_F(BarsTest, TheCoinDoubleCountdownTicksAFrameLaterUnderAFullScreenAdvert) {
    const std::string label = "UI Root/TopPanel/DoubleCoinTime/Label";
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    // Measures the frames from a fresh start of the countdown to its first tick. Both calls set
    // the end and refresh anew, so the two results differ only through the advert flag.
    auto framesToNextTick = [&](bool adShowing) {
        ads->_isAdShow4ResManger = adShowing;
        Items()._spinPointDoubleTime = AppManager::Now() + 2 * engine::kTicksPerHour;
        top->RefreshDoubleCoinItem();
        // The clock jumps a minute at once; the label shows it only at the countdown's next tick.
        world().clock().Advance(engine::kTicksPerMinute);
        const std::string before = LabelText(label);
        int frames = 0;
        // A label that never changes ends the loop at 600 frames instead of hanging the test.
        while (LabelText(label) == before && frames < 600) {
            world().RunFrames(1);
            ++frames;
        }
        return frames;
    };
    const int plain = framesToNextTick(false);
    const int underAdvert = framesToNextTick(true);
    // The ads manager is shared, so the flag is taken back before an assertion can leave the test.
    ads->_isAdShow4ResManger = false;
    // Shows that the first measurement ended at a real tick and not at the loop's bound, which
    // would make the comparison meaningless.
    ASSERT_LT(plain, 600);
    EXPECT_EQ(underAdvert, plain + 1);
}

TEST_F(BarsTest, FlightsSendOneSpriteInFiveAndStepTheCounterUpToTheTotal) {
    std::vector<std::function<void()>> landings;
    // Replaces the flight by a recorder: nothing moves, and an arrival happens when the test calls
    // the stored function. The lambda refers to the local vector, so the flyer must be reset
    // before the test ends.
    TopUI::SetFlyer([&](const TopUI::Flight&, std::function<void()> onArrive) { landings.push_back(onArrive); });
    // The number of sprites is the gain divided by five, rounded down and kept between 1 and 10:
    // 14 gives 2, 27 gives 5, 0 still gives 1, and 400 would give 80 but stops at 10.
    const struct {
        int gain;
        int sprites;
    } cases[] = {{0, 1}, {9, 1}, {10, 2}, {14, 2}, {27, 5}, {50, 10}, {400, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gain);
        landings.clear();
        const int before = Items().star;
        AppManager::Existing()->SetStarAdd(c.gain, false);
        // The stars are already credited, so the counter is put back to the old amount; the
        // arrivals then have something to count up.
        top->RefreshComboLabel(before);
        int completed = 0;
        EXPECT_EQ(top->FlyingStar(
                      {}, before, [&] { ++completed; }, nullptr),
                  c.sprites);
        ASSERT_EQ(static_cast<int>(landings.size()), c.sprites);
        // Lands all but the last sprite. Writing i + 1 < size() instead of subtracting from the
        // unsigned size also holds for an empty list.
        for (std::size_t i = 0; i + 1 < landings.size(); ++i) {
            landings[i]();
            EXPECT_LE(top->ShownStar(), Items().star) << "never past the total before the last arrival";
            EXPECT_GE(top->ShownStar(), before);
        }
        EXPECT_EQ(completed, 0);
        // The last arrival alone reports completion and brings the counter to the exact total,
        // whatever the earlier steps rounded to.
        landings.back()();
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(top->ShownStar(), Items().star) << "the last arrival writes the player's stars in the lobby";
    }
    // The flyer is set through a static function and would otherwise keep a reference to the
    // vector of a finished test.
    TopUI::SetFlyer(nullptr);
    EXPECT_NE(top->ComboIconPosition().y, 0) << "the landing point is the star icon, up at the top";
}

TEST_F(BarsTest, TheItemCountersFollowEveryGrantAndUse) {
    // Each row pairs a setter with the field it changes, both as member pointers, so one loop can
    // compare label and data. The -1 for magic covers a use, the other rows are grants.
    const struct {
        void (AppManager::*change)(int);
        int amount;
        const char* label;
        int UserItemData::*count;
    } cases[] = {
        {&AppManager::SetHintItem, 5, "Hint", &UserItemData::hint},
        {&AppManager::SetUndoItem, 3, "Undo", &UserItemData::undo},
        {&AppManager::SetShuffleItem, 1200, "Shuffle", &UserItemData::shuffle},
        {&AppManager::SetMagicItem, -1, "Magic", &UserItemData::magic},
    };
    // German groups digits with a dot, so the 1200 shuffles also show that the counter is
    // formatted and not just printed.
    Culture::SetCurrent("de");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        (AppManager::Existing()->*c.change)(c.amount);
        world().RunFrames(1);
        EXPECT_EQ(LabelText(std::string("UI Root/BotPanel/ItemIcons/") + c.label + "/Label"),
                  Format::Number(Items().*c.count));
    }
    // Compares two truths: a dot is in the label exactly when the count has reached 1000.
    EXPECT_EQ(LabelText("UI Root/BotPanel/ItemIcons/Shuffle/Label").find('.') != std::string::npos,
              Items().shuffle >= 1000);
}

TEST_F(BarsTest, AHintCountUpRisesOverOneSecondAndLeavesTheButtonAtScaleOne) {
    Items().hint = 3;
    world().RunFrames(1);
    // Starts the count at 0 while the player holds 3, so the label has to run from 0 to 3.
    bottom->SetLerpHint(0);
    // The first entry is read before a frame has run, so texts[i] is the label after i frames.
    std::vector<std::string> texts{LabelText("UI Root/BotPanel/ItemIcons/Hint/Label")};
    for (int frame = 0; frame < 60; ++frame) {
        world().RunFrames(1);
        texts.push_back(LabelText("UI Root/BotPanel/ItemIcons/Hint/Label"));
    }
    EXPECT_EQ(texts.front(), "0");
    EXPECT_EQ(texts[25], "2") << "half way after half a second";
    EXPECT_EQ(texts.back(), "3");
    // Neighbouring texts must not fall. The counts are too small for digit groups, so stoi reads
    // them whole.
    for (std::size_t i = 1; i < texts.size(); ++i) EXPECT_LE(std::stoi(texts[i - 1]), std::stoi(texts[i]));
    const engine::GameObject* hint = engine::GameObject::Find("UI Root/BotPanel/ItemIcons/Hint");
    EXPECT_EQ(hint->transform().localScale().x, 1);
    EXPECT_FALSE(hint->GetComponent<engine::Animation>()->IsPlaying());
}

TEST_F(BarsTest, ThePauseButtonPausesOnlyFromPlayAndNotWhileCardsMove) {
    top->OnClickPause();
    EXPECT_EQ(stage->GetGameStatus(), GAME_STATUS::LOBBY) << "the lobby has nothing to pause";
    StartMatch();
    CardManager* cards = CardManager::Existing();
    // The two refusals are tested apart: first GAMEPLAY with a card in flight, then CARDMOVING
    // with the flag cleared. Otherwise one condition could hide a missing check of the other.
    cards->_isCardProcessing = true;
    top->OnClickPause();
    EXPECT_EQ(stage->GetGameStatus(), GAME_STATUS::GAMEPLAY) << "not while cards move";
    cards->_isCardProcessing = false;
    stage->SetGameStatus(GAME_STATUS::CARDMOVING);
    top->OnClickPause();
    EXPECT_EQ(stage->GetGameStatus(), GAME_STATUS::CARDMOVING) << "only from GAMEPLAY";
    // With the state and the flag both right, the same click must work; this rules out a button
    // that is simply dead.
    stage->SetGameStatus(GAME_STATUS::GAMEPLAY);
    top->OnClickPause();
    EXPECT_EQ(stage->GetGameStatus(), GAME_STATUS::PAUSE);
}

TEST_F(BarsTest, TheAutoCompleteButtonIsDimmedAndDeafUntilOffered) {
    engine::GameObject* button = engine::GameObject::Find("UI Root/BotPanel/ItemIcons/AutoComplete");
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->GetComponent<engine::UIWidget>()->alpha(), BotUI::kAutoCompleteDimmed);
    // The dimmed look alone would still take taps; it is the disabled collider that makes the
    // button deaf.
    EXPECT_FALSE(button->GetComponent<engine::UICollider>()->enabled());
    StartMatch();
    CardManager::Existing()->_isAutoCompleteBtnOn = true;
    // The flag is written directly, and the bar gets one frame to notice it and to change alpha
    // and collider.
    world().RunFrames(1);
    EXPECT_FLOAT_EQ(button->GetComponent<engine::UIWidget>()->alpha(), 1);
    EXPECT_TRUE(button->GetComponent<engine::UICollider>()->enabled());
}

// Leaving and a new game with a streak ask about it first; the reply decides. The early result credits the match's
// coins before the bar's final step runs.
TEST_F(BarsTest, TheNewGamePanelFollowsTheStreakReplies) {
    enum class Choice { Exit, NewGame, Retry };
    // The reply 0 keeps the streak, 1 gives it up and 2 closes the question. With a streak of 3,
    // 40 coins and reply 0, a new game first opens the early result, then deals again, and the
    // streak is still 3. Retry asks nothing and skips the early result even with coins.
    const struct {
        const char* name;
        Choice choice;
        int streak;
        int coins;
        int reply;  // -1: no question
        GAME_STATUS state;
        int streakAfter;
        bool early;
    } cases[] = {
        {"exit, no streak, no coins", Choice::Exit, 0, 0, -1, GAME_STATUS::LOBBY, 0, false},
        {"exit, no streak, coins", Choice::Exit, 0, 40, -1, GAME_STATUS::LOBBY, 0, true},
        {"exit, streak, closed", Choice::Exit, 3, 0, 2, GAME_STATUS::GAMEPLAY, 3, false},
        {"exit, streak given up", Choice::Exit, 3, 0, 1, GAME_STATUS::LOBBY, 0, false},
        {"exit, streak kept", Choice::Exit, 3, 0, 0, GAME_STATUS::LOBBY, 3, false},
        {"exit, streak given up, coins", Choice::Exit, 3, 40, 1, GAME_STATUS::LOBBY, 0, true},
        {"new game, streak, closed", Choice::NewGame, 3, 0, 2, GAME_STATUS::GAMEPLAY, 3, false},
        {"new game, streak given up", Choice::NewGame, 3, 0, 1, GAME_STATUS::GAMEPLAY, 0, false},
        {"new game, streak kept, coins", Choice::NewGame, 3, 40, 0, GAME_STATUS::GAMEPLAY, 3, true},
        {"retry keeps the streak", Choice::Retry, 3, 40, -1, GAME_STATUS::GAMEPLAY, 3, false},
    };
    auto tower = std::make_shared<FakeTower>();
    // Without a next restaurant the rows with coins would leave directly and never open the early
    // result.
    tower->nextRestaurant = true;
    auto result = std::make_shared<FakeResult>();
    stage->Neighbours().tower = tower;
    stage->Neighbours().result = result;
    CardManager* cards = CardManager::Existing();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows that end in GAMEPLAY hand their match to the next row; a new one is started only
        // after a return to the lobby.
        if (stage->GetGameStatus() != GAME_STATUS::GAMEPLAY) StartMatch();
        ASSERT_EQ(stage->GetGameStatus(), GAME_STATUS::GAMEPLAY);
        // Streak and coins are set once play has begun and before the panel is opened, so the
        // choice below works on this row's values.
        Streak() = c.streak;
        stage->SetGameCoin(c.coins);
        result->opened = 0;
        bottom->OnClickNewGameBtn();
        ASSERT_TRUE(bottom->IsNewGameBgOn());
        if (c.choice == Choice::Exit) bottom->OnClickExit();
        if (c.choice == Choice::NewGame) bottom->OnClickNewGame();
        if (c.choice == Choice::Retry) bottom->OnClickRetry();
        // With no streak, or on a retry, no question comes up and the choice takes effect at once.
        if (c.reply >= 0) {
            UIPopupBase* question = UIPopupBase::CurrentPopup();
            ASSERT_NE(question, nullptr) << "the streak is asked about";
            // Lets the question finish opening before it gets its reply; the frames after the
            // reply let it close.
            world().RunFrames(20);
            question->OnMessageParam(UIPopupMsg::Custom, c.reply);
            world().RunFrames(20);
            EXPECT_EQ(UIPopupBase::PopupCount(), 0);
        }
        EXPECT_EQ(bottom->IsNewGameBgOn(), c.reply == 2) << "only a question closed without a reply keeps it open";
        if (c.early) {
            ASSERT_TRUE(world().RunUntil([&] { return result->opened > 0; }, 10)) << "the early result opens";
            ASSERT_TRUE(result->early);
            // Hands the stored action back, as the result screen does, and with it lets the bar's
            // exit or new game go on.
            result->early(false);
        }
        // A new game deals first, so the wait also covers the cards; the row is judged once they
        // lie still.
        ASSERT_TRUE(
            world().RunUntil([&] { return stage->GetGameStatus() == c.state && !cards->_isCardProcessing; }, 1500))
            << "state " << static_cast<int>(stage->GetGameStatus());
        EXPECT_EQ(Streak(), c.streakAfter);
        // Closing the question left the panel open over the running match; a tap on its background
        // closes it, so the next row can open it again.
        if (c.reply == 2) bottom->OnClickNewGameBG();
        world().RunFrames(20);
        if (stage->GetGameStatus() != GAME_STATUS::LOBBY) continue;
        // Stars the streak brought can buy a deck: the lobby then offers the card shop, which the player leaves.
        ASSERT_TRUE(world().RunUntil(
            [&] {
                // Polled until the lobby takes a start. The shop is left with the back key once it
                // can be touched, and because the pointer was read before that, the wait ends on a
                // later pass that finds no shop.
                UIPopupBase* shop = UIPopupBase::GetPopupTagName("ui_popup_shop");
                if (shop && shop->IsCanTouch()) world().Back();
                return !shop && stage->CanStart();
            },
            900));
    }
}

TEST_F(BarsTest, TheDeckDotPointsAtTheDearestDeckTheStarsCanBuy) {
    DataManager* data = app_data::ExistingDataManager();
    ASSERT_NE(data, nullptr);
    std::vector<ExportCardDeck*> candidates;
    for (ExportCardDeck* deck : data->GetAllCardDeckDataToList()) {
        if (AppManager::Existing()->IsOwnCard(deck->sid)) continue;
        // Every deck the player lacks is first taken out of the star trade, so only the three
        // priced below can light the dot.
        deck->costkind = CARD_COST_KIND::IAB;
        candidates.push_back(deck);
    }
    ASSERT_GE(candidates.size(), 3u);
    // Table order: the cheaper one first, an equally dear one after the first dear one.
    const struct { int cost; } set[] = {{10}, {30}, {30}};
    for (std::size_t i = 0; i < 3; ++i) {
        candidates[i]->costkind = CARD_COST_KIND::STAR;
        candidates[i]->cost = set[i].cost;
        // An empty limit date keeps the calendar out of the result.
        candidates[i]->limitdate.clear();
    }
    engine::GameObject* dot = engine::GameObject::Find("UI Root/BotPanel/LobbyIcons/CardDeckShop/noti");
    ASSERT_NE(dot, nullptr);
    // With 40 stars the first deck at 30 is named, and exactly 30 stars still suffice. At 29 only
    // the deck at 10 remains, and at 9 none does: the answer is -1 and the dot goes off.
    const struct {
        int stars;
        int answer;
    } cases[] = {{40, candidates[1]->sid}, {30, candidates[1]->sid}, {29, candidates[0]->sid}, {9, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        Items().star = c.stars;
        EXPECT_EQ(bottom->CheckCardNoti(), c.answer);
        EXPECT_EQ(dot->activeSelf(), c.answer >= 0);
    }
}

TEST_F(BarsTest, TheComboGaugeOpensLightsItsStepsAndClosesBack) {
    StartMatch();
    engine::GameObject* back = engine::GameObject::Find("UI Root/TopPanel/Combo/Back");
    ASSERT_NE(back, nullptr);
    auto* bg = back->GetComponent<engine::UISprite>();
    top->StartComboGuage();
    // Opening and closing are animated, so the widths are read after ten frames.
    world().RunFrames(10);
    EXPECT_TRUE(top->IsGaugeOpen());
    EXPECT_EQ(bg->width(), 270);
    // Adds steps 2 to 5 one by one; the red fifth sprite then serves as the mark that is lit while
    // open and must be gone after closing.
    for (int step = 2; step <= 5; ++step) top->AddCombo(step);
    auto* fifth = engine::GameObject::Find("UI Root/TopPanel/Combo/Guage/5")->GetComponent<engine::UISprite>();
    EXPECT_EQ(fifth->color(), (engine::Color{1, 0, 0, 1}));
    top->StopComboGuage();
    world().RunFrames(10);
    EXPECT_FALSE(top->IsGaugeOpen());
    EXPECT_EQ(bg->width(), 116);
    EXPECT_EQ(bg->height(), 38);
    EXPECT_NE(fifth->color(), (engine::Color{1, 0, 0, 1})) << "closed, only the first step stays lit";
}

TEST_F(BarsTest, TheLobbyRowIgnoresARaiseWhileLoweringAndALowerCatchesARaise) {
    engine::Transform& row = engine::GameObject::Find("UI Root/BotPanel/LobbyIcons")->transform();
    // Read while the row still stands raised; the lowered height follows from it by the travel, so
    // the test does not depend on the layout's numbers.
    const float raised = row.localPosition().y;
    const float lowered = raised - BotUI::kLobbyRowTravel;
    bottom->DownLobbyIcon(false, 3, false);
    world().RunFrames(3);
    // Asked three frames into the lowering. It must be dropped and not queued, since the row has
    // to be down once the slide ends.
    bottom->UpLobbyIcon(false, 3);
    ASSERT_TRUE(world().RunUntil([&] { return !bottom->IsLobbyRowSliding(); }, 60));
    EXPECT_FLOAT_EQ(row.localPosition().y, lowered) << "the raise asked during the lowering did nothing";

    bottom->UpLobbyIcon(false, 3);
    // Eight frames leave the raise unfinished, which the two comparisons below confirm: the row is
    // strictly between its end positions.
    world().RunFrames(8);
    const float caught = row.localPosition().y;
    EXPECT_GT(caught, lowered);
    EXPECT_LT(caught, raised);
    bottom->DownLobbyIcon(false, 3, false);
    world().RunFrames(1);
    // After one frame the row must not be above the point where it was caught; a lowering that
    // started from the raised position would jump up first.
    EXPECT_LE(row.localPosition().y, caught) << "it slides down from where the raise was caught";
    ASSERT_TRUE(world().RunUntil([&] { return !bottom->IsLobbyRowSliding(); }, 60));
    EXPECT_FLOAT_EQ(row.localPosition().y, lowered);
    EXPECT_FALSE(bottom->IsLobbyRowRaised());

    // A raise without a slide that added the travel each time would end at raised +
    // kLobbyRowTravel after the second call.
    bottom->UpLobbyIcon(true, 3);
    bottom->UpLobbyIcon(true, 3);
    EXPECT_FLOAT_EQ(row.localPosition().y, raised) << "a second raise at once does not lift the row off the screen";
}

TEST_F(BarsTest, TheButtonStripTakesTheTablesColourByTheme) {
    DataManager* data = app_data::ExistingDataManager();
    ASSERT_NE(data, nullptr);
    auto* strip = engine::GameObject::Find("UI Root/BotPanel/ButtonBg")->GetComponent<engine::UISprite>();
    // Table 14 takes the BOT colour in theme 0 and the TABLE colour in theme 1000, while table 1
    // uses TABLE in both themes tried. The colour therefore depends on table and theme together.
    const struct {
        int table;
        int theme;
        TABLE_COLOR colour;
    } cases[] = {{14, 0, TABLE_COLOR::BOT},
                 {14, 1000, TABLE_COLOR::TABLE},
                 {1, 0, TABLE_COLOR::TABLE},
                 {1, 2000, TABLE_COLOR::TABLE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.table) + " in theme " + std::to_string(c.theme));
        Items().currentTable = c.table;
        AppManager::Existing()->SetThemeID(c.theme);
        // Makes sure the theme was accepted; a refused one would turn the colour check into a test
        // of the wrong row.
        ASSERT_EQ(AppManager::Existing()->ThemeID(), c.theme);
        bottom->SwitchBtnBgColor();
        EXPECT_EQ(strip->color(), data->GetTableColor(static_cast<TABLE_KIND>(c.table), c.colour));
    }
    // This table is compared with a fixed colour instead of a lookup in the skin data.
    Items().currentTable = 7;
    AppManager::Existing()->SetThemeID(0);
    bottom->SwitchBtnBgColor();
    EXPECT_EQ(strip->color(), (engine::Color{0.305f, 0.294f, 0.654f, 1})) << "the Alice table in the base theme";
}

}  // namespace

namespace {

// The flying card shows the deck that was won, whatever picture its template carries, and goes once it has landed.
TEST_F(BarsTest, TheWelcomeCardFliesWithThePictureOfTheWonDeck) {
    // Two different decks are flown, so a picture fixed in the template could match at most one of
    // them; deck 12 expects "CardShop/12_SHOP_F".
    for (int deck : {12, StageManager::kWelcomeCardDeckId}) {
        bool landed = false;
        stage->Neighbours().welcomeCard->Fly(&top->transform(), {0, -0.8f, 0}, deck, [&] { landed = true; });
        auto* flying = engine::FindObjectOfType<FlyingWelcomeCard>();
        ASSERT_NE(flying, nullptr);
        // The picture sits on the object behind _cardTr; without that transform the result is null
        // and the assertion below stops the test.
        auto* texture = flying->_cardTr ? flying->_cardTr->gameObject().GetComponent<engine::UITexture>() : nullptr;
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->texturePath(), "CardShop/" + std::to_string(deck) + "_SHOP_F");
        ASSERT_TRUE(world().RunUntil([&] { return landed; }, 600));
        // The landing callback comes before the object is gone, so two more frames pass before the
        // search expects nothing.
        world().RunFrames(2);
        EXPECT_EQ(engine::FindObjectOfType<FlyingWelcomeCard>(), nullptr) << "the card goes after landing";
    }
}

}  // namespace

namespace {

// Each arrival bursts a pooled star at its own icon; the coin and the blue star share one half second of sound,
// the star icon has its own.
TEST_F(BarsTest, AnIconArrivalBurstsAtTheIconAndSoundsOncePerHalfSecond) {
    const PoolDataStruct* pool = nullptr;
    // Counts the bursts now taken from the pool: its whole size less what is still in it. The pool
    // is looked up on each call, and one that does not exist yet counts as 0.
    auto out = [&] {
        pool = ObjectPool::Instance()->FindPool(POOL_NAME::CARDEFFECT);
        return pool ? pool->_wholeCount - pool->_currentCount : 0;
    };
    // Accepts only a burst that is playing and lies within 1e-4 of the icon, so one left at
    // another icon does not pass.
    auto burstAt = [](const engine::Transform* icon) {
        for (CardEffect* burst : engine::World::Current().FindObjectsOfType<CardEffect>())
            if (burst->_isPlay && (burst->transform().position() - icon->position()).Magnitude() < 1e-4f) return true;
        return false;
    };
    // Lets a half second opened by an earlier sound run out, then clears the history, so the first
    // case is sure to sound.
    world().RunSeconds(0.6f);
    ClearSounds();
    // No frame runs between the cases, so all four fall into the same half second. The running
    // total goes 1 for the coin, still 1 for the blue star that shares its limit, 2 for the star
    // with its own, and still 2 for the coin asked to be silent.
    const struct {
        const char* name;
        std::function<void()> play;
        engine::Transform* icon;
        int sounds;  // STAR_INSERT heard so far
    } cases[] = {
        {"coin", [&] { top->PlayCoinAni(true); }, top->CoinIcon(), 1},
        {"blue star within the coin's half second", [&] { top->PlayBlueStarAni(true); }, top->BlueStarIcon(), 1},
        {"star", [&] { top->PlayComboAni(); }, top->ComboIcon(), 2},
        {"coin without its sound", [&] { top->PlayCoinAni(false); }, top->CoinIcon(), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.icon, nullptr);
        const int before = out();
        c.play();
        EXPECT_EQ(out(), before + 1) << "one burst taken from the pool";
        EXPECT_TRUE(burstAt(c.icon));
        EXPECT_EQ(Started(SoundClip::STAR_INSERT), c.sounds);
    }
    // 0.6 seconds are more than the shared half second, so the blue star that was silent above is
    // heard now and the total becomes 3.
    world().RunSeconds(0.6f);
    top->PlayBlueStarAni(true);
    EXPECT_EQ(Started(SoundClip::STAR_INSERT), 3) << "half a second later the blue star sounds";
    world().RunSeconds(2);
    EXPECT_EQ(out(), 0) << "every burst went back to its pool";
}

// The menu-purchase particle plays while the game's time stands only when asked to leave the time scale, and its
// loop sounds the menu's or the reward's cheer once.
TEST_F(BarsTest, TheMenuPurchaseParticleFollowsTheTimeScaleOnlyWhenAsked) {
    ParticleExtention* particle = top->MenuPurchaseParticle();
    ASSERT_NE(particle, nullptr);
    ASSERT_NE(particle->_particle, nullptr);
    engine::GameObject* loop = engine::GameObject::Find("UI Root/TopPanel/MenuOpenParticle");
    ASSERT_NE(loop, nullptr);
    // The second flag picks the cheer, the first one decides whether the particle stands still
    // with the game's time. Only the scaled row may stay at time 0.
    const struct {
        bool useTimeScale, isMenuOpen;
        SoundClip cheer;
        bool movesWhileTimeStands;
    } cases[] = {{false, true, SoundClip::MENUOPEN_YEAH, true},
                 {true, false, SoundClip::DAILY_REWARD, false},
                 {false, false, SoundClip::DAILY_REWARD, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.useTimeScale ? "scaled" : "unscaled") + (c.isMenuOpen ? ", menu" : ", reward"));
        ClearSounds();
        // With the game's time stopped, progress after 20 frames can come only from unscaled time.
        engine::Time::SetTimeScale(0);
        top->PlayMenuPurchaseParticle(c.useTimeScale, c.isMenuOpen, false);
        world().RunFrames(20);
        EXPECT_TRUE(loop->activeSelf());
        EXPECT_TRUE(particle->_particle->IsPlaying());
        EXPECT_EQ(particle->_particle->time() > 0, c.movesWhileTimeStands);
        EXPECT_EQ(Started(c.cheer), 1);
        if (c.isMenuOpen) test::TowerDriver(game).Screenshot("menu_purchase_particle.png");
        // Time runs again for two seconds, which separates a looping particle from one that has
        // merely not finished yet.
        engine::Time::SetTimeScale(1);
        world().RunSeconds(2);
        EXPECT_TRUE(particle->_particle->IsPlaying()) << "it loops until stopped";
        top->StopMenuPurchaseParticle();
        world().RunFrames(2);
        EXPECT_FALSE(loop->activeSelf());
        EXPECT_FALSE(particle->IsPlaying());
        // Counted again after the loop and the stop: a cheer tied to each round of the loop would
        // have raised it.
        EXPECT_EQ(Started(c.cheer), 1) << "the cheer plays once";
    }
}

// A popup used to take a counter it held on loan down with it when it went without its close (popped at once, or
// destroyed outright), and the bar kept pointing at what was left of it.
TEST_F(BarsTest, ACounterLostWithItsBorrowerComesBackToTheBarAndCounts) {
    AppManager& app = *AppManager::Existing();
    // One row for each counter that can be lent. The lambdas without captures turn into plain
    // function pointers; credit and total capture the app by reference and need std::function.
    // Only the Combo row destroys its popup outright, the other two pop it.
    const struct {
        const char* name;
        void (*lend)(TopUI&, engine::Transform*);
        engine::GameObject* (*element)(const TopUI&);
        std::function<void()> credit;
        std::function<int()> total;
        bool destroyOutright;
    } cases[] = {
        {"Coin", [](TopUI& t, engine::Transform* p) { t.SwitchCoinPanel(p); },
         [](const TopUI& t) { return t.CoinElement(); },
         [&] {
             // Crediting takes two steps: the setter changes the amount, and the event tells the
             // bar to show it.
             app.SetCoinAdd(40, false);
             AppManager::AppEventMessage(AppEventType::CoinChange);
         },
         [&] { return app.GetCoinTheme(); }, false},
        {"Combo", [](TopUI& t, engine::Transform* p) { t.SwitchComboPanel(p); },
         [](const TopUI& t) { return t.ComboElement(); },
         [&] {
             app.SetStarAdd(7, false);
             AppManager::AppEventMessage(AppEventType::StarChange);
         },
         [&] { return Items().star; }, true},
        {"BlueStar", [](TopUI& t, engine::Transform* p) { t.SwitchBlueStarPanel(p); },
         [](const TopUI& t) { return t.BlueStarElement(); },
         [&] {
             app.SetBlueStarAdd(3, false);
             AppManager::AppEventMessage(AppEventType::BlueStarChange);
         },
         [&] { return Items()._blueStar; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UIPopupBase* popup = UIPopupBase::Push(UIPopupPrefab::Ok);
        ASSERT_NE(popup, nullptr);
        world().RunFrames(2);
        engine::GameObject* element = c.element(*top);
        ASSERT_NE(element, nullptr);
        const engine::Vector3 home = element->transform().localPosition();
        c.lend(*top, &popup->transform());
        ASSERT_TRUE(Under(&element->transform(), popup->transform()));
        // The handle turns false once its object is destroyed, which lets the test ask about the
        // lost element without touching it.
        engine::Ref<engine::GameObject> lent(element);

        // Neither way gives the popup a chance to hand the counter back, so the bar has to notice
        // the loss by itself.
        if (c.destroyOutright)
            engine::GameObject::DestroyImmediate(popup->popupRoot.Get());
        else
            UIPopupBase::Pop(popup);
        // Asked at once, before the next frame: nothing may reach the lost element.
        c.credit();
        // These calls reach for the icons of the lost element in the same frame, before any
        // per-frame update could have replaced it.
        top->PlayCoinAni(false);
        top->PlayComboAni();
        top->PlayBlueStarAni(false);
        (void)top->CoinIconPosition();
        world().RunFrames(2);

        EXPECT_FALSE(lent) << "the lent element went with its borrower";
        // Asked for again, because the bar now holds a newly built element; the old pointer is
        // dead and must not be used.
        engine::GameObject* back = c.element(*top);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->transform().parent(), &top->transform());
        EXPECT_TRUE(back->activeInHierarchy());
        // The replacement must stand where the original stood before it was lent, within a small
        // tolerance for float arithmetic.
        EXPECT_NEAR((back->transform().localPosition() - home).Magnitude(), 0, 1e-3);
        const std::string label = std::string("UI Root/TopPanel/") + c.name + "/Label";
        EXPECT_EQ(LabelText(label), Format::Number(c.total())) << "it shows what the bar counted meanwhile";
        c.credit();
        EXPECT_EQ(LabelText(label), Format::Number(c.total())) << "and goes on counting";
        // The borrower's usual hand-back may still come after the loss. It must find the counter
        // at home and leave the replacement alone.
        c.lend(*top, nullptr);
        EXPECT_EQ(c.element(*top), back) << "a late hand-back changes nothing";
    }
    // The Combo counter carries the gauge as children, so its replacement must bring those back as
    // well and not just the icon and label.
    EXPECT_NE(engine::GameObject::Find("UI Root/TopPanel/Combo/Guage/3"), nullptr);
    EXPECT_NE(top->_comboMPosition().y, 0) << "the rebuilt gauge is bound again";
}

// The borrower hands a counter back once its close animation has shrunk it to nothing; kept at that size, the
// counter used to vanish from the bar after every menu bought.
TEST_F(BarsTest, ACounterHandedBackAfterItsBorrowersCloseStandsWhereItStoodOnTheBar) {
    using Lend = void (*)(TopUI&, engine::Transform*);
    const struct {
        const char* name;
        Lend lend;
    } cases[] = {
        {"Coin", [](TopUI& t, engine::Transform* p) { t.SwitchCoinPanel(p); }},
        {"Combo", [](TopUI& t, engine::Transform* p) { t.SwitchComboPanel(p); }},
        {"BlueStar", [](TopUI& t, engine::Transform* p) { t.SwitchBlueStarPanel(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* element = engine::GameObject::Find(std::string("UI Root/TopPanel/") + c.name);
        ASSERT_NE(element, nullptr);
        engine::Transform& t = element->transform();
        // Position and scale are kept both relative to the bar and on screen, as the borrower's
        // shrinking can spoil either of them.
        const engine::Vector3 home = t.localPosition(), scale = t.localScale(), onScreen = t.position();
        UIPopupBase* popup = UIPopupBase::Push(UIPopupPrefab::Ok);
        ASSERT_NE(popup, nullptr);
        // The hand-back comes before Pop. In the other order the counter would still hang under
        // the popup and go with it.
        popup->onPopupMessage = [&](UIPopupBase* p) {
            c.lend(*top, nullptr);
            UIPopupBase::Pop(p);
        };
        c.lend(*top, &popup->transform());
        // Changing the parent must recompute the local values, so that the counter does not jump
        // on screen when it is lent.
        EXPECT_NEAR((t.position() - onScreen).Magnitude(), 0, 1e-4) << "lent, it keeps its place on screen";
        // Lets the opening play out first, so that the close begins from a popup at full size.
        world().RunFrames(40);
        popup->OnPopupOk();
        ASSERT_TRUE(world().RunUntil([] { return UIPopupBase::PopupCount() == 0; }, 120));
        EXPECT_EQ(t.parent(), &top->transform());
        EXPECT_NEAR((t.localPosition() - home).Magnitude(), 0, 1e-4);
        // This is the check the shrunken borrower would fail: a counter that kept the scale of the
        // closed popup would be back in place but invisible.
        EXPECT_NEAR((t.localScale() - scale).Magnitude(), 0, 1e-4);
        EXPECT_NEAR((t.position() - onScreen).Magnitude(), 0, 1e-4);
    }
}

}  // namespace
