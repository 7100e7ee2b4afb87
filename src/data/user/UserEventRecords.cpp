/*
 * Answers, from the local clock and stored counters, what a player may claim, spin or hire now,
 * and counts what was used. Nothing here runs on a timer: a day rolls over when an Init method is
 * called, so the roulette and manager Init must run before their daily counts are read, while the
 * attendance queries call InitAttend themselves. The records change only in memory, except that
 * the attribution counters at the end also save the user info.
 */
#include "data/user/UserEventRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserRecordSupport.h"

namespace {

using user_records::DayOfYear;
using user_records::Now;

// A running span (local ticks of its end) extended by `amount`; one that has ended starts again from now.
engine::Ticks ExtendFrom(engine::Ticks end, engine::Ticks amount) {
    // With 10 minutes left, adding 5 ends 15 minutes from now; a span that ended an hour ago ends
    // 5 minutes from now.
    const engine::Ticks now = Now();
    return user_records::SaturatingAdd(end > now ? end : now, amount);
}

}  // namespace

// ---- Attendance ----

void UserEventData::InitAttend() {
    if (attendGroupID <= 0) attendGroupID = 1;
    // A full board stays up for the rest of the day of its last claim.
    if (attendCount < ATTEND_COUNT_MAX || attendLastDay == DayOfYear(Now())) return;
    DataManager* data = user_records::RunningData();
    const int next = user_records::SaturatingAdd(attendGroupID, 1);
    // At the integer limit next equals the current id. In that case, or without a table or a next
    // group, the full board stays and later calls try again.
    if (next == attendGroupID || !data || !data->GetAttendRewardByDay(next, 1)) return;
    attendGroupID = next;
    // attendLastDay is kept: it already differs from today, so the new group's first claim is open
    // at once.
    attendCount = 0;
}

int UserEventData::GetAttendGroupID() {
    InitAttend();
    return attendGroupID;
}

bool UserEventData::IsAttendReward() {
    InitAttend();
    return attendCount <= ATTEND_COUNT_MAX - 1 && attendLastDay != DayOfYear(Now());
}

// Takes the new total, not an increment. Stamping the day is what closes today's claim.
void UserEventData::SetAttendCount(int attend_count) {
    attendCount = attend_count;
    attendLastDay = DayOfYear(Now());
}

// ---- Event packages ----

bool UserEventData::IsEventPackageExpire() const {
    // At the very tick of the expiry the offer still runs, which matches the >= test in
    // GetNewOpenEventPackageIdCheck.
    return eventPackage_CurrentId == EVENT_PACKAGE_ID::NONE || eventPackage_ExpireTime < Now();
}

EVENT_PACKAGE_ID UserEventData::GetNewOpenEventPackageIdCheck() const {
    if (eventPackage_ExpireTime >= Now()) return EVENT_PACKAGE_ID::NONE;
    AppManager* app = AppManager::Existing();
    DataManager* data = user_records::RunningData();
    const UserOptionData* option = app ? app->UserOption() : nullptr;
    const UserItemData* item = app ? app->UserItem() : nullptr;
    if (!data || !option || !item) return EVENT_PACKAGE_ID::NONE;

    const bool paid = option->hasNoAdsItem;
    const int unlockedMaxId = data->GetCookStoreUnlockMaxID();
    for (const ExportIABEvent& offer : data->GetIabEventAll()) {
        // Table order decides, not the lowest id: with 3 as the highest so far and rows 5 then 4,
        // package 5 is offered, and once the caller stores 5 as the maximum, 4 is passed over for
        // good.
        if (offer.eid <= eventPackage_MaxId) continue;
        // A row with no running time would open already over.
        if (offer.time <= 0) continue;
        // The store must lie below the unlocked maximum: with a maximum of 5, terms_id 4 passes
        // and 5 does not.
        if (offer.terms == ExportIABEvent::TermsKind::ClearStore && offer.terms_id >= unlockedMaxId) continue;
        bool buyer = false;
        switch (offer.iab_status) {
            case ExportIABEvent::IabStatus::None:
                buyer = true;
                break;
            case ExportIABEvent::IabStatus::NoPlayer:
                buyer = !paid;
                break;
            case ExportIABEvent::IabStatus::Payer:
                buyer = paid;
                break;
            case ExportIABEvent::IabStatus::NoCardPlayer:
                // Needs both a paying player and a deck, named by iab_terms_id, that is not yet
                // owned.
                buyer = paid && !item->IsCardDeckOwn(offer.iab_terms_id);
                break;
        }
        if (buyer) return offer.eid;
    }
    return EVENT_PACKAGE_ID::NONE;
}

