// The suspended match: what is stored, and the restore.
#include "cards/CardMoveInfo.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/saves/GameSaveData.h"
#include "data/user/UserWeekendEvent.h"
#include "engine/system/Log.h"

namespace {

// Pile numbers are cast straight to CARD_LINE, so its values have to keep matching the table's
// pile indices. Only kNoLine gets a translation.
CARD_LINE LineOrNone(int line) {
    return line == klondike::kNoLine ? CARD_LINE::NONE : static_cast<CARD_LINE>(line);
}

}  // namespace

// Asked before a match is stored. Each flag or counter below stands for cards still on their way,
// and one of them is enough to say no. Without a running match there is nothing to store.
bool CardManager::IsTableAtRest() const {
    if (!_isInGame) return false;
    // Every card of a won table lies on its foundation in the model, which is what a restore lays out: the last
    // card still flying home cannot leave one between two piles.
    if (_table.IsWon()) return true;
    return !_isCardProcessing && !_isCardShuffle && !_isMagicProc && _canUndoCount == 0 && _appearThreeCardCount == 0 &&
           _isCardPushPullCount == 0;
}

bool CardManager::SaveMatch() {
    GameSaveData record;
    return record.SaveGamePlayData(*this);
}

void CardManager::DeleteSavedMatch() {
    GameSaveData::DeleteData();
}

// Writes the same table twice over: once card by card, once as ordered lists of piles.
// ReadSavedTable takes faces and face-up state from the cards but the piles from the lists, so
// both have to describe one state. Most lists are appended to, so the record has to come in empty.
void CardManager::FillTable(GameSaveData& r) const {
    using klondike::Zone;
    for (int card = 0; card < _cardCount; ++card) {
        SAVE_CARD_INFO info;
        info._index = card;
        info._isActive = true;
        info._isActiveCard = _table.IsMovable(card);
        info._cardNum = _table.Face(card)._cardNum;
        info._depth = info._preDepth = _view->CardDepth(card);
        info._parentCardIndex = _table.CardBelow(card);
        info._status = _table.IsFaceUp(card) ? CARD_STATUS::FRONT : CARD_STATUS::BACK;
        info._position = static_cast<CARD_POSITION>(_table.ZoneOf(card));
        info._line = LineOrNone(_table.PileOf(card));
        // True for a card that lies directly on an empty slot, with no card under it. Only such a
        // card names its slot in one of the two fields below; stock cards and covered slots get
        // NONE.
        const bool onSlot = _table.ZoneOf(card) != Zone::TOP && info._parentCardIndex < 0;
        info._basePosLine = onSlot && _table.ZoneOf(card) == Zone::BOTTOM ? info._line : CARD_LINE::NONE;
        info._resultPosLine = onSlot && _table.ZoneOf(card) == Zone::RESULT ? info._line : CARD_LINE::NONE;
        info._poolName = static_cast<POOL_NAME>(_table.Face(card)._poolName);
        info._isGoldCardGain = _goldCardGain[card];
        r._wholeCardInfo.push_back(info);
        if (_table.ZoneOf(card) == Zone::RESULT) r._upCardBaseList.push_back(card);
        if (_table.ZoneOf(card) == Zone::BOTTOM) r._cardBaseList.push_back(card);
    }
    // The order matters: a restore lays this list as the stock, and _currentAppearIndex tells how
    // many of its cards are turned.
    for (int p = 0; p < _table.StockListSize(); ++p) r._appearCardList.push_back(_table.StockListCard(p));
    r._moveInfoStack = MoveInfoStack();
    r._lineCardList.assign(klondike::kLineCount, {});
    for (int line = 0; line < klondike::kLineCount; ++line)
        for (int h = 0; h < _table.LineSize(line); ++h) r._lineCardList[line].push_back(_table.LineCard(line, h));
    r._resultCardList.assign(klondike::kFoundationCount, {});
    for (int f = 0; f < klondike::kFoundationCount; ++f)
        for (int h = 0; h < _table.FoundationSize(f); ++h) r._resultCardList[f].push_back(_table.FoundationCard(f, h));
    r._isMoveOneMoreCard = _isMoveOneMoreCard;
    r._gameClear = _gameClear;
    r._canAutoCheckClick = _canAutoCheckClick;
    r._canAppearCard = _canAppearCard;
    r._appearThreeCardCount = _appearThreeCardCount;
    r._canUndoCount = _canUndoCount;
    r._autoCompleteCount = _autoCompleteCount;
    r._currentAppearIndex = _table.Turned();
    r._currentClickCardIndex = _currentClickCardIndex;
    // The two newest waste cards have fields of their own and the rest go to the stack. With five
    // cards turned, WasteCard 0 and 1 are stored here and the loop adds 4, 3 and 2; with two or
    // fewer it adds none.
    r._appear1Card = _table.WasteCard(0);
    r._appear2Card = _table.WasteCard(1);
    // The waste stack bottom first: the oldest turned card first.
    for (int k = _table.Turned() - 1; k >= 2; --k) r._appear3Card.push_back(_table.WasteCard(k));
    for (int line = 0; line < klondike::kLineCount; ++line) {
        r._cardLineCount.push_back(_table.LineSize(line));
        r._botBaseCollider.push_back(_table.LineSize(line) == 0);
    }
    r._retryData = _reTryCardInfo;
    r._clickShuffleCount = _clickShuffleCount;
    r._moveCount = _moveCount;
    r._isLuckyCardBonus = _isLuckyBonus;
    r._luckyCardCount = _luckyBonusCount;
    r._luckyCardKind = _luckyBonusKind;
    r.getGoldCardCount = getGoldCardCount;
    r._isCoinDoubleBonus = _isCoinDoubleBonus;
    r._isResManagerBonus = _isResManagerBonous;
    r._gameStartTime = _gameStartTime;
    r.useHintCount = useHintCount;
    r.useUndoCount = useUndoCount;
    r.useShuffleCount = useShuffleCount;
    r.useMagicCount = useMagicCount;
    r.showBearCount = showBearCount;
    r.gameNo = _gameNo;
    r.gamePlayKey = _gamePlayKey;
}

