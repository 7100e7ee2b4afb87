// UserItemData: the coin purses and the coin-double boost.
#include <cmath>
#include <limits>

#include "data/user/UserItemData.h"
#include "data/user/UserRecordSupport.h"

namespace {

// Extends the end by `amount` ticks from the running end, or from now once it has passed.
int64_t ExtendedEnd(int64_t end, engine::Ticks amount) {
    const engine::Ticks now = user_records::Now();
    const engine::Ticks from = end > now ? end : now;
    return user_records::SaturatingAdd(from, amount);
}

}  // namespace

void UserItemData::AddCoin(int coin, int themeId) {
    if (!eventCoin) InitEventCoin();
    auto [entry, created] = eventCoin->try_emplace(themeId, coin);
    if (!created) entry->second = user_records::SaturatingAdd(entry->second, coin);
    if (themeId == 0 && totalCoin >= 0) totalCoin = user_records::SaturatingAdd(totalCoin, coin);
}

int UserItemData::GetCoin(int themeId) const {
    if (!eventCoin) return 0;
    const int* coins = eventCoin->get(themeId);
    return coins ? *coins : 0;
}

void UserItemData::SetCoin(int coin, int themeId) {
    if (!eventCoin) InitEventCoin();
    (*eventCoin)[themeId] = coin;
}

void UserItemData::SetDoublePointTime(int64_t minutes) {
    // A stored or passed amount past the tick range ends the boost at the end of time rather than wrapping.
    constexpr int64_t kMaxMinutes = std::numeric_limits<engine::Ticks>::max() / engine::kTicksPerMinute;
    const int64_t bounded = minutes > kMaxMinutes ? kMaxMinutes : (minutes < -kMaxMinutes ? -kMaxMinutes : minutes);
    _spinPointDoubleTime = ExtendedEnd(_spinPointDoubleTime, bounded * engine::kTicksPerMinute);
}

void UserItemData::SetDoublePointTime(float seconds) {
    if (!std::isfinite(seconds)) return;
    constexpr double kMaxSeconds = double(std::numeric_limits<engine::Ticks>::max() / engine::kTicksPerSecond);
    const double bounded = std::fmax(std::fmin(double(seconds), kMaxSeconds), -kMaxSeconds);
    _spinPointDoubleTime = ExtendedEnd(_spinPointDoubleTime, engine::Ticks(bounded * double(engine::kTicksPerSecond)));
}

bool UserItemData::IsCoinDouble() const {
    return user_records::Now() <= _spinPointDoubleTime;
}
