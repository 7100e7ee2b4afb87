// Hostile bytes through the stream reader and the suspended-match mapping, and hostile text through LoadData:
// nothing may crash, read out of bounds or allocate without bound, and whatever is accepted must write back
// into a stream that reads again and writes back to the same bytes. A record that passes the consistency check
// goes on through the card engine's restore as it uses the stored values: as indexes into fixed tables of 52
// cards, 7 columns, 4 foundations and 3 waste places, and through the undo of every stored move.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "data/saves/GameSaveData.h"
#include "framework/serial/ConvertData.h"
#include "framework/serial/Nrbf.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

// The restore and undo of a suspended match reduced to their table look-ups: every index the record supplies must
// land inside the table, or the consistency check let through a record the engine cannot rebuild.
void Restore(const GameSaveData& d) {
    constexpr int kCards = 52, kColumns = 7, kFoundations = 4;
    const auto card = [](int index) {
        Require(index >= 0 && index < kCards);
        return index;
    };
    std::array<int, kCards> parent{};
    std::array<int, kCards> childCount{};
    for (const SAVE_CARD_INFO& c : d._wholeCardInfo) {
        parent[card(c._index)] = c._parentCardIndex;
        if (c._parentCardIndex != -1) Require(++childCount[card(c._parentCardIndex)] == 1);
        if (c._basePosLine != CARD_LINE::NONE) Require(static_cast<int>(c._basePosLine) < kColumns);
        if (c._resultPosLine != CARD_LINE::NONE) Require(static_cast<int>(c._resultPosLine) < kFoundations);
    }
    // Depths and world positions walk down each stack to its slot.
    for (int c = 0; c < kCards; ++c) {
        int steps = 0;
        for (int at = c; at != -1; at = parent[card(at)]) Require(++steps <= kCards);
    }
    Require(d._lineCardList.size() == kColumns && d._resultCardList.size() == kFoundations);
    std::array<bool, kCards> placed{};
    for (const auto* pile : {&d._appearCardList, &d._upCardBaseList, &d._cardBaseList}) {
        for (int index : *pile) {
            Require(!placed[card(index)]);
            placed[index] = true;
        }
    }
    Require(std::ranges::all_of(placed, [](bool p) { return p; }));
    for (int i = 0; i < kColumns; ++i) {
        Require(d._cardLineCount.at(i) >= 0);
        (void)d._botBaseCollider.at(i);
    }
    // The top of the stock is the entry count - 1 - turned, or none.
    const int turned = d._currentAppearIndex;
    Require(turned >= 0 && turned <= static_cast<int>(d._appearCardList.size()));
    for (int place : {d._appear1Card, d._appear2Card}) {
        if (place != -1) (void)card(place);
    }
    for (int index : d._appear3Card) (void)card(index);
    if (d._currentClickCardIndex != -1) (void)card(d._currentClickCardIndex);

    // Undo, newest first, down to the deal.
    std::vector<int> passes = d._isMoveOneMoreCard;
    Require(!passes.empty());
    for (auto move = d._moveInfoStack.rbegin(); move != d._moveInfoStack.rend(); ++move) {
        (void)card(move->_myIndex);
        for (int code : {move->_preIndex, move->_resultIndex}) {
            if (code >= 101 && code <= 107)
                Require(code - 101 < kColumns);
            else if (code >= 108 && code <= 111)
                Require(code - 108 < kFoundations);
            else if (code != 100 && code != 112)
                (void)card(code);
        }
        if (move->_isMagic && move->_wasteCardNumber > 0) Require(move->_wasteCardNumber - 1 < 3);
        Require(move->_gameKindThree_PreIndex >= 0 && move->_gameKindThree_PreIndex <= 2);
        if (move->_preIndex == 100 && move->_resultIndex == 112) {
            Require(passes.size() > 1);  // the deal's pass stays
            passes.pop_back();
        } else if (move->_preIndex == 100) {
            --passes.back();
        }
    }

    // A retry deals the snapshot again: 28 cards onto slots and cards of the tableau, 24 into the stock.
    Require(d._retryData.size() == kCards);
    std::array<bool, kColumns> slotTaken{};
    for (int i = 0; i < 28; ++i) {
        const RETRY_INFO& r = d._retryData[i];
        (void)card(r._index);
        if (r._parent >= 0) (void)card(r._parent);
        if (r._parentBase >= 0) {
            Require(r._parentBase < kColumns && !slotTaken[r._parentBase]);
            slotTaken[r._parentBase] = true;
        }
    }
    for (int i = 28; i < kCards; ++i) (void)card(d._retryData[i]._index);
}

void CheckStream(std::span<const uint8_t> bytes) {
    const auto graph = nrbf::Read(bytes);
    if (!graph) return;
    nrbf::GrowableBuffer first;
    Require(nrbf::Write(*graph, first));
    const auto again = nrbf::Read(first.Data());
    Require(again.has_value());
    nrbf::GrowableBuffer second;
    Require(nrbf::Write(*again, second));
    Require(std::ranges::equal(first.Data(), second.Data()));

    const auto record = GameSaveData::FromNrbf(*graph);
    if (!record) return;
    if (record->IsConsistent()) Restore(*record);
    const auto text = ConvertData::SaveData(*record);
    Require(text.has_value());
    const auto back = ConvertData::LoadData<GameSaveData>(*text);
    Require(back.has_value());
    Require(ConvertData::SaveData(*back) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckStream(std::span(data, size));
    const auto loaded =
        ConvertData::LoadData<GameSaveData>(std::string_view(reinterpret_cast<const char*>(data), size));
    if (loaded && loaded->IsConsistent()) Restore(*loaded);
    return 0;
}
