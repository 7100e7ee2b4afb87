#pragma once
#include "data/tables/TableEnums.h"  // LUCKY_CARD_ITEM
#include "data/tables/TableEnums.h"  // LUCKY_CARD_ITEM, which the suspended match stores too
#include "framework/core/PoolName.h"

// The card engine's vocabulary. The numbers are fixed: faces, places, columns, kinds and modes are stored in
// suspended matches, retry snapshots and the user's options.

enum class CARD_POSITION : int {
    TOP = 0,     // stock and waste
    BOTTOM = 1,  // tableau
    RESULT = 2,  // foundation
};

// A tableau column for a BOTTOM card, a foundation number (ONE to FOUR) for a RESULT card.
enum class CARD_LINE : int {
    ONE = 0,
    TWO = 1,
    THREE = 2,
    FOUR = 3,
    FIVE = 4,
    SIX = 5,
    SEVEN = 6,
    NONE = 100,  // stock and waste cards, and every card before it is placed
};

enum class CARD_STATUS : int {
    BACK = 0,   // face down
    FRONT = 1,  // face up
};

enum class CARD_PARENT_POS : int {
    UP = 0,    // table in play
    MID = 1,   // table in the middle
    DOWN = 2,  // table under the lobby
};

// The undo animation a card plays.
enum class UNDO_KIND : int {
    APPEARTOBASE = 0,
    BASETOAPPEAR = 1,
    TOP = 2,
    RESULT = 3,
    BOTTOM = 4,
    CARD = 5,
};

// Slot codes. Undo records put them where a card index (0 to 51) would say "it lay on that card" to say that
// the card lay directly on a slot, or came from the waste or the stock.
enum class INDEX_KIND : int {
    APPEAR = 100,  // waste
    BOT_1 = 101,
    BOT_2 = 102,
    BOT_3 = 103,
    BOT_4 = 104,
    BOT_5 = 105,
    BOT_6 = 106,
    BOT_7 = 107,
    RESULT_1 = 108,
    RESULT_2 = 109,
    RESULT_3 = 110,
    RESULT_4 = 111,
    APPEARBASE = 112,  // stock
};

// The suit order of the random deal.
enum class CARD_KIND : int {
    HEART = 0,
    SPADE = 1,
    DIAMOND = 2,
    CLOVER = 3,
};

// Colour of the rank print.
enum class CARD_NUMBER_COLOR : int {
    RED = 0,
    BLACK = 1,
};

// The draw mode: one card or three cards at a time.
enum class GameMode : int {
    One = 0,
    Three = 1,
};

enum class MATCH_POPUP_KIND : int {
    START = 0,
    CLEAR = 1,
    FAIL = 2,
};

// One undo record. The field order is the stored order.
struct MOVE_INFO {
    int _myIndex = 0;      // the moved card (0 for a recycle)
    int _preIndex = 0;     // where it came from: a card index, or an INDEX_KIND slot code
    int _resultIndex = 0;  // where it went, in the same codes
    int _depth = 0;        // drawing depth before the move
    bool _parentIsBack = false;
    CARD_STATUS _status = CARD_STATUS::BACK;
    CARD_POSITION _position = CARD_POSITION::TOP;
    CARD_LINE _lineIndex = CARD_LINE::ONE;
    int _gameKindThree_PreIndex = 0;  // three-card draw: cards drawn minus 1 in the draw's last record
    int _coin = 0;                    // match score before the move
    int _preResultCount = 0;          // the card's foundation arrivals before the move
    int wasteMoveCount = 0;
    int preWasteCardIndex = 0;
    bool _isMagic = false;
    int _wasteCardNumber = 0;  // magic move out of the waste: the waste place (1 to 3)
    int _stackIndex = 0;       // magic move out of the waste stack: position from the top

    friend bool operator==(const MOVE_INFO&, const MOVE_INFO&) = default;
};

// One card of the deal snapshot that a retry deals again. The field order is the stored order.
struct RETRY_INFO {
    POOL_NAME _poolName = POOL_NAME::FEEDBACK;  // the card's suit
    int _index = 0;
    int _cardNum = 0;
    CARD_STATUS _status = CARD_STATUS::BACK;
    CARD_POSITION _position = CARD_POSITION::TOP;
    CARD_LINE _cardLine = CARD_LINE::ONE;
    int _depth = 0;
    int _parent = 0;      // the card it lies on; -1 for tableau row 0, 0 for stock cards
    int _parentBase = 0;  // the column of the slot it lies on (row 0); -1 for other rows, 0 for stock cards

    friend bool operator==(const RETRY_INFO&, const RETRY_INFO&) = default;
};
