// The lucky roulette as a player meets it: the lobby queue introduces it at menu 6 with its free spin, which pays
// the prize the wheel comes to rest on; a blue-star spin without the blue stars leads to the shop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameLaunch.h"
#include "LocalSinks.h"
#include "ScreenPicture.h"
#include "Screenshot.h"
#include "WonMatch.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserItemData.h"
#include "data/user/UserRecordSupport.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIWidget.h"
#include "events/lucky/RouletteMotion.h"
#include "events/lucky/UIPopupLuckySpin.h"
#include "framework/popups/UIPopupBase.h"
#include "match/PopupOpeners.h"

namespace test {
namespace {

struct Items {
    int hint, undo, shuffle, magic;
    int64_t doubleEnd;
    bool operator==(const Items&) const = default;
};

Items Owned() {
    const UserItemData& item = *AppManager::Existing()->UserItem();
    return {item.hint, item.undo, item.shuffle, item.magic, item._spinPointDoubleTime};
}

// The shop as a test stands it in: it records how it was asked to open and opens nothing.
struct RecordingShop : IShopOpener {
    UIPopupBase* OpenShop(SHOP_KIND kind, bool, ITEM_SCROLL_FOCUS focus) override {
        opened.push_back({kind, focus});
        return nullptr;
    }
    std::vector<std::pair<SHOP_KIND, ITEM_SCROLL_FOCUS>> opened;
};

UIPopupLuckySpin* Popup() {
    return dynamic_cast<UIPopupLuckySpin*>(UIPopupBase::GetPopupTagName(UIPopupLuckySpin::kTag));
}
std::string PathOf(const char* child) {
    return Popup()->gameObject().Path() + "/" + child;
}
bool Active(const char* child) {
    engine::GameObject* o = engine::GameObject::Find(PathOf(child));
    return o && o->activeInHierarchy();
}

// A returning player who has bought the first restaurant's five menus: the tower's current menu is menu 6, the
// roulette not yet introduced, too few coins for menu 6 (so the lobby does not stop its queue to offer it). The
// game restarts into that lobby, whose queue opens the roulette; it waits until the roulette takes taps.
void OpenRouletteFromQueue(GameLaunch& game) {
    game.LaunchReturningPlayer();
    ASSERT_NE(game.RunUntilStartTap(), nullptr);
    AppManager* app = AppManager::Existing();
    for (ExportCookMenu& menu : DataManager::Existing()->exportCookMenuList)
        if (menu.mid <= 5) {
            app->UserCook()->AddMenuClear(menu.mid);
            menu.SetIsClear(true);
        }
    app->UserLuckySpin()->firstShow = false;
    if (auto& coins = app->UserItem()->eventCoin) (*coins)[0] = 0;
    app->UserInfoSave();
    game.SeeMetGuests();
    app->UserInfoSave();
    AppManager::ActionPush([] { AppManager::Existing()->AppRestart(true); });
    TestWorld& world = game.world();
    ASSERT_TRUE(world.RunUntil([] { return Popup() != nullptr; }, 3000))
        << "the lobby queue opens the roulette; menu " << user_records::TowerCurrentMenuId();
    world.RunFrames(2);  // its opening tween starts
    ASSERT_TRUE(world.RunUntil([] { return Popup()->IsCanTouch(); }, 200));
}

// Spins for free and closes the prize panel.
void TakeFreeSpin(TestWorld& world) {
    ASSERT_TRUE(world.Tap(PathOf("btn_group/btn_free")));
    ASSERT_TRUE(world.RunUntil([] { return Popup()->RewardShowing(); }, 1200));
    world.RunFrames(20);
    ASSERT_TRUE(world.Tap(PathOf("Reward/Contents/Go")));
}

Items AfterPrize(Items items, const ExportLuckySpin& prize) {
    const int n = prize.count;
    switch (prize.item) {
        case LUCKY_SPIN_REWARD::HINT:
            items.hint += n;
            break;
        case LUCKY_SPIN_REWARD::UNDO:
            items.undo += n;
            break;
        case LUCKY_SPIN_REWARD::SHUFFLE:
            items.shuffle += n;
            break;
        case LUCKY_SPIN_REWARD::MAGIC:
            items.magic += n;
            break;
        case LUCKY_SPIN_REWARD::ITEM_SET:
            items.hint += n, items.undo += n, items.shuffle += n, items.magic += n;
            break;
        case LUCKY_SPIN_REWARD::COIN_DOUBLE:
            items.doubleEnd = Owned().doubleEnd;
            break;
    }
    return items;
}

class LuckyRoulette : public ::testing::Test {
protected:
    void SetUp() override { OpenRouletteFromQueue(game); }
    void TearDown() override { PopupOpeners::SetShop(nullptr); }
    TestWorld& world() { return game.world(); }

