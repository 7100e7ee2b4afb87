/*
 * Converts between the rules core's move records and the flat undo records that are stored. Append
 * writes one move as one or more stored records, and Read walks such a stack from its newest end,
 * groups the records into moves again and returns them oldest first. The two must change together,
 * since Read recognises a move only by the pile codes, the magic flag and the draw count that
 * Append wrote. A record that fails a check makes Read give up the whole stack.
 */
#include "cards/CardMoveInfo.h"

namespace card_move_info {

namespace {

using klondike::MoveKind;
using klondike::MoveRecord;
namespace code = klondike::code;

CARD_LINE LineOf(int line) {
    return line == klondike::kNoLine ? CARD_LINE::NONE : static_cast<CARD_LINE>(line);
}

MOVE_INFO Base(const MoveRecord& r) {
    MOVE_INFO info;
    info._myIndex = r.card;
    info._preIndex = r.from;
    info._resultIndex = r.to;
    info._parentIsBack = r.parentWasDown;
    info._status = r.wasFaceUp ? CARD_STATUS::FRONT : CARD_STATUS::BACK;
    // A plain cast, here and back in Read: CARD_POSITION and klondike::Zone must keep the same
    // numbering.
    info._position = static_cast<CARD_POSITION>(r.zone);
    info._lineIndex = LineOf(r.line);
    info._coin = r.coin;
    info._preResultCount = r.preArrivals;
    return info;
}

}  // namespace

void Append(const MoveRecord& r, klondike::DrawMode mode, std::vector<MOVE_INFO>& out, int firstDepth) {
    switch (r.kind) {
        case MoveKind::Recycle: {
            MOVE_INFO info;
            info._myIndex = 0;
            info._preIndex = code::kWaste;
            info._resultIndex = code::kStock;
            info._coin = r.coin;
            out.push_back(info);
            return;
        }
        case MoveKind::Draw: {
            // The flights start from the top of the stock down; the last one pushed is the new top.
            for (int k = r.drawCount - 1; k >= 0; --k) {
                MOVE_INFO info = Base(r);
                info._myIndex = k == 0 ? r.card : r.drawnUnder[k - 1];
                info._status = CARD_STATUS::BACK;
                info._lineIndex = CARD_LINE::NONE;
                // Only the last record of a three-card draw carries how many belong before it.
                // Three cards are stored as drawnUnder[1], drawnUnder[0], card with the values 0,
                // 0, 2, and Read meets the 2 first.
                info._gameKindThree_PreIndex = (k == 0 && mode == klondike::DrawMode::Three) ? r.drawCount - 1 : 0;
                out.push_back(info);
            }
            return;
        }
        case MoveKind::ToPile:
        case MoveKind::Magic:
        case MoveKind::StockToFoundation: {
            MOVE_INFO info = Base(r);
            // Read does not take the depth back, so it exists only in the stored form.
            info._depth = firstDepth;
            info._isMagic = r.kind != MoveKind::ToPile;
            info._wasteCardNumber = r.wasteCardNumber;
            info._stackIndex = r.stackIndex;
            out.push_back(info);
            return;
        }
    }
}

std::optional<std::vector<MoveRecord>> Read(std::span<const MOVE_INFO> infos, std::span<const int> passes) {
    std::vector<MoveRecord> newestFirst;
    int recycles = 0;
    // The index is lowered in the condition, which lets the loop stop at 0 with an unsigned type.
    for (std::size_t i = infos.size(); i-- > 0;) {
        const MOVE_INFO& info = infos[i];
        MoveRecord r;
        r.card = static_cast<std::int8_t>(info._myIndex);
        r.from = static_cast<std::int16_t>(info._preIndex);
        r.to = static_cast<std::int16_t>(info._resultIndex);
        r.coin = info._coin;
        r.zone = static_cast<klondike::Zone>(info._position);
        r.line = info._lineIndex == CARD_LINE::NONE ? klondike::kNoLine : static_cast<std::int8_t>(info._lineIndex);
        r.wasFaceUp = info._status == CARD_STATUS::FRONT;
        r.parentWasDown = info._parentIsBack;
        r.preArrivals = static_cast<std::uint8_t>(info._preResultCount);
        // The narrowing casts above have already run, but a record with a value out of range is
        // dropped here together with the stack. Arrivals end at 255 because the core keeps them in
        // eight bits.
        if (!code::IsCard(info._myIndex) || info._coin < 0 || info._preResultCount < 0 || info._preResultCount > 255)
            return std::nullopt;
        // A recycle is known by its two piles alone; its other fields get fixed values whatever
        // was stored.
        if (info._preIndex == code::kWaste && info._resultIndex == code::kStock) {
            r.kind = MoveKind::Recycle;
            r.card = 0;
            r.zone = klondike::Zone::TOP;
            r.line = klondike::kNoLine;
            r.wasFaceUp = false;
            ++recycles;
        } else if (info._preIndex == code::kStock && !info._isMagic) {
            const int under = info._gameKindThree_PreIndex;
            // The older records of the draw must exist: a count of 2 at i = 1 has only one record
            // before it and is refused.
            if (under < 0 || under > 2 || i < static_cast<std::size_t>(under)) return std::nullopt;
            r.kind = MoveKind::Draw;
            r.drawCount = static_cast<std::int8_t>(under + 1);
            for (int k = 0; k < under; ++k) {
                // Lowering the outer index uses up these records, so the outer loop goes on with
                // the move before the draw.
                const MOVE_INFO& older = infos[--i];
                if (older._preIndex != code::kStock || older._isMagic || older._gameKindThree_PreIndex != 0 ||
                    !code::IsCard(older._myIndex))
                    return std::nullopt;
                r.drawnUnder[k] = static_cast<std::int8_t>(older._myIndex);
            }
        } else {
            // StockToFoundation was stored with the magic flag too, so it comes back as Magic.
            r.kind = info._isMagic ? MoveKind::Magic : MoveKind::ToPile;
            if (info._wasteCardNumber < 0 || info._wasteCardNumber > 3 || info._stackIndex < 0 ||
                info._stackIndex > klondike::kStockCount)
                return std::nullopt;
            r.wasteCardNumber = static_cast<std::int8_t>(info._wasteCardNumber);
            r.stackIndex = static_cast<std::int8_t>(info._stackIndex);
        }
        newestFirst.push_back(r);
    }
    // Recycle j (oldest first) of m opened pass n - m + j; the pass it closed is the one before.
    const int n = static_cast<int>(passes.size());
    // Each recycle needs the pass before it, so there must be at least one more pass than
    // recycles; this also keeps the index below from going negative.
    if (recycles >= n) return std::nullopt;
    int j = recycles;
    // With four passes and two recycles, the newest recycle takes passes[2] and the older one
    // passes[1].
    for (MoveRecord& r : newestFirst) {
        if (r.kind != MoveKind::Recycle) continue;
        r.prevPassOut = static_cast<std::int16_t>(passes[n - recycles + (--j) - 1]);
    }
    return std::vector<MoveRecord>(newestFirst.rbegin(), newestFirst.rend());
}

}  // namespace card_move_info
