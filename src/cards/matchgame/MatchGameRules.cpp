/*
 * Holds the decisions of the match game apart from cards and scene: the shuffled deal, the picture
 * draw, and what a tap, a hint request or a result's reply leads to. The functions keep no state
 * of their own; callers pass in the current values and a random source, and act on the returned
 * value.
 */
#include "cards/matchgame/MatchGameRules.h"

#include <cstdio>
#include <utility>

namespace matchgame {

namespace {

// Removes what it draws, so no entry comes twice. The list must not be empty.
int DrawFrom(std::vector<int>& list, klondike::RandomSource& random) {
    const int at = random.Range(0, static_cast<int>(list.size()));
    const int value = list[at];
    list.erase(list.begin() + at);
    return value;
}

}  // namespace

std::vector<int> DealIds(klondike::RandomSource& random) {
    std::vector<int> pool;
    for (int i = 0; i < kPairIdCount; ++i) pool.push_back(i);
    std::vector<int> ids;
    for (int i = 0; i < kHalfCardCount; ++i) ids.push_back(DrawFrom(pool, random));
    for (int i = 0; i < kHalfCardCount; ++i) ids.push_back(ids[i]);
    std::vector<int> places;
    for (int i = 0; i < kWholeCardCount; ++i) places.push_back(i);
    // Swapping only moves ids around, so each still lies on two cards.
    for (int p = 0; p < kWholeCardCount; ++p) std::swap(ids[p], ids[DrawFrom(places, random)]);
    return ids;
}

std::vector<int> DrawPictures(int menuRows, klondike::RandomSource& random) {
    std::vector<int> pool;
    for (int v = kFirstPictureRow; v < menuRows; ++v) pool.push_back(v);
    std::vector<int> pictures;
    while (!pool.empty()) pictures.push_back(DrawFrom(pool, random));
    return pictures;
}

std::string MenuSprName(const std::vector<int>& pictures, int id) {
    if (id < 0 || id >= static_cast<int>(pictures.size())) return {};
    const int v = pictures[id];
    char name[32];
    // Five pictures share a shop number: row 7 gives 7 / 5 + 1 = 2 and 7 % 5 + 1 = 3, so
    // "shop02_menu3".
    std::snprintf(name, sizeof name, "shop%02d_menu%d", v / 5 + 1, v % 5 + 1);
    return name;
}

TapResult Tap(TapState& state, int index) {
    if (state.checking || state.second != -1 || index == state.first) return TapResult::REFUSED;
    if (state.first == -1) {
        state.first = index;
        return TapResult::FIRST;
    }
    state.second = index;
    return TapResult::SECOND;
}

bool ContinueButton(bool hasAdsSkip, int continueIndex) {
    return hasAdsSkip ? continueIndex == 0 : continueIndex < 2;
}

HintDecision DecideHint(const HintAsk& ask) {
    if (!ask.playing || ask.moving || ask.firstTurned || !ask.clicksOn || ask.pairsLeft <= 0)
        return HintDecision::IGNORE;
    if (ask.hintItems <= 0) return HintDecision::NO_ITEMS;
    // With a limit of 5, the fifth ask is shown and the sixth refused.
    if (ask.hintsAsked + 1 > ask.limit) return HintDecision::OVER_LIMIT;
    return HintDecision::SHOW;
}

ReplyAction DecideReply(ResultKind kind, int msg, int param) {
    if (kind == ResultKind::FAIL && msg == 2 && param == 2) return ReplyAction::CONTINUE;
    return kind == ResultKind::CLEAR ? ReplyAction::CLOSE_CLEAR : ReplyAction::CLOSE_FAIL;
}

}  // namespace matchgame
