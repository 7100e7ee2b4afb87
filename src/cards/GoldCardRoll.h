#pragma once

struct WeekendEventData;
struct WeekendEventRate;

// The gold-card roller of one match of the weekend event, made once by the card engine. It counts the cards
// that reach a foundation for the first time and on every eighth one may reveal a gold card the player's prize
// rows still need.
class WeekendEvent {
public:
    // Every this many qualifying placements may reveal a card.
    static constexpr int baseFoundationUpCount = 8;

    // A new deal: the count starts again.
    void Reset() { upToFoundationCount = 0; }
    // One more first arrival on a foundation; the gold-card number (1 to 20) it reveals, or -1. Reads the
    // player's current event slot and the remote rate; a revealed card resets the slot's added chance.
    int CheckAppearGoldCard();
    // The same against explicit records (tests and tools); `data` may be null (no card).
    int CheckAppearGoldCard(WeekendEventData* data, const WeekendEventRate& rate);

    int Count() const { return upToFoundationCount; }

    // The qualifying foundation placements of this match.
    int upToFoundationCount = 0;
};
