/*
 * Pays the outcome of a match into the player's data, and makes up for a payment that an earlier
 * run left undone. ApplyResultCredit does the paying from a ResultCredit, whatever its source. At
 * a later start CheckNotSavedResult reads the stored record, StoredResultCredit turns it into such
 * a credit, and the same function pays it and deletes the record. SendResultAnalytics only reports
 * stars and changes no balance.
 */
#include "match/result/ResultCredit.h"

#include <charconv>
#include <string_view>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserMissionData.h"
#include "engine/system/Log.h"
#include "engine/system/PlayerPrefs.h"
#include "match/result/ResultRecord.h"
#include "services/FireBaseAnalyticsManager.h"

namespace {

constexpr int kAdSkipMissionCategory = 3;

// Adds one to the mission of each number in a comma-separated list. A part must be a number from
// end to end: "3,x,7" counts 3 and 7, and "4a" or a part with a leading space is skipped. A
// repeated number counts again.
void CountMissions(UserMainMissionData& mission, std::string_view list) {
    while (!list.empty()) {
        const size_t comma = list.find(',');
        const std::string_view part = list.substr(0, comma);
        int category = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), category);
        if (error == std::errc() && end == part.data() + part.size()) mission.UpdateCount(category, 1);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
}

}  // namespace

void ApplyResultCredit(AppManager& app, const ResultCredit& c) {
    // Spans the whole function, so the coins, stars, missions and the removal of the record belong
    // to one commit. Taking the removal out would open a gap in which a paid result still has its
    // record.
    engine::PlayerPrefs::Batch batch;
    if (UserItemData* item = app.UserItem()) {
        if (c.coin > 0) {
            // A credit may belong to a theme other than the current one, as with a record from an
            // earlier run; its coins are then added under that theme, not to the current balance.
            if (c.theme == app.ThemeID()) {
                app.SetCoinAdd(c.coin, c.raiseEvents);
            } else {
                item->AddCoin(c.coin, c.theme);
            }
        }
    }
    app.SetBestCoinCount(c.bestCoin);
    if (c.star > 0) app.SetStarAdd(c.star, c.raiseEvents);
    if (c.cleared)
        if (UserMainMissionData* mission = app.UserMission()) CountMissions(*mission, c.missions);
    if (UserDailyMissionData* daily = app.UserDailyMission()) {
        if (c.cleared) {
            daily->UpdateDailyMission(c.dailyCoin, c.star, c.runs, c.time, 1, 1);
            daily->UpdateDailyMission4(0, c.star, c.noRetryWin, 0);
        } else {
            // A match that was not cleared still counts its coins and runs, but no stars, time or
            // win.
            daily->UpdateDailyMission(c.dailyCoin, 0, c.runs, 0, 0, 0);
        }
        // The extra coins of a doubling get a call of their own with zeros elsewhere, so the run
        // and the win are not counted twice.
        if (c.dailyDoubledCoin > 0) daily->UpdateDailyMission(c.dailyDoubledCoin, 0, 0, 0, 0, 0);
        if (c.adSkipMissions) daily->UpdateDailyMission2(1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    // Does not depend on c.cleared, unlike the mission list above.
    if (c.adSkipMissions)
        if (UserMainMissionData* mission = app.UserMission()) mission->UpdateCount(kAdSkipMissionCategory, 1);
    app.UserInfoSave();
    ResultRecord::Probe("credit-saved");
    ResultRecord::DeletePreCalc(c.recordId);
}

void SendResultAnalytics(int totalStar, int comboAndBaseStar, const ResultCoinStar& deck) {
    // The currency log takes the total, while the two events below split the stars by where they
    // came from.
    if (totalStar > 0) FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type::stage, totalStar, 0);
    if (comboAndBaseStar > 0)
        FireBaseAnalyticsManager::SendEarnVirtualCurrencyStar(
            comboAndBaseStar, VIRTUALCURRENCY_PLACEMENT::game_clear_combo, VIRTUALCURRENCY_SOURCE::free);
    // The deck's star value counts only when its result kind grants stars; for other kinds it is
    // not reported.
    if (deck._star > 0 && (deck._resultKind == RESULTCOINSTAR::STAR || deck._resultKind == RESULTCOINSTAR::COINSTAR))
        FireBaseAnalyticsManager::SendEarnVirtualCurrencyStar(deck._star, VIRTUALCURRENCY_PLACEMENT::card_Effect,
                                                              VIRTUALCURRENCY_SOURCE::free);
}

// Rebuilds the credit from what the record holds. Coins are paid either way, but stars, missions
// and time are dropped unless the match was cleared, even if stored. A doubled record with 100
// coins gives dailyCoin 100 and dailyDoubledCoin 100, while c.coin takes the doubled amount. A
// record without a theme is paid to the current one.
ResultCredit StoredResultCredit(const StoredResult& stored, int currentTheme) {
    ResultCredit c;
    const int coin = stored.coin.value_or(0);
    c.coin = stored.doubled ? ResultRecord::DoubledCoin(coin) : coin;
    c.bestCoin = c.coin;
    c.theme = stored.theme.value_or(currentTheme);
    c.cleared = stored.cleared;
    c.star = c.cleared ? stored.star.value_or(0) : 0;
    c.missions = c.cleared ? ResultRecord::KnownMissions(stored.missions.value_or("")) : "";
    c.dailyCoin = coin;
    c.dailyDoubledCoin = stored.doubled ? coin : 0;
    c.runs = stored.runs;
    c.time = c.cleared ? stored.time : 0;
    c.noRetryWin = 0;
    c.raiseEvents = false;
    c.recordId = stored.id;
    return c;
}

void ResultRecordReader::CheckNotSavedResult() {
    if (!ResultRecord::Exists()) return;
    AppManager* app = AppManager::Existing();
    if (!app || !app->UserInfo()) return;  // nothing to pay into: the record waits for a start that has one
    DataManager* data = DataManager::Existing();
    const int current = app->ThemeID();
    // Without the theme table only the current theme is known to exist.
    const auto isTheme = [data, current](int theme) {
        return data && data->IsLoadedData ? data->GetCookThemeById(theme) != nullptr : theme == current;
    };
    // Has to run before Read, so that damaged entries are set aside before the rest is taken as
    // payable.
    if (const int n = ResultRecord::KeepAsideDamaged(isTheme))
        engine::Log::Warning(
            "the result left by the last run has damaged entries; they are not paid and are kept as "
            "<entry>.unreadable." +
            std::to_string(n));
    const std::optional<StoredResult> stored = ResultRecord::Read();
    if (!stored) return;
    // Guards against paying twice when a record outlives its own payment.
    if (ResultRecord::IsApplied(*stored)) {
        // Paid in the commit that should have ended it; only the entries are left.
        ResultRecord::DeletePreCalc(stored->id);
        return;
    }
    engine::Log::Info("a result left by the last run is paid now");
    ApplyResultCredit(*app, StoredResultCredit(*stored, current));
}
