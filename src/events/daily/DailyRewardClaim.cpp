/*
 * Pays out one picked daily card through the app's item, coin and star calls and reports what the
 * follow-up animation needs. The next claim time, the grant and the save all happen inside one
 * preferences batch, and the analytics event goes out after that batch has closed. Whether a
 * reward is due is not checked here, so the caller must make sure this runs once per pick.
 */
#include "events/daily/DailyRewardClaim.h"

#include "data/app/AppManager.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserItemData.h"
#include "engine/system/PlayerPrefs.h"
#include "services/FireBaseAnalyticsManager.h"

// From 15:00 this gives the coming midnight, 9 hours on; at exactly midnight it gives the one a
// full day later.
engine::Ticks NextDailyRewardTime(engine::Ticks now) {
    return engine::StartOfDay(now) + engine::kTicksPerDay;
}

DailyClaim ClaimDailyReward(AppManager& app, const DailyPresentInfo& reward) {
    DailyClaim claim;
    {
        engine::PlayerPrefs::Batch batch;
        app.SetDailyRewardTime(NextDailyRewardTime(AppManager::Now()));
        const int count = reward._count;
        switch (reward._kind) {
            case DAILY_KIND::JACKPOT:
                app.SetHintItem(count);
                app.SetUndoItem(count);
                app.SetShuffleItem(count);
                app.SetMagicItem(count);
                break;
            case DAILY_KIND::HINT1:
            case DAILY_KIND::HINT2:
                app.SetHintItem(count);
                break;
            case DAILY_KIND::UNDO1:
            case DAILY_KIND::UNDO2:
                app.SetUndoItem(count);
                break;
            case DAILY_KIND::SHUFFLE1:
            case DAILY_KIND::SHUFFLE2:
                app.SetShuffleItem(count);
                break;
            case DAILY_KIND::MAGIC1:
            case DAILY_KIND::MAGIC2:
                app.SetMagicItem(count);
                break;
            case DAILY_KIND::COIN:
                // The coin amount comes from the app, not from the row, whose built-in count is 0.
                claim.coins = app.GetDailyRewardCoin();
                app.SetCoinAdd(claim.coins, false);
                if (UserDailyMissionData* mission = app.UserDailyMission())
                    mission->UpdateDailyMission(claim.coins, 0, 0, 0, 0, 0);
                break;
            case DAILY_KIND::BLUESTAR5:
            case DAILY_KIND::BLUESTAR10:
                // Read before the stars are added, so that it holds the total the fly-in starts
                // from.
                if (const UserItemData* item = app.UserItem()) claim.preBlueStar = item->_blueStar;
                claim.blueStars = count;
                app.SetBlueStarAdd(count, false);
                break;
        }
        app.UserInfoSave();
    }
    if (claim.blueStars > 0)
        FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type::daily, 0, claim.blueStars);
    return claim;
}
