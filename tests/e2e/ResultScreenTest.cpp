// The result screen as a player meets it after a win or an early exit: taps, the back key, the doubling, the look
// by theme, and a screenshot of the screen after a win.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ScreenPicture.h"
#include "Screenshot.h"
#include "WonMatch.h"
#include "cards/effects/ComboStar.h"
#include "cards/effects/RewardFlyers.h"
#include "data/saves/CheckedPrefs.h"
#include "data/tables/DataManager.h"
#include "data/user/UserItemData.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/timing/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "framework/popups/UIPopupBase.h"
#include "match/lobby/popups/UIPopupResultDoublecoin.h"

namespace {

using namespace test;

std::string LabelOf(const std::string& path) {
    engine::GameObject* obj = engine::GameObject::Find(path);
    auto* label = obj ? obj->GetComponent<engine::UILabel>() : nullptr;
    return label ? label->text() : std::string("<none>");
}
using ResultScreen = WonMatch;

std::string PathOf(engine::Transform* t) {
    std::string path;
    for (; t; t = t->parent()) path = t->gameObject().name + (path.empty() ? "" : "/" + path);
    return path;
}

template <class T>
int InFlight() {
    int n = 0;
    for (T* f : engine::World::Current().FindObjectsOfType<T>()) n += f->_isMove && f->gameObject().activeInHierarchy();
    return n;
}

// The doubling through its popup as the player pays it: the popup offers this result's coins at its price, the
// pay button doubles the total; then OK flies the coins and stars to the top bar, which stands above the screen.
TEST_F(ResultScreen, ThePopupDoublesAndThePayOutFliesToTheTopBar) {
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    PlayToResult(game);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForOk(world));
    UIResult* screen = Screen();
    const int total = screen->_totalCoin, star = screen->_totalStar;
    ASSERT_GT(star, 0);
    ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/DoubleAd"));
    auto* popup = dynamic_cast<UIPopupResultDoublecoin*>(UIPopupBase::GetPopupTagName(UIResult::kDoubleCoinPopupTag));
    ASSERT_NE(popup, nullptr);
    world.RunFrames(30);  // its opening tween
    const std::string at = PathOf(&popup->transform());
    EXPECT_EQ(LabelOf(at + "/ui_bg/ori/Label"), "+ " + Format::Number(total));
    EXPECT_EQ(LabelOf(at + "/btn_group/btn_star/ui_count"), Format::Number(popup->Price()));
    EXPECT_EQ(LabelOf(at + "/btn_group/myInfo/value"), "12");
    const int price = popup->Price();
    ASSERT_TRUE(world.Tap(at + "/btn_group/btn_star"));
    ASSERT_TRUE(world.RunUntil([&] { return screen->_canEscBtn && screen->_totalCoin == 2 * total; }, 300));
    EXPECT_EQ(Wallet::Now().blueStar, 12 - price);

    const auto* bar = engine::GameObject::Find("UI Root/TopPanel")->GetComponent<engine::UIPanel>();
    const auto* dim = engine::GameObject::Find("UI Root/UIResult")->GetComponent<engine::UIPanel>();
    EXPECT_GT(bar->depth(), dim->depth()) << "the bar and the coins landing on it draw above the screen's dim";
    // Each flyer's launch frame, coins as 'c' and stars as 's'.
    std::vector<std::pair<char, int64_t>> launches;
    screen->flyCoin = [&launches, fly = screen->flyCoin](engine::Transform* from, bool sound) {
        launches.emplace_back('c', engine::Time::frameCount());
        fly(from, sound);
    };
    screen->flyStar = [&launches, fly = screen->flyStar](engine::Transform* from) {
        launches.emplace_back('s', engine::Time::frameCount());
        fly(from);
    };
    ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/OkBtn"));
    ASSERT_TRUE(world.RunUntil([] { return InFlight<ComboStarGroup>() > 0; }, 100)) << "stars fly to the bar";
    EXPECT_GT(InFlight<FlyingCoinGroup>(), 0) << "the coins are still on their way";
    world.RunFrames(20);
    test::WriteScreenshot(world, "result_payout.png");
    ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::LOBBY); }, 600));
    world.RunFrames(120);
    EXPECT_EQ(InFlight<FlyingCoinGroup>() + InFlight<ComboStarGroup>(), 0) << "every flyer landed";
    EXPECT_EQ(Wallet::Now().coin, before.coin + 2 * total);
    const int coins = UIResult::CoinFlyerCount(2 * total);
    ASSERT_EQ(launches.size(), static_cast<size_t>(coins + star));
    for (size_t i = 0; i < launches.size(); ++i) {
        EXPECT_EQ(launches[i].first, i < static_cast<size_t>(coins) ? 'c' : 's') << "the coins leave first: " << i;
        if (i > 0) EXPECT_EQ(launches[i].second, launches[i - 1].second + 1) << "one flyer a frame: " << i;
    }
}

