// Hostile numbers through the result: the first byte picks what the rest is.
//   0  a stored result: each entry absent, written with its check, written past its check or of another kind,
//      with any value; the start-up reader keeps the damaged entries aside and pays the rest;
//   1  a suspended match as stored (the bytes are its stream, stored as the game stores it);
//   2  a suspended match of a dealt table whose counters are any numbers;
//   3  the inputs of a result (match counters, user values, remote values as any bit patterns).
// Nothing may overflow or read out of bounds, and what a result pays stays within what a match can pay: whatever
// the game writes from any inputs reads back with no damaged entry, and whatever the reader pays from any stored
// entries lies in its range.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "cards/manager/CardManager.h"
#include "data/saves/CheckedPrefs.h"
#include "data/saves/GameSaveData.h"
#include "data/saves/MatchLimits.h"
#include "data/user/UserRecordSupport.h"
#include "engine/system/Log.h"
#include "engine/system/PlayerPrefs.h"
#include "framework/serial/ConvertData.h"
#include "framework/serial/CryptUtil.h"
#include "match/result/ResultCredit.h"
#include "match/result/ResultRecord.h"

// Signed overflow, float casts out of range and bad enum loads are faults here, not warnings: stop at the first.
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

namespace {

using namespace match_limits;

void Require(bool ok) {
    if (!ok) std::abort();
}

bool InRange(int value, int max) {
    return value >= 0 && value <= max;
}

bool IsTheme(int theme) {
    return theme == 0 || theme == 1000 || theme == 2000;
}

float AnyFloat(FuzzedDataProvider& in) {
    return std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>());
}

// What the reader pays from what is stored, checked against what a match can pay.
void CheckStoredCredit() {
    ResultRecord::KeepAsideDamaged(IsTheme);
    Require(ResultRecord::DamagedEntries(IsTheme).empty());
    const int next = ResultRecord::NextId();
    Require(next >= 1 && next <= ResultRecord::kMaxRecordId);
    const auto stored = ResultRecord::Read();
    if (!stored) return;
    const ResultCredit c = StoredResultCredit(*stored, 0);
    Require(InRange(c.coin, 2 * ResultRecord::kMaxResultCoin));
    Require(InRange(c.star, ResultRecord::kMaxResultStar));
    Require(InRange(c.dailyCoin, ResultRecord::kMaxResultCoin) && InRange(c.dailyDoubledCoin, c.dailyCoin));
    Require(InRange(c.runs, kMaxComboRuns) && c.time >= 0 && c.time <= kMaxGameTime);
    Require(IsTheme(c.theme));
    Require(ResultRecord::KnownMissions(c.missions) == c.missions);
    // Into a wallet of any size, as the wallet adds.
    (void)user_records::SaturatingAdd(std::numeric_limits<int>::max(), c.coin);
}

void StoredResultEntries(FuzzedDataProvider& in) {
    using namespace ResultRecord;
    for (std::string_view key : {_N, _R, _M, _RUN, _E, _EARLY, _T, _D, _ID, _APPLIED}) {
        const std::string entry(key);
        const int form = in.ConsumeIntegralInRange(0, 3);
        if (form == 0) continue;
        if (form == 3) {
            engine::PlayerPrefs::SetString(entry, in.ConsumeRandomLengthString(32));
            continue;
        }
        if (key == _M) {
            CheckedPrefs::SetString(key, in.ConsumeRandomLengthString(64));
        } else if (key == _E) {
            CheckedPrefs::SetFloat(key, AnyFloat(in));
        } else {
            CheckedPrefs::SetInt(key, in.ConsumeIntegral<int>());
        }
        // Written past its check: the value changes, the check stays.
        if (form == 2) engine::PlayerPrefs::SetInt(entry, in.ConsumeIntegral<int>());
    }
    CheckStoredCredit();
}

