#include "cards/GoldCardRoll.h"

#include <algorithm>

#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/remote/WeekendEventRate.h"
#include "data/user/UserWeekendEvent.h"
#include "engine/system/Random.h"

namespace {

int RawWeight(const WeekendEventRate& rate, WEEKEND_EVENT_PRIZE prize) {
    switch (prize) {
        case WEEKEND_EVENT_PRIZE::FIRST:
            return rate.first;
        case WEEKEND_EVENT_PRIZE::SECOND:
            return rate.second;
        case WEEKEND_EVENT_PRIZE::THIRD:
            return rate.third;
        case WEEKEND_EVENT_PRIZE::FOURTH:
            return rate.fourth;
    }
    return 0;
}

// Held to the rate's range whatever the record says, so that the four weights add up within an int.
int Weight(const WeekendEventRate& rate, WEEKEND_EVENT_PRIZE prize) {
    return std::clamp(RawWeight(rate, prize), 0, WeekendEventRate::kMaxWeight);
}

}  // namespace

int WeekendEvent::CheckAppearGoldCard() {
    AppManager* app = AppManager::Instance();
    ::UserWeekendEvent* weekend = app ? app->UserWeekendEvent() : nullptr;
    FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Instance();
    const WeekendEventRate rate = remote ? remote->_weekendEventRate : WeekendEventRate{};
    return CheckAppearGoldCard(weekend ? weekend->GetCurrentWeekendEventData() : nullptr, rate);
}

int WeekendEvent::CheckAppearGoldCard(WeekendEventData* data, const WeekendEventRate& rate) {
    // The chance is drawn at every arrival, whether or not it is one that may reveal a card, so that the draws
    // of a match do not depend on which arrivals count.
    const int draw = engine::Random::Range(0, 100);
    ++upToFoundationCount;
    if (upToFoundationCount % baseFoundationUpCount != 0 || !data) return -1;
    // The added chance is a stored count: widened, so that a large one cannot wrap the chance negative.
    const long long chance = static_cast<long long>(rate.k) + data->addedK;
    if (draw >= chance) return -1;
    const auto rows = data->GetCanAppearCombination();
    int total = 0;
    for (const auto row : rows) total += Weight(rate, row);
    // Weighted by the remote weights of the rows that still need cards; rows that weigh nothing are never
    // chosen, so open rows that all weigh 0 reveal no card.
    if (rows.empty() || total <= 0) return -1;
    WEEKEND_EVENT_PRIZE chosen = rows.front();
    int roll = engine::Random::Range(0, total);
    for (const auto row : rows) {
        roll -= Weight(rate, row);
        if (roll < 0) {
            chosen = row;
            break;
        }
    }
    const auto missing = data->GetCanAppearCardNumber(chosen);
    if (missing.empty()) return -1;
    data->InitAddPercent();
    return missing[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(missing.size())))];
}
