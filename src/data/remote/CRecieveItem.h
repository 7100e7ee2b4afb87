#pragma once
#include <climits>

// What a gift hands out: item counts, currencies and a card deck. The mailbox, push messages, coupons,
// attendance, missions and rewards fill one and give it to the gift popup, whose close handler grants it.
// Assigning a member replaces its value; the Set operations add to it.
class CRecieveItem {
public:
    int _hint = 0;
    int _shuffle = 0;
    int _undo = 0;
    int _magic = 0;
    int _star = 0;
    int _blueStar = 0;
    int _coin = 0;
    int _cardId = 0;  // a card deck to grant; 0 none

    void SetHint(int count) { Add(_hint, count); }
    void SetShuffle(int count) { Add(_shuffle, count); }
    void SetUndo(int count) { Add(_undo, count); }
    void SetMagic(int count) { Add(_magic, count); }
    void SetStar(int count) { Add(_star, count); }
    void SetBlueStar(int count) { Add(_blueStar, count); }
    void SetCoin(int count) { Add(_coin, count); }
    void SetCardID(int id) { _cardId = id; }

    void Init() { *this = CRecieveItem(); }

    // Whether the gift holds items, stars or blue stars; coins and a deck alone do not count.
    bool _canReward() const {
        // A wide sum: six large counts must not wrap round to a negative total.
        const long long total = static_cast<long long>(_hint) + _shuffle + _undo + _magic + _star + _blueStar;
        return total > 0;
    }

    friend bool operator==(const CRecieveItem&, const CRecieveItem&) = default;

private:
    // Counts come from outside (push data, many mails summed); they stop at the ends of int instead of wrapping.
    static void Add(int& field, int count) {
        const long long sum = static_cast<long long>(field) + count;
        field = sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : static_cast<int>(sum));
    }
};