// ---- Lucky card ----

namespace {

// Local days since 0001-01-01.
int LocalDate(engine::Ticks local) {
    return static_cast<int>(local / engine::kTicksPerDay);
}

}  // namespace

int64_t UserLuckyCardData::FinishTime() const {
    // A card stored to end 30 hours ahead is answered as 60 minutes from now, one 20 hours ahead
    // as stored. Until BringBackFinishTime writes the shorter end, it is counted anew from the
    // time of each call.
    const engine::Ticks now = Now();
    if (finishTime <= user_records::SaturatingAdd(now, engine::kTicksPerDay)) return finishTime;
    return user_records::SaturatingAdd(now, LUCKY_DURATION_TIME * engine::kTicksPerMinute);
}

bool UserLuckyCardData::BringBackFinishTime() {
    const int64_t bounded = FinishTime();
    if (bounded == finishTime) return false;
    finishTime = bounded;
    return true;
}

bool UserLuckyCardData::IsLuckyCardApplying() const {
    return Now() < FinishTime();
}

bool UserLuckyCardData::IsLuckyRewardItem(int user_card_id) const {
    return IsLuckyCardApplying() && cardID == user_card_id;
}

bool UserLuckyCardData::IsLuckySpinFree() const {
    if (IsLuckyCardApplying()) return false;
    // A save from before the full date knows the day of the year only.
    if (freeLastDate == 0) return freeLastDay != DayOfYear(Now());
    // The free spin comes back on a later date only: setting the clock back over midnight gives no second one. A
    // date more than a day ahead was stored by a clock that ran ahead; it does not lock the spin until then.
    const int today = LocalDate(Now());
    // With 100 stored, day 101 is free, days 100 and 99 are not, and day 98 is free again because
    // 100 is more than a day ahead of it.
    return today > freeLastDate || freeLastDate > today + 1;
}

bool UserLuckyCardData::IsLuckySpinCharge() const {
    // Already true while the first spin's card still runs. After a second spin neither this nor
    // the free spin holds until a later date.
    return !IsLuckySpinFree() && daySpinCount == 1;
}

void UserLuckyCardData::SetLuckyCardItem(int card_id, LUCKY_CARD_ITEM item, int item_count) {
    // Must come before finishTime is set: a running card makes IsLuckySpinFree false, and the new
    // day would not be stamped nor its count restarted.
    if (IsLuckySpinFree()) {
        freeLastDay = DayOfYear(Now());
        freeLastDate = LocalDate(Now());
        daySpinCount = 0;
    }
    finishTime = Now() + LUCKY_DURATION_TIME * engine::kTicksPerMinute;
    cardID = card_id;
    luckyItem = item;
    itemCount = item_count;
    daySpinCount = user_records::SaturatingAdd(daySpinCount, 1);
}

// ---- Lucky roulette ----

namespace {

// A reset stored by a clock that ran ahead and was set back comes at the next midnight of this clock, never
// later: a day's spins and hires are not locked for as long as the clock moved.
bool DailyResetPending(engine::Ticks& nextReset, engine::Ticks now) {
    // Writes the earlier reset into the record even when the answer is "pending". On Monday at
    // 10:00 a reset stored for Thursday becomes Tuesday 0:00, while one stored for Monday 0:00
    // stays and is due.
    nextReset = std::min(nextReset, user_records::NextLocalMidnight(now));
    return nextReset > now;
}

}  // namespace

