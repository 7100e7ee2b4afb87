/*
 * Turns the spin reward table into wheel segments, then charges for a spin, draws its prize and
 * grants it. SpinSegments gives the shuffled rows, and the caller passes the same rows to
 * CanDrawPrize and PayAndDrawSpin, since a segment is known only by its index in them. Drawing,
 * granting and both descriptions of a prize read the amount through Count, so what is shown
 * matches what is granted.
 */
#include "events/lucky/RoulettePrize.h"

#include <algorithm>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserItemData.h"
#include "framework/core/Culture.h"

namespace lucky {

namespace {

// Bounds the table's count by kind of item: 2000 becomes 1440 minutes for COIN_DOUBLE but 999 for
// a HINT, and -3 becomes 0, which Pays then rejects.
int Count(const ExportLuckySpin& row) {
    const int max = row.item == LUCKY_SPIN_REWARD::COIN_DOUBLE ? kMaxPrizeMinutes : kMaxPrizeCount;
    return std::clamp(row.count, 0, max);
}

// The range check takes COIN_DOUBLE as the highest item, so an item numbered after it weighs 0 in
// the draw until this bound is raised.
bool KnownItem(LUCKY_SPIN_REWARD item) {
    const int v = static_cast<int>(item);
    return v >= 0 && v <= static_cast<int>(LUCKY_SPIN_REWARD::COIN_DOUBLE);
}

bool Pays(const ExportLuckySpin& row) {
    return KnownItem(row.item) && Count(row) > 0;
}

void Grant(AppManager& app, const ExportLuckySpin& row) {
    const int count = Count(row);
    switch (row.item) {
        case LUCKY_SPIN_REWARD::HINT:
            app.SetHintItem(count);
            break;
        case LUCKY_SPIN_REWARD::UNDO:
            app.SetUndoItem(count);
            break;
        case LUCKY_SPIN_REWARD::SHUFFLE:
            app.SetShuffleItem(count);
            break;
        case LUCKY_SPIN_REWARD::MAGIC:
            app.SetMagicItem(count);
            break;
        case LUCKY_SPIN_REWARD::ITEM_SET:
            // Each of the four items gets the whole count; it is not split among them.
            app.SetHintItem(count);
            app.SetUndoItem(count);
            app.SetShuffleItem(count);
            app.SetMagicItem(count);
            break;
        case LUCKY_SPIN_REWARD::COIN_DOUBLE:
            if (UserItemData* item = app.UserItem()) item->SetDoublePointTime(static_cast<int64_t>(count));
            break;
    }
}

}  // namespace

// Gives one weight per segment in the same order, zeros included, so that an index drawn from the
// weights is also an index into segments.
std::vector<int> DrawWeights(std::span<const ExportLuckySpin> segments) {
    // Only a row that pays something can be drawn: a weight below 0, an unknown item or a count of 0 weighs 0.
    std::vector<int> weights;
    for (const ExportLuckySpin& row : segments) weights.push_back(Pays(row) ? std::max(row.rate, 0) : 0);
    return weights;
}

bool CanDrawPrize(std::span<const ExportLuckySpin> segments) {
    const std::vector<int> weights = DrawWeights(segments);
    return std::any_of(weights.begin(), weights.end(), [](int w) { return w > 0; });
}

std::vector<ExportLuckySpin> SpinSegments(const RangeFn& range) {
    DataManager* data = DataManager::Existing();
    std::vector<ExportLuckySpin> rows = data ? data->GetSpinRewardList() : std::vector<ExportLuckySpin>{};
    // Shuffles from the back: with six rows, i = 5 swaps with a place from 0 to 5, then i = 4 with
    // one from 0 to 4. The clamp keeps j a valid index whatever the supplied generator returns.
    for (int i = static_cast<int>(rows.size()) - 1; i > 0; --i) {
        const int j = std::clamp(range(0, i + 1), 0, i);
        std::swap(rows[i], rows[j]);
    }
    // Cutting after the shuffle lets any row of a longer table take a segment.
    if (rows.size() > static_cast<size_t>(kSegments)) rows.resize(kSegments);
    return rows;
}

std::optional<SpinOutcome> PayAndDrawSpin(std::span<const ExportLuckySpin> segments, SpinPayment payment, int cost,
                                          const RangeFn& range) {
    AppManager* app = AppManager::Existing();
    ::UserLuckySpin* spin = app ? app->UserLuckySpin() : nullptr;
    UserItemData* items = app ? app->UserItem() : nullptr;
    if (!spin || !items || segments.empty()) return std::nullopt;
    // A table where no row can pay starts no spin, so that no spin is counted or paid for nothing.
    if (!CanDrawPrize(segments)) return std::nullopt;
    const std::vector<int> weights = DrawWeights(segments);
    spin->Init();
    // A free spin needs the first-free state, while both other payments need a spin left today.
    if (payment == SpinPayment::Free ? !spin->IsFirstFree() : !spin->IsCanSpin()) return std::nullopt;
    // One video spin a day.
    if (payment == SpinPayment::Video && !spin->IsDailyFree()) return std::nullopt;
    // A price below 1 from a broken setting is no price: the shipped one stays in force.
    if (cost < 1) cost = 5;
    if (payment == SpinPayment::BlueStars) {
        // This is the last check that can refuse the spin. Once the stars are taken no path
        // returns nullopt, so a payment is always followed by a draw, a grant and a save.
        if (items->_blueStar < cost) return std::nullopt;
        app->SetBlueStarAdd(-cost, false);
    }
    SpinOutcome outcome;
    // The lower bound of 0 turns a negative result into the first segment, which exists because
    // empty segments were refused above.
    outcome.segment = std::max(WeightedIndex(weights, range), 0);
    outcome.target = DrawStopAngle(outcome.segment, range);
    outcome.prize = segments[outcome.segment];
    spin->SetRunSpinComplete(payment == SpinPayment::Video);
    Grant(*app, outcome.prize);
    // The save comes after the payment, the spin count and the grant so that it covers all three.
    app->UserInfoSave();
    return outcome;
}

std::optional<PrizeLook> LookOf(const ExportLuckySpin& row) {
    const std::string count = "x" + std::to_string(Count(row));
    switch (row.item) {
        case LUCKY_SPIN_REWARD::HINT:
            return PrizeLook{"dailyhint", {100, 100}, {100, 100}, count};
        case LUCKY_SPIN_REWARD::UNDO:
            return PrizeLook{"dailyundo", {100, 100}, {100, 100}, count};
        case LUCKY_SPIN_REWARD::SHUFFLE:
            return PrizeLook{"luckyshuffle", {80, 80}, {120, 120}, count};
        case LUCKY_SPIN_REWARD::MAGIC:
            return PrizeLook{"luckymagic", {80, 80}, {120, 120}, count};
        case LUCKY_SPIN_REWARD::ITEM_SET:
            return PrizeLook{"luckyitemset", {94, 92}, {120, 120}, count};
        case LUCKY_SPIN_REWARD::COIN_DOUBLE:
            return PrizeLook{"coinx2", {96, 62}, {144, 92}, std::to_string(Count(row)) + "min"};
    }
    // The switch has no default, so an item value from the table that matches no case ends here.
    return std::nullopt;
}

std::string PanelText(const ExportLuckySpin& row) {
    if (row.item == LUCKY_SPIN_REWARD::COIN_DOUBLE) {
        DataManager* data = DataManager::Existing();
        return Format::Number(Count(row)) + (data ? data->GetGameText("min") : std::string("min"));
    }
    return "X " + Format::Number(Count(row));
}

}  // namespace lucky
