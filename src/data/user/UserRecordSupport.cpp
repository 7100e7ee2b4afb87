/*
 * Gives the user records one place to reach the running managers, the local clock and the remote
 * settings. Each lookup is made afresh on every call, so a manager that starts or ends later is
 * noticed. Remote values fall back to compiled-in ones when no manager is found, and the two
 * additions clamp at the limits of their type.
 */
#include "data/user/UserRecordSupport.h"

#include <limits>

#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/app/AppTexts.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/remote/WeekendEventRate.h"
#include "data/tables/DataManager.h"
#include "data/tables/DataPlayer.h"
#include "engine/objects/World.h"

namespace user_records {

namespace {

// Null before the world exists or while the application quits, which sends callers to their
// compiled-in values.
FirebaseDatabaseManager* RunningRemoteConfig() {
    if (!engine::World::Exists() || FirebaseDatabaseManager::IsApplicationQuitting()) return nullptr;
    return engine::FindObjectOfType<FirebaseDatabaseManager>(true);
}

}  // namespace

DataManager* RunningData() {
    return app_data::ExistingDataManager();
}

void SendAttributionEvent(APPSFLYER_EVENT event) {
    AppServices::SendAttributionEvent(event);
}

bool TowerHasNextRestaurant() {
    return AppServices::Tower().IsExistNextRestaurant();
}

int TowerCurrentMenuId() {
    return AppServices::Tower().CurrentCookMenuId();
}

void SaveUserInfo() {
    if (AppManager* app = AppManager::Existing()) app->UserInfoSave();
}

engine::Ticks Now() {
    return AppManager::Now();
}

// Exactly at midnight the answer is the following midnight, a full day later, so the result is
// later than the input.
engine::Ticks NextLocalMidnight(engine::Ticks local) {
    return engine::StartOfDay(local) + engine::kTicksPerDay;
}

int DayOfYear(engine::Ticks local) {
    return engine::ToDateTime(local).dayOfYear;
}

const WeekendEventRate& WeekendRule() {
    // Static because a reference to it is returned and must outlive the call.
    static const WeekendEventRate compiledIn;
    const FirebaseDatabaseManager* remote = RunningRemoteConfig();
    return remote ? remote->_weekendEventRate : compiledIn;
}

int FreeBlueStarAdsCount() {
    const FirebaseDatabaseManager* remote = RunningRemoteConfig();
    // The manager's own default, for when it is not running.
    constexpr int kCompiledIn = 5;
    return remote ? remote->_freeBlueStarAdsCount : kCompiledIn;
}

int SaturatingAdd(int a, int64_t b) {
    // Summed in 64 bits so that the excess can be seen: 2147483647 plus 5 comes back as
    // 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

engine::Ticks SaturatingAdd(engine::Ticks a, engine::Ticks b) {
    engine::Ticks sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        // Two values overflow only when their signs agree, so the sign of b alone tells which
        // limit was passed.
        return b > 0 ? std::numeric_limits<engine::Ticks>::max() : std::numeric_limits<engine::Ticks>::min();
    }
    return sum;
}

}  // namespace user_records
