// Storing and reading back a suspended match late in a long game: 52 cards, the 52-card retry snapshot, 200
// undo records and every pile. SaveData runs when the app loses focus, LoadData once at start-up.
#include <benchmark/benchmark.h>

#include <string>

#include "data/saves/GameSaveData.h"
#include "framework/serial/ConvertData.h"
#include "framework/serial/Nrbf.h"

namespace {

// Fills a large match record with fixed values and times three paths over it: record to text, text
// to record, and the binary stream to its object graph. The two reading benchmarks prepare their
// input once, before the timed loop. Comparing them shows what lies between the stream reader and
// the full load.
GameSaveData LongMatch() {
    GameSaveData d;
    for (int i = 0; i < 52; ++i) {
        SAVE_CARD_INFO c;
        c._index = i;
        c._isActive = true;
        c._isActiveCard = i % 2 == 0;
        c._cardNum = i % 13 + 1;
        c._depth = 6 * (i + 1);
        // The first seven cards have no parent and the others hang from the card seven places
        // earlier, so card 10 has parent 3.
        c._parentCardIndex = i < 7 ? -1 : i - 7;
        c._status = i % 3 ? CARD_STATUS::FRONT : CARD_STATUS::BACK;
        c._position = static_cast<CARD_POSITION>(i % 3);
        c._line = static_cast<CARD_LINE>(i % 7);
        c._basePosLine = i < 28 ? static_cast<CARD_LINE>(i % 7) : CARD_LINE::NONE;
        c._resultPosLine = CARD_LINE::NONE;
        c._poolName = static_cast<POOL_NAME>(2 + i % 4);
        d._wholeCardInfo.push_back(c);

        RETRY_INFO r;
        r._poolName = c._poolName;
        r._index = i;
        r._cardNum = c._cardNum;
        r._position = i < 28 ? CARD_POSITION::BOTTOM : CARD_POSITION::TOP;
        r._cardLine = i < 28 ? static_cast<CARD_LINE>(i % 7) : CARD_LINE::NONE;
        r._depth = 6 * (i + 1);
        r._parent = i < 7 ? -1 : i - 7;
        // Exactly one of _parent and _parentBase is set: entry 3 has base 3 and no parent, entry
        // 10 has parent 3 and no base.
        r._parentBase = i < 7 ? i : -1;
        d._retryData.push_back(r);
    }
    for (int i = 0; i < 200; ++i) {
        MOVE_INFO m;
        m._myIndex = i % 52;
        // These run from 100 to 112, clear of the card indices 0 to 51.
        m._preIndex = 100 + i % 13;
        // 7 and 52 share no factor, so any 52 records in a row name each card once.
        m._resultIndex = (i * 7) % 52;
        m._depth = 6 * (i % 20);
        m._status = CARD_STATUS::FRONT;
        m._position = static_cast<CARD_POSITION>(i % 3);
        m._lineIndex = static_cast<CARD_LINE>(i % 7);
        m._coin = 5 * i;
        d._moveInfoStack.push_back(m);
    }
    for (int i = 28; i < 52; ++i) d._appearCardList.push_back(i);
    for (int i = 0; i < 28; ++i) d._cardBaseList.push_back(i);
    d._lineCardList.assign(7, {});
    for (int i = 0; i < 28; ++i) d._lineCardList[i % 7].push_back(i);
    // The last pile is empty, so the record also covers an empty inner list.
    d._resultCardList = {{0, 1, 2}, {13, 14}, {26}, {}};
    d._appear3Card = {40, 41, 42};
    d._cardLineCount = {1, 2, 3, 4, 5, 6, 7};
    d._botBaseCollider.assign(7, true);
    d.gamePlayKey = "bench-play-key";
    return d;
}

void BM_SaveData(benchmark::State& state) {
    const GameSaveData record = LongMatch();
    size_t bytes = 0;
    for (auto _ : state) {
        auto text = ConvertData::SaveData(record);
        // The record is const, so the length left by the last iteration stands for all of them.
        bytes = text->size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["base64_chars"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveData);

void BM_LoadData(benchmark::State& state) {
    const std::string text = *ConvertData::SaveData(LongMatch());
    for (auto _ : state) {
        auto record = ConvertData::LoadData<GameSaveData>(text);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_LoadData);

// The reader alone, without Base64 or the mapping onto the record.
void BM_ReadStream(benchmark::State& state) {
    nrbf::GrowableBuffer buffer;
    // The stream is written once and each iteration reads this same buffer.
    nrbf::Write(LongMatch().ToNrbf(), buffer);
    for (auto _ : state) {
        auto graph = nrbf::Read(buffer.Data());
        benchmark::DoNotOptimize(graph);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * buffer.Length()));
}
BENCHMARK(BM_ReadStream);

}  // namespace
