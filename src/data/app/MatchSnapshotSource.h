#pragma once

class GameSaveData;

// What a suspended match is copied from: the card engine's table and the match controller's counters. The card
// engine implements it (asking StageManager for the counters).
class IMatchSnapshotSource {
public:
    virtual ~IMatchSnapshotSource() = default;

    // The table is at rest: no deal, retry, restore, undo or automatic move is half done and no card is between
    // two piles, so the piles, the undo stack and every card's state describe one and the same table. A match
    // is stored only then; otherwise the record stored before stays.
    virtual bool IsTableAtRest() const = 0;

    // The card engine's part of the record, into lists that arrive empty: _wholeCardInfo (one entry per card of
    // the whole-card list, in its order; _parentCardIndex -1 and slot lines CARD_LINE::NONE where there is
    // none), the stock and waste, foundation and tableau index lists, _moveInfoStack oldest move first, one
    // list per tableau line and per foundation, _isMoveOneMoreCard, the engine's flags and counters,
    // _appear1Card and _appear2Card (-1 for none), _appear3Card bottom card first, _cardLineCount, _retryData,
    // _botBaseCollider, and the match's item, bonus, gold-card and analytics values.
    virtual void FillTable(GameSaveData& record) const = 0;

    // The match controller's part: _coin, _gameTime, _comboRunCount, _combo, _comboStar.
    virtual void FillMatchCounters(GameSaveData& record) const = 0;
};
