#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "data/user/UserEnums.h"
#include "framework/core/OrderedMap.h"
#include "framework/serial/JsonHelper.h"

// The four prize rows of the weekend event; row r holds the gold cards 5r - 4 to 5r (r = value + 1).
enum class WEEKEND_EVENT_PRIZE : int {
    FIRST = 0,
    SECOND = 1,
    THIRD = 2,
    FOURTH = 3,
};

// One weekend's event: its window, the gold cards found per prize row and the new-card grid. Members are
// stored under their own names.
struct WeekendEventData {
    VT_JSON_RECORD(WeekendEventData);

    int64_t startTicks = 0;  // local ticks: Friday 00:00
    int64_t endTicks = 0;    // local ticks: Monday 00:00
    // Gold-card number to count collected, one per prize row.
    OrderedMap<int, int> combination1;
    OrderedMap<int, int> combination2;
    OrderedMap<int, int> combination3;
    OrderedMap<int, int> combination4;
    bool getReward1 = false;
    bool getReward2 = false;
    bool getReward3 = false;
    bool getReward4 = false;
    int addedK = 0;  // extra appearance chance in percent
    // 4 rows (prize rows) of 5 cells once built; absent or empty until first used.
    std::optional<std::vector<std::vector<IS_NEW_GET_GOLDCARD>>> isNewGetCardList =
        std::vector<std::vector<IS_NEW_GET_GOLDCARD>>{};

    using Grid = std::vector<std::vector<IS_NEW_GET_GOLDCARD>>;
    static constexpr int kRows = 4;        // prize rows
    static constexpr int kRowCards = 5;    // cards of a row
    static constexpr int kMaxCardId = 20;  // gold cards are numbered 1 to 20

    // Starts this slot's event: counts, prizes and the extra chance cleared, a fresh grid, and the window from
    // this weekend's Friday 00:00 to Monday 00:00 (local).
    void Init();
    bool IsValidEvent() const;
    // Counts a found gold card (1 to 20; others are ignored), up to what its row requires.
    void SetGoldCard(int id);
    // The card (1 to 20) is still missing from its row; false for other ids.
    bool AppearCardVaild(int id) const;
    // The prize rows, in row order, that still lack at least one card.
    std::vector<WEEKEND_EVENT_PRIZE> GetCanAppearCombination() const;
    // The card numbers of the row, in the rule's order, still below their requirement; empty for another value.
    std::vector<int> GetCanAppearCardNumber(WEEKEND_EVENT_PRIZE prize) const;
    // The rows, in row order, whose prize is not yet taken and whose cards are all found.
    std::vector<WEEKEND_EVENT_PRIZE> IsRewardCombination() const;
    // Marks the row's prize taken; the call that takes the last of the four counts one completed event (and
    // saves, through AppManager::SetAllClearWeekendEvent).
    void SetRewardComplete(WEEKEND_EVENT_PRIZE kind);
    void SetAddPercent(int value);
    void InitAddPercent() { addedK = 0; }
    // The card's position in its row, (id - 1) mod 5; -1 outside 1 to 20.
    static int GoldCardPosIndex(int id);

    // The grid, first built as 4 rows of 5 NONE cells when it is absent or empty.
    Grid& _IsNewGetCardList();
    // Cells outside the grid are left alone and answer false.
    void SetNewGoldCardGet(int x, int y);
    bool IsNewGetCard(int x, int y);
    void CheckCompleteNewGetCard(int x, int y);
    // Row x holds a NEW cell.
    bool CanLineAni(int x);
    void InitNewCardGetList();
    void SetAllNewGetCard_Test();

    // The slot's count dictionary and prize flag of a row (x 0 to 3); null / false outside.
    OrderedMap<int, int>* Combination(int row);
    const OrderedMap<int, int>* Combination(int row) const;
    bool GetReward(int row) const;
};

// The weekend event's two slots, used alternately. Saved under "U9".
struct UserWeekendEvent {
    VT_JSON_RECORD(UserWeekendEvent);

    std::optional<WeekendEventData> firstData = WeekendEventData{};
    std::optional<WeekendEventData> secondData = WeekendEventData{};
    int currentDataIndex = 0;  // 0 first slot, 1 second
    bool isInit = false;       // the one-time clean-up of old grids is done

    // Run when the lobby is entered and when a saved match is resumed: repairs old grids once and, on a Friday,
    // Saturday or Sunday when the current slot's event is not running, starts this weekend's event in the other
    // slot. True when it started one.
    bool Init();
    // The slot of currentDataIndex; null for another index or a missing slot.
    WeekendEventData* GetCurrentWeekendEventData();
    // Friday, Saturday or Sunday (local).
    static bool CheckWeekendEventEnable();
    void NextDataIndex() { currentDataIndex = currentDataIndex == 0 ? 1 : 0; }
};
