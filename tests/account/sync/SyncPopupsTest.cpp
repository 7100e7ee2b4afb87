/*
 * Runs the data-sync and deletion popups inside a launched game against a fake HTTP client. The
 * tests start a returning player in the lobby, link an account where one is needed, open the popup
 * and then look at the mission counts, the notice on top, the requests sent and the stored
 * records. Holding the fake client's answers keeps a request under way, so a test can act in
 * between: make progress, press OK again or destroy the popup. Two tests also save after a
 * deletion, to show that the deleted records stay gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameLaunch.h"
#include "OnlineGame.h"
#include "WonMatch.h"
#include "account/sync/UIPopupDatasync.h"
#include "account/sync/UIPopupDeactivate.h"
#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/saves/UserStore.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserMissionData.h"
#include "engine/objects/Transform.h"
#include "engine/ui/text/UILabel.h"
#include "platform/Reachability.h"
#include "platform/http/HttpClient.h"

namespace test {
namespace {

constexpr int kSaveDataCategory = 18;

using Replies = ServerReplies;

class SyncPopupsTest : public ::testing::Test {
protected:
    // A returning player in the lobby, online; answering: requests reach `http`, which answers every one with success.
    void Start(GameLaunch& game, bool answering = false) {
        // Only the answering form sets http; in the other it stays null and must not be used by
        // the test.
        if (answering) {
            http = GoOnline([] { return Replies::Reply(ApiResult(0)); });
        } else {
            auto reach = std::make_shared<platform::FakeReachability>();
            reach->reachable = true;
            platform::Reachability::SetCurrent(reach);
        }
        game.LaunchReturningPlayer();
        // A fatal assertion leaves only this helper, not the test that called it, so callers check
        // HasFatalFailure before they touch app.
        ASSERT_TRUE(game.RunUntilLobby());
        app = AppManager::Existing();
        ASSERT_TRUE(app && app->UserSystem() && app->UserInfo());
    }
    // Both fields are saved at once, so the link is in the store as well as in memory.
    void Link(const std::string& id) {
        app->UserSystem()->syncPlatform = PLATFORM_KIND::GoogleGames;
        app->UserSystem()->syncID = id;
        app->UserSystemSave();
    }
    static std::string TopText() {
        UIPopupBase* top = UIPopupBase::CurrentPopup();
        return top && top->PopupText() ? *top->PopupText() : std::string();
    }
    // A wrong path or an object without a label gives a marker text, so the comparison fails
    // readably instead of crashing.
    static std::string Label(UIPopupBase& popup, const char* path) {
        engine::Transform* t = popup.transform().Find(path);
        engine::UILabel* label = t ? t->gameObject().GetComponent<engine::UILabel>() : nullptr;
        return label ? label->text() : std::string("<no label>");
    }

    AppManager* app = nullptr;
    std::shared_ptr<platform::FakeHttpClient> http;
};

TEST_F(SyncPopupsTest, AFailedUploadCountsNoSaveAndLeavesTheServerColumn) {
    GameLaunch game;
    Start(game);  // the shipped settings send nothing: every request fails with 1 on the next frame
    if (HasFatalFailure()) return;
    Link("g-1");
    auto* popup = dynamic_cast<UIPopupDatasync*>(UIPopupBase::Push(UIPopupDatasync::kTag));
    ASSERT_TRUE(popup);
    game.world().RunFrames(3);
    // Nothing can be downloaded in this setup, so a server copy is put in by hand. Its 777 coins
    // are the mark that shows whether the failed upload replaced the column.
    UserInfoData copy = *app->UserInfo();
    copy.item->SetCoin(777, 0);
    popup->serverUserInfo = copy;
    popup->is_download = true;
    popup->RefreshData();
    const int saves = app->UserMission()->GetCurrentCount(kSaveDataCategory);

    popup->FtpUploadUserData();
    game.world().RunFrames(3);

    EXPECT_EQ(app->UserMission()->GetCurrentCount(kSaveDataCategory), saves) << "nothing was saved on the server";
    ASSERT_TRUE(popup->serverUserInfo);
    EXPECT_EQ(popup->serverUserInfo->item->GetCoin(0), 777);
    EXPECT_EQ(Label(*popup, "Bg/Server/Coin"), "777");
    // The notice ends with the failed request's code, here 1.
    EXPECT_EQ(TopText(), app_data::GameText("fail_connection") + "(1)");
    EXPECT_FALSE(popup->IsUploading()) << "a new save can be tried";
}

// Progress made while the upload is on its way stays: the success adds the upload's own counts to the records as
// they are then, and the server column shows the copy the server keeps.
TEST_F(SyncPopupsTest, AnUploadSuccessKeepsProgressMadeWhileItWasOnItsWay) {
    GameLaunch game;
    Start(game, true);
    if (HasFatalFailure()) return;
    Link("g-1");
    UserDailyMissionData* daily = app->UserDailyMission();
    UserMainMissionData* main = app->UserMission();
    ASSERT_TRUE(daily && main);
    // Progress starts at 0 with a target of 100, so one step reads exactly 1 and cannot complete
    // the mission.
    for (DAILY_MISSION kind : {DAILY_MISSION::SAVE_DATA, DAILY_MISSION::VISIT_FANPAGE}) {
        daily->Active(kind) = true;
        daily->Target(kind) = 100;
        daily->Progress(kind) = 0;
    }
    daily->SetGetRewardDailyMission(false);
    // Some other main-mission category the record holds.
    int other = -1;
    // Takes the lowest category from 1 to 39 that the record holds, leaving out the save count,
    // which the upload itself raises, and the play-minutes category.
    for (int category = 1; category < 40 && other < 0; ++category)
        if (category != kSaveDataCategory && category != UserMainMissionData::kPlayMinutesCategory &&
            main->Category(category))
            other = category;
    ASSERT_GT(other, 0);
    const int saves = main->GetCurrentCount(kSaveDataCategory);
    const int others = main->GetCurrentCount(other);
    app->UserInfoSave();
    auto* popup = dynamic_cast<UIPopupDatasync*>(UIPopupBase::Push(UIPopupDatasync::kTag));
    ASSERT_TRUE(popup);
    // The popup's own download has to finish first; otherwise its answer could be held together
    // with the upload's.
    ASSERT_TRUE(game.world().RunUntil([popup] { return popup->is_download; }, 120));

    // From here answers are kept back, so the upload stays under way while the records change
    // below.
    http->Hold(true);
    popup->FtpUploadUserData();
    game.world().RunFrames(2);
    ASSERT_TRUE(popup->IsUploading());
    // Meanwhile: a page visit and another mission step.
    ASSERT_TRUE(daily->UpdateDailyMission3(0, 0, 0, 0, 0, 0, 0, 1, 0));
    ASSERT_TRUE(main->UpdateCount(other, 1));
    // The hold is lifted before the release, so the kept answer goes out and later requests are
    // answered normally.
    http->Hold(false);
    http->Release();
    ASSERT_TRUE(game.world().RunUntil([popup] { return !popup->IsUploading(); }, 120));

    EXPECT_EQ(main->GetCurrentCount(kSaveDataCategory), saves + 1);
    EXPECT_EQ(main->GetCurrentCount(other), others + 1) << "the step made meanwhile stays";
    EXPECT_EQ(daily->Progress(DAILY_MISSION::SAVE_DATA), 1);
    EXPECT_EQ(daily->Progress(DAILY_MISSION::VISIT_FANPAGE), 1) << "the visit made meanwhile stays";
    // Read from the store, not from memory: the progress must also have been saved after the
    // success.
    const UserStore::UserInfoLoad stored = UserStore::LoadUserInfo(AppLanguage::ENG);
    ASSERT_TRUE(stored.userInfo.mainMission && stored.userInfo.dailyMission);
    EXPECT_EQ(stored.userInfo.mainMission->GetCurrentCount(other), others + 1) << "and is saved";
    EXPECT_EQ(stored.userInfo.dailyMission->Progress(DAILY_MISSION::VISIT_FANPAGE), 1);
    EXPECT_EQ(stored.userInfo.dailyMission->Progress(DAILY_MISSION::SAVE_DATA), 1);
    ASSERT_TRUE(popup->serverUserInfo && popup->serverUserInfo->mainMission);
    // The server's copy already counts the upload that carried it, so both sides agree on saves +
    // 1.
    EXPECT_EQ(popup->serverUserInfo->mainMission->GetCurrentCount(kSaveDataCategory), saves + 1);
}

// Link is not called, so the confirmation is valid but there is no account to delete.
TEST_F(SyncPopupsTest, ADeletionWithoutALinkedAccountSendsNothing) {
    GameLaunch game;
    Start(game, true);
    if (HasFatalFailure()) return;
    auto* popup = dynamic_cast<UIPopupDeactivate*>(UIPopupBase::Push(UIPopupDeactivate::kTag));
    ASSERT_TRUE(popup);
    game.world().RunFrames(30);
    popup->SetValue("ok");
    // The launch may have sent requests already, so the count is compared with this one, not with
    // zero.
    const std::size_t sent = http->requests.size();
    popup->OnClickOk();
    game.world().RunFrames(3);
    EXPECT_EQ(http->requests.size(), sent);
    EXPECT_EQ(TopText(), app_data::GameText("fail_connect_server"));
    EXPECT_FALSE(app->IsUserDataDeleted());
}

TEST_F(SyncPopupsTest, AConfirmedDeletionStaysDoneThroughAKill) {
    // Declared outside the block because it must outlive the first game, whose preferences it
    // carries to the second.
    KillCopy copy;
    {
        GameLaunch game;
        Start(game, true);
        if (HasFatalFailure()) return;
        Link("g-1");
        const std::string uid = app->UserInfo()->uid;
        auto* popup = dynamic_cast<UIPopupDeactivate*>(UIPopupBase::Push(UIPopupDeactivate::kTag));
        ASSERT_TRUE(popup);
        game.world().RunFrames(30);
        popup->SetValue("Ok");
        http->Hold(true);
        popup->OnClickOk();
        game.world().RunFrames(2);
        // Counted after the first OK went out, so any request from the second OK would show as a
        // difference.
        const std::size_t sent = http->requests.size();
        popup->OnClickOk();
        game.world().RunFrames(2);
        EXPECT_TRUE(popup->IsDeleting());
        EXPECT_EQ(http->requests.size(), sent) << "a second OK while the first runs sends nothing";
        http->Hold(false);
        http->Release();
        ASSERT_TRUE(game.world().RunUntil([] { return TopText() == app_data::GameText("complete_deactive"); }, 60));
        // Whatever runs while the answer shows saves nothing back.
        app->UserInfoSave();
        app->UserSystemSave();
        // Taken after the two saves above, so the copy would contain the records if either save
        // had written them back.
        copy.Take(game.world().prefsPath());
        ASSERT_FALSE(uid.empty());
    }
    GameLaunch again;
    // Restored before the launch, because the start reads the preferences.
    copy.Restore(again.world().prefsPath());
    again.Launch();
    ASSERT_TRUE(
        again.world().RunUntil([] { return AppManager::Existing() && AppManager::Existing()->UserSystem(); }, 300));
    EXPECT_TRUE(AppManager::Existing()->IsNewUserRecord());
    EXPECT_TRUE(AppManager::Existing()->UserSystem()->syncID.empty());
}

// The popup may be gone when the server's answer comes (its scene torn down meanwhile): a deletion the server made
// still takes the local records with it, or the next start or automatic upload would bring the account back.
TEST_F(SyncPopupsTest, ADeletionAnsweredAfterItsPopupWentStillDeletesTheLocalRecords) {
    GameLaunch game;
    Start(game, true);
    if (HasFatalFailure()) return;
    Link("g-1");
    auto* popup = dynamic_cast<UIPopupDeactivate*>(UIPopupBase::Push(UIPopupDeactivate::kTag));
    ASSERT_TRUE(popup);
    game.world().RunFrames(30);
    popup->SetValue("OK");
    http->Hold(true);
    popup->OnClickOk();
    game.world().RunFrames(2);
    ASSERT_TRUE(popup->IsDeleting());
    // The reference turns empty when the popup is destroyed, which the wait below uses; the plain
    // pointer must not be used after that.
    engine::Ref<UIPopupDeactivate> ref(popup);
    UIPopupBase::Clear();
    ASSERT_TRUE(game.world().RunUntil([&] { return !ref; }, 60));
    // The answer is let go only now, with the popup gone, so the deletion has to finish without
    // it.
    http->Hold(false);
    http->Release();
    game.world().RunFrames(5);
    EXPECT_TRUE(app->IsUserDataDeleted());
    // The busy indicator must end as well, though the popup that started the request no longer
    // exists.
    EXPECT_FALSE(app->ShowProgress());
    app->UserInfoSave();
    app->UserSystemSave();
    EXPECT_TRUE(UserStore::LoadUserInfo(AppLanguage::ENG).isNewUser) << "nothing brings the records back";
    EXPECT_TRUE(UserStore::LoadUserSystem().userSystem.syncID.empty());
}

}  // namespace
}  // namespace test
