#include "Replay.h"

#include <array>

#include "cards/klondike/Table.h"

namespace dealgen {

namespace {

// The foundation the game would put the card on: any empty one for an Ace (the first), else the one of its suit.
int FoundationFor(const klondike::Table& table, const CompleteCardInfo& face) {
    for (int f = 0; f < klondike::kFoundationCount; ++f) {
        const int top = table.FoundationTop(f);
        if (face._cardNum == 1 ? top < 0 : top >= 0 && table.Face(top)._poolName == face._poolName) return f;
    }
    return -1;
}

bool Play(klondike::Table& table, const klondike::Move& move) {
    if (!table.IsLegal(move)) return false;
    table.Apply(move);
    return true;
}

}  // namespace

// Through the game's own rules core, so a shipped win is a win the game itself accepts.
bool ReplayWins(const Deal& deal, int drawCount, std::span<const SolutionMove> moves) {
    const auto parsed = CompleteCardDeckList::Parse(DealText(deal));
    if (!parsed) return false;
    klondike::Table table =
        klondike::Table::Deal(*parsed, drawCount == 1 ? klondike::DrawMode::One : klondike::DrawMode::Three);
    std::array<int, kCardCount> indexOf{};
    for (int i = 0; i < kCardCount; ++i) indexOf[deal[i]] = i;

    for (const auto& step : moves) {
        const int card = indexOf[step.card];
        // Two passes through the stock reach every card that turning can reach.
        for (int taps = 0; table.ZoneOf(card) == klondike::Zone::TOP && table.WasteTop() != card; ++taps) {
            const bool turned = table.CanDraw()      ? Play(table, {klondike::MoveKind::Draw})
                                : table.CanRecycle() ? Play(table, {klondike::MoveKind::Recycle})
                                                     : false;
            if (!turned || taps == 2 * (kStockCount + 2)) return false;
        }
        klondike::Pile to = klondike::Pile::Line(step.to);
        if (step.to == kToFoundation) {
            const int f = FoundationFor(table, table.Face(card));
            if (f < 0) return false;
            to = klondike::Pile::Foundation(f);
        }
        if (!Play(table, {klondike::MoveKind::ToPile, static_cast<std::int8_t>(card), to})) return false;
    }
    return table.IsWon();
}

}  // namespace dealgen
