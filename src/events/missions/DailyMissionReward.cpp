/*
 * Builds the daily missions' reward, pays it and refreshes the item counters. The payment asks the
 * player's daily record whether a claim is open, grants the bundle inside one preferences batch,
 * and returns what it granted. Refreshing the bottom bar is a separate call that the payment does
 * not make.
 */
#include "events/missions/DailyMissionReward.h"

#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/user/UserDailyMissionData.h"
#include "engine/system/PlayerPrefs.h"
#include "match/hud/BotUI.h"
#include "services/FireBaseAnalyticsManager.h"

CRecieveItem DailyMissionRewardBundle() {
    const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    const int items = remote ? remote->_dailyMissionRewardCount : 5;
    const int stars = remote ? remote->_dailyMissionStarCount : 5;
    CRecieveItem bundle;
    bundle._hint = items;
    bundle._undo = items;
    bundle._shuffle = items;
    bundle._magic = items;
    bundle._star = stars;
    return bundle;
}

std::optional<CRecieveItem> PayDailyMissionReward() {
    AppManager* app = AppManager::Existing();
    UserDailyMissionData* daily = app ? app->UserDailyMission() : nullptr;
    if (!daily || !daily->CanRewardDailyMission()) return std::nullopt;
    const CRecieveItem bundle = DailyMissionRewardBundle();
    // The batch lives until the function returns, so the grants, the taken mark and UserInfoSave
    // all fall inside it. A write moved above this line would be left out.
    engine::PlayerPrefs::Batch together;
    // The counts can come from remote values, so one of 0 or below skips its own grant while the
    // others still go through.
    if (bundle._hint > 0) app->SetHintItem(bundle._hint);
    if (bundle._undo > 0) app->SetUndoItem(bundle._undo);
    if (bundle._shuffle > 0) app->SetShuffleItem(bundle._shuffle);
    if (bundle._magic > 0) app->SetMagicItem(bundle._magic);
    if (bundle._star > 0) app->SetStarAdd(bundle._star, true);
    daily->SetGetRewardDailyMission(true);
    app->UserInfoSave();
    if (bundle._star > 0) {
        FireBaseAnalyticsManager::SendEarnVirtualCurrencyStar(bundle._star, VIRTUALCURRENCY_PLACEMENT::daily_mission,
                                                              VIRTUALCURRENCY_SOURCE::free);
        FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type::mission, bundle._star, 0);
    }
    return bundle;
}

void RefreshBottomBarItems() {
    BotUI* bar = BotUI::Instance();
    if (!bar) return;
    bar->SetHint();
    bar->SetUndo();
    bar->SetShuffle();
    bar->SetMagic();
}
