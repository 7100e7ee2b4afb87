#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/app/MatchSnapshotSource.h"
#include "data/tables/CardRecords.h"
#include "framework/core/PoolName.h"
#include "framework/serial/Nrbf.h"

// One card of a suspended match.
struct SAVE_CARD_INFO {
    int _index = 0;  // in the whole-card list
    bool _isActive = false;
    bool _isActiveCard = false;  // face up and usable
    int _cardNum = 0;
    int _depth = 0;
    int _preDepth = 0;
    int _parentCardIndex = 0;  // -1 when it lies on no card
    CARD_STATUS _status = CARD_STATUS::BACK;
    CARD_POSITION _position = CARD_POSITION::TOP;
    CARD_LINE _line = CARD_LINE::ONE;
    CARD_LINE _basePosLine = CARD_LINE::ONE;    // NONE when it has no tableau slot
    CARD_LINE _resultPosLine = CARD_LINE::ONE;  // NONE when it has no foundation slot
    POOL_NAME _poolName = POOL_NAME::FEEDBACK;
    float _x = 0;
    float _y = 0;
    bool _isGoldCardGain = false;

    friend bool operator==(const SAVE_CARD_INFO&, const SAVE_CARD_INFO&) = default;
};

// A match in progress, whole: every card, the piles, the undo stack, counters and bonuses. It is stored as
// Base64 of its MS-NRBF stream (ConvertData) under _saveFileName. The members are the stored member names, in
// stored order; the stream's class names are GameSaveData, SAVE_CARD_INFO, MOVE_INFO, RETRY_INFO and the
// enums' own names, all in the library named by kLibrary.
class GameSaveData {
public:
    static constexpr std::string_view _saveFileName = "SAVED_GAME_DATA";
    static constexpr std::string_view kLibrary = "Vellotide, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    GameSaveData();

    std::vector<SAVE_CARD_INFO> _wholeCardInfo;
    std::vector<int> _appearCardList;
    std::vector<int> _upCardBaseList;
    std::vector<int> _cardBaseList;
    std::vector<MOVE_INFO> _moveInfoStack;          // oldest move first
    std::vector<std::vector<int>> _lineCardList;    // one list per tableau line
    std::vector<std::vector<int>> _resultCardList;  // one list per foundation
    std::vector<int> _isMoveOneMoreCard;
    bool _gameClear = false;
    bool _canAutoCheckClick = false;
    bool _canAppearCard = false;
    int _appearThreeCardCount = 0;
    int _canUndoCount = 0;
    int _autoCompleteCount = 0;
    int _currentAppearIndex = 0;
    int _currentClickCardIndex = 0;
    int _appear1Card = 0;
    int _appear2Card = 0;
    std::vector<int> _appear3Card;  // bottom card first
    int _coin = 0;
    float _gameTime = 0;  // seconds
    GameMode _gameKind = GameMode::One;
    std::vector<int> _cardLineCount;  // stored as an array, not a list
    std::vector<RETRY_INFO> _retryData;
    bool _isBalloonOn = false;
    float _balloonDelay = 0;
    std::vector<bool> _botBaseCollider;  // stored as an array
    int _clickShuffleCount = 0;
    int _moveCount = 0;
    int _comboRunCount = 0;
    int _combo = 0;
    int _comboStar = 0;
    bool _isLuckyCardBonus = false;
    int _luckyCardCount = 0;
    LUCKY_CARD_ITEM _luckyCardKind = LUCKY_CARD_ITEM::None;
    int getGoldCardCount = 0;
    bool _isCoinDoubleBonus = false;
    bool _isResManagerBonus = false;
    int64_t _gameStartTime = 0;
    int useHintCount = 0;
    int useUndoCount = 0;
    int useShuffleCount = 0;
    int useMagicCount = 0;
    int showBearCount = 0;
    int gameNo = 0;
    std::string gamePlayKey;

    // ---- The stored record ("SAVED_GAME_DATA", a CheckedPrefs string) ----

    // Refills this record from the table and stores it. Nothing is stored, and the record stored before stays,
    // when the table is not at rest or the record cannot be serialised; the answer says whether it was stored.
    // _gameKind is the player's draw-mode option now; _x and _y of every card, _isBalloonOn and _balloonDelay
    // are always 0.
    bool SaveGamePlayData(const IMatchSnapshotSource& source);
    // The stored record, or std::nullopt. An entry whose check fails, that does not decode, that holds another
    // type of object or that is not a consistent record (IsConsistent) is damaged: it reads as nothing and is
    // kept aside (KeepDamaged).
    static std::optional<GameSaveData> LoadGamePlayData();
    static void DeleteData();
    // Moves the stored entry, check included, to "SAVED_GAME_DATA.unreadable.<n>": a damaged match is never
    // resumed, and never lost either.
    static void KeepDamaged();
    // One more combo star in the stored record (the auto-complete run earns them after the last save);
    // nothing when no record reads.
    static void AddComboStar();

    // The record describes one playable table, so the card engine may rebuild it using the stored values as
    // indexes: 52 cards, each suit and rank once, laid on at most one card each and in no ring; every card in
    // exactly one of the stock, foundation and tableau lists, and in one column or foundation of its pile; the
    // waste places among the stock cards and no more turned cards than stock cards; undo records that name cards
    // and slots only, and at least one stock pass per recycle they can undo; the retry snapshot a whole deal of
    // 28 tableau and 24 stock entries on slots and cards that exist; 7 column counts and 7 slot colliders; the
    // card being moved a card or none; coins, clock, combos, bonuses and counts within what a match can reach
    // (MatchLimits.h). The integrity keys ship with the game, so a stored entry may be forged: this is what keeps
    // such an entry away from the engine and the result.
    bool IsConsistent() const;

    // The object graph as .NET would hold it: lists as List`1 with _items, _size and _version, the two arrays as
    // arrays, enums as boxed values with value__.
    nrbf::Graph ToNrbf() const;
    // Maps a graph back, checking it against the shape ToNrbf writes: the class names, every member by name and
    // type, list sizes, enum values that name a member. No object may serve two fields. Anything else answers
    // std::nullopt.
    static std::optional<GameSaveData> FromNrbf(const nrbf::Graph& graph);

    friend bool operator==(const GameSaveData&, const GameSaveData&) = default;
};