int UserLuckySpin::remainCount() const {
    // The sum is taken in 64 bits so that two large stored counts cannot overflow. Counts above
    // the limit give a negative answer.
    return user_records::SaturatingAdd(limitCount, -(int64_t{currentCount} + currentAdsCount));
}

bool UserLuckySpin::IsCanSpin() const {
    return int64_t{currentCount} + currentAdsCount < limitCount;
}

bool UserLuckySpin::Init() {
    const engine::Ticks now = Now();
    if (nextInitTime != 0 && DailyResetPending(nextInitTime, now)) return false;
    nextInitTime = user_records::NextLocalMidnight(now);
    // The limit is part of the record, so a changed kDailySpinLimit reaches an existing save at
    // its next reset. The lifetime counts firstFree and totalSpinCount are left alone.
    limitCount = kDailySpinLimit;
    currentCount = 0;
    currentAdsCount = 0;
    return true;
}

// Does not test the limit; IsCanSpin has to be asked before the spin. Paid and video spins share
// that one limit.
void UserLuckySpin::SetRunSpinComplete(bool isAds) {
    int& today = isAds ? currentAdsCount : currentCount;
    today = user_records::SaturatingAdd(today, 1);
    firstFree = user_records::SaturatingAdd(firstFree, 1);
    totalSpinCount = user_records::SaturatingAdd(totalSpinCount, 1);
}

bool UserLuckySpin::IsFirstShow() {
    // A call made too early leaves the flag unset, so the introduction can still come later.
    if (firstShow || user_records::TowerCurrentMenuId() < kFirstShowMenuId) return false;
    firstShow = true;
    return true;
}

// ---- Restaurant manager ----

bool UserResManager::Init() {
    const engine::Ticks now = Now();
    if (nextInitTime != 0 && DailyResetPending(nextInitTime, now)) return false;
    nextInitTime = user_records::NextLocalMidnight(now);
    // pointUpTime is not touched: a doubling that runs over midnight keeps its end.
    currentCount = 0;
    adsCount = 0;
    hireKind = RES_MANAGER_HIRE::NONE;
    return true;
}

bool UserResManager::IsValidatePointUpTime() const {
    return Now() < pointUpTime;
}

void UserResManager::SetPointUpTime(int64_t min) {
    // Clamped so that the product cannot wrap; a span of that size never ends anyway.
    constexpr int64_t kMaxMinutes = INT64_MAX / engine::kTicksPerMinute;
    pointUpTime = ExtendFrom(pointUpTime, std::clamp(min, -kMaxMinutes, kMaxMinutes) * engine::kTicksPerMinute);
}

void UserResManager::SetPointUpDelayTime(float sec) {
    // NaN would pass through the clamp, and converting it to an integer is undefined.
    if (!std::isfinite(sec)) return;
    constexpr double kMaxSeconds = static_cast<double>(INT64_MAX / engine::kTicksPerSecond);
    const double seconds = std::clamp(static_cast<double>(sec), -kMaxSeconds, kMaxSeconds);
    // Multiplied in double, so fractions of a second count: 0.5 adds half of kTicksPerSecond.
    pointUpTime = ExtendFrom(pointUpTime, static_cast<engine::Ticks>(seconds * engine::kTicksPerSecond));
}

// Counts the hire only; the coin doubling is started separately through SetPointUpTime. NONE moves
// neither daily count but still adds to the lifetime ones.
void UserResManager::SetTimeComplete(RES_MANAGER_HIRE kind) {
    hireKind = kind;
    if (kind == RES_MANAGER_HIRE::FREE || kind == RES_MANAGER_HIRE::STAR) {
        currentCount = user_records::SaturatingAdd(currentCount, 1);
    } else if (kind == RES_MANAGER_HIRE::ADS) {
        adsCount = user_records::SaturatingAdd(adsCount, 1);
    }
    firstFree = user_records::SaturatingAdd(firstFree, 1);
    totalManagerHire = user_records::SaturatingAdd(totalManagerHire, 1);
}

