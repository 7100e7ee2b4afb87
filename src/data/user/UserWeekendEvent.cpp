/*
 * Runs the weekend event in two alternating slots. UserWeekendEvent::Init moves to the other slot
 * and resets it when a weekend day finds no running event. From then on SetGoldCard raises the
 * counts per prize row, and the queries compare those counts with the remote rule, so whether a
 * row is complete is worked out afresh on each call and not stored. What is stored is the prize
 * flag that keeps a taken row from being offered again. The grid of new-card marks is separate
 * from the counts and is built when first needed.
 */
#include "data/user/UserWeekendEvent.h"

#include <algorithm>

#include "data/app/AppManager.h"
#include "data/remote/WeekendEventRate.h"
#include "data/user/UserRecordSupport.h"

namespace {

constexpr int kSunday = 0;
constexpr int kFriday = 5;
constexpr int kSaturday = 6;
// Friday, Saturday and Sunday; the window ends when the third day does.
constexpr int kWeekendDays = 3;

// The result points into the rule passed in. Null outside 0 to 3 lets the -1 of RowOf pass through
// Requirement without a check of its own.
const OrderedMap<int, int>* RuleRow(const WeekendEventRate& rule, int row) {
    switch (row) {
        case 0:
            return &rule.combination1;
        case 1:
            return &rule.combination2;
        case 2:
            return &rule.combination3;
        case 3:
            return &rule.combination4;
        default:
            return nullptr;
    }
}

// The row (0 to 3) of a card number 1 to 20; -1 for other numbers.
int RowOf(int id) {
    // Card 5 gives (5 - 1) / 5 = 0, card 6 gives 1 and card 20 gives 3. The range is tested first
    // because integer division rounds towards zero: card 0 would give -1 / 5 = 0 and pass for the
    // first row.
    return id >= 1 && id <= WeekendEventData::kMaxCardId ? (id - 1) / WeekendEventData::kRowCards : -1;
}

// How many of the card its row needs. A rule that lost the card (a remote row that dropped it) asks for one.
int Requirement(const WeekendEventRate& rule, int id) {
    const OrderedMap<int, int>* row = RuleRow(rule, RowOf(id));
    const int* need = row ? row->get(id) : nullptr;
    return need ? *need : 1;
}

// A card without an entry is missing whatever the need. With a need of 2, a count of 1 is still
// missing and a count of 2 is not.
bool IsMissing(const OrderedMap<int, int>& found, int id, int need) {
    const int* count = found.get(id);
    return !count || *count < need;
}

WeekendEventData::Grid EmptyGrid(IS_NEW_GET_GOLDCARD cell) {
    return WeekendEventData::Grid(WeekendEventData::kRows,
                                  std::vector<IS_NEW_GET_GOLDCARD>(WeekendEventData::kRowCards, cell));
}

// Goes through _IsNewGetCardList, so an absent or empty grid is built before the lookup. The
// bounds come from the grid's real sizes, not from kRows and kRowCards, because a stored grid may
// have another shape. x is the prize row, y the place in it.
IS_NEW_GET_GOLDCARD* Cell(WeekendEventData& slot, int x, int y) {
    WeekendEventData::Grid& grid = slot._IsNewGetCardList();
    if (x < 0 || static_cast<size_t>(x) >= grid.size()) return nullptr;
    auto& row = grid[static_cast<size_t>(x)];
    if (y < 0 || static_cast<size_t>(y) >= row.size()) return nullptr;
    return &row[static_cast<size_t>(y)];
}

}  // namespace

// ---- One slot ----

OrderedMap<int, int>* WeekendEventData::Combination(int row) {
    // The cast to const selects the other overload; without it this one would call itself forever.
    // Casting the result back is sound because the object here is not const.
    return const_cast<OrderedMap<int, int>*>(static_cast<const WeekendEventData*>(this)->Combination(row));
}

const OrderedMap<int, int>* WeekendEventData::Combination(int row) const {
    switch (row) {
        case 0:
            return &combination1;
        case 1:
            return &combination2;
        case 2:
            return &combination3;
        case 3:
            return &combination4;
        default:
            return nullptr;
    }
}

bool WeekendEventData::GetReward(int row) const {
    switch (row) {
        case 0:
            return getReward1;
        case 1:
            return getReward2;
        case 2:
            return getReward3;
        case 3:
            return getReward4;
        default:
            return false;
    }
}