// The score is written after the stage manager's counters, so the table's own value stands.
// ReadSavedTable lays the table out with this very field.
void CardManager::FillMatchCounters(GameSaveData& record) const {
    _stageManager->FillMatchCounters(record);
    record._coin = _table.Score();
}

// The result can be dropped because StartSavedGame has already dealt with a refused record.
void CardManager::LoadPreSavedGame(const GameSaveData& record) {
    StartSavedGame(record);
}

// Restore refuses before it changes anything, so a failure only has to close the match. With
// _canGameSave off, undo, shuffle and magic do not store a table over the record.
bool CardManager::StartSavedGame(const GameSaveData& record) {
    if (Restore(record)) return true;
    engine::Log::Warning("SAVED_GAME_DATA does not describe a table this game can reach");
    GameSaveData::KeepDamaged();
    _isInGame = false;
    _stageManager->_canGameSave = false;
    return false;
}

// Checks the whole record and builds the table aside, without touching the running match. Any
// doubt gives nullopt, so the caller gets either a complete state or none.
std::optional<CardManager::SavedTable> CardManager::ReadSavedTable(const GameSaveData& r,
                                                                   const klondike::ScoreValues& values) {
    if (!r.IsConsistent() || r._wholeCardInfo.size() != static_cast<std::size_t>(_cardCount)) return std::nullopt;
    SavedTable saved;
    klondike::TableLayout layout;
    std::array<bool, _cardCount> seen{};
    for (const SAVE_CARD_INFO& info : r._wholeCardInfo) {
        // The record holds exactly _cardCount entries, so with no index out of range and none
        // twice, every card is described once.
        if (info._index < 0 || info._index >= _cardCount || seen[info._index]) return std::nullopt;
        seen[info._index] = true;
        layout.faces[info._index] = {static_cast<CardSuit>(info._poolName), info._cardNum};
        layout.faceUp[info._index] = info._status == CARD_STATUS::FRONT;
        saved.goldCardGain[info._index] = info._isGoldCardGain;
    }
    if (r._lineCardList.size() != klondike::kLineCount || r._resultCardList.size() != klondike::kFoundationCount)
        return std::nullopt;
    for (int line = 0; line < klondike::kLineCount; ++line) layout.lines[line] = r._lineCardList[line];
    // The record keeps no arrival counts: a card it shows on a foundation has arrived there once.
    for (int f = 0; f < klondike::kFoundationCount; ++f) {
        layout.foundations[f] = r._resultCardList[f];
        // The pile lists have not been checked yet at this point. The range test keeps a bad index
        // from writing outside arrivals, while the index itself stays in the layout that
        // FromLayout has to accept.
        for (int card : r._resultCardList[f])
            if (card >= 0 && card < _cardCount) layout.arrivals[card] = 1;
    }
    layout.stock = r._appearCardList;
    layout.turned = r._currentAppearIndex;
    layout.score = r._coin;
    // A record without passes counts as one pass at 0. That keeps the list from being empty, which
    // back() here and later in Push depends on.
    saved.passes = r._isMoveOneMoreCard.empty() ? std::vector<int>{0} : r._isMoveOneMoreCard;
    layout.passOut = saved.passes.back();
    for (int p : saved.passes)
        if (p < 0) return std::nullopt;
    const klondike::DrawMode mode =
        r._gameKind == GameMode::Three ? klondike::DrawMode::Three : klondike::DrawMode::One;
    auto table = klondike::Table::FromLayout(layout, mode, values);
    if (!table) return std::nullopt;
    auto records = card_move_info::Read(r._moveInfoStack, saved.passes);
    if (!records) return std::nullopt;
    // Every stored move must take back in turn on this table, down to its first.
    klondike::Table replay = *table;
    // Newest first, on a copy: with moves A, B and C it takes back C, then B, then A. The table
    // handed out keeps its saved state. A break in the chain refuses the match here instead of
    // surfacing at a later undo.
    for (auto it = records->rbegin(); it != records->rend(); ++it)
        if (!replay.Undo(*it)) return std::nullopt;
    if (r._retryData.size() != static_cast<std::size_t>(_cardCount)) return std::nullopt;
    std::array<bool, _cardCount> retrySeen{};
    // The retry deal has to name each card index once, with a suit value from 2 to 5 and a rank
    // from 1 to 13.
    for (const RETRY_INFO& info : r._retryData) {
        const int suit = static_cast<int>(info._poolName);
        if (info._index < 0 || info._index >= _cardCount || retrySeen[info._index] || suit < 2 || suit > 5 ||
            info._cardNum < 1 || info._cardNum > 13)
            return std::nullopt;
        retrySeen[info._index] = true;
    }
    saved.table = *table;
    saved.records = std::move(*records);
    return saved;
}

