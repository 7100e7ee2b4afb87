#pragma once
#include <optional>
#include <span>
#include <vector>

#include "cards/klondike/KlondikeTypes.h"
#include "data/tables/CardRecords.h"

// The card engine's stored undo records (MOVE_INFO, one per card; a three-card draw writes one per card turned)
// and the rules core's records (one per move).
namespace card_move_info {

// Appends the stored records of one move, oldest first.
void Append(const klondike::MoveRecord& record, klondike::DrawMode mode, std::vector<MOVE_INFO>& out,
            int firstDepth = 0);

// The core's records of a stored stack (oldest first), or std::nullopt when it does not read as this engine's
// records. `passes` is the list of waste departures per pass, which gives each recycle the pass it closed.
std::optional<std::vector<klondike::MoveRecord>> Read(std::span<const MOVE_INFO> infos, std::span<const int> passes);

}  // namespace card_move_info
