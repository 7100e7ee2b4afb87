#include "events/lucky/LuckyCardsFlow.h"

#include <algorithm>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportSkinRecords.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserItemData.h"

namespace lucky {

std::vector<ExportCardDeck*> LuckyDeckCandidates() {
    DataManager* data = DataManager::Existing();
    return data ? data->GetUserLuckCardDeckList() : std::vector<ExportCardDeck*>{};
}

int LuckyRetryCost() {
    return UserLuckyCardData::LUCKY_STAR_COST >= 1 ? UserLuckyCardData::LUCKY_STAR_COST : kShippedRetryCost;
}

std::optional<LuckyCardsResult> PayAndDrawLuckyCards(const std::vector<ExportCardDeck*>& decks,
                                                     const std::vector<ExportLuckyBonus>& bonuses, bool retry,
                                                     const RangeFn& range) {
    AppManager* app = AppManager::Existing();
    DataManager* data = DataManager::Existing();
    UserLuckyCardData* lucky = app ? app->UserLuckyCard() : nullptr;
    UserItemData* items = app ? app->UserItem() : nullptr;
    if (!lucky || !items || !data || decks.empty() || bonuses.empty()) return std::nullopt;
    if (retry ? !lucky->IsLuckySpinCharge() : !lucky->IsLuckySpinFree()) return std::nullopt;
    const int cost = LuckyRetryCost();
    if (retry && items->star < cost) return std::nullopt;

    std::vector<DeckCandidate> candidates;
    for (const ExportCardDeck* deck : decks) {
        if (!deck) continue;
        candidates.push_back(
            {deck->sid, items->IsCardDeckOwn(deck->sid), deck->costkind == CARD_COST_KIND::STAR, deck->cost});
    }
    if (candidates.size() != decks.size()) return std::nullopt;
    const int chance =
        OwnedDeckChance(data->GetLuckyCardRateList(), items->CardDeckOwnCount(), int(candidates.size()), retry);
    LuckyCardsResult result;
    result.deckIndex = DrawDeck(candidates, chance, range);
    std::vector<int> weights;
    for (const ExportLuckyBonus& row : bonuses) weights.push_back(row.rate);
    result.bonusIndex = WeightedIndex(weights, range);
    if (result.deckIndex < 0 || result.bonusIndex < 0) return std::nullopt;

    if (retry) app->SetStarAdd(-cost, true);
    const ExportLuckyBonus& bonus = bonuses[result.bonusIndex];
    lucky->SetLuckyCardItem(candidates[result.deckIndex].sid, bonus.item, std::max(bonus.count, 0));
    app->UserInfoSave();
    return result;
}

}  // namespace lucky
