#include "Replay.h"

#include "Table.h"

namespace dealgen {

bool ReplayWins(const Deal& deal, int drawCount, std::span<const SolutionMove> moves) {
    Table table = Table::FromDeal(deal, drawCount);
    for (const auto& move : moves) {
        if (!table.Apply(move)) return false;
    }
    return table.Won();
}

}  // namespace dealgen