void WeekendEventData::Init() {
    combination1.clear();
    combination2.clear();
    combination3.clear();
    combination4.clear();
    getReward1 = getReward2 = getReward3 = getReward4 = false;
    addedK = 0;
    InitNewCardGetList();

    // The event runs only Friday to Sunday, so any day that is not Friday or Saturday is the Sunday.
    const engine::Ticks today = engine::StartOfDay(user_records::Now());
    const int weekday = engine::ToDateTime(today).dayOfWeek;
    // On a Saturday back is 1, so the window starts at yesterday's midnight and ends three days
    // after that, on Monday 00:00. Starting late in the weekend therefore shortens the time left,
    // not the window.
    const int back = weekday == kFriday ? 0 : (weekday == kSaturday ? 1 : 2);
    startTicks = today - back * engine::kTicksPerDay;
    endTicks = startTicks + kWeekendDays * engine::kTicksPerDay;
}

bool WeekendEventData::IsValidEvent() const {
    const engine::Ticks now = user_records::Now();
    // The end is exclusive: Monday 00:00 is already outside. A slot that was never started has
    // both ends at 0, which no time can satisfy, so it never counts as running.
    return startTicks <= now && now < endTicks;
}

// The first find is stored as 1 without asking the rule; later finds are capped. With a
// requirement of 2 the counts go 1, 2, 2. If the rule has since dropped below the stored count,
// the next find pulls the count down to it.
void WeekendEventData::SetGoldCard(int id) {
    OrderedMap<int, int>* found = Combination(RowOf(id));
    if (!found) return;
    int* count = found->get(id);
    if (!count) {
        found->try_emplace(id, 1);
        return;
    }
    *count = std::min(user_records::SaturatingAdd(*count, 1), Requirement(user_records::WeekendRule(), id));
}

bool WeekendEventData::AppearCardVaild(int id) const {
    const OrderedMap<int, int>* found = Combination(RowOf(id));
    return found && IsMissing(*found, id, Requirement(user_records::WeekendRule(), id));
}

std::vector<int> WeekendEventData::GetCanAppearCardNumber(WEEKEND_EVENT_PRIZE prize) const {
    std::vector<int> missing;
    const int row = static_cast<int>(prize);
    const OrderedMap<int, int>* rule = RuleRow(user_records::WeekendRule(), row);
    const OrderedMap<int, int>* found = Combination(row);
    if (!rule || !found) return missing;
    // Walks the rule and not the counts, so cards that were never found are listed too.
    for (const auto& [id, need] : *rule) {
        if (IsMissing(*found, id, need)) missing.push_back(id);
    }
    return missing;
}

std::vector<WEEKEND_EVENT_PRIZE> WeekendEventData::GetCanAppearCombination() const {
    std::vector<WEEKEND_EVENT_PRIZE> rows;
    for (int row = 0; row < kRows; ++row) {
        const auto prize = static_cast<WEEKEND_EVENT_PRIZE>(row);
        if (!GetCanAppearCardNumber(prize).empty()) rows.push_back(prize);
    }
    return rows;
}

// A row is offered on each call until SetRewardComplete sets its flag. Completeness is judged by
// the present rule, so a changed requirement can change the answer for a row whose prize is still
// open.
std::vector<WEEKEND_EVENT_PRIZE> WeekendEventData::IsRewardCombination() const {
    std::vector<WEEKEND_EVENT_PRIZE> rows;
    for (int row = 0; row < kRows; ++row) {
        const auto prize = static_cast<WEEKEND_EVENT_PRIZE>(row);
        if (!GetReward(row) && GetCanAppearCardNumber(prize).empty()) rows.push_back(prize);
    }
    return rows;
}

// Does not test whether the row's cards are found; callers choose rows with IsRewardCombination. A
// value outside the four leaves the flag null and changes nothing.
void WeekendEventData::SetRewardComplete(WEEKEND_EVENT_PRIZE kind) {
    bool* flag = nullptr;
    switch (kind) {
        case WEEKEND_EVENT_PRIZE::FIRST:
            flag = &getReward1;
            break;
        case WEEKEND_EVENT_PRIZE::SECOND:
            flag = &getReward2;
            break;
        case WEEKEND_EVENT_PRIZE::THIRD:
            flag = &getReward3;
            break;
        case WEEKEND_EVENT_PRIZE::FOURTH:
            flag = &getReward4;
            break;
    }
    // A prize marked a second time must not count the completed event again.
    if (!flag || *flag) return;
    *flag = true;
    // Reached only when a flag has just turned from false to true, so this holds at most once
    // between two calls of Init.
    if (getReward1 && getReward2 && getReward3 && getReward4) {
        if (AppManager* app = AppManager::Existing()) app->SetAllClearWeekendEvent();
    }
}

// Adds to the chance in spite of its name: 5 and then 10 give 15. InitAddPercent or Init takes it
// back to 0.
void WeekendEventData::SetAddPercent(int value) {
    addedK = user_records::SaturatingAdd(addedK, value);
}

