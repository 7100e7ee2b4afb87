// Deal texts come from shipped files and tables, suspended matches from the preference store; whatever they hold,
// the parser answers a full deck or nothing, and a stored match either reads as a table whose every move takes
// back cleanly or is refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "cards/klondike/CompleteCardDeckList.h"
#include "cards/klondike/DealFile.h"
#include "cards/manager/CardManager.h"
#include "data/saves/GameSaveData.h"
#include "framework/serial/Nrbf.h"

namespace {

void CheckDeal(std::string_view text) {
    const auto deal = CompleteCardDeckList::Parse(text);
    if (!deal) return;
    bool seen[6][14] = {};
    for (const auto& card : deal->_dataList) {
        const int suit = static_cast<int>(card._poolName);
        if (suit < 2 || suit > 5 || card._cardNum < 1 || card._cardNum > 13 || seen[suit][card._cardNum]) abort();
        seen[suit][card._cardNum] = true;
    }
}

void CheckSavedMatch(std::span<const uint8_t> bytes) {
    const auto graph = nrbf::Read(bytes);
    if (!graph) return;
    const auto record = GameSaveData::FromNrbf(*graph);
    if (!record) return;
    auto saved = CardManager::ReadSavedTable(*record, {});
    if (!saved) return;
    for (auto it = saved->records.rbegin(); it != saved->records.rend(); ++it)
        if (!saved->table.Undo(*it)) abort();
    klondike::MoveList moves;
    klondike::LegalMoves(saved->table, moves);
    for (const auto& move : moves) {
        klondike::Table copy = saved->table;
        const auto r = copy.Apply(move);
        if (!copy.Undo(r) || !(copy == saved->table)) abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckDeal(text);
    klondike::ParseDealFile(text);
    CheckSavedMatch(std::span<const uint8_t>(data, size));
    return 0;
}