// Reads and checks first, then clears what was in flight, then copies the match in. The view is
// told only when table, records and counters agree, and play opens after that. A false return
// leaves the running match as it was.
bool CardManager::Restore(const GameSaveData& r) {
    auto saved = ReadSavedTable(r, ScoreValues());
    if (!saved) return false;

    // A stored match is at rest: nothing is in flight after a restore, whatever the record says.
    ForgetOwedDeal();
    // A deal still running would go on working over the restored table.
    _dealProc.Stop();
    _isCardProcessing = false;
    _canUndoCount = 0;
    _appearThreeCardCount = 0;
    _isCardPushPullCount = 0;
    _isMagicProc = false;
    _isCardShuffle = false;
    _isAutoCompleteYes = false;
    _isAutoCompleteBtnOn = false;
    _isHIntPlay = false;
    _clickCardIndex = -1;
    _canAutoCheckClick = true;
    _canAppearCard = true;
    _isReleaseAllCombo = false;
    _canCardClick = true;
    IsFlyingGoldCardPlay = false;
    _comboCardList.clear();
    _preShuffleFirstCard.reset();

    AppManager* app = AppManager::Instance();
    // The player's option follows the stored match, not the other way round: the table was built
    // with the draw mode of this same field.
    if (UserOptionData* option = app ? app->UserOption() : nullptr) option->game_mode = r._gameKind;
    if (app) {
        ::UserWeekendEvent* weekend = app->UserWeekendEvent();
        // The event data is read right below, so it has to be initialised first if that has not
        // happened yet.
        if (weekend && !app->IsCallWeekendEventInit) weekend->Init();
        const WeekendEventData* event = weekend ? weekend->GetCurrentWeekendEventData() : nullptr;
        _isWeekendEventValidate = event && event->IsValidEvent() && ::UserWeekendEvent::CheckWeekendEventEnable();
    }
    const UserPlayData* play = app ? app->UserPlay() : nullptr;
    // Without play data the index falls back to 1.
    tutorialIndex = play ? play->tutorialIndex : 1;

    _table = saved->table;
    _records = std::move(saved->records);
    // Holds at least one entry, as ReadSavedTable guarantees, and its last one is the PassOut the
    // table was laid out with.
    _isMoveOneMoreCard = saved->passes;
    _reTryCardInfo = r._retryData;
    _goldCardGain = saved->goldCardGain;
    _gameClear = r._gameClear;
    _currentClickCardIndex = r._currentClickCardIndex;
    _gameStartTime = r._gameStartTime;
    showBearCount = r.showBearCount;
    useHintCount = r.useHintCount;
    useUndoCount = r.useUndoCount;
    useShuffleCount = r.useShuffleCount;
    useMagicCount = r.useMagicCount;
    _gamePlayKey = r.gamePlayKey;
    _gameNo = r.gameNo;
    _clickShuffleCount = r._clickShuffleCount;
    _moveCount = r._moveCount;
    getGoldCardCount = r.getGoldCardCount;
    _isLuckyBonus = r._isLuckyCardBonus;
    _luckyBonusCount = r._luckyCardCount;
    _luckyBonusKind = r._luckyCardKind;
    _isCoinDoubleBonus = r._isCoinDoubleBonus;
    _isResManagerBonous = r._isResManagerBonus;
    _isInGame = true;
    // Taken from the table, so the shown score and the one later moves build on are the same.
    _stageManager->SetGameCoin(_table.Score());
    _stageManager->SetGameGiveUp(false);
    _view->OnRestored();
    // Storing opens only now, with every field of the match in place. An earlier save could have
    // written a mixture of two matches.
    _stageManager->_canGameSave = true;
    _stageManager->SetGameStatus(IMatchController::kGAMEPLAY);
    // While _gameClear is set, hint, undo, shuffle and magic are all refused. It may therefore
    // stay set only if the offer is really made again; otherwise the player would be left with a
    // table and no items.
    if (_gameClear && AutoCompleteCheck()) {
        OfferAutoComplete();
    } else if (_gameClear) {
        // Offered before, but the rule no longer holds for this table: play on by hand.
        _gameClear = false;
    }
    return true;
}