class CountingBalloon : public IMatchAdsBalloon {
public:
    void Stop() override { ++stops; }
    int stops = 0;
};

// The celebration takes the screen: the item row and its background leave the bottom bar (a tap there would still
// spend an item) and the ad balloon stops before it can offer a gift over the cards.
TEST_F(ResultScreen, TheCelebrationClearsTheItemRowAndStopsTheBalloon) {
    test::GameLaunch game;
    StartMatch(game);
    if (HasFatalFailure()) return;
    StageManager* stage = test::GameLaunch::Stage();
    auto balloon = std::make_shared<CountingBalloon>();
    stage->Neighbours().adsBalloon = balloon;
    const char* hint = "UI Root/BotPanel/ItemIcons/Hint";
    const char* strip = "UI Root/BotPanel/ButtonBg";
    ASSERT_TRUE(engine::GameObject::Find(hint)->activeInHierarchy());
    WinNow(*stage->Cards());
    ASSERT_TRUE(game.world().RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::CARD_DIRECT; }, 3000));
    game.world().RunFrames(2);
    EXPECT_FALSE(engine::GameObject::Find(hint)->activeInHierarchy()) << "the hint button left with the match";
    EXPECT_FALSE(engine::GameObject::Find(strip)->activeInHierarchy());
    EXPECT_GT(balloon->stops, 0);
}

TEST_F(ResultScreen, OkByTapPaysTheScreenTotalsAndReturnsToTheLobby) {
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    PlayToResult(game);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForOk(world));
    UIResult* screen = Screen();
    const int coin = screen->_totalCoin, star = screen->_totalStar;
    EXPECT_GE(coin, 320 + 2000) << "base coins and the time bonus of a quick win";
    test::SaveScreenshot(world, "result_screen.png");
    ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/OkBtn"));
    world.Back();  // a second confirmation during the pay-out starts nothing
    ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::LOBBY); }, 600));
    world.RunFrames(5);
    const Wallet after = Wallet::Now();
    EXPECT_EQ(after.coin, before.coin + coin);
    EXPECT_EQ(after.star, before.star + star);
    EXPECT_EQ(after.mission1, before.mission1 + 1);
    EXPECT_FALSE(ResultRecord::Exists());
    EXPECT_FALSE(screen->IsOpen());
}

// The screen by the player's input: the background tap skips the count-up only once the opening has played, the
// back key confirms only in the end state, and the doubling is paid for before the back key can confirm.
TEST_F(ResultScreen, TheScreenByTapAndBackKey) {
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    PlayToResult(game);
    if (HasFatalFailure()) return;
    world.RunFrames(1);
    UIResult* screen = Screen();
    ASSERT_TRUE(screen->IsOpen());
    ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/BgClick"));
    EXPECT_FALSE(screen->_isBgClick) << "a tap during the opening does nothing";
    world.Back();
    world.RunFrames(1);
    EXPECT_FALSE(screen->IsCredited());
    ASSERT_TRUE(world.RunUntil([&] { return screen->_canBgClick; }, 300));
    world.RunFrames(3);
    ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/BgClick"));
    EXPECT_TRUE(screen->_isBgClick);
    ASSERT_TRUE(world.RunUntil([&] { return screen->_canEscBtn; }, 3)) << "every row completes at once";
    const int total = screen->_totalCoin;
    EXPECT_GT(total, 2000);

    // Doubling through the popup's reply: the back key waits for the count, which takes a second.
    screen->openDoubleCoin = [](int, std::function<void(int)> onReply) {
        AppManager::Existing()->SetBlueStarAdd(-5, true);
        AppManager::Existing()->UserInfoSave();
        onReply(1);
    };
    ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/DoubleAd"));
    EXPECT_FALSE(screen->_canEscBtn);
    world.Back();
    world.RunFrames(1);
    EXPECT_FALSE(screen->IsCredited()) << "the back key cannot pay out half a doubling";
    world.RunSeconds(0.5f);
    EXPECT_LT(screen->_totalCoin, 2 * total);
    ASSERT_TRUE(world.RunUntil([&] { return screen->_canEscBtn; }, 60));
    EXPECT_EQ(screen->_totalCoin, 2 * total);
    world.Back();
    ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::LOBBY); }, 600));
    const Wallet after = Wallet::Now();
    EXPECT_EQ(after.coin, before.coin + 2 * total);
    EXPECT_EQ(after.blueStar, before.blueStar - 5);
    EXPECT_EQ(UIResult::ViewResultCount, 1 + viewedBefore);
}