// A suspended match that reads is one a match can reach: its counters pay within bounds at the win.
void CheckMatch(const GameSaveData& r, FuzzedDataProvider& in) {
    Require(InRange(r._coin, kMaxMatchCoin) && InRange(r._comboStar, kMaxComboStars));
    Require(InRange(r._comboRunCount, kMaxComboRuns) && InRange(r._luckyCardCount, kMaxLuckyCount));
    Require(r._gameTime >= 0 && r._gameTime <= kMaxGameTime);
    (void)CardManager::ReadSavedTable(r, CardManager::ScoreValues());
    ResultInputs result;
    result.baseCoin = r._coin;
    result.comboStar = r._comboStar;
    result.comboRun = r._comboRunCount;
    result.gameTime = r._gameTime;
    result.gameMode = static_cast<int>(r._gameKind);
    result.luckyBonus = r._isLuckyCardBonus;
    result.luckyKind = r._luckyCardKind;
    result.luckyCount = r._luckyCardCount;
    result.coinDouble = r._isCoinDoubleBonus;
    result.resManager = r._isResManagerBonus;
    result.hasAdsSkip = in.ConsumeBool();
    result.nextRestaurant = true;
    const StoredResult paid = ResultRecord::Compute(result, in.ConsumeBool());
    Require(paid.coin && InRange(*paid.coin, ResultRecord::kMaxResultCoin));
    GameSaveData::AddComboStar();
}

void StoredMatchStream(FuzzedDataProvider& in) {
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    CheckedPrefs::SetString(GameSaveData::_saveFileName, CryptUtil::Base64Encoding(bytes));
    if (const auto record = GameSaveData::LoadGamePlayData()) CheckMatch(*record, in);
    // Whatever did not read was kept aside, not left to be resumed.
    if (!GameSaveData::LoadGamePlayData()) Require(!CheckedPrefs::HasKey(GameSaveData::_saveFileName));
}

// The table of a fresh deal, as the card engine stores it.
GameSaveData DealtTable() {
    GameSaveData r;
    r._lineCardList.assign(7, {});
    r._resultCardList.assign(4, {});
    int next = 0;
    for (int column = 0; column < 7; ++column) {
        for (int row = 0; row <= column; ++row) {
            SAVE_CARD_INFO c;
            c._index = next++;
            c._cardNum = 1 + c._index % 13;
            c._poolName = static_cast<POOL_NAME>(static_cast<int>(POOL_NAME::SPADE) + c._index / 13);
            c._position = CARD_POSITION::BOTTOM;
            c._line = static_cast<CARD_LINE>(column);
            c._status = row == column ? CARD_STATUS::FRONT : CARD_STATUS::BACK;
            c._parentCardIndex = row == 0 ? -1 : c._index - 1;
            c._basePosLine = row == 0 ? c._line : CARD_LINE::NONE;
            c._resultPosLine = CARD_LINE::NONE;
            r._wholeCardInfo.push_back(c);
            r._cardBaseList.push_back(c._index);
            r._lineCardList[column].push_back(c._index);
            r._retryData.push_back({c._poolName, c._index, c._cardNum, c._status, c._position, c._line, 0,
                                    c._parentCardIndex, row == 0 ? column : -1});
        }
        r._cardLineCount.push_back(column + 1);
        r._botBaseCollider.push_back(false);
    }
    while (next < 52) {
        SAVE_CARD_INFO c;
        c._index = next++;
        c._cardNum = 1 + c._index % 13;
        c._poolName = static_cast<POOL_NAME>(static_cast<int>(POOL_NAME::SPADE) + c._index / 13);
        c._position = CARD_POSITION::TOP;
        c._line = c._basePosLine = c._resultPosLine = CARD_LINE::NONE;
        c._parentCardIndex = -1;
        r._wholeCardInfo.push_back(c);
        r._appearCardList.push_back(c._index);
        r._retryData.push_back({c._poolName, c._index, c._cardNum, c._status, c._position, c._line, 0, 0, 0});
    }
    r._isMoveOneMoreCard = {0};
    r._appear1Card = r._appear2Card = -1;
    return r;
}

// Mostly within what a match can reach, so that the match goes on to its result, now and then anything.
int Counter(FuzzedDataProvider& in, int bound) {
    return in.ConsumeIntegralInRange(0, 7) == 7 ? in.ConsumeIntegral<int>() : in.ConsumeIntegralInRange(0, bound);
}