// Card 1 gives 0, card 5 gives 4 and card 6 starts the next row at 0 again.
int WeekendEventData::GoldCardPosIndex(int id) {
    return RowOf(id) < 0 ? -1 : (id - 1) % kRowCards;
}

// A grid that holds rows is returned as it is, whatever its shape. The reference ends when the
// grid is reset or replaced.
WeekendEventData::Grid& WeekendEventData::_IsNewGetCardList() {
    if (!isNewGetCardList || isNewGetCardList->empty()) isNewGetCardList = EmptyGrid(IS_NEW_GET_GOLDCARD::NONE);
    return *isNewGetCardList;
}

void WeekendEventData::SetNewGoldCardGet(int x, int y) {
    if (IS_NEW_GET_GOLDCARD* cell = Cell(*this, x, y)) *cell = IS_NEW_GET_GOLDCARD::NEW;
}

// NONE and CHECK both answer false. Not const, since the lookup may have to build the grid.
bool WeekendEventData::IsNewGetCard(int x, int y) {
    const IS_NEW_GET_GOLDCARD* cell = Cell(*this, x, y);
    return cell && *cell == IS_NEW_GET_GOLDCARD::NEW;
}

// Writes CHECK whatever the cell held before.
void WeekendEventData::CheckCompleteNewGetCard(int x, int y) {
    if (IS_NEW_GET_GOLDCARD* cell = Cell(*this, x, y)) *cell = IS_NEW_GET_GOLDCARD::CHECK;
}

// Turns false once the row's last NEW cell has been checked.
bool WeekendEventData::CanLineAni(int x) {
    const Grid& grid = _IsNewGetCardList();
    if (x < 0 || static_cast<size_t>(x) >= grid.size()) return false;
    const auto& row = grid[static_cast<size_t>(x)];
    return std::find(row.begin(), row.end(), IS_NEW_GET_GOLDCARD::NEW) != row.end();
}

// Replaces the grid even when it has marks, unlike _IsNewGetCardList, which fills in only an
// absent or empty one.
void WeekendEventData::InitNewCardGetList() {
    isNewGetCardList = EmptyGrid(IS_NEW_GET_GOLDCARD::NONE);
}

void WeekendEventData::SetAllNewGetCard_Test() {
    isNewGetCardList = EmptyGrid(IS_NEW_GET_GOLDCARD::NEW);
}

// ---- The two slots ----

WeekendEventData* UserWeekendEvent::GetCurrentWeekendEventData() {
    // Two tests are needed: the index must name a slot, and that slot must hold a record. The
    // pointer leads into the slot itself, so fetch it again after Init, which may have moved to
    // the other one.
    std::optional<WeekendEventData>* slot =
        currentDataIndex == 0 ? &firstData : (currentDataIndex == 1 ? &secondData : nullptr);
    return slot && *slot ? &**slot : nullptr;
}

bool UserWeekendEvent::CheckWeekendEventEnable() {
    const int weekday = engine::ToDateTime(user_records::Now()).dayOfWeek;
    return weekday == kFriday || weekday == kSaturday || weekday == kSunday;
}

bool UserWeekendEvent::Init() {
    // Set before the early returns below, so the call is noted even when no event starts.
    if (AppManager* app = AppManager::Existing()) app->IsCallWeekendEventInit = true;

    // Older records can hold grids with more rows than the four prize rows.
    const auto oversized = [](const std::optional<WeekendEventData>& slot) {
        return slot && slot->isNewGetCardList && slot->isNewGetCardList->size() > WeekendEventData::kRows;
    };
    // Dropping the grids loses only the new-card marks; counts and prizes stay, and
    // _IsNewGetCardList builds a fresh grid later.
    if (!isInit || oversized(firstData) || oversized(secondData)) {
        isInit = true;
        if (firstData) firstData->isNewGetCardList.reset();
        if (secondData) secondData->isNewGetCardList.reset();
    }

    // NextDataIndex would turn any other index into 0, so such a record is left before the switch.
    if (currentDataIndex != 0 && currentDataIndex != 1) return false;
    // A slot lost to a stored null cannot hold a running event: it must not stop every later weekend.
    const WeekendEventData* current = GetCurrentWeekendEventData();
    // On a Saturday with last weekend's event in slot 0, that window is over, so slot 1 is
    // started. A second call that day finds slot 1 running and returns false.
    if ((current && current->IsValidEvent()) || !CheckWeekendEventEnable()) return false;

    // The switch comes before the slot is picked, so the reset falls on the older record and the
    // latest finished weekend stays stored.
    NextDataIndex();
    std::optional<WeekendEventData>& next = currentDataIndex == 0 ? firstData : secondData;
    if (!next) next.emplace();
    next->Init();
    return true;
}