// Leaving a match with coins earned shows the early result: every row a dash, OK alone, the base coins paid and
// no stars, and the action that continues leaving is handed back.
TEST_F(ResultScreen, AnEarlyResultPaysItsBaseCoinsAndHandsBack) {
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    StartMatch(game);
    if (HasFatalFailure()) return;
    StageManager* stage = test::GameLaunch::Stage();
    stage->SetGameCoin(300);
    stage->SetGameStatus(GAME_STATUS::PAUSE);
    UIPopupBase* pause = UIPopupBase::GetPopupTagName(StageManager::kPausePopupTag);
    ASSERT_NE(pause, nullptr);
    world.RunFrames(30);  // the opening tween
    ASSERT_TRUE(world.Tap(PathOf(&pause->transform()) + "/Bg/btn_exit"));
    ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::EALRYRESULT); }, 300));
    ASSERT_TRUE(WaitForOk(world));
    UIResult* screen = Screen();
    EXPECT_FALSE(screen->isgameclear);
    EXPECT_EQ(screen->_totalCoin, 300);
    EXPECT_EQ(screen->_totalStar, 0);
    engine::GameObject* dbl = engine::GameObject::Find("UI Root/UIResult/UIObject/DoubleAd");
    EXPECT_FALSE(dbl && dbl->activeSelf()) << "no doubling for an early result";
    const std::optional<StoredResult> stored = ResultRecord::Read();
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->cleared);
    EXPECT_EQ(stored->coin, 300);
    ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/OkBtn"));
    ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::LOBBY); }, 600))
        << "the handed-back action leaves the match";
    world.RunFrames(3);
    const Wallet after = Wallet::Now();
    EXPECT_EQ(after.coin, before.coin + 300);
    EXPECT_EQ(after.star, before.star);
    EXPECT_EQ(after.mission1, before.mission1);
    EXPECT_FALSE(ResultRecord::Exists());
    EXPECT_FALSE(screen->IsOpen());
}

engine::GameObject* ResultPart(const std::string& path) {
    return engine::GameObject::Find("UI Root/UIResult/UIObject/" + path);
}

