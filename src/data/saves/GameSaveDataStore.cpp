// The suspended match in the preference store.
#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <limits>
#include <optional>

#include "data/app/AppManager.h"
#include "data/saves/CheckedPrefs.h"
#include "data/saves/GameSaveData.h"
#include "data/saves/MatchLimits.h"
#include "engine/objects/World.h"
#include "engine/system/Log.h"
#include "framework/serial/ConvertData.h"

namespace {

constexpr int kCardCount = 52;
constexpr size_t kTableauLines = 7;
constexpr size_t kFoundations = 4;

constexpr int kRanks = 13;
constexpr int kStockCards = 24;
constexpr int kTableauCards = kCardCount - kStockCards;
constexpr int kMaxThreeCardDraw = 3;

bool IsCard(int index) {
    return index >= 0 && index < kCardCount;
}

bool IsCardOrNone(int index) {
    return index == -1 || IsCard(index);
}

// A card index, or the slot code of the waste, a tableau or foundation slot, or the stock (INDEX_KIND).
bool IsCardOrSlot(int code) {
    return IsCard(code) ||
           (code >= static_cast<int>(INDEX_KIND::APPEAR) && code <= static_cast<int>(INDEX_KIND::APPEARBASE));
}

bool IsSuit(POOL_NAME pool) {
    return pool == POOL_NAME::SPADE || pool == POOL_NAME::DIAMOND || pool == POOL_NAME::CLOVER ||
           pool == POOL_NAME::HEART;
}

bool IsColumn(CARD_LINE line) {
    return line >= CARD_LINE::ONE && line <= CARD_LINE::SEVEN;
}

bool IsFoundationOrNone(CARD_LINE line) {
    return line == CARD_LINE::NONE || (line >= CARD_LINE::ONE && line <= CARD_LINE::FOUR);
}

// Whether every index of the deal appears exactly once across the lists (a card in two piles, or in none, is a
// table that cannot be played). Appends to `seen` so that several lists can be checked as one.
bool TakeOnce(const std::vector<int>& indexes, std::bitset<kCardCount>& seen) {
    for (int index : indexes) {
        if (!IsCard(index) || seen.test(index)) return false;
        seen.set(index);
    }
    return true;
}

// The set of a list's cards, or nothing when it names a card twice or one outside the deal.
std::optional<std::bitset<kCardCount>> CardSet(const std::vector<int>& indexes) {
    std::bitset<kCardCount> set;
    if (!TakeOnce(indexes, set)) return std::nullopt;
    return set;
}

// The piles `lists` hold exactly the cards of `whole`, each card in one pile.
bool SplitsInto(const std::vector<std::vector<int>>& lists, size_t count, const std::bitset<kCardCount>& whole) {
    if (lists.size() != count) return false;
    std::bitset<kCardCount> seen;
    for (const auto& list : lists) {
        if (!TakeOnce(list, seen)) return false;
    }
    return seen == whole;
}

// Suit and rank of each of the 52 cards, and the cards' indexes, each once: a whole deck.
template <class Card>
bool IsWholeDeck(const std::vector<Card>& cards, POOL_NAME Card::*suit, int Card::*rank) {
    if (cards.size() != static_cast<size_t>(kCardCount)) return false;
    std::bitset<kCardCount> indexes;
    std::bitset<kCardCount> faces;
    for (const Card& card : cards) {
        const int r = card.*rank;
        if (!IsCard(card._index) || indexes.test(card._index)) return false;
        if (!IsSuit(card.*suit) || r < 1 || r > kRanks) return false;
        const int face = (static_cast<int>(card.*suit) - static_cast<int>(POOL_NAME::SPADE)) * kRanks + r - 1;
        if (faces.test(face)) return false;
        indexes.set(card._index);
        faces.set(face);
    }
    return true;
}

// Cards laid onto cards (-1: onto none) form stacks: never onto itself, never two cards onto one, no ring.
bool FormsStacks(const std::array<int, kCardCount>& parentOf) {
    std::bitset<kCardCount> hasChild;
    for (int card = 0; card < kCardCount; ++card) {
        const int parent = parentOf[card];
        if (parent == -1) continue;
        if (!IsCard(parent) || parent == card || hasChild.test(parent)) return false;
        hasChild.set(parent);
    }
    // With at most one card on each card, a walk down from any card either ends or runs in a ring within 52 steps.
    for (int card = 0; card < kCardCount; ++card) {
        int at = card;
        for (int steps = 0; at != -1; ++steps) {
            if (steps > kCardCount) return false;
            at = parentOf[at];
        }
    }
    return true;
}

bool CardsAreConsistent(const GameSaveData& d) {
    if (!IsWholeDeck(d._wholeCardInfo, &SAVE_CARD_INFO::_poolName, &SAVE_CARD_INFO::_cardNum)) return false;
    std::array<int, kCardCount> parentOf{};
    for (const SAVE_CARD_INFO& card : d._wholeCardInfo) {
        if (!IsFoundationOrNone(card._resultPosLine)) return false;
        parentOf[card._index] = card._parentCardIndex;
    }
    return FormsStacks(parentOf);
}

bool PilesAreConsistent(const GameSaveData& d) {
    const auto stock = CardSet(d._appearCardList);
    const auto foundations = CardSet(d._upCardBaseList);
    const auto tableau = CardSet(d._cardBaseList);
    if (!stock || !foundations || !tableau) return false;
    if ((*stock & *foundations).any() || (*stock & *tableau).any() || (*foundations & *tableau).any()) return false;
    if ((*stock | *foundations | *tableau).count() != static_cast<size_t>(kCardCount)) return false;
    if (!SplitsInto(d._lineCardList, kTableauLines, *tableau)) return false;
    if (!SplitsInto(d._resultCardList, kFoundations, *foundations)) return false;

    // The visible waste: turned stock cards, each in one place.
    if (d._currentAppearIndex < 0 || static_cast<size_t>(d._currentAppearIndex) > d._appearCardList.size())
        return false;
    std::bitset<kCardCount> waste;
    for (int place : {d._appear1Card, d._appear2Card}) {
        if (place == -1) continue;
        if (!IsCard(place) || waste.test(place)) return false;
        waste.set(place);
    }
    if (!TakeOnce(d._appear3Card, waste)) return false;
    return (waste & ~*stock).none();
}

bool MovesAreConsistent(const GameSaveData& d) {
    int recycles = 0;
    for (const MOVE_INFO& move : d._moveInfoStack) {
        if (!IsCard(move._myIndex) || !IsCardOrSlot(move._preIndex) || !IsCardOrSlot(move._resultIndex)) return false;
        if (move._gameKindThree_PreIndex < 0 || move._gameKindThree_PreIndex >= kMaxThreeCardDraw) return false;
        if (move._wasteCardNumber < 0 || move._wasteCardNumber > 3) return false;
        if (move._stackIndex < -1 || move._stackIndex >= kCardCount) return false;
        if (move._preIndex == static_cast<int>(INDEX_KIND::APPEAR) &&
            move._resultIndex == static_cast<int>(INDEX_KIND::APPEARBASE)) {
            ++recycles;
        }
    }
    // One entry per pass through the stock: the deal's, one per recycle and one per shuffle. Undoing every
    // recycle on the stack must leave the deal's entry.
    const auto& passes = d._isMoveOneMoreCard;
    if (passes.size() < static_cast<size_t>(recycles) + 1) return false;
    return std::all_of(passes.begin(), passes.end(), [](int left) { return left >= 0 && left <= kCardCount; });
}

// The deal as dealt: 28 tableau entries on their columns, each on a slot (row 0) or on another tableau card,
// then 24 stock entries.
bool RetryIsADeal(const std::vector<RETRY_INFO>& retry) {
    if (!IsWholeDeck(retry, &RETRY_INFO::_poolName, &RETRY_INFO::_cardNum)) return false;
    std::array<int, kCardCount> parentOf;
    parentOf.fill(-1);
    std::bitset<kCardCount> tableau;
    for (int i = 0; i < kTableauCards; ++i) tableau.set(retry[i]._index);
    std::bitset<kTableauLines> slots;
    for (int i = 0; i < kCardCount; ++i) {
        const RETRY_INFO& entry = retry[i];
        if (i >= kTableauCards) {
            if (entry._position != CARD_POSITION::TOP || entry._cardLine != CARD_LINE::NONE) return false;
            continue;
        }
        if (entry._position != CARD_POSITION::BOTTOM || !IsColumn(entry._cardLine)) return false;
        if (entry._parent == -1) {
            if (entry._parentBase < 0 || entry._parentBase >= static_cast<int>(kTableauLines)) return false;
            if (slots.test(entry._parentBase)) return false;
            slots.set(entry._parentBase);
        } else {
            if (entry._parentBase != -1 || !IsCard(entry._parent) || !tableau.test(entry._parent)) return false;
            parentOf[entry._index] = entry._parent;
        }
    }
    return FormsStacks(parentOf);
}

bool InRange(int value, int max) {
    return value >= 0 && value <= max;
}

// What the match has earned and counted so far: a value outside what a match can reach would be paid at the win.
bool MatchCountersFit(const GameSaveData& d) {
    using namespace match_limits;
    // Written as a test that NaN fails.
    if (!(d._gameTime >= 0 && d._gameTime <= kMaxGameTime)) return false;
    if (!InRange(d._coin, kMaxMatchCoin) || !InRange(d._comboStar, kMaxComboStars) ||
        !InRange(d._comboRunCount, kMaxComboRuns) || !InRange(d._combo, kMaxCombo) ||
        !InRange(d._luckyCardCount, kMaxLuckyCount) || !InRange(d.getGoldCardCount, kMaxGoldCards))
        return false;
    const int counts[] = {d._moveCount,      d._clickShuffleCount, d.useHintCount, d.useUndoCount,
                          d.useShuffleCount, d.useMagicCount,      d.showBearCount};
    return std::all_of(std::begin(counts), std::end(counts), [](int n) { return InRange(n, kMaxMatchActions); }) &&
           d._gameStartTime >= 0;
}

bool CountersAreConsistent(const GameSaveData& d) {
    if (d._cardLineCount.size() != kTableauLines || d._botBaseCollider.size() != kTableauLines) return false;
    const bool countsFit = std::all_of(d._cardLineCount.begin(), d._cardLineCount.end(),
                                       [](int count) { return count >= 0 && count <= kCardCount; });
    return countsFit && IsCardOrNone(d._currentClickCardIndex) && std::isfinite(d._balloonDelay) && MatchCountersFit(d);
}

// The class the stored stream's root names; a record of another type is not ours to keep.
bool RootIsSaveData(const nrbf::Graph& graph) {
    const nrbf::Object* root = graph.RootObject();
    return root && root->kind == nrbf::Object::Kind::Class && root->layout && root->layout->name == "GameSaveData" &&
           root->layout->libraryName == GameSaveData::kLibrary;
}

bool Store(const GameSaveData& record) {
    const auto text = ConvertData::SaveData(record);
    if (!text || text->empty()) return false;
    CheckedPrefs::SetString(GameSaveData::_saveFileName, *text);
    return true;
}

}  // namespace

