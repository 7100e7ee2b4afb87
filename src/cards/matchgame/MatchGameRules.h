#pragma once
#include <optional>
#include <string>
#include <vector>

#include "cards/klondike/Random.h"

// The rules of the match-card mini game as plain values: the board's pair ids and dish pictures, the taps that turn
// a pair, the continue offer, the match hint's gate and how a result popup's reply ends a game. CardManager and
// CMatchCard play them on the table.
namespace matchgame {

inline constexpr int kWholeCardCount = 24;
inline constexpr int kHalfCardCount = 12;
inline constexpr int kColumnCount = 6;
inline constexpr int kRowCount = 4;
// Pair ids are drawn from 0 to 20.
inline constexpr int kPairIdCount = 21;
// Dish pictures are drawn from this menu row upwards: the two first restaurants' dishes stay out of the game.
inline constexpr int kFirstPictureRow = 10;
// Rows the menu list must hold so that every pair id has a picture of its own.
inline constexpr int kMenuRowsNeeded = kFirstPictureRow + kPairIdCount;

// The 24 ids in board order: twelve distinct ids drawn from 0..20, repeated in the same order, then mixed by
// swapping each place with one drawn without putting back.
std::vector<int> DealIds(klondike::RandomSource& random);
// The picture index of each pair id: the values 10 .. menuRows - 1 in random order (empty for a short list).
std::vector<int> DrawPictures(int menuRows, klondike::RandomSource& random);
// "shop{0:00}_menu{1}" of the picture drawn for a pair id; empty when the id has no picture (a short menu list).
std::string MenuSprName(const std::vector<int>& pictures, int id);

// A tap on a card of the board. The pair is recorded at the tap, so a tap while two cards are pending or their
// check runs can never make a second pair.
struct TapState {
    int first = -1;         // board index of the first card turned, -1 none
    int second = -1;        // board index of the second card, -1 none
    bool checking = false;  // the pair check of first and second runs
};
enum class TapResult { REFUSED, FIRST, SECOND };
// Refused while two cards are pending or a check runs, and for the first card again; else records the card.
TapResult Tap(TapState& state, int index);

// Whether the result popup offers a continue: with the ad-skip item only the first popup of a game, else the first
// two. continueIndex counts the popups already opened in this game.
bool ContinueButton(bool hasAdsSkip, int continueIndex);

// The match hint's decision for one tap.
enum class HintDecision { IGNORE, NO_ITEMS, OVER_LIMIT, SHOW };
struct HintAsk {
    bool playing = false;      // the state is MATCHGAMEPLAY
    bool moving = false;       // a card is moving
    bool firstTurned = false;  // a first card is turned
    bool clicksOn = false;
    int pairsLeft = 0;
    int hintItems = 0;
    int hintsAsked = 0;  // before this tap
    int limit = 5;
};
HintDecision DecideHint(const HintAsk& ask);
// After a tap counted as asked: the button dims once the count reaches the limit.
inline bool HintButtonDims(int hintsAsked, int limit) {
    return hintsAsked == limit;
}

// What a result popup's reply does to the game. Custom 2 continues a failed game; every other reply closes it, as
// the form shown closes (a cleared one also refreshes the ribbons), so no reply can leave the board without a way
// out.
enum class ReplyAction { CONTINUE, CLOSE_CLEAR, CLOSE_FAIL };
enum class ResultKind { CLEAR = 1, FAIL = 2 };
ReplyAction DecideReply(ResultKind kind, int msg, int param);

}  // namespace matchgame
