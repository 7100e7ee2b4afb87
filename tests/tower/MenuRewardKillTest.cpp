// The menu and store clear rewards under a kill. A menu bought in the lobby's forced purchase is saved at once; its
// clear reward is paid when the celebration's button is pressed. Each case buys a menu as the player does, one
// frame at a time, kills the app at a frame that matters between the purchase and the save that pays the reward,
// starts again from what the kill left and checks that the menu is bought once and its reward paid once.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameLaunch.h"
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
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/input/UIInput.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "tower/MenuPurchase.h"
#include "tower/UIPopupCookMenuInfo.h"
#include "tower/UIVellotide.h"

namespace {

using test::GameLaunch;
using test::TowerDriver;

struct Wallet {
    int coin = 0, star = 0, hint = 0;
    bool bought = false;
    static Wallet Of(const UserInfoData& info, int mid) {
        Wallet w;
        if (info.item) w = {info.item->GetCoin(0), info.item->star, info.item->hint, false};
        w.bought = info.cookData && info.cookData->IsMenuClear(mid);
        return w;
    }
    static Wallet Now(int mid) {
        AppManager* app = AppManager::Existing();
        return {app->UserItem()->GetCoin(0), app->UserItem()->star, app->UserItem()->hint,
                app->UserCook()->IsMenuClear(mid)};
    }
    static Wallet Stored(int mid) { return Of(UserStore::LoadUserInfo(AppManager::Language()).userInfo, mid); }
    bool operator==(const Wallet&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Wallet& w) {
    return out << "{coin " << w.coin << ", star " << w.star << ", hint " << w.hint << ", bought " << w.bought << "}";
}

std::string StoredText() {
    return UserStore::ToJson(UserStore::LoadUserInfo(AppManager::Language()).userInfo);
}

CRecieveItem Rows(ExportCookReward::Category category, int id) {
    CRecieveItem item;
    if (auto rows = DataManager::Existing()->GetCookRewardByGroup(category, id))
        for (const ExportCookReward* row : *rows) row->AddTo(item);
    return item;
}

struct Scenario {
    const char* what;
    int mid;          // the menu bought; the first restaurant's earlier menus are bought before
    bool storeClear;  // it is the restaurant's last menu: the restaurant panel's first press pays the store reward
};

// The purchase as the player makes it, one step at a time: each step is either one frame or a tap (the touch
// down, a frame, the touch up, a frame) on the button that takes it now.
class Purchase {
public:
    Purchase(GameLaunch& game, const Scenario& s) : _game(game), _s(s) {}

    // Whether the forced popup's OK has been tapped: the purchase is saved.
    bool Bought() const { return _okTapped; }
    // Whether the reward's button has been pressed (the menu panel's, or the restaurant panel's first).
    bool RewardPressed() const { return _s.storeClear ? _restaurantTapped : _menuTapped; }

    void Step() {
        test::TestWorld& world = _game.world();
        UIPopupCookMenuInfo* popup = TowerDriver::MenuInfoPopup();
        MenuPurchase* m = MenuPurchase::Existing();
        if (popup && popup->ForceMenuBuy() && !_okTapped) {
            if (++_popupFrames > 30) {
                _okTapped = Tap(popup->transform().Find("btn_ok"));
                if (_okTapped) return;
            }
        } else if (popup && _okTapped && !_cancelTapped && popup->isKeyBackUsed) {
            _cancelTapped = Tap(popup->transform().Find("btn_cancel"));
            if (_cancelTapped) return;
        } else if (m && m->CanBtnClick() && m->IsMenuPanelShown() && !_menuTapped) {
            // The button slides in first.
            if (++_panelFrames > 20) {
                engine::GameObject* button = engine::GameObject::Find("UI Root/MenuPurchase/Menu/BtnObj/Btn");
                _menuTapped = Tap(button ? &button->transform() : nullptr);
                if (_menuTapped) return;
            }
        } else if (m && m->CanBtnClick() && m->IsRestaurantPanelShown() && _menuTapped && !_restaurantTapped) {
            engine::GameObject* button = engine::GameObject::Find("UI Root/MenuPurchase/restaurant/BtnObj/Btn");
            _restaurantTapped = Tap(button ? &button->transform() : nullptr);
            if (_restaurantTapped) return;
        } else if (UIPopupBase* gift = UIPopupBase::GetPopupTagName("ui_popup_pushmessage")) {
            // The reward's gift popup, confirmed by its button once it has opened.
            if (++_giftFrames > 30 && Tap(gift->transform().Find("Bg/RewardBtn"))) {
                _giftFrames = 0;
                return;
            }
        }
        world.RunFrames(1);
    }

private:
    bool Tap(engine::Transform* button) {
        auto at = button ? engine::UIInput::ScreenPointOf(button->gameObject()) : std::nullopt;
        if (!at) return false;
        _game.world().TouchDown(*at);
        _game.world().RunFrames(1);
        _game.world().TouchUp(*at);
        _game.world().RunFrames(1);
        return true;
    }