    GameLaunch game;
};

TEST_F(LuckyRoulette, TheQueuesFreeSpinPaysThePrizeTheWheelStopsOn) {
    EXPECT_TRUE(Active("btn_group/btn_free"));
    EXPECT_FALSE(Active("btn_group/btn_star"));
    EXPECT_FALSE(Active("btn_group/btn_ads"));
    ASSERT_EQ(Popup()->SpinData().size(), 6u);
    SaveScreenshot(world(), "roulette_idle.png");
    const ScreenPicture idle = TakeScreenPicture(world());
    EXPECT_LT(idle.LargestColourShare(), 0.6f) << "the wheel and its prizes are drawn over the frame";

    const Items before = Owned();
    ASSERT_TRUE(world().Tap(PathOf("btn_group/btn_free")));
    EXPECT_TRUE(Popup()->isRunSpin);
    EXPECT_FALSE(Active("btn_group/btn_free")) << "the buttons step aside while the wheel turns";
    ASSERT_TRUE(world().RunUntil([] { return Popup()->RewardShowing(); }, 1200));

    UIPopupLuckySpin& popup = *Popup();
    const int shown = lucky::SegmentAt(popup.WheelAngle(), -1);
    EXPECT_EQ(shown, popup.selectIndex) << "the pointer stands in the paid segment";
    const ExportLuckySpin& prize = popup.SpinData()[popup.selectIndex];
    Items expected = before;
    const int n = prize.count;
    switch (prize.item) {
        case LUCKY_SPIN_REWARD::HINT:
            expected.hint += n;
            break;
        case LUCKY_SPIN_REWARD::UNDO:
            expected.undo += n;
            break;
        case LUCKY_SPIN_REWARD::SHUFFLE:
            expected.shuffle += n;
            break;
        case LUCKY_SPIN_REWARD::MAGIC:
            expected.magic += n;
            break;
        case LUCKY_SPIN_REWARD::ITEM_SET:
            expected.hint += n, expected.undo += n, expected.shuffle += n, expected.magic += n;
            break;
        case LUCKY_SPIN_REWARD::COIN_DOUBLE:
            expected.doubleEnd = Owned().doubleEnd;
            break;
    }
    EXPECT_EQ(Owned(), expected) << "prize item " << int(prize.item) << " x" << n;
    world().RunFrames(20);
    SaveScreenshot(world(), "roulette_prize.png");
    EXPECT_TRUE(Active("Reward/Contents/Go"));

    ASSERT_TRUE(world().Tap(PathOf("Reward/Contents/Go")));
    EXPECT_TRUE(world().RunUntil([&] { return !popup.RewardShowing(); }, 40)) << "the panel fades out";
    EXPECT_TRUE(Active("btn_group/btn_star")) << "the next spins cost blue stars";
    EXPECT_TRUE(Active("btn_group/btn_ads")) << "or today's video";
    EXPECT_EQ(AppManager::Existing()->UserLuckySpin()->remainCount(), 2);
}

TEST_F(LuckyRoulette, ABlueStarSpinShortOfBlueStarsOpensTheShopOnTheStars) {
    auto shop = std::make_shared<RecordingShop>();
    PopupOpeners::SetShop(shop);
    TakeFreeSpin(world());
    if (HasFatalFailure()) return;

    AppManager::Existing()->UserItem()->_blueStar = Popup()->spinCost - 2;
    const Items before = Owned();
    ASSERT_TRUE(world().Tap(PathOf("btn_group/btn_star")));
    EXPECT_FALSE(Popup()->isRunSpin) << "nothing spins";
    ASSERT_TRUE(world().RunUntil(
        [] {
            return engine::GameObject::Find("UI Root/ui_popup_base/ui_popup_common") || UIPopupBase::PopupCount() > 1;
        },
        50));
    UIPopupBase* box = UIPopupBase::CurrentPopup();
    ASSERT_NE(box, Popup());
    ASSERT_TRUE(box->PopupText().has_value());
    EXPECT_NE(box->PopupText()->find('2'), std::string::npos) << *box->PopupText();
    world().RunFrames(2);  // its opening tween starts
    ASSERT_TRUE(world().RunUntil([box] { return box->IsCanTouch(); }, 100));
    if (box->popupRoot) box->popupRoot->name = "frame_top";
    ASSERT_TRUE(world().Tap(box->gameObject().Path() + "/btn_ok"));
    ASSERT_TRUE(world().RunUntil([&] { return !shop->opened.empty(); }, 100));
    ASSERT_EQ(shop->opened.size(), 1u);
    EXPECT_EQ(shop->opened[0].first, SHOP_KIND::ITEM);
    EXPECT_EQ(shop->opened[0].second, ITEM_SCROLL_FOCUS::STAR);
    EXPECT_EQ(AppManager::Existing()->UserItem()->_blueStar, Popup()->spinCost - 2) << "nothing was spent";
    EXPECT_EQ(Owned(), before);
    EXPECT_EQ(AppManager::Existing()->UserLuckySpin()->remainCount(), 2);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// A blue-star spin cut short by a kill while the wheel turns: the restarted game holds both the payment and the
// prize, as the panel would have shown it.
// A blue-star spin reports what it spent; the free spin spends nothing and reports nothing.
TEST_F(LuckyRoulette, ABlueStarSpinReportsItsSpend) {
    LocalSinks sinks(world().dataDir());
    TakeFreeSpin(world());
    if (HasFatalFailure()) return;
    EXPECT_TRUE(sinks.Analytics("spend_virtual_currency").empty());
    AppManager::Existing()->UserItem()->_blueStar = 40;
    world().RunFrames(20);
    ASSERT_TRUE(world().Tap(PathOf("btn_group/btn_star")));
    ASSERT_TRUE(Popup()->isRunSpin);
    const int cost = Popup()->spinCost;
    const auto spent = sinks.Analytics("spend_virtual_currency");
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0]["virtual_currency_name"], "bluestar");
    EXPECT_EQ(spent[0]["value"], cost);
    EXPECT_EQ(spent[0]["item_name"], "lucky_roulette");
    const auto logged = sinks.Analytics("currency_log");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["in_out"], "lucky_spin");
    EXPECT_EQ(logged[0]["delta_bluestar"], -cost);
    EXPECT_EQ(logged[0]["delta_yellowstar"], 0);
    EXPECT_EQ(logged[0]["cur_bluestar"], 40 - cost);
}

