/*
 * Opens the account link, data sync, deletion and coupon popups over a returning player's lobby
 * and checks their labels, their layout and what they send. Start brings the game online against a
 * fake HTTP client with one canned reply and writes a linked account into the system record; Open
 * then pushes a popup by its tag and runs its opening. From there a test reads labels by scene
 * path, or from the popup itself once a second one lies on top. Layout checks work on drawn bounds
 * and on a picture of the screen, so they see what was really painted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "GameLaunch.h"
#include "OnlineGame.h"
#include "ScreenPicture.h"
#include "Screenshot.h"
#include "account/coupon/UIPopupCoupon.h"
#include "account/link/UIPopupPlatform.h"
#include "account/sync/UIPopupDatasync.h"
#include "account/sync/UIPopupDeactivate.h"
#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "engine/backend/DrawList.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UIInput.h"
#include "engine/ui/text/UILabel.h"
#include "platform/GameServices.h"
#include "platform/Reachability.h"
#include "platform/http/HttpClient.h"

namespace {

constexpr const char* kRoot = "UI Root/ui_popup_base/";

using Replies = test::ServerReplies;

// A missing object or label gives a marker text with the path in it, so a failed comparison prints
// where the lookup broke and nothing is dereferenced.
std::string LabelAt(const std::string& path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    engine::UILabel* label = object ? object->GetComponent<engine::UILabel>() : nullptr;
    return label ? label->text() : std::string("<no label at ") + path + ">";
}

// A tap through the engine's input on an object of an open popup (found from the popup: two open popups' frames
// share one name, so a path from the scene root reaches the lower one only).
bool TapIn(test::TestWorld& world, UIPopupBase& popup, const std::string& path) {
    engine::Transform* t = popup.transform().Find(path);
    if (!t) return false;
    const auto at = engine::UIInput::ScreenPointOf(t->gameObject());
    // The raycast has to hit this very object. A button covered by something else, or without a
    // screen point, makes the tap return false and nothing is pressed.
    if (!at || engine::UIInput::Raycast(*at) != &t->gameObject()) return false;
    world.TouchDown(*at);
    // Press and release fall in separate frames, so the input handles the press before the release
    // comes.
    world.RunFrames(1);
    world.TouchUp(*at);
    world.RunFrames(1);
    return true;
}

// Same lookup as LabelAt, but starting from the popup, which keeps it on the right one while the
// deletion lies over the data sync.
std::string LabelIn(UIPopupBase& popup, const std::string& path) {
    engine::Transform* t = popup.transform().Find(path);
    engine::UILabel* label = t ? t->gameObject().GetComponent<engine::UILabel>() : nullptr;
    return label ? label->text() : std::string("<no label at ") + path + ">";
}

// False for a missing object as well as for a hidden one; a test that means "hidden" has to check
// separately that the object exists.
bool ActiveAt(const std::string& path) {
    const engine::GameObject* object = engine::GameObject::Find(path);
    return object && object->activeInHierarchy();
}

class AccountPopups : public ::testing::Test {
protected:
    // The fake server's answers read this fixture: it must not outlive it into the next test.
    void TearDown() override {
        platform::HttpClient::SetCurrent(nullptr);
        // These are set through static calls and would stay in place after the fixture is gone, so
        // they are cleared along with the HTTP client.
        platform::Reachability::SetCurrent(nullptr);
        platform::GameServices::SetCurrent(nullptr);
    }

    // A returning player in the lobby, online, linked to a signed-in game-services account; the server answers
    // every request with `reply`.
    void Start(test::GameLaunch& game) {
        // The handler captures the fixture and reads the reply at each request, not once here. An
        // empty reply is turned into a result with code 0.
        http = test::GoOnline([this] { return reply.empty() ? Replies::Reply(ApiResult(0)) : reply; });
        auto services = std::make_shared<platform::FakeGameServices>();
        services->userId = "play-7";
        // Set before the launch, so the game starts with this account's services already in place.
        platform::GameServices::SetCurrent(services);
        game.LaunchReturningPlayer();
        // A fatal assertion only leaves Start, not the test that called it, which is why each test
        // looks at HasFatalFailure before going on.
        ASSERT_NE(game.RunUntilStartTap(), nullptr);
        AppManager* app = AppManager::Existing();
        app->UserSystem()->syncPlatform = PLATFORM_KIND::GoogleGames;
        // Has to be the same id as the fake services' user; the data sync test also expects it on
        // screen as "ID : play-7".
        app->UserSystem()->syncID = "play-7";
        app->UserSystemSave();
    }
    // Opens a popup as its door in the settings does, and lets its opening run out.
    UIPopupBase* Open(test::GameLaunch& game, std::string_view tag) {
        // The frames run even when the push gives null; the null is returned and the caller
        // asserts on it.
        UIPopupBase* popup = UIPopupBase::Push(tag);
        if (popup) popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
        game.world().RunFrames(40);
        return popup;
    }
    // The popup covers the middle of the screen with something other than the dimmed lobby.
    static void ExpectDrawn(test::TestWorld& world, float minShare) {
        // The first check rules out a picture that is nearly one colour. The second takes the
        // centred rectangle of half the width and height, 360 by 640 from (180, 320) in a 720 by
        // 1280 picture, and asks that more than minShare of it differs from the middle pixel.
        const test::ScreenPicture shot = test::TakeScreenPicture(world);
        EXPECT_LT(shot.LargestColourShare(), 0.9f);
        const engine::Color middle = shot.At(shot.width / 2, shot.height / 2);
        EXPECT_GT(
            shot.ShareUnlike(
                {float(shot.width) / 4, float(shot.height) / 4, float(shot.width) / 2, float(shot.height) / 2}, middle),
            minShare);
    }

    std::shared_ptr<platform::FakeHttpClient> http;
    std::string reply;  // empty: a plain success
};

TEST_F(AccountPopups, TheAccountLinkOffersTheTwoSignIns) {
    test::GameLaunch game;
    Start(game);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Open(game, UIPopupPlatform::kTag));
    test::SaveScreenshot(game.world(), "platform.png");
    const std::string grid = std::string(kRoot) + "ui_popup_platform/UIGrid/";
    EXPECT_TRUE(ActiveAt(grid + "FaceBook"));
    EXPECT_TRUE(ActiveAt(grid + "GoogleGames"));
    // The Game Center button must exist and be inactive: a wrong path alone would also satisfy the
    // check that it is not shown.
    EXPECT_NE(engine::GameObject::Find(grid + "GameCenter"), nullptr);
    EXPECT_FALSE(ActiveAt(grid + "GameCenter"));
    EXPECT_EQ(LabelAt(grid + "GoogleGames/Label"), app_data::GameText("link_google"));
    // The two offered buttons sit in the middle of the room the hidden ones leave, not at its top.
    const engine::DrawList& drawn = game.world().world().drawList();
    const auto bounds = [&](const std::string& path) {
        return test::DrawnBounds(drawn, *engine::GameObject::Find(path)->GetComponent<engine::UIWidget>());
    };
    const std::string bg = std::string(kRoot) + "ui_popup_platform/Bg/";
    const auto title = bounds(bg + "title"), first = bounds(grid + "FaceBook"), last = bounds(grid + "GoogleGames"),
               below = bounds(bg + "lbl_autosync");
    ASSERT_TRUE(title && first && last && below);
    // Here y is a lower edge and grows upwards, so each gap is the upper item's y less the lower
    // item's top. With the title at 900 and the first button at 700, 100 high, the gap above is
    // 100. The two gaps may differ by less than 3% of the picture's height, about 38 at 1280.
    const float above = title->y - (first->y + first->height), under = last->y - (below->y + below->height);
    EXPECT_LT(std::abs(above - under), 0.03f * float(test::TakeScreenPicture(game.world()).height))
        << above << " above the buttons, " << under << " under them";
    ExpectDrawn(game.world(), 0.05f);
}

TEST_F(AccountPopups, DataSyncShowsBothColumnsAndLeadsToTheDeletion) {
    test::GameLaunch game;
    Start(game);  // the server holds no copy
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Open(game, UIPopupDatasync::kTag));
    // Looks the popup up by tag on each call, so the wait below copes with it being absent and no
    // pointer is kept across frames.
    const auto popup = [] {
        return dynamic_cast<UIPopupDatasync*>(UIPopupBase::GetPopupTagName(UIPopupDatasync::kTag));
    };
    ASSERT_TRUE(game.world().RunUntil([&] { return popup() && popup()->is_download; }, 120));
    game.world().RunFrames(10);
    test::SaveScreenshot(game.world(), "datasync.png");
    const std::string bg = std::string(kRoot) + "ui_popup_datasync/Bg/";
    EXPECT_EQ(LabelAt(bg + "Server/Stage"), app_data::GameText("notserverdata"));
    EXPECT_EQ(LabelAt(bg + "PlatformID"), "ID : play-7");
    // A player who has cleared nothing stands at the first menu of the first restaurant.
    DataManager* data = DataManager::Existing();
    ASSERT_TRUE(data);
    // Empties the returning player's cleared menus so that the local column has a known answer;
    // RefreshData then has to rewrite the labels, which were filled from the earlier record.
    if (UserCookData* cook = AppManager::Existing()->UserCook(); cook && cook->clearMenu) cook->clearMenu->clear();
    popup()->RefreshData();
    game.world().RunFrames(2);
    const ExportCookStore* first = data->GetCookStoreListByTheme(0).front();
    EXPECT_EQ(LabelAt(bg + "Local/Stage"),
              "1. " + first->Name() + "\n1. " + data->GetCookStoreMenuList(first->sid).front()->Name());
    // The account id sits right above the two columns, with no empty band between.
    const engine::DrawList& drawn = game.world().world().drawList();
    const auto id =
        test::DrawnBounds(drawn, *engine::GameObject::Find(bg + "PlatformID")->GetComponent<engine::UILabel>());
    const auto column =
        test::DrawnBounds(drawn, *engine::GameObject::Find(bg + "Local/panel")->GetComponent<engine::UISprite>());
    ASSERT_TRUE(id && column);
    // The gap runs from the lower edge of the id to the top edge of the column's panel.
    EXPECT_LT(id->y - (column->y + column->height), 0.03f * float(test::TakeScreenPicture(game.world()).height));
    ExpectDrawn(game.world(), 0.05f);

    ASSERT_TRUE(game.world().Tap(bg + "btn_deactivate"));
    ASSERT_TRUE(game.world().RunUntil([] { return UIPopupBase::GetPopupTagName(UIPopupDeactivate::kTag); }, 60));
    game.world().RunFrames(40);
    UIPopupBase* deletion = UIPopupBase::GetPopupTagName(UIPopupDeactivate::kTag);
    game.world().Type("ok");
    game.world().RunFrames(2);
    test::SaveScreenshot(game.world(), "deactivate.png");
    EXPECT_EQ(LabelIn(*deletion, "InputBg/value"), "ok");
    // Counted just before the tap, so the earlier requests drop out: with 3 sent so far, the
    // deletion must bring the total to exactly 4.
    const std::size_t sent = http->requests.size();
    ASSERT_TRUE(TapIn(game.world(), *deletion, "btn_ok"));
    ASSERT_TRUE(game.world().RunUntil([] { return AppManager::Existing()->IsUserDataDeleted(); }, 120));
    EXPECT_EQ(http->requests.size(), sent + 1);
}

TEST_F(AccountPopups, TheCouponTakesATypedCode) {
    test::GameLaunch game;
    Start(game);
    if (HasFatalFailure()) return;
    // The cast gives null both when no popup was pushed and when it is of another type, so one
    // assertion covers both.
    auto* popup = dynamic_cast<UIPopupCoupon*>(Open(game, UIPopupCoupon::kTag));
    ASSERT_TRUE(popup);
    game.world().Type("spring26");
    game.world().RunFrames(2);
    test::SaveScreenshot(game.world(), "coupon.png");
    // Typed in lower case, shown in capitals.
    EXPECT_EQ(LabelAt(std::string(kRoot) + "ui_popup_coupon/Coupon/value"), "SPRING26");
    ExpectDrawn(game.world(), 0.05f);
}

}  // namespace