    GameLaunch& _game;
    Scenario _s;
    int _popupFrames = 0, _panelFrames = 0, _giftFrames = 0;
    bool _okTapped = false, _cancelTapped = false, _menuTapped = false, _restaurantTapped = false;
};

// A returning player in the lobby, the first restaurant's menus before `mid` bought, with the coins `mid` costs:
// the lobby starts its forced purchase. Answers the wallet then.
Wallet BuyInLobby(GameLaunch& game, const Scenario& s) {
    game.LaunchReturningPlayer();
    EXPECT_TRUE(game.RunUntilLobby());
    EXPECT_TRUE(game.world().RunUntil([] { return GameLaunch::Stage()->CanStart(); }, 1500));
    AppManager* app = AppManager::Existing();
    DataManager* data = DataManager::Existing();
    ExportCookMenu* menu = data->GetCookMenuById(s.mid);
    EXPECT_NE(menu, nullptr);
    if (!menu) return {};
    for (ExportCookMenu& other : data->exportCookMenuList)
        if (other.sid == menu->sid && other.mid < s.mid) {
            app->UserCook()->AddMenuClear(other.mid);
            other.SetIsClear(true);
        }
    app->UserInfoSave();
    UIVellotide::Instance()->LoadCookStore(true);
    game.world().RunFrames(30);
    app->SetCoinAdd(menu->FinalCost() - app->GetCoinTheme(), true);
    app->UserInfoSave();
    return Wallet::Now(s.mid);
}

// The next start, played on until its lobby waits for the start tap: whatever purchase and celebration it offers
// is taken, every lobby popup closed.
void SettleInLobby(GameLaunch& game) {
    TowerDriver driver(game);
    test::TestWorld& world = game.world();
    for (int round = 0; round < 12; ++round) {
        MenuPurchase* m = MenuPurchase::Existing();
        const bool waiting = world.RunUntil(
            [&] {
                if (UIPopupBase* top = UIPopupBase::CurrentPopup();
                    top && (top->isKeyBackUsed || top->PopupTag() == "ui_popup_pushmessage"))
                    world.Back();
                if (TowerDriver::MenuInfoPopup()) return true;
                if (m && m->CanBtnClick() && (m->IsMenuPanelShown() || m->IsRestaurantPanelShown())) return true;
                return GameLaunch::InState(GAME_STATUS::LOBBY) && GameLaunch::Stage()->CanStart() &&
                       UIPopupBase::PopupCount() == 0;
            },
            3000);
        ASSERT_TRUE(waiting);
        if (TowerDriver::MenuInfoPopup()) {
            ASSERT_TRUE(driver.BuyNextMenuThroughForcedPurchase());
        } else if (m && m->CanBtnClick() && m->IsMenuPanelShown()) {
            ASSERT_TRUE(driver.TapMenuPanelButton());
        } else if (m && m->CanBtnClick() && m->IsRestaurantPanelShown()) {
            ASSERT_TRUE(driver.TapRestaurantPanelButton());
        } else {
            return;
        }
    }
    FAIL() << "the lobby never settled";
}

TEST(MenuRewardKill, AKillBetweenThePurchaseAndItsRewardPaysTheRewardOnce) {
    for (const Scenario& s : std::initializer_list<Scenario>{
             {"a menu's clear reward", 1, false},
             {"the restaurant's clear reward, bought with its last menu", 5, true},
         }) {
        SCOPED_TRACE(s.what);
        // One run from the purchase to the save that pays its reward, a copy of the store taken as a kill would
        // leave it after each step. The store changes only where a save commits, so the steps that matter are the
        // first, each one whose save changed the stored record and the ones on either side of it, the last, and
        // every 20th between them for good measure.
        std::map<int, std::unique_ptr<test::KillCopy>> kills;
        Wallet start, paid;
        {
            GameLaunch game;
            start = BuyInLobby(game, s);
            if (::testing::Test::HasFatalFailure()) return;
            const int cost = DataManager::Existing()->GetCookMenuById(s.mid)->FinalCost();
            const CRecieveItem reward = s.storeClear ? Rows(ExportCookReward::Category::Store, 1)
                                                     : Rows(ExportCookReward::Category::Menu, s.mid);
            ASSERT_GT(reward._star, 0) << "a reward to pay";
            paid = {start.coin - cost, start.star + reward._star, start.hint + reward._hint, true};
            Purchase purchase(game, s);
            for (int i = 0; !purchase.Bought(); ++i) {
                ASSERT_LT(i, 1500) << "the forced purchase never came";
                purchase.Step();
            }
            auto take = [&] {
                auto copy = std::make_unique<test::KillCopy>();
                copy->Take(game.world().prefsPath());
                return copy;
            };
            std::string stored = StoredText();
            std::unique_ptr<test::KillCopy> previous = take();
            kills[0] = take();
            bool keepNext = false;
            for (int step = 1; Wallet::Stored(s.mid) != paid || keepNext; ++step) {
                ASSERT_LT(step, 3000) << "the reward was never saved; stored " << Wallet::Stored(s.mid);
                purchase.Step();
                std::unique_ptr<test::KillCopy> current = take();
                std::string now = StoredText();
                const bool changed = now != stored;
                if (changed && previous) kills[step - 1] = std::move(previous);
                if (changed || keepNext || step % 20 == 0) kills[step] = take();
                keepNext = changed;
                previous = std::move(current);
                stored = std::move(now);
            }
            ASSERT_TRUE(purchase.RewardPressed());
        }
        for (const auto& [at, copy] : kills) {
            SCOPED_TRACE("killed " + std::to_string(at) + " steps after the purchase");
            GameLaunch game;
            copy->Restore(game.world().prefsPath());
            game.LaunchReturningPlayer();
            ASSERT_TRUE(game.RunUntilLobby());
            SettleInLobby(game);
            if (::testing::Test::HasFatalFailure()) return;
            EXPECT_EQ(Wallet::Now(s.mid), paid);
            EXPECT_EQ(Wallet::Stored(s.mid), paid);
        }
        // Killed while the celebration waits for its button, after a focus loss saved the user record.
        test::KillCopy copy;
        {
            GameLaunch game;
            BuyInLobby(game, s);
            Purchase purchase(game, s);
            MenuPurchase* m = nullptr;
            for (int i = 0; i < 3000 && !(m && m->CanBtnClick() && m->IsMenuPanelShown()); ++i) {
                purchase.Step();
                m = MenuPurchase::Existing();
            }
            ASSERT_TRUE(purchase.Bought());
            game.world().LoseFocus();
            game.world().RunFrames(1);
            copy.Take(game.world().prefsPath());
        }
        GameLaunch game;
        copy.Restore(game.world().prefsPath());
        game.LaunchReturningPlayer();
        ASSERT_TRUE(game.RunUntilLobby());
        SettleInLobby(game);
        EXPECT_EQ(Wallet::Now(s.mid), paid) << "after a focus loss";
    }
}

}  // namespace