// The won prize swells on the wheel from its stop until the panel shows it; the panel grows and fades in, answers
// once it is at full size, and on "Go" fades out while the buttons behind it answer at once.
TEST_F(LuckyRoulette, ThePrizePulsesAndItsPanelFadesInAndOut) {
    ASSERT_TRUE(world().Tap(PathOf("btn_group/btn_free")));
    ASSERT_TRUE(world().RunUntil([] { return Popup()->PrizePulsing(); }, 1200)) << "the wheel stops";
    const std::string prize = PathOf(("Spin/Texture/" + std::to_string(Popup()->selectIndex) + "/Sprite").c_str());
    engine::Transform& sprite = engine::GameObject::Find(prize)->transform();
    EXPECT_TRUE(world().RunUntil([&] { return sprite.localScale().x > 1.1f; }, 25)) << "the prize swells";
    EXPECT_FALSE(Popup()->RewardShowing());

    ASSERT_TRUE(world().RunUntil([] { return Popup()->RewardShowing(); }, 100));
    EXPECT_FALSE(Popup()->PrizePulsing());
    EXPECT_EQ(sprite.localScale().x, 1.f) << "back at its size";
    auto alpha = [](const char* child) {
        return engine::GameObject::Find(PathOf(child))->GetComponent<engine::UIWidget>()->alpha();
    };
    auto scale = [](const char* child) { return engine::GameObject::Find(PathOf(child))->transform().localScale().x; };
    EXPECT_LT(alpha("Reward/Contents"), 0.5f) << "fading in";
    EXPECT_LT(scale("Reward/Contents"), 0.9f);
    EXPECT_FALSE(Popup()->IsCanTouch()) << "the panel answers once it has opened";
    EXPECT_FALSE(Active("Reward/Contents/ParticleParent/fx_reward"));
    ASSERT_TRUE(world().RunUntil([] { return Popup()->IsCanTouch(); }, 40));
    EXPECT_FLOAT_EQ(alpha("Reward/Contents"), 1);
    EXPECT_FLOAT_EQ(alpha("Reward/Bg"), 0.7f);
    EXPECT_FLOAT_EQ(alpha("Reward/Bg2"), 1);
    EXPECT_FLOAT_EQ(scale("Reward/Contents"), 1);
    EXPECT_FLOAT_EQ(scale("Reward/Bg2"), 1);
    EXPECT_TRUE(Active("Reward/Contents/ParticleParent/fx_reward"));
    SaveScreenshot(world(), "roulette_prize_opened.png");

    ASSERT_TRUE(world().Tap(PathOf("Reward/Contents/Go")));
    EXPECT_TRUE(Popup()->RewardClosing());
    EXPECT_FALSE(Active("Reward/Contents/ParticleParent/fx_reward"));
    EXPECT_TRUE(Active("btn_group/btn_star")) << "laid out at once";
    world().RunFrames(5);
    EXPECT_LT(alpha("Reward/Contents"), 1.f) << "fading out";
    EXPECT_TRUE(Popup()->RewardShowing());
    ASSERT_TRUE(world().RunUntil([] { return !Popup()->RewardShowing(); }, 40));
    EXPECT_FALSE(Popup()->RewardClosing());
}

