// The mini game's rules as values: the board's pairs and pictures, the taps of a pair, the continue offer, the match
// hint's gate and limit, and how a result popup's reply ends a game.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "cards/matchgame/MatchGameRules.h"

namespace {

using namespace matchgame;

TEST(MatchGameRules, EveryBoardHoldsTwelvePairsOfDistinctIds) {
    for (std::uint64_t seed : {1u, 2u, 3u, 99u, 12345u}) {
        // A fixed seed gives the same board on each run, so a failing seed can be replayed.
        klondike::SeededRandom random(seed);
        const std::vector<int> ids = DealIds(random);
        ASSERT_EQ(ids.size(), 24u) << seed;
        std::map<int, int> count;
        for (int id : ids) {
            EXPECT_GE(id, 0) << seed;
            EXPECT_LT(id, kPairIdCount) << seed;
            ++count[id];
        }
        // Twelve different ids, each counted twice below, account for all 24 cards; the size check
        // alone would let an id appear four times.
        EXPECT_EQ(count.size(), 12u) << "seed " << seed;
        for (auto [id, n] : count) EXPECT_EQ(n, 2) << "id " << id << ", seed " << seed;
    }
}

TEST(MatchGameRules, PicturesAreTheMenuRowsFromTenOnInAnyOrder) {
    struct Case {
        int menuRows;
        size_t pictures;
    };
    // The number of pictures is the row count less ten and never below zero: 75 rows give 65, 12
    // give 2, and 10 or fewer give none.
    for (auto [rows, want] : std::initializer_list<Case>{{75, 65}, {31, 21}, {12, 2}, {10, 0}, {3, 0}, {0, 0}}) {
        klondike::SeededRandom random(5);
        const std::vector<int> pictures = DrawPictures(rows, random);
        EXPECT_EQ(pictures.size(), want) << rows << " rows";
        const std::set<int> distinct(pictures.begin(), pictures.end());
        // Equal sizes of list and set mean no row is drawn twice. Together with the lowest and
        // highest row checked below, this proves that each row from ten on is there exactly once,
        // whatever the order.
        EXPECT_EQ(distinct.size(), want) << rows << " rows";
        // An empty set has no first or last element to read.
        if (!pictures.empty()) {
            EXPECT_EQ(*distinct.begin(), kFirstPictureRow);
            EXPECT_EQ(*distinct.rbegin(), rows - 1);
        }
    }
}

// A short menu list leaves some ids without a picture: their name is empty, never a read past the list.
TEST(MatchGameRules, DishSpriteNamesFollowThePictureIndex) {
    // Five dishes make a shop, both counted from one: row 14 is shop 14 / 5 + 1 = 3 and menu 14 %
    // 5 + 1 = 5. The closing row 0 lies below the first picture row and still gets a name, so the
    // naming does not depend on where pictures start.
    const std::vector<int> pictures{10, 14, 15, 34, 0};
    struct Case {
        int id;
        const char* name;
    };
    for (auto [id, name] : std::initializer_list<Case>{{0, "shop03_menu1"},
                                                       {1, "shop03_menu5"},
                                                       {2, "shop04_menu1"},
                                                       {3, "shop07_menu5"},
                                                       {4, "shop01_menu1"},
                                                       {5, ""},
                                                       {20, ""},
                                                       {-1, ""}}) {
        EXPECT_EQ(MenuSprName(pictures, id), name) << "id " << id;
    }
}

// Taps arrive faster than the cards turn: the pair is recorded at the tap, so a third tap can never become a second
// pair, and the first card again is no pair at all.
TEST(MatchGameRules, TapsRecordOnePairAtATime) {
    struct Step {
        int index;
        TapResult result;
    };
    // One state runs through all the steps, so each answer depends on the taps before it.
    TapState state;
    for (auto [index, result] : std::initializer_list<Step>{{3, TapResult::FIRST},
                                                            {3, TapResult::REFUSED},
                                                            {7, TapResult::SECOND},
                                                            {9, TapResult::REFUSED},
                                                            {3, TapResult::REFUSED}}) {
        EXPECT_EQ(Tap(state, index), result) << "tap on " << index;
    }
    // The refused taps on 9 and 3 must not have overwritten the recorded pair.
    EXPECT_EQ(state.first, 3);
    EXPECT_EQ(state.second, 7);

    // First card 3, no second (-1) and a check running. The second slot is free, so only the
    // running check can be the reason for the refusal.
    TapState checking{3, -1, true};
    EXPECT_EQ(Tap(checking, 5), TapResult::REFUSED) << "nothing is taken while a check runs";
    EXPECT_EQ(checking.second, -1);
}

TEST(MatchGameRules, ContinueIsOfferedOnceWithTheAdSkipAndTwiceWithout) {
    struct Case {
        bool adsSkip;
        int opened;
        bool offered;
    };
    // The count is of the results opened before this one: with the ad skip the offer ends at 1,
    // without it at 2, and it does not come back at higher counts.
    for (auto [adsSkip, opened, offered] : std::initializer_list<Case>{{true, 0, true},
                                                                       {true, 1, false},
                                                                       {false, 0, true},
                                                                       {false, 1, true},
                                                                       {false, 2, false},
                                                                       {false, 5, false}}) {
        EXPECT_EQ(ContinueButton(adsSkip, opened), offered) << "ad skip " << adsSkip << ", popups " << opened;
    }
}

TEST(MatchGameRules, HintAsksThePlayingBoardAndCountsAgainstTheLimit) {
    // A request that passes every gate. Each case below starts from it and changes only what it
    // names, so a different decision must come from that change.
    HintAsk ready;
    ready.playing = true;
    ready.clicksOn = true;
    ready.pairsLeft = 12;
    ready.hintItems = 3;
    ready.hintsAsked = 0;
    ready.limit = 5;
    struct Case {
        const char* what;
        HintAsk ask;
        HintDecision decision;
    };
    // Works on a copy, so no change leaks into the next case.
    auto with = [&](auto change) {
        HintAsk a = ready;
        change(a);
        return a;
    };
    // The order of the gates matters: a board that cannot take a hint ignores the click, then
    // missing items are reported, and only then the limit. The count is of hints already given, so
    // 4 of 5 still allows the fifth and 5 refuses the sixth.
    const Case cases[] = {
        {"ready", ready, HintDecision::SHOW},
        {"not MATCHGAMEPLAY", with([](HintAsk& a) { a.playing = false; }), HintDecision::IGNORE},
        {"a card moves", with([](HintAsk& a) { a.moving = true; }), HintDecision::IGNORE},
        {"one card of a pair is turned", with([](HintAsk& a) { a.firstTurned = true; }), HintDecision::IGNORE},
        {"clicks off", with([](HintAsk& a) { a.clicksOn = false; }), HintDecision::IGNORE},
        {"every pair found", with([](HintAsk& a) { a.pairsLeft = 0; }), HintDecision::IGNORE},
        {"no hint items", with([](HintAsk& a) { a.hintItems = 0; }), HintDecision::NO_ITEMS},
        {"fifth hint", with([](HintAsk& a) { a.hintsAsked = 4; }), HintDecision::SHOW},
        {"sixth hint", with([](HintAsk& a) { a.hintsAsked = 5; }), HintDecision::OVER_LIMIT},
        {"seventh hint", with([](HintAsk& a) { a.hintsAsked = 6; }), HintDecision::OVER_LIMIT},
        {"no items beats the limit", with([](HintAsk& a) { a.hintsAsked = 5, a.hintItems = 0; }),
         HintDecision::NO_ITEMS},
        {"remote limit 1, second hint", with([](HintAsk& a) { a.limit = 1, a.hintsAsked = 1; }),
         HintDecision::OVER_LIMIT},
    };
    for (const Case& c : cases) EXPECT_EQ(DecideHint(c.ask), c.decision) << c.what;
    // Here the count includes the hint just given, so the button stays lit after the fourth of
    // five and dims after the fifth.
    EXPECT_FALSE(HintButtonDims(4, 5));
    EXPECT_TRUE(HintButtonDims(5, 5)) << "the fifth hint of five dims the button";
}

// Custom 2 continues a failed game; any other reply closes the game as its form closes, so none leaves the board
// stuck.
TEST(MatchGameRules, EveryResultReplyEitherContinuesOrCloses) {
    struct Case {
        ResultKind kind;
        int msg, param;
        ReplyAction action;
    };
    // Kind, message and parameter must all fit for a continue. A cleared game closes even on 2/2,
    // and a failed one closes on 0/2, where only the message is wrong.
    for (auto [kind, msg, param, action] : std::initializer_list<Case>{
             {ResultKind::FAIL, 2, 2, ReplyAction::CONTINUE},
             {ResultKind::FAIL, 2, 1, ReplyAction::CLOSE_FAIL},
             {ResultKind::CLEAR, 2, 0, ReplyAction::CLOSE_CLEAR},
             {ResultKind::CLEAR, 2, 2, ReplyAction::CLOSE_CLEAR},
             {ResultKind::FAIL, 2, 0, ReplyAction::CLOSE_FAIL},
             {ResultKind::FAIL, 0, 2, ReplyAction::CLOSE_FAIL},
             {ResultKind::FAIL, 1, 0, ReplyAction::CLOSE_FAIL},
             {ResultKind::CLEAR, 1, 0, ReplyAction::CLOSE_CLEAR},
             {ResultKind::FAIL, 2, 7, ReplyAction::CLOSE_FAIL},
         }) {
        EXPECT_EQ(DecideReply(kind, msg, param), action) << "kind " << int(kind) << ", reply " << msg << "/" << param;
    }
}

}  // namespace
