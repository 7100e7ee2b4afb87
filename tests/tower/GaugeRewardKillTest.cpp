// The event gauge's reward under a kill. A menu bought in an event theme fills the lobby's gauge, whose reward popup
// shows the menu's reward; the purchase's own save notes the reward owed, and the popup's close pays it. An app
// killed while the popup shows pays it at its next start, once; one that lives pays it once.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "GameLaunch.h"
#include "TapOn.h"
#include "TowerDriver.h"
#include "WonMatch.h"
#include "data/app/AppManager.h"
#include "data/remote/CRecieveItem.h"
#include "data/saves/UserStore.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "data/user/UserInfoData.h"
#include "data/user/UserItemData.h"
#include "engine/objects/Transform.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "match/lobby/IngameUIController.h"
#include "tower/MenuPurchase.h"
#include "tower/UIPopupCookMenuInfo.h"
#include "tower/UIVellotide.h"

namespace {

using test::GameLaunch;
using test::TowerDriver;

constexpr int kTheme = 2000;
constexpr int kMenu = 20011;  // the Christmas restaurant's first menu: stars and a hint
constexpr const char* kRewardTag = "ui_popup_reward_christmas";

struct Wallet {
    int star = 0, hint = 0;
    bool bought = false;
    static Wallet Now() {
        AppManager* app = AppManager::Existing();
        return {app->UserItem()->star, app->UserItem()->hint, app->UserCook()->IsMenuClear(kMenu)};
    }
    static Wallet Stored() {
        const UserInfoData info = UserStore::LoadUserInfo(AppManager::Language()).userInfo;
        Wallet w;
        if (info.item) w = {info.item->star, info.item->hint, false};
        w.bought = info.cookData && info.cookData->IsMenuClear(kMenu);
        return w;
    }
    bool operator==(const Wallet&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Wallet& w) {
    return out << "{star " << w.star << ", hint " << w.hint << ", bought " << w.bought << "}";
}

// A returning player in the lobby of the Christmas tower, with the coins its first menu costs: the lobby starts
// its forced purchase. Answers the wallet the reward will have been paid into.
Wallet ReadyToBuy(GameLaunch& game) {
    game.LaunchReturningPlayer();
    EXPECT_TRUE(game.RunUntilLobby());
    EXPECT_TRUE(game.world().RunUntil([] { return GameLaunch::Stage()->CanStart(); }, 1500));
    AppManager* app = AppManager::Existing();
    DataManager* data = DataManager::Existing();
    const ExportCookMenu* menu = data->GetCookMenuById(kMenu);
    EXPECT_NE(menu, nullptr);
    if (!menu) return {};
    app->SetThemeID(kTheme);
    app->UserInfoSave();
    UIVellotide::Instance()->LoadCookStore(true);
    game.world().RunFrames(30);
    CRecieveItem reward;
    if (auto rows = data->GetCookRewardByGroup(ExportCookReward::Category::Menu, kMenu))
        for (const ExportCookReward* row : *rows) row->AddTo(reward);
    EXPECT_GT(reward._star, 0) << "a reward to pay";
    const Wallet start = Wallet::Now();
    app->SetCoinAdd(menu->FinalCost() - app->GetCoinTheme(), true);
    app->UserInfoSave();
    return {start.star + reward._star, start.hint + reward._hint, true};
}

// From the forced purchase to the gauge's reward popup standing open, as the player taps through it.
void BuyUntilTheRewardShows(GameLaunch& game) {
    test::TestWorld& world = game.world();
    bool ok = false, cancel = false, panel = false;
    int popupFrames = 0, panelFrames = 0;
    for (int frame = 0; frame < 4000; ++frame) {
        if (UIPopupBase* reward = UIPopupBase::GetPopupTagName(kRewardTag); reward && !reward->IsPopupTweening())
            return;
        UIPopupCookMenuInfo* popup = TowerDriver::MenuInfoPopup();
        MenuPurchase* m = MenuPurchase::Existing();
        if (popup && popup->ForceMenuBuy() && !ok) {
            if (++popupFrames > 30 && (ok = test::TapOn(game.world(), popup->transform().Find("btn_ok"), 1, 1)))
                continue;
        } else if (popup && ok && !cancel && popup->isKeyBackUsed) {
            if ((cancel = test::TapOn(game.world(), popup->transform().Find("btn_cancel"), 1, 1))) continue;
        } else if (m && m->CanBtnClick() && m->IsMenuPanelShown() && !panel) {
            engine::GameObject* button = engine::GameObject::Find("UI Root/MenuPurchase/Menu/BtnObj/Btn");
            if (++panelFrames > 20 &&
                (panel = test::TapOn(game.world(), button ? &button->transform() : nullptr, 1, 1)))
                continue;
        }
        world.RunFrames(1);
    }
    FAIL() << "the gauge's reward popup never showed";
}

// A player who buys the menu and sees its reward popup; answers the wallet it will have been paid into.
Wallet ToTheRewardPopup(GameLaunch& game) {
    const Wallet paid = ReadyToBuy(game);
    if (!::testing::Test::HasFatalFailure()) BuyUntilTheRewardShows(game);
    return paid;
}

// Plays on until the lobby waits for the start tap with no popup open, confirming what shows.
void SettleInLobby(GameLaunch& game) {
    test::TestWorld& world = game.world();
    EXPECT_TRUE(world.RunUntil(
        [&] {
            if (UIPopupBase* top = UIPopupBase::CurrentPopup(); top && !top->IsPopupTweening()) {
                if (top->PopupTag() == kRewardTag)
                    test::TapOn(game.world(), top->transform().Find("Root/btn_reward"), 1, 1);
                else if (top->isKeyBackUsed || top->PopupTag() == TowerDriver::kGiftTag)
                    world.Back();
            }
            IngameUIController* overlay = IngameUIController::Find();
            return GameLaunch::InState(GAME_STATUS::LOBBY) && GameLaunch::Stage()->CanStart() &&
                   UIPopupBase::PopupCount() == 0 && !(overlay && overlay->_isPumpkinGraphProc);
        },
        3000));
    world.RunFrames(30);
}

// A start from what a kill left, played on until its lobby settles; answers the wallet then, or nothing.
Wallet StartFrom(test::KillCopy& copy) {
    GameLaunch game;
    copy.Restore(game.world().prefsPath());
    game.LaunchReturningPlayer();
    EXPECT_TRUE(game.RunUntilLobby());
    SettleInLobby(game);
    EXPECT_EQ(Wallet::Now(), Wallet::Stored());
    copy.Take(game.world().prefsPath());
    return Wallet::Now();
}

TEST(GaugeRewardKill, AKillWhileTheGaugesRewardShowsPaysItOnceAtTheNextStart) {
    test::KillCopy copy;
    Wallet paid;
    {
        GameLaunch game;
        paid = ToTheRewardPopup(game);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(Wallet::Stored().bought) << "the purchase is saved before the gauge fills";
        copy.Take(game.world().prefsPath());
    }
    EXPECT_EQ(StartFrom(copy), paid);
    EXPECT_EQ(StartFrom(copy), paid) << "a second start owes nothing more";
}

TEST(GaugeRewardKill, WithoutAKillTheRewardPopupsClosePaysItOnce) {
    test::KillCopy copy;
    Wallet paid;
    {
        GameLaunch game;
        paid = ToTheRewardPopup(game);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_LT(Wallet::Now().star, paid.star) << "the popup shows the reward; its close pays it";
        SettleInLobby(game);
        EXPECT_EQ(Wallet::Now(), paid);
        EXPECT_EQ(Wallet::Stored(), paid);
        copy.Take(game.world().prefsPath());
    }
    EXPECT_EQ(StartFrom(copy), paid) << "the next start pays nothing again";
}

}  // namespace
