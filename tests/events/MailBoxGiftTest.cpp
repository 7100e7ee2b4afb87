// The mailbox's gift is claimed and granted in one commit before its popup shows: a kill while it shows neither
// loses the gift nor leaves it to be claimed again.
#include <gtest/gtest.h>

#include "GameLaunch.h"
#include "WonMatch.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/remote/RemoteConfigRecords.h"
#include "data/user/UserItemData.h"
#include "data/user/UserSystemData.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"

namespace {

constexpr int kMailId = 3;
constexpr int kStars = 12;
constexpr int kHints = 4;

// One mail open from 1 to 31 March, which covers the test's clock on 10 March. ItemIds and ItemCnt
// pair up by index: 12 stars, then 4 hints.
std::vector<MailBox> OneMail() {
    MailBox mail;
    mail.DtStart.ticks = engine::MakeTicks(2026, 3, 1);
    mail.DtEnd.ticks = engine::MakeTicks(2026, 3, 31, 23, 59, 59);
    mail.MailBoxId = kMailId;
    mail.UserIds = std::vector<std::string>{"All"};
    mail.ItemIds = {MAILBOX_ITEM::STAR, MAILBOX_ITEM::HINT};
    mail.ItemCnt = {kStars, kHints};
    return {mail};
}

TEST(MailBoxGift, AKillWhileItsPopupShowsNeitherLosesNorDoublesTheGift) {
    const engine::Ticks noon = engine::MakeTicks(2026, 3, 10, 12);
    // The copy and both counts live outside the block below, because they must outlast the first
    // launch, which is destroyed at the block's end.
    test::KillCopy copy;
    int stars = 0, hints = 0;
    {
        test::GameLaunch first;
        first.world().clock().SetLocal(noon);
        first.LaunchReturningPlayer();
        StageManager* stage = first.RunUntilStartTap();
        ASSERT_NE(stage, nullptr);
        AppManager& app = *AppManager::Existing();
        stars = app.UserItem()->star;
        hints = app.UserItem()->hint;
        // The mail is put in only after the start tap, so the counts just read are those from
        // before the gift.
        FirebaseDatabaseManager::Existing()->_mailBoxes = OneMail();
        // The next pass of the lobby's queue reaches its mailbox step.
        stage->SetCanStart(false);
        stage->Neighbours().lobbyQueue->CheckDailyReward(*stage);
        ASSERT_TRUE(first.world().RunUntil([] { return UIPopupBase::GetPopupTagName("ui_popup_pushmessage"); }, 600));
        EXPECT_EQ(app.UserItem()->star, stars + kStars) << "granted with the claim, before the popup shows";
        EXPECT_EQ(app.UserSystem()->mailBoxId, kMailId);
        // Taken with the popup still open, so nothing the first launch might write while closing
        // down gets into the copy.
        copy.Take(first.world().prefsPath());
    }
    test::GameLaunch again;
    // The copied store has to be in place before the launch that reads it.
    copy.Restore(again.world().prefsPath());
    // One minute later is still inside the mail's dates, so the refusal at the end cannot come
    // from an expired mail.
    again.world().clock().SetLocal(noon + engine::kTicksPerMinute);
    again.LaunchReturningPlayer();
    ASSERT_NE(again.RunUntilStartTap(), nullptr);
    AppManager& app = *AppManager::Existing();
    // Measured against the count from before the claim: a lost gift would show 0 more stars, a
    // doubled one 24 more, and only 12 more passes.
    EXPECT_EQ(app.UserItem()->star, stars + kStars) << "not lost";
    EXPECT_EQ(app.UserItem()->hint, hints + kHints);
    // Offers the same mail id to the restarted game, where the claim restored from the copy must
    // rule it out.
    FirebaseDatabaseManager::Existing()->_mailBoxes = OneMail();
    EXPECT_EQ(FirebaseDatabaseManager::Existing()->CheckMailBox(), std::nullopt) << "and not claimed again";
}

}  // namespace
