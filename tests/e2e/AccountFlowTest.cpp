// The player's account through the settings, played by taps against the loopback game server with a stand-in
// game-services sign-in: the data-save door links the account and opens the data sync, which saves the record to
// the server and later loads the server's copy back, restarting into it; a coupon typed in brings its gift to the
// wallet once and is refused the second time; the account deletion empties the server and starts the game afresh.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "GameLaunch.h"
#include "Screenshot.h"
#include "account/coupon/UIPopupCoupon.h"
#include "account/link/UIPopupPlatform.h"
#include "account/server/NetworkManager.h"
#include "account/settings/UIPopupConfig.h"
#include "account/sync/UIPopupDatasync.h"
#include "account/sync/UIPopupDeactivate.h"
#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/saves/UserStore.h"
#include "data/user/UserItemData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Ref.h"
#include "engine/objects/Transform.h"
#include "engine/system/Settings.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "framework/popups/UIPopupBase.h"
#include "match/MatchNeighbours.h"
#include "match/StageManager.h"
#include "platform/GameServices.h"
#include "services/GameServerPeer.h"

namespace {

constexpr const char* kSettingsButton = "UI Root/BotPanel/LobbyIcons/Setting";
constexpr const char* kPlayer = "g-flow";
constexpr double kNetworkSeconds = 20;

struct NoPurchaseTower : IMatchTower {
    bool IsExistNextRestaurant() const override { return true; }
};

class AccountFlow : public ::testing::Test {
protected:
    void SetUp() override {
        // The peer takes its keys from the shipped settings.
        engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json");
        peer = std::make_unique<test::GameServerPeer>();
        ASSERT_TRUE(peer->Started());
        game = std::make_unique<test::GameLaunch>();
        engine::Settings::Set("gameServer.releaseUrl", peer->Endpoint());
        engine::Settings::Set("network.reachable", "true");
        services = std::make_shared<platform::FakeGameServices>();
        services->userId = kPlayer;
        services->signedIn = false;  // the account link signs in
        platform::GameServices::SetCurrent(services);
    }

    test::TestWorld& world() { return game->world(); }
    static AppManager& App() { return *AppManager::Existing(); }

    // Runs frames until the top popup has that tag and takes taps; the popup, or null when it did not come.
    UIPopupBase* Top(std::string_view tag) {
        UIPopupBase* found = nullptr;
        const auto ready = [&] {
            UIPopupBase* top = UIPopupBase::CurrentPopup();
            found = top && top->PopupTag() == tag && top->IsCanTouch() ? top : nullptr;
            return found != nullptr;
        };
        // A popup takes taps once its opening, which starts on its first frame, has run.
        if (test::WaitFor(ready, kNetworkSeconds, [&] { world().RunFrames(1); })) {
            world().RunFrames(2);
            test::WaitFor(ready, kNetworkSeconds, [&] { world().RunFrames(1); });
        }
        if (!found) {
            UIPopupBase* top = UIPopupBase::CurrentPopup();
            ADD_FAILURE() << "no " << tag << " on top; the top is " << (top ? top->PopupTag() : "nothing");
        }
        return found;
    }
    // Taps a child of the top popup of that tag.
    bool TapIn(std::string_view tag, const std::string& child) {
        UIPopupBase* popup = Top(tag);
        engine::Transform* t = popup ? popup->transform().Find(child) : nullptr;
        if (!t) {
            ADD_FAILURE() << "no " << child << " in " << tag;
            return false;
        }
        return world().Tap(t->gameObject());
    }
    // The message box on top: its text, once it takes taps.
    std::string BoxText() {
        UIPopupBase* box = nullptr;
        const auto ready = [&] {
            UIPopupBase* top = UIPopupBase::CurrentPopup();
            box = top && top->PopupText() && top->IsCanTouch() ? top : nullptr;
            return box != nullptr;
        };
        if (test::WaitFor(ready, kNetworkSeconds, [&] { world().RunFrames(1); })) {
            world().RunFrames(2);
            test::WaitFor(ready, kNetworkSeconds, [&] { world().RunFrames(1); });
        }
        return box ? *box->PopupText() : std::string("<no box>");
    }
    // Taps the OK of the message box on top.
    bool TapBoxOk() {
        if (BoxText() == "<no box>") return false;
        UIPopupBase* box = UIPopupBase::CurrentPopup();
        engine::Transform* ok = box->transform().Find("btn_ok");
        return ok && world().Tap(ok->gameObject());
    }
    static std::string Label(UIPopupBase& popup, const std::string& path) {
        engine::Transform* t = popup.transform().Find(path);
        engine::UILabel* label = t ? t->gameObject().GetComponent<engine::UILabel>() : nullptr;
        return label ? label->text() : "<no label at " + path + ">";
    }
    // The settings from the lobby's bar, then the data-save door.
    bool OpenDataSave() { return OpenSettings() && TapIn(UIPopupConfig::kTag, "Bg/DataSave"); }
    // The settings from the lobby's bar, once every popup over the lobby has gone.
    bool OpenSettings() {
        if (!world().RunUntil([] { return UIPopupBase::PopupCount() == 0; }, 600)) return false;
        world().RunFrames(2);
        return world().Tap(kSettingsButton);
    }
    // The data sync once its download has answered.
    UIPopupDatasync* DownloadedSync() {
        auto* sync = dynamic_cast<UIPopupDatasync*>(Top(UIPopupDatasync::kTag));
        if (!sync) return nullptr;
        engine::Ref<UIPopupDatasync> ref(sync);
        test::WaitFor([&] { return !ref || ref->is_download; }, kNetworkSeconds, [&] { world().RunFrames(1); });
        world().RunFrames(2);
        return ref && ref->is_download ? ref.Get() : nullptr;
    }
    // Back to the lobby's start prompt after a restart.
    bool BackInLobby() { return game->RunUntilStartTap() != nullptr; }
    bool StoredOnPeer() const {
        const nlohmann::json state = peer->State();
        for (const auto& [key, value] : state["stored"].items())
            if (key.rfind(std::string(kPlayer) + "/", 0) == 0) return true;
        return false;
    }