bool UserResManager::IsFirstShow() {
    if (firstShow || user_records::TowerCurrentMenuId() < kFirstShowMenuId) return false;
    firstShow = true;
    return true;
}

// ---- Attribution milestones ----

namespace {

struct Milestone {
    int count;
    APPSFLYER_EVENT event;
};

// Sends the event of the milestone the count has just reached, if any.
void SendMilestone(int count, std::initializer_list<Milestone> milestones) {
    for (const Milestone& milestone : milestones) {
        // Only an exact match sends: going from 4 to 5 sends the event for 5, and 6 sends nothing.
        // The counts must therefore rise one at a time.
        if (milestone.count == count) user_records::SendAttributionEvent(milestone.event);
    }
}

}  // namespace

void AppsFlyerEvent_tarvell::CheckFirstOpen() {
    if (!firstOpen) {
        firstOpen = true;
        user_records::SendAttributionEvent(APPSFLYER_EVENT::FIRST_OPEN);
    }
    user_records::SaveUserInfo();
}

void AppsFlyerEvent_tarvell::CompleteDownLoadAssetBundle() {
    if (dataLoadComplete) return;
    dataLoadComplete = true;
    user_records::SendAttributionEvent(APPSFLYER_EVENT::DATA_LOAD_COMPLETE);
    user_records::SaveUserInfo();
}

void AppsFlyerEvent_tarvell::AddPlayCount() {
    const int before = playCount;
    playCount = user_records::SaturatingAdd(playCount, 1);
    // A record that already has plays sends no first-play event, even when its flag is unset.
    if (before == 0 && !fisrtPlay) {
        fisrtPlay = true;
        user_records::SendAttributionEvent(APPSFLYER_EVENT::FIRST_PLAY);
    }
    const engine::Ticks now = Now();
    // Relies on Init having set checkStartTime: with 0 both windows would be long over. A fifth
    // play after the first 24 hours sends no event.
    if (now < user_records::SaturatingAdd(checkStartTime, 24 * engine::kTicksPerHour)) {
        SendMilestone(playCount, {{1, APPSFLYER_EVENT::PLAY_COUNT_24H_01},
                                  {5, APPSFLYER_EVENT::PLAY_COUNT_24H_05},
                                  {10, APPSFLYER_EVENT::PLAY_COUNT_24H_10}});
    }
    // This window includes the first 24 hours, so a twentieth play on the first day is sent too.
    if (now < user_records::SaturatingAdd(checkStartTime, 7 * engine::kTicksPerDay)) {
        SendMilestone(playCount, {{20, APPSFLYER_EVENT::PLAY_COUNT_7D_20},
                                  {50, APPSFLYER_EVENT::PLAY_COUNT_7D_50},
                                  {70, APPSFLYER_EVENT::PLAY_COUNT_7D_70}});
    }
    user_records::SaveUserInfo();
}

void AppsFlyerEvent_tarvell::AddClearCount() {
    clearCount = user_records::SaturatingAdd(clearCount, 1);
    const engine::Ticks now = Now();
    if (now < user_records::SaturatingAdd(checkStartTime, 24 * engine::kTicksPerHour)) {
        SendMilestone(clearCount, {{1, APPSFLYER_EVENT::STAGE_CLEAR_24H_01},
                                   {3, APPSFLYER_EVENT::STAGE_CLEAR_24H_03},
                                   {5, APPSFLYER_EVENT::STAGE_CLEAR_24H_05}});
    }
    // The count runs from the first start, so 10 means ten clears in all, not ten after the first
    // day.
    if (now < user_records::SaturatingAdd(checkStartTime, 7 * engine::kTicksPerDay)) {
        SendMilestone(clearCount, {{10, APPSFLYER_EVENT::STAGE_CLEAR_7D_10},
                                   {30, APPSFLYER_EVENT::STAGE_CLEAR_7D_30},
                                   {50, APPSFLYER_EVENT::STAGE_CLEAR_7D_50}});
    }
    user_records::SaveUserInfo();
}
