/*
 * Draws cards without putting them back, through DrawList and RandomSource::Range. A seed gives
 * the same result only while the number, order and bounds of these calls stay as they are. Shuffle
 * leaves the card ids in their places and changes the faces they carry.
 */
#include "cards/klondike/Shuffle.h"

#include <array>

namespace klondike {

namespace {

constexpr CardSuit kRandomSuitOrder[] = {CardSuit::HEART, CardSuit::SPADE, CardSuit::DIAMOND, CardSuit::CLOVER};

// A list we draw from and remove the drawn entry, order kept, as the game's lists do.
template <std::size_t N>
struct DrawList {
    std::array<int, N> values{};
    int size = 0;
    // The list must hold an entry. Taking position 1 of 4, 7, 9 gives 7 and leaves 4, 9; filling
    // the gap with the last entry instead would change what later draws mean.
    int Take(RandomSource& random) {
        const int p = random.Range(0, size);
        const int v = values[p];
        for (int i = p; i + 1 < size; ++i) values[i] = values[i + 1];
        --size;
        return v;
    }
};

}  // namespace

CompleteCardDeckList RandomDeal(RandomSource& random) {
    DrawList<kCardCount> order;
    for (int i = 0; i < kCardCount; ++i) order.values[order.size++] = i;
    std::array<DrawList<kSuitCardCount>, 4> ranks;
    for (auto& suit : ranks) {
        for (int r = 0; r < kSuitCardCount; ++r) suit.values[suit.size++] = r;
    }
    CompleteCardDeckList deal;
    for (auto& card : deal._dataList) {
        // Value 30 gives suit 2, DIAMOND, and its remainder goes unused. Each suit has thirteen
        // values for its thirteen ranks, so no rank list runs dry early.
        const int suit = order.Take(random) / kSuitCardCount;
        card._poolName = kRandomSuitOrder[suit];
        card._cardNum = ranks[suit].Take(random) + 1;
    }
    return deal;
}

std::optional<ShuffleOutcome> Shuffle(Table& table, RandomSource& random) {
    if (table.StockListSize() == 0) return std::nullopt;
    ShuffleOutcome outcome;
    if (table.Turned() != 0) {
        table.ReturnWasteForShuffle();
        outcome.wasteReturned = true;
    }
    std::array<int, kCardCount> cards{};
    int count = 0;
    for (int p = 0; p < table.StockListSize(); ++p) cards[count++] = table.StockListCard(p);
    const int stockCount = count;
    for (int line = 0; line < kLineCount; ++line) {
        for (int h = 0; h + 1 < table.LineSize(line); ++h) {
            const int card = table.LineCard(line, h);
            if (!table.IsFaceUp(card)) cards[count++] = card;
        }
    }
    // The faces are copied out first, because SetFace overwrites cards whose old face is still to
    // be handed out.
    std::array<CompleteCardInfo, kCardCount> pool{};
    for (int i = 0; i < count; ++i) pool[i] = table.Face(cards[i]);
    DrawList<kCardCount> draw;
    for (int i = 0; i < count; ++i) draw.values[draw.size++] = i;
    for (int i = 0; i < count; ++i) table.SetFace(cards[i], pool[draw.Take(random)]);
    // The Ace swap below cannot change this card: it writes cards[0] and runs with two or more
    // stock cards.
    outcome.lastStockFace = table.Face(cards[stockCount - 1]);

    if (stockCount > 1) {
        for (int i = stockCount; i < count; ++i) {
            if (table.Face(cards[i])._cardNum != 1) continue;
            const CompleteCardInfo ace = table.Face(cards[i]);
            table.SetFace(cards[i], table.Face(cards[0]));
            table.SetFace(cards[0], ace);
            break;
        }
    }
    return outcome;
}

}  // namespace klondike