    std::unique_ptr<test::GameServerPeer> peer;
    std::unique_ptr<test::GameLaunch> game;
    std::shared_ptr<platform::FakeGameServices> services;
};

TEST_F(AccountFlow, LinkSaveLoadCouponAndDeletionByTaps) {
    game->LaunchReturningPlayer();
    ASSERT_TRUE(BackInLobby());
    services->signedIn = false;  // whatever the lobby's own sign-in did, the link meets a signed-out player

    // The data-save door of a player without a linked account leads to the account link; the game-services
    // button signs in and links, and the data sync follows with nothing on the server yet.
    ASSERT_TRUE(OpenDataSave());
    ASSERT_TRUE(TapIn(UIPopupPlatform::kTag, "UIGrid/GoogleGames"));
    UIPopupDatasync* sync = DownloadedSync();
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(App().UserSystem()->syncPlatform, PLATFORM_KIND::GoogleGames);
    EXPECT_EQ(App().UserSystem()->syncID, kPlayer);
    EXPECT_EQ(Label(*sync, "Bg/Server/Stage"), app_data::GameText("notserverdata"));

    // Save: the server keeps the record and its column shows the local one.
    const int savesBefore = App().UserMission()->GetCurrentCount(18);
    ASSERT_TRUE(TapIn(UIPopupDatasync::kTag, "Bg/btn_save"));
    EXPECT_EQ(BoxText(), app_data::GameText("local_to_server"));
    ASSERT_TRUE(TapBoxOk());
    EXPECT_EQ(BoxText(), app_data::GameText("server_in_sync"));
    ASSERT_TRUE(TapBoxOk());
    EXPECT_TRUE(StoredOnPeer());
    {
        // The copy the server keeps counts this save in the missions just as the local record now does.
        std::optional<UserInfoData> copy;
        int code = -100;
        NetworkManager::Instance()->UserInfoDownload(kPlayer,
                                                     [&](const ApiResult& r, const std::optional<UserInfoData>& u) {
                                                         code = r.code;
                                                         copy = u;
                                                     });
        ASSERT_TRUE(test::WaitFor([&] { return code != -100; }, kNetworkSeconds, [&] { world().RunFrames(1); }));
        ASSERT_TRUE(copy);
        const auto missions = [](const UserInfoData& record) {
            UserInfoData only;
            only.mainMission = record.mainMission;
            only.dailyMission = record.dailyMission;
            return UserStore::ToJson(only);
        };
        EXPECT_EQ(missions(*copy), missions(*App().UserInfo()));
        EXPECT_EQ(App().UserMission()->GetCurrentCount(18), savesBefore + 1) << "the save is counted once";
    }
    sync = dynamic_cast<UIPopupDatasync*>(Top(UIPopupDatasync::kTag));
    ASSERT_NE(sync, nullptr);
    for (const char* row : {"Stage", "Coin", "Star"})
        EXPECT_EQ(Label(*sync, std::string("Bg/Server/") + row), Label(*sync, std::string("Bg/Local/") + row)) << row;
    const int64_t savedCoins = App().UserInfo()->item->GetCoin(0);

    // Closing the data sync brings the settings back; closing them returns to the lobby.
    ASSERT_TRUE(TapIn(UIPopupDatasync::kTag, "Bg/btn_close"));
    ASSERT_TRUE(TapIn(UIPopupConfig::kTag, "Bg/Close"));
    ASSERT_TRUE(BackInLobby());

    // The player earns coins after the save (not enough to be offered the next menu, which is not what this is
    // about); the data sync shows the server's copy beside them.
    test::GameLaunch::Stage()->Neighbours().tower = std::make_shared<NoPurchaseTower>();
    App().SetCoinAdd(500, true);
    App().UserInfoSave();
    ASSERT_TRUE(OpenDataSave());
    sync = DownloadedSync();
    ASSERT_NE(sync, nullptr) << "a linked, signed-in account opens the data sync straight away";
    test::SaveScreenshot(world(), "datasync_server_copy.png");
    EXPECT_EQ(Label(*sync, "Bg/Server/Coin"), Format::Number(savedCoins));
    EXPECT_EQ(Label(*sync, "Bg/Local/Coin"), Format::Number(savedCoins + 500));

    // Load: the server's copy replaces the record and the game restarts into it.
    ASSERT_TRUE(TapIn(UIPopupDatasync::kTag, "Bg/btn_load"));
    EXPECT_EQ(BoxText(), app_data::GameText("server_to_local"));
    ASSERT_TRUE(TapBoxOk());
    EXPECT_EQ(BoxText(), app_data::GameText("server_in_sync"));
    engine::Ref<AppManager> beforeRestart(AppManager::Existing());
    ASSERT_TRUE(TapBoxOk());
    ASSERT_TRUE(world().RunUntil([&] { return !beforeRestart; }, 600)) << "the game restarts";
    ASSERT_TRUE(BackInLobby());
    EXPECT_EQ(App().UserInfo()->item->GetCoin(0), savedCoins) << "the restarted game plays the server's copy";

    // A coupon typed in: its gift shows, and the stars are in the wallet.
    const int64_t stars = App().UserInfo()->item->star;
    ASSERT_TRUE(OpenSettings());
    ASSERT_TRUE(TapIn(UIPopupConfig::kTag, "Bg/Coupon"));
    ASSERT_NE(Top(UIPopupCoupon::kTag), nullptr);
    world().Type("welcome");
    world().RunFrames(2);
    ASSERT_TRUE(TapIn(UIPopupCoupon::kTag, "btn_group/btn_save"));
    ASSERT_TRUE(TapIn("ui_popup_pushmessage", "Bg/RewardBtn"));
    ASSERT_NE(Top(UIPopupCoupon::kTag), nullptr);
    EXPECT_EQ(App().UserInfo()->item->star, stars + 5);

    // The same code again: the server has it as used, and nothing more is granted.
    world().Type("welcome");
    world().RunFrames(2);
    ASSERT_TRUE(TapIn(UIPopupCoupon::kTag, "btn_group/btn_save"));
    EXPECT_EQ(BoxText(), app_data::GameText("couponalready"));
    ASSERT_TRUE(TapBoxOk());
    EXPECT_EQ(App().UserInfo()->item->star, stars + 5);

    // The deletion: from the coupon back to the settings, the data sync, its deletion box; "ok" typed, OK.
    ASSERT_TRUE(TapIn(UIPopupCoupon::kTag, "btn_group/btn_close"));
    ASSERT_TRUE(TapIn(UIPopupConfig::kTag, "Bg/DataSave"));
    ASSERT_NE(DownloadedSync(), nullptr);
    ASSERT_TRUE(TapIn(UIPopupDatasync::kTag, "Bg/btn_deactivate"));
    ASSERT_NE(Top(UIPopupDeactivate::kTag), nullptr);
    world().Type("ok");
    world().RunFrames(2);
    ASSERT_TRUE(TapIn(UIPopupDeactivate::kTag, "btn_ok"));
    EXPECT_EQ(BoxText(), app_data::GameText("complete_deactive"));
    EXPECT_FALSE(StoredOnPeer()) << "the server holds nothing of the account";
    const std::string oldUid = App().UserInfo() ? App().UserInfo()->uid : std::string();
    ASSERT_TRUE(TapBoxOk());

    // A fresh start: a new player without a link.
    ASSERT_TRUE(world().RunUntil(
        [&] {
            AppManager* app = AppManager::Existing();
            return app && app->UserInfo() && app->UserSystem() && app->UserInfo()->uid != oldUid;
        },
        3000));
    EXPECT_TRUE(App().IsNewUserRecord());
    EXPECT_TRUE(App().UserSystem()->syncID.empty());
    EXPECT_FALSE(StoredOnPeer());
    const nlohmann::json state = peer->State();
    EXPECT_EQ(state["violations"], nlohmann::json::array()) << state["violations"].dump();
}

}  // namespace