TEST(LuckyRouletteKill, APaidSpinKilledWhileTheWheelTurnsKeepsItsPrize) {
    KillCopy copy;
    Items expected{};
    int bluesAfter = 0;
    {
        GameLaunch game;
        OpenRouletteFromQueue(game);
        if (HasFatalFailure()) return;
        TakeFreeSpin(game.world());
        if (HasFatalFailure()) return;
        AppManager::Existing()->UserItem()->_blueStar = 40;
        const Items before = Owned();
        ASSERT_TRUE(game.world().Tap(PathOf("btn_group/btn_star")));
        game.world().RunFrames(60);
        ASSERT_TRUE(Popup()->isRunSpin) << "the wheel still turns";
        expected = AfterPrize(before, Popup()->SpinData()[Popup()->selectIndex]);
        bluesAfter = 40 - Popup()->spinCost;
        copy.Take(game.world().prefsPath());
    }
    GameLaunch game;
    copy.Restore(game.world().prefsPath());
    game.LaunchReturningPlayer();
    ASSERT_TRUE(game.RunUntilLobby());
    EXPECT_EQ(AppManager::Existing()->UserItem()->_blueStar, bluesAfter) << "paid once";
    EXPECT_EQ(Owned(), expected) << "and the prize is the player's";
    EXPECT_EQ(AppManager::Existing()->UserLuckySpin()->remainCount(), 1);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// The popup stays open past midnight, twice, one of them while the wheel turns: each new day's spins come back
// when the wheel is at rest, and the countdown goes on to the next midnight.
TEST(LuckyRouletteDays, AnOpenRouletteGivesEachNewDaysSpinsAfterTheWheelStops) {
    GameLaunch game;
    OpenRouletteFromQueue(game);
    if (HasFatalFailure()) return;
    TestWorld& world = game.world();
    UserLuckySpin& record = *AppManager::Existing()->UserLuckySpin();
    AppManager::Existing()->UserItem()->_blueStar = 100;

    // Midnight while the free spin's wheel turns: the reset waits for the wheel.
    ASSERT_TRUE(world.Tap(PathOf("btn_group/btn_free")));
    world.clock().SetLocal(engine::MakeTicks(2026, 3, 3, 0, 0, 5));
    world.RunFrames(100);
    ASSERT_TRUE(Popup()->isRunSpin);
    EXPECT_EQ(record.currentCount, 1) << "not reset while the wheel turns";
    ASSERT_TRUE(world.RunUntil([] { return Popup()->RewardShowing(); }, 1200));
    world.RunFrames(60);
    EXPECT_EQ(record.currentCount, 0) << "the new day's spins once the wheel is at rest";
    EXPECT_EQ(record.nextInitTime, engine::MakeTicks(2026, 3, 4));
    world.RunFrames(20);
    ASSERT_TRUE(world.Tap(PathOf("Reward/Contents/Go")));

    // The day's spins all used, then the next midnight with the popup idle.
    record.currentCount = 3;
    world.clock().SetLocal(engine::MakeTicks(2026, 3, 3, 23, 59, 58));
    world.RunFrames(60);
    EXPECT_EQ(record.currentCount, 3);
    world.clock().SetLocal(engine::MakeTicks(2026, 3, 4, 0, 0, 1));
    world.RunFrames(120);
    EXPECT_EQ(record.currentCount, 0) << "the countdown went on to the second midnight";
    EXPECT_TRUE(Active("btn_group/btn_star"));
    EXPECT_FALSE(Active("Time"));
}

}  // namespace
}  // namespace test
