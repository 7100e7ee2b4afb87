/*
 * Connects the lucky-card draws to the player's records. A caller gets the candidate decks, draws
 * a deck and a bonus index, then passes both to PayAndRecordLuckyCards with the same lists,
 * because the indices mean nothing against others. The draws change no records; payment, result
 * and save happen together in that last step.
 */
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

int DrawLuckyDeck(const std::vector<ExportCardDeck*>& decks, bool retry, const RangeFn& range) {
    AppManager* app = AppManager::Existing();
    DataManager* data = DataManager::Existing();
    const UserItemData* items = app ? app->UserItem() : nullptr;
    if (!items || !data || decks.empty()) return -1;
    std::vector<DeckCandidate> candidates;
    for (const ExportCardDeck* deck : decks) {
        // One null deck fails the whole draw. Skipping it would shift the later candidates, and
        // the returned index would name the wrong deck in the caller's list.
        if (!deck) return -1;
        candidates.push_back(
            {deck->sid, items->IsCardDeckOwn(deck->sid), deck->costkind == CARD_COST_KIND::STAR, deck->cost});
    }
    // The chance depends on the share of decks owned, so it is worked out anew for each draw.
    const int chance =
        OwnedDeckChance(data->GetLuckyCardRateList(), items->CardDeckOwnCount(), int(candidates.size()), retry);
    return DrawDeck(candidates, chance, range);
}

int DrawLuckyBonus(const std::vector<ExportLuckyBonus>& bonuses, const RangeFn& range) {
    std::vector<int> weights;
    for (const ExportLuckyBonus& row : bonuses) weights.push_back(row.rate);
    return WeightedIndex(weights, range);
}

std::optional<LuckyCardsResult> PayAndRecordLuckyCards(const std::vector<ExportCardDeck*>& decks,
                                                       const std::vector<ExportLuckyBonus>& bonuses, bool retry,
                                                       LuckyCardsResult drawn) {
    AppManager* app = AppManager::Existing();
    UserLuckyCardData* lucky = app ? app->UserLuckyCard() : nullptr;
    UserItemData* items = app ? app->UserItem() : nullptr;
    // Every check comes before the first change, so a refused spin leaves stars and records as
    // they were.
    if (!lucky || !items) return std::nullopt;
    if (drawn.deckIndex < 0 || drawn.deckIndex >= int(decks.size()) || !decks[drawn.deckIndex]) return std::nullopt;
    if (drawn.bonusIndex < 0 || drawn.bonusIndex >= int(bonuses.size())) return std::nullopt;
    if (retry ? !lucky->IsLuckySpinCharge() : !lucky->IsLuckySpinFree()) return std::nullopt;
    const int cost = LuckyRetryCost();
    // Exactly the price is enough: at a cost of 50, 50 stars pass and 49 do not.
    if (retry && items->star < cost) return std::nullopt;

    if (retry) app->SetStarAdd(-cost, true);
    const ExportLuckyBonus& bonus = bonuses[drawn.bonusIndex];
    lucky->SetLuckyCardItem(decks[drawn.deckIndex]->sid, bonus.item, std::max(bonus.count, 0));
    // Saves after both the stars and the result are set, so the two are stored together. A
    // negative bonus count has been recorded as 0.
    app->UserInfoSave();
    return drawn;
}

}  // namespace lucky