void StoredMatchCounters(FuzzedDataProvider& in) {
    GameSaveData r = DealtTable();
    const struct {
        int* counter;
        int bound;
    } counters[] = {{&r._coin, kMaxMatchCoin},
                    {&r._comboStar, kMaxComboStars},
                    {&r._comboRunCount, kMaxComboRuns},
                    {&r._combo, kMaxCombo},
                    {&r._luckyCardCount, kMaxLuckyCount},
                    {&r.getGoldCardCount, kMaxGoldCards},
                    {&r._moveCount, kMaxMatchActions},
                    {&r.useHintCount, kMaxMatchActions},
                    {&r.showBearCount, kMaxMatchActions}};
    for (const auto& c : counters) *c.counter = Counter(in, c.bound);
    r._gameTime =
        in.ConsumeIntegralInRange(0, 7) == 7 ? AnyFloat(in) : in.ConsumeFloatingPointInRange(0.f, kMaxGameTime);
    r._gameStartTime =
        in.ConsumeBool() ? in.ConsumeIntegral<int64_t>() : in.ConsumeIntegralInRange<int64_t>(0, 1LL << 60);
    r._gameKind = in.ConsumeBool() ? GameMode::Three : GameMode::One;
    r._isLuckyCardBonus = in.ConsumeBool();
    r._luckyCardKind = in.ConsumeBool() ? LUCKY_CARD_ITEM::Coin : LUCKY_CARD_ITEM::None;
    r._isCoinDoubleBonus = in.ConsumeBool();
    r._isResManagerBonus = in.ConsumeBool();
    const auto text = ConvertData::SaveData(r);
    Require(text.has_value());
    CheckedPrefs::SetString(GameSaveData::_saveFileName, *text);
    if (const auto record = GameSaveData::LoadGamePlayData()) CheckMatch(*record, in);
}

void ResultInputValues(FuzzedDataProvider& in) {
    ResultInputs r;
    for (int* value : {&r.baseCoin, &r.comboStar, &r.comboRun, &r.winningStreak, &r.gameMode, &r.currentDeck,
                       &r.ownedDecks, &r.deckEffect._coin, &r.deckEffect._star, &r.localHour, &r.cardCollectBonus,
                       &r.luckyCount, &r.ribbonBonus, &r.theme})
        *value = in.ConsumeIntegral<int>();
    r.gameTime = AnyFloat(in);
    r.threeCardBonus = AnyFloat(in);
    r.timeBonusMin.resize(in.ConsumeIntegralInRange<size_t>(0, 200));
    for (int& min : r.timeBonusMin) min = in.ConsumeIntegral<int>();
    r.timeBonusPercent.resize(in.ConsumeIntegralInRange<size_t>(0, 200));
    for (float& percent : r.timeBonusPercent) percent = AnyFloat(in);
    for (bool* flag : {&r.hasAdsSkip, &r.luckyBonus, &r.coinDouble, &r.resManager, &r.nextRestaurant})
        *flag = in.ConsumeBool();
    r.luckyKind = in.ConsumeBool() ? LUCKY_CARD_ITEM::Coin : LUCKY_CARD_ITEM::None;
    const bool complete = in.ConsumeBool();

    // The rules the screen shares take the raw values too.
    (void)ResultRecord::GetTimeBonus(r.gameTime, r.timeBonusMin, r.timeBonusPercent);
    (void)ResultRecord::CeilFraction(r.threeCardBonus, r.baseCoin);
    (void)ResultRecord::GetWinningStreakPercent(r.winningStreak);
    const int coin = ResultRecord::CoinTotal(r, complete);
    Require(InRange(coin, ResultRecord::kMaxResultCoin));
    Require(InRange(ResultRecord::StarTotal(r), ResultRecord::kMaxResultStar));

    // What the game writes reads back whole, and pays what it wrote.
    r.theme = in.ConsumeBool() ? 0 : 1000;
    StoredResult written = ResultRecord::Compute(r, complete);
    written.doubled = in.ConsumeBool();
    ResultRecord::Write(written);
    Require(ResultRecord::DamagedEntries(IsTheme).empty());
    const auto read = ResultRecord::Read();
    Require(read.has_value());
    Require(read->coin == written.coin && read->star == written.star);
    CheckStoredCredit();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    CheckedPrefs::SetKeys("fuzz-private", {"k0", "k1", "k2", "k3", "k4"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::PlayerPrefs::DeleteAll();
    FuzzedDataProvider in(data, size);
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            StoredResultEntries(in);
            break;
        case 1:
            StoredMatchStream(in);
            break;
        case 2:
            StoredMatchCounters(in);
            break;
        default:
            ResultInputValues(in);
            break;
    }
    return 0;
}
