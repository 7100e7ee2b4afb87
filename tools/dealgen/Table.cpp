/*
 * Plays Klondike by its rules on a full table, one card or run at a time. A deal is laid out into
 * columns and stock, and Apply then replays solution moves that name just a card and a target, so
 * Find has to locate the card first. Each move checks everything before it changes a pile, and
 * returns false if the rules refuse it. The backs of the vectors are the live ends: the column's
 * top, the waste's top and the next stock card.
 */
#include "Table.h"

#include <algorithm>

namespace dealgen {

Table Table::FromDeal(const Deal& deal, int drawCount) {
    Table t;
    t.drawCount = drawCount;
    for (int i = 0; i < kTableauCount; ++i) {
        const auto place = TableauPlaceOf(i);
        t.columns[place.column].push_back(deal[i]);
    }
    // Column c starts with c cards face down, so column 0 has none.
    for (int c = 0; c < kColumns; ++c) t.down[c] = c;
    t.stock.assign(deal.begin() + kTableauCount, deal.end());
    return t;
}

int Table::FoundationCount() const {
    int n = 0;
    for (int count : slotCount) n += count;
    return n;
}

int Table::FoundationRank(int suit) const {
    for (int s = 0; s < 4; ++s) {
        if (slotSuit[s] == suit) return slotCount[s];
    }
    return 0;
}

bool Table::AllFaceUp() const {
    return std::all_of(down.begin(), down.end(), [](int d) { return d == 0; });
}

bool Table::TapStock() {
    if (stock.empty()) {
        if (waste.empty()) return false;
        // Reversed, so that the card turned first is at the back again and each pass runs in the
        // same order.
        stock.assign(waste.rbegin(), waste.rend());
        waste.clear();
        return true;
    }
    // The last turn may be short: with 2 cards left in a three-card draw, both are turned.
    for (int i = 0; i < drawCount && !stock.empty(); ++i) {
        waste.push_back(stock.back());
        stock.pop_back();
    }
    return true;
}

Table::Place Table::Find(Card card) const {
    for (int c = 0; c < kColumns; ++c) {
        const auto& col = columns[c];
        for (int h = 0; h < static_cast<int>(col.size()); ++h) {
            if (col[h] == card) return {Place::COLUMN, c, h};
        }
    }
    if (!waste.empty() && waste.back() == card) return {Place::WASTE_TOP};
    if (std::find(waste.begin(), waste.end(), card) != waste.end() ||
        std::find(stock.begin(), stock.end(), card) != stock.end()) {
        return {Place::TALON};
    }
    // Reached by elimination: a card in no other pile must be home.
    return {Place::FOUNDATION};
}

int Table::SlotFor(Card card) const {
    for (int s = 0; s < 4; ++s) {
        // Slots belong to no suit beforehand: an Ace claims the first free one, marked by a
        // negative suit.
        if (RankOf(card) == 1 && slotSuit[s] < 0) return s;
        if (slotSuit[s] == SuitOf(card) && slotCount[s] == RankOf(card) - 1) return s;
    }
    return -1;
}

void Table::TurnUpTop(int column) {
    // Equal counts mean the face-up cards are all gone: 3 down of 4, less the top, leaves 3 of 3,
    // and down drops to 2.
    if (down[column] > 0 && down[column] == static_cast<int>(columns[column].size())) --down[column];
}

bool Table::MoveToFoundation(Card card) {
    const int slot = SlotFor(card);
    if (slot < 0) return false;
    const Place at = Find(card);
    if (at.kind == Place::COLUMN) {
        auto& col = columns[at.column];
        if (at.height != static_cast<int>(col.size()) - 1 || at.height < down[at.column]) return false;
        col.pop_back();
        TurnUpTop(at.column);
    } else if (at.kind == Place::WASTE_TOP) {
        waste.pop_back();
    } else {
        // Also stops an Ace that is already home, for which SlotFor may still find a free slot.
        return false;
    }
    slotSuit[slot] = SuitOf(card);
    ++slotCount[slot];
    return true;
}

bool Table::MoveToColumn(Card card, int column) {
    if (column < 0 || column >= kColumns) return false;
    auto& target = columns[column];
    const bool fits = target.empty() ? RankOf(card) == 13 : Stacks(card, target.back());
    if (!fits) return false;
    const Place at = Find(card);
    switch (at.kind) {
        case Place::COLUMN: {
            // The same column is refused also because a vector can't insert a range of itself.
            if (at.column == column || at.height < down[at.column]) return false;
            auto& from = columns[at.column];
            target.insert(target.end(), from.begin() + at.height, from.end());
            from.resize(at.height);
            TurnUpTop(at.column);
            return true;
        }
        case Place::WASTE_TOP:
            waste.pop_back();
            target.push_back(card);
            return true;
        case Place::FOUNDATION: {
            for (int s = 0; s < 4; ++s) {
                if (slotSuit[s] == SuitOf(card) && slotCount[s] == RankOf(card)) {
                    // An emptied slot is freed, so that any Ace can claim it.
                    if (--slotCount[s] == 0) slotSuit[s] = -1;
                    target.push_back(card);
                    return true;
                }
            }
            return false;
        }
        case Place::TALON:
            return false;
    }
    return false;
}

bool Table::Apply(const SolutionMove& move) {
    // Bring a stock or waste card to the top of the waste; two full cycles reach every card that can be reached.
    const int limit = 2 * (kStockCount + 2);
    for (int taps = 0; Find(move.card).kind == Place::TALON; ++taps) {
        // Turns already made stay made when the move fails.
        if (taps == limit || !TapStock()) return false;
    }
    return move.to == kToFoundation ? MoveToFoundation(move.card) : MoveToColumn(move.card, move.to);
}

}  // namespace dealgen