// The result of a second win in a row, as the player reads it: every row's caption at one size, the streak row
// paying, the deck row one value (the default deck pays neither coins nor stars), the draw row not about three
// cards in a one-card match, and the double button under its caption even with no video to watch.
TEST_F(ResultScreen, ASecondWinReadsAsOneTable) {
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    PlayToResult(game);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForOk(world));
    ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/OkBtn"));
    ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::LOBBY); }, 600));
    StageManager* stage = test::GameLaunch::Stage();
    ASSERT_TRUE(world.RunUntil([&] { return stage->CanStart() && test::GameLaunch::StartPromptTakesTouches(); }, 1200));
    // The deck row of a player whose decks add nothing to a result: the welcome deck, whose coins would fill it, is
    // set aside for this match.
    std::erase(*AppManager::Existing()->UserItem()->cardOwnDeck, StageManager::kWelcomeCardDeckId);
    ASSERT_TRUE(world.Tap("UI Root/IngameUI/TouchToStart"));
    CardManager* cards = stage->Cards();
    ASSERT_TRUE(world.RunUntil(
        [&] { return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY && !cards->_isCardProcessing; }, 1500));
    world.RunFrames(5);
    stage->SetGameCoin(320);
    WinNow(*cards);
    ASSERT_TRUE(world.RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::CARD_DIRECT; }, 3000));
    ASSERT_TRUE(RunCelebrationToResult(world, *stage, *cards));
    ASSERT_TRUE(WaitForOk(world));
    test::SaveScreenshot(world, "result_second_win.png");
    ASSERT_EQ(Wallet::Now().streak, 2);
    const engine::DrawList& drawn = world.world().drawList();

    const char* captions[] = {"TimeBonusObj/TimeBonus",   "StreakBonusObj/StreakBonus",
                              "DrawBonusObj/DrawBonus",   "CardDeckBonusCoinObj/CardDeckBonus",
                              "ComboBonusObj/ComboBonus", "CardCollectBonusObj/CardCollectBonus"};
    std::optional<int> size;
    for (const char* path : captions) {
        auto* label = ResultPart(std::string("First/") + path)->GetComponent<engine::UILabel>();
        ASSERT_NE(label, nullptr) << path;
        EXPECT_TRUE(test::DrawnBounds(drawn, *label)) << path << " is drawn";
        if (!size) size = label->finalFontSize();
        EXPECT_EQ(label->finalFontSize(), *size) << path << ": every caption at one size";
    }
    EXPECT_EQ(LabelOf("UI Root/UIResult/UIObject/First/StreakBonusObj/StreakBonus/Label"),
              Format::Number(ResultRecord::CeilFraction(ResultRecord::GetWinningStreakPercent(2), stage->Coin())));
    EXPECT_EQ(LabelOf("UI Root/UIResult/UIObject/First/DrawBonusObj/DrawBonus").find('3'), std::string::npos)
        << "a one-card match has no three-card row";

    // One dash on the deck row: its star part is not drawn.
    engine::GameObject* deckStar = ResultPart("First/CardDeckBonusStarObj");
    ASSERT_NE(deckStar, nullptr);
    auto* starIcon = ResultPart("First/CardDeckBonusStarObj/CardDeckBonus/icon2")->GetComponent<engine::UISprite>();
    EXPECT_FALSE(test::DrawnBounds(drawn, *starIcon)) << "no star beside the deck row's coins";
    EXPECT_EQ(LabelOf("UI Root/UIResult/UIObject/First/CardDeckBonusCoinObj/CardDeckBonus/Label"), "-");

    // The double button under its caption, which no missing video takes away.
    auto* caption = ResultPart("DoubleAd/AdObj/adLabel")->GetComponent<engine::UILabel>();
    const std::optional<engine::Rect> captionAt = test::DrawnBounds(drawn, *caption);
    const std::optional<engine::Rect> buttonAt =
        test::DrawnBounds(drawn, *ResultPart("DoubleAd")->GetComponent<engine::UISprite>());
    ASSERT_TRUE(captionAt && buttonAt) << "the double button and its caption are drawn";
    EXPECT_EQ(caption->text(), DataManager::Instance()->GetGameText("getdoublecoin1"));
    EXPECT_GE(captionAt->y, buttonAt->y + buttonAt->height - 1) << "the caption stands over the button";
    EXPECT_FALSE(ResultPart("DoubleAd/NoAds")->activeInHierarchy());

    // The picture: the board is not one flat colour and the caption's words are drawn in ink on it.
    const test::ScreenPicture picture = test::TakeScreenPicture(world);
    EXPECT_LT(picture.LargestColourShare(), 0.6f);
    EXPECT_GT(picture.ShareUnlike(*captionAt, picture.At(int(captionAt->x) + 1, int(captionAt->y) + 1)), 0.05f);
}

TEST(ResultLook, DoubleButtonCaptionAndAmountByTheme) {
    test::GameLaunch game;
    game.LaunchReturningPlayer();
    ASSERT_TRUE(game.RunUntilLobby());
    UIResult* screen = UIResult::Existing();
    ASSERT_NE(screen, nullptr);
    StageManager* stage = test::GameLaunch::Stage();
    const struct {
        int theme;
        bool next;
        const char* key;
        float labelX;
    } cases[] = {{2000, true, "getdoublecoin4", 29},
                 {1000, false, "getdoublecoin3", 29},
                 {0, true, "getdoublecoin1", 29},
                 {0, false, "getdoublecoin2", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        AppManager::Existing()->SetThemeID(c.theme);
        stage->Neighbours().tower = c.next ? std::shared_ptr<IMatchTower>(std::make_shared<NextRestaurantTower>())
                                           : std::make_shared<IMatchTower>();
        screen->RefreshCoinIcon();
        auto* caption = engine::GameObject::Find("UI Root/UIResult/UIObject/DoubleAd/AdObj/adLabel");
        // Shown as after a clear's count-up, which awakes the caption.
        for (engine::Transform* t = caption ? &caption->transform() : nullptr; t; t = t->parent())
            t->gameObject().SetActive(true);
        auto* amount = engine::GameObject::Find("UI Root/UIResult/UIObject/DoubleAd/Label");
        ASSERT_TRUE(caption && amount);
        EXPECT_EQ(caption->GetComponent<engine::UILabel>()->text(), DataManager::Instance()->GetGameText(c.key));
        EXPECT_EQ(amount->transform().localPosition().x, c.labelX);
        // A language change rewrites the caption in the new language, still this theme's.
        const AppLanguage before = AppManager::Language();
        for (AppLanguage language : {AppLanguage::KOR, before}) {
            AppManager::SetLanguage(language);
            EXPECT_EQ(caption->GetComponent<engine::UILabel>()->text(), DataManager::Instance()->GetGameText(c.key))
                << static_cast<int>(language);
        }
    }
}

}  // namespace