bool GameSaveData::SaveGamePlayData(const IMatchSnapshotSource& source) {
    if (!source.IsTableAtRest()) return false;

    _wholeCardInfo.clear();
    _appearCardList.clear();
    _upCardBaseList.clear();
    _cardBaseList.clear();
    _moveInfoStack.clear();
    _appear3Card.clear();
    _isMoveOneMoreCard.clear();
    _lineCardList = {};
    _resultCardList = {};
    _botBaseCollider = {};
    _cardLineCount = {};
    _retryData = {};
    source.FillTable(*this);
    source.FillMatchCounters(*this);

    for (SAVE_CARD_INFO& card : _wholeCardInfo) {
        card._x = 0;
        card._y = 0;
    }
    _isBalloonOn = false;
    _balloonDelay = 0;
    AppManager* app = AppManager::Existing();
    const UserOptionData* option = app ? app->UserOption() : nullptr;
    _gameKind = option ? option->game_mode : GameMode::One;

    // A record that cannot be written leaves the one stored before: an older table beats none.
    return Store(*this);
}

std::optional<GameSaveData> GameSaveData::LoadGamePlayData() {
    if (!CheckedPrefs::HasKey(_saveFileName)) return std::nullopt;
    const auto read = []() -> std::optional<GameSaveData> {
        const std::optional<std::string> text = CheckedPrefs::ReadString(_saveFileName);
        if (!text || text->empty()) return std::nullopt;
        const auto graph = ConvertData::LoadGraph(*text);
        if (!graph || !RootIsSaveData(*graph)) return std::nullopt;
        auto record = FromNrbf(*graph);
        if (!record || !record->IsConsistent()) return std::nullopt;
        return record;
    };
    std::optional<GameSaveData> record = read();
    if (!record) KeepDamaged();
    return record;
}

void GameSaveData::DeleteData() {
    if (CheckedPrefs::HasKey(_saveFileName)) CheckedPrefs::DeleteKey(_saveFileName);
}

void GameSaveData::KeepDamaged() {
    const std::string_view entry[] = {_saveFileName};
    if (const int n = CheckedPrefs::KeepAside(entry))
        engine::Log::Warning(std::string(_saveFileName) + " is damaged; kept as " +
                             CheckedPrefs::AsideName(_saveFileName, n));
}

void GameSaveData::AddComboStar() {
    auto record = LoadGamePlayData();
    if (!record) return;
    if (record->_comboStar < std::numeric_limits<int>::max()) ++record->_comboStar;
    Store(*record);
}

bool GameSaveData::IsConsistent() const {
    return CardsAreConsistent(*this) && PilesAreConsistent(*this) && MovesAreConsistent(*this) &&
           RetryIsADeal(_retryData) && CountersAreConsistent(*this);
}
