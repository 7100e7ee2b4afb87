// The mini game on a real table: the deal and show, pairs tapped through the engine's input, the wave and the
// result, the continue, the match hint, and the faults of fast taps, short menu lists and odd popup replies.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CardTableScene.h"
#include "TestWorld.h"
#include "cards/manager/CardManager.h"
#include "cards/matchgame/CMatchCard.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"
#include "engine/ui/UISprite.h"
#include "framework/core/ObjectPool.h"

namespace {

// The result popup as a test scripts it: it records each opening and answers with the reply the test chose (by
// default the player closes it).
class ScriptedScene : public IMatchGameScene {
public:
    struct Opened {
        MATCH_POPUP_KIND kind;
        bool continueBtn;
    };
    // The opening is recorded before any reply runs, because a scripted reply may close or
    // continue the game inside this very call. With no reply set, the call goes to the base scene,
    // whose own answer closes the game.
    void OpenMatchResult(MATCH_POPUP_KIND kind, bool continueBtn, std::function<void(int, int)> onReply) override {
        opened.push_back({kind, continueBtn});
        if (reply)
            reply(kind, std::move(onReply));
        else
            IMatchGameScene::OpenMatchResult(kind, continueBtn, std::move(onReply));
    }
    void MatchHintIconAlpha(bool on) override { hintIconOn = on; }
    void SetMatchHint() override { ++hintRefreshes; }
    void RefreshRibbon(bool) override { ++ribbonRefreshes; }

    std::vector<Opened> opened;
    std::function<void(MATCH_POPUP_KIND, std::function<void(int, int)>)> reply;
    // Starts lit, so a test that finds it false knows the board itself dimmed the button.
    bool hintIconOn = true;
    int hintRefreshes = 0;
    int ribbonRefreshes = 0;
};

class RecordingPopups : public ICardPopups {
public:
    // The callback is dropped, so the question stays unanswered and a test sees only which text
    // was asked.
    void AskOkCancel(std::string_view textKey, std::function<void(bool)>) override { asked.emplace_back(textKey); }
    // Key and argument are joined with a colon, so the key usehintitem with the argument 2 is
    // stored as "usehintitem:2".
    void ShowNotice(std::string_view textKey, std::string arg, std::function<void()>) override {
        notices.emplace_back(std::string(textKey) + ":" + arg);
    }
    void PlayEFT(SoundClip) override {}
    std::vector<std::string> asked;
    std::vector<std::string> notices;
};

class MatchBoard : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        app = AppManager::Instance();
        // Ten items keep the hint tests clear of the shop question unless a test sets its own
        // number.
        app->UserItem()->hint = 10;
        cards = test::BuildCardTable(world);
        // A fatal failure here makes gtest skip the test body, so no test runs on a null table.
        ASSERT_NE(cards, nullptr);
        cards->SetMatchGameScene(scene);
        cards->SetPopups(popups);
    }
    // The quiet flag is static and outlives the fixture, so it has to be put back for the tests
    // that follow.
    void TearDown() override { engine::Log::SetQuiet(false); }

    // As the match controller starts the game once the table is in play.
    void Start() {
        // The status comes first because the game counts as being played only in this state, and
        // the tests later watch it fall back to the lobby.
        cards->Match().SetGameStatus(IMatchController::kMATCHGAMEPLAY);
        cards->MatchCardGameStart();
    }
    bool Turning() const {
        for (const CMatchCard* card : cards->_matchCardList)
            if (card->IsTurning() || card->IsHinting()) return true;
        return false;
    }
    // Runs until the board takes taps with nothing turning.
    bool RunUntilPlayable(int frames = 1500) {
        // All three conditions are needed: the show must be over, clicks must be on, and no card
        // may still be turning back. The result is false when the frames run out first, so callers
        // assert on it.
        return world.RunUntil([&] { return cards->_isMatchGameStart && CardManager::_canCardClick && !Turning(); },
                              frames);
    }
    // Runs until no pair check or result is under way.
    void Settle() {
        // The outcome of the wait is not checked: a board that never settles shows up only in the
        // expectations of the caller.
        world.RunUntil([&] { return !cards->_isPairChecking && !Turning(); }, 300);
        world.RunFrames(2);
    }
    static std::string PathOf(int index) { return "UI Root/CardTable/MatchCard" + std::to_string(index); }
    // True means that the tap found the card object, not that the game accepted it: taps the game
    // refuses return true as well.
    bool TapCard(int index) { return world.Tap(PathOf(index)); }
    // Looks a card up by its board place, not by its position in the list. After a result has
    // cleared the board it returns null, so callers use it only while the cards lie there.
    CMatchCard* Card(int index) const {
        for (CMatchCard* card : cards->_matchCardList)
            if (card->_index == index) return card;
        return nullptr;
    }
    // The board places of each pair id.
    std::map<int, std::vector<int>> Pairs() const {
        // The map is sorted by pair id, so begin() is the lowest id dealt and the last entry the
        // highest. It is built anew on each call and returned by value, so a test that needs
        // iterators over several lines keeps its own copy.
        std::map<int, std::vector<int>> pairs;
        for (const CMatchCard* card : cards->_matchCardList) pairs[card->_id].push_back(card->_index);
        return pairs;
    }
    // Two face-down cards of different pairs.
    std::pair<int, int> WrongPair() const {
        // Takes one place from each pair not yet found. Each id occurs once as a key, so the first
        // two entries belong to different pairs. At least two pairs must still be open.
        std::vector<int> firsts;
        for (const auto& [id, places] : Pairs())
            if (!Card(places[0])->_isCorrectCard) firsts.push_back(places[0]);
        EXPECT_GE(firsts.size(), 2u);
        return {firsts[0], firsts[1]};
    }
    // Meant for the two places of one pair: both taps go in first, and only then does the board
    // run until the check is over. A wrong pair would end in the result popup instead.
    void TapPair(const std::vector<int>& pair) {
        EXPECT_TRUE(TapCard(pair[0]));
        EXPECT_TRUE(TapCard(pair[1]));
        Settle();
    }
    int CardsUp() const {
        int up = 0;
        for (const CMatchCard* card : cards->_matchCardList) up += card->_status == CARD_STATUS::FRONT;
        return up;
    }

    test::TestWorld world;
    AppManager* app = nullptr;
    CardManager* cards = nullptr;
    std::shared_ptr<ScriptedScene> scene = std::make_shared<ScriptedScene>();
    std::shared_ptr<RecordingPopups> popups = std::make_shared<RecordingPopups>();
};

TEST_F(MatchBoard, TheDealLaysSixColumnsOfFourAndShowsTheFacesBeforeTakingTaps) {
    Start();
    // This moment lies inside the show: the deal is complete and every face is up, but the start
    // flag is not yet set.
    world.RunSeconds(3.5f);
    ASSERT_EQ(cards->_matchCardList.size(), 24u);
    ASSERT_EQ(cards->_clearMatchCardList.size(), 6u);
    EXPECT_FALSE(cards->_isMatchGameStart) << "the show runs before any tap counts";
    EXPECT_EQ(CardsUp(), 24) << "every face shows during the show";
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_EQ(CardsUp(), 0);
    // Places run down each column first. Column 2, row 3 is index 4 * 2 + 3 = 11, at x = 110 * 2 -
    // 270 = -50 and y = 250 - 170 * 3 = -260.
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 4; ++r) {
            const CMatchCard* card = cards->_clearMatchCardList[c][r];
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->_index, 4 * c + r);
            EXPECT_EQ(card->_id, cards->_idList[4 * c + r]);
            const engine::Vector3 p = card->transform().localPosition();
            EXPECT_NEAR(p.x, 110.f * c - 270, 1e-3) << c << "," << r;
            EXPECT_NEAR(p.y, 250.f - 170 * r, 1e-3) << c << "," << r;
        }
    for (const auto& [id, places] : Pairs()) EXPECT_EQ(places.size(), 2u) << "id " << id;
    const CMatchCard* card = Card(0);
    // The atlas is named after the part of the sprite name before its first underscore; a name
    // without one would count whole, since find then gives npos.
    EXPECT_EQ(card->BackSprite()->atlasName(),
              "Cards/" + card->BackSprite()->spriteName().substr(0, card->BackSprite()->spriteName().find('_')));
    EXPECT_EQ(card->MenuSprite()->spriteName(), cards->GetMatchMenuSprName(card->_id));
    EXPECT_LE(card->MenuSprite()->width(), CMatchCard::kMenuMaxWidth);
}

TEST_F(MatchBoard, TapsBeforeTheShowEndsTurnNothing) {
    Start();
    world.RunSeconds(1);
    EXPECT_TRUE(TapCard(0));
    world.RunFrames(20);
    // The early tap must not be kept for later either: once the board is playable, no card may be
    // up.
    EXPECT_EQ(cards->_first, nullptr);
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_EQ(CardsUp(), 0);
}

TEST_F(MatchBoard, AFoundPairStaysUpSmallAndDimmedWithItsOMark) {
    Start();
    ASSERT_TRUE(RunUntilPlayable());
    const std::vector<int> pair = Pairs().begin()->second;
    TapPair(pair);
    // Gives the found cards time to shrink and dim, which goes on after the pair check has ended.
    world.RunSeconds(0.5f);
    EXPECT_EQ(cards->_currentCorrectAnswer, 1);
    EXPECT_TRUE(cards->_matchResults.empty());
    for (int index : pair) {
        const CMatchCard* card = Card(index);
        EXPECT_EQ(card->_status, CARD_STATUS::FRONT) << index;
        EXPECT_TRUE(card->_isCorrectCard) << index;
        // The scale sits on the child named Card, not on the root transform that holds the board
        // position.
        EXPECT_NEAR(card->transform().Find("Card")->localScale().x, CMatchCard::_smallSize.x, 1e-4);
        EXPECT_NEAR(card->FrontSprite()->color().r, CMatchCard::_correct.r, 1e-4);
    }
    EXPECT_TRUE(TapCard(pair[0])) << "a found card is on the board";
    world.RunFrames(10);
    EXPECT_EQ(cards->_first, nullptr) << "a tap on a found card does nothing";
    EXPECT_TRUE(CardManager::_canCardClick);
}

TEST_F(MatchBoard, TheMarksGoBackToTheirPoolsWhenTheirClipsEnd) {
    Start();
    ASSERT_TRUE(RunUntilPlayable());
    TapPair(Pairs().begin()->second);
    const PoolDataStruct* marks = ObjectPool::Instance()->FindPool(POOL_NAME::MATCHCARD_O);
    ASSERT_NE(marks, nullptr);
    // The whole count is the number of marks the pool has made, one for each card of the pair. The
    // current count is the number lying in the pool, so the two agree again once both clips have
    // ended.
    EXPECT_EQ(marks->_wholeCount, 2);
    world.RunSeconds(1.5f);
    EXPECT_EQ(marks->_currentCount, 2) << "both O marks returned themselves";
}

// The fault: turns take a seventh of a second, and a third tap during them made a second pair check.
TEST_F(MatchBoard, AThirdTapWhileAPairTurnsIsRefusedAndTheGameFailsOnce) {
    Start();
    ASSERT_TRUE(RunUntilPlayable());
    const auto [a, b] = WrongPair();
    // Picks the lowest place that is neither a nor b. Only two places are excluded, so the search
    // ends at 2 at the latest.
    int c = 0;
    while (c == a || c == b) ++c;
    EXPECT_TRUE(TapCard(a));
    EXPECT_TRUE(TapCard(b));
    EXPECT_TRUE(TapCard(c));
    EXPECT_TRUE(Card(a)->IsTurning() || Card(b)->IsTurning()) << "the taps came during the turns";
    EXPECT_FALSE(Card(c)->IsTurning());
    // Long enough for the turns, the shake and the popup, and for a second result to show itself
    // if the third tap had started another check.
    world.RunSeconds(2);
    ASSERT_EQ(scene->opened.size(), 1u) << "one wrong pair, one result";
    EXPECT_EQ(scene->opened[0].kind, MATCH_POPUP_KIND::FAIL);
    EXPECT_EQ(cards->Match().GetGameStatus(), IMatchController::kLOBBY);
    EXPECT_TRUE(cards->_matchCardList.empty()) << "closing the result clears the board";
}

TEST_F(MatchBoard, AThirdTapWhileARightPairTurnsTakesNoCardAlong) {
    Start();
    ASSERT_TRUE(RunUntilPlayable());
    // Kept in a local because the iterators below point into this map.
    const auto pairs = Pairs();
    const std::vector<int> pair = pairs.begin()->second;
    // A card of the next id: had the tap on it been taken into the check, the pair would no longer
    // match and a result would open.
    const int other = std::next(pairs.begin())->second[0];
    EXPECT_TRUE(TapCard(pair[0]));
    EXPECT_TRUE(TapCard(pair[1]));
    EXPECT_TRUE(TapCard(other));
    Settle();
    EXPECT_EQ(cards->_currentCorrectAnswer, 1);
    EXPECT_EQ(Card(other)->_status, CARD_STATUS::BACK);
    EXPECT_EQ(cards->_first, nullptr);
    EXPECT_TRUE(scene->opened.empty());
}

TEST_F(MatchBoard, TheFirstMismatchShakesTurnsBackAndFails) {
    Start();
    ASSERT_TRUE(RunUntilPlayable());
    const auto [a, b] = WrongPair();
    EXPECT_TRUE(TapCard(a));
    EXPECT_TRUE(TapCard(b));
    // The check begins only after both cards have turned, so the test waits for the flag before it
    // looks at the clicks and the marks.
    world.RunUntil([&] { return cards->_isPairChecking; }, 60);
    EXPECT_FALSE(CardManager::_canCardClick) << "no taps while the wrong pair shakes";
    const PoolDataStruct* crosses = ObjectPool::Instance()->FindPool(POOL_NAME::MATCHCARD_X);
    ASSERT_NE(crosses, nullptr);
    EXPECT_EQ(crosses->_wholeCount, 2);
    // Still within the shake, so an open popup here would mean the result did not wait for it.
    world.RunSeconds(0.3f);
    EXPECT_TRUE(scene->opened.empty()) << "the result waits for the shake";
    world.RunSeconds(1);
    ASSERT_EQ(scene->opened.size(), 1u);
    EXPECT_EQ(scene->opened[0].kind, MATCH_POPUP_KIND::FAIL);
    EXPECT_TRUE(scene->opened[0].continueBtn);
    // A failed game leaves the ribbon alone; a cleared one refreshes it once.
    EXPECT_EQ(scene->ribbonRefreshes, 0);
    EXPECT_TRUE(CardManager::_canCardClick) << "the lobby gets its clicks back";
}

TEST_F(MatchBoard, TheTwelfthPairWavesTheColumnsThenReportsClear) {
    Start();
    ASSERT_TRUE(RunUntilPlayable());
    const auto pairs = Pairs();
    int done = 0;
    for (const auto& [id, places] : pairs) {
        // Stops before the twelfth pair is tapped, so eleven are found. The last pair is tapped by
        // hand below because TapPair would also run the board until it settles, and the time from
        // the twelfth match on is what the test measures.
        if (++done == 12) break;
        TapPair(places);
    }
    EXPECT_EQ(cards->_currentCorrectAnswer, 11);
    // With twelve ids in the map, the last entry is the very pair at which the loop stopped.
    const std::vector<int> last = std::prev(pairs.end())->second;
    EXPECT_TRUE(TapCard(last[0]));
    EXPECT_TRUE(TapCard(last[1]));
    ASSERT_TRUE(world.RunUntil([&] { return cards->_currentCorrectAnswer == 12; }, 60));
    // The sixth column starts 5 * 0.3 = 1.5 s after the first, so one second after the match the
    // wave is still under way.
    world.RunSeconds(1.0f);
    EXPECT_TRUE(scene->opened.empty()) << "six columns 0.3 s apart wave before the result";
    ASSERT_TRUE(world.RunUntil([&] { return !scene->opened.empty(); }, 100));
    EXPECT_EQ(scene->opened[0].kind, MATCH_POPUP_KIND::CLEAR);
    EXPECT_EQ(scene->ribbonRefreshes, 1);
    EXPECT_EQ(cards->Match().GetGameStatus(), IMatchController::kLOBBY);
    EXPECT_TRUE(cards->_matchCardList.empty());
}

TEST_F(MatchBoard, TheMarksAreDrawnAtTheCardsWidthOverTheirOwn) {
    Start();
    ASSERT_TRUE(RunUntilPlayable());
    const auto [a, b] = WrongPair();
    EXPECT_TRUE(TapCard(a));
    EXPECT_TRUE(TapCard(b));
    ASSERT_TRUE(world.RunUntil([&] { return cards->_isPairChecking; }, 60));
    world.RunFrames(2);
    // Both crosses carry this name and Find returns one of them, which is enough because the scale
    // is the same rule for each mark.
    const engine::Transform* cross = cards->transform().Find("MATCHCARD_X");
    ASSERT_NE(cross, nullptr) << "the X marks stay on the board while the cards shake";
    // The card is 102 wide and the mark 176, so the mark is scaled to about 0.58, equally on both
    // axes to keep its shape.
    EXPECT_NEAR(cross->localScale().x, 102.f / 176.f, 1e-4);
    EXPECT_NEAR(cross->localScale().y, 102.f / 176.f, 1e-4);
}

TEST_F(MatchBoard, AfterAClearTheFacesComeBackToWhiteWhileTheBacksStayDimmed) {
    std::function<void(int, int)> close;
    // The callback is stored, not called, which holds the popup open. The test can then look at
    // the cleared board before the reply takes the cards away.
    scene->reply = [&](MATCH_POPUP_KIND, std::function<void(int, int)> onReply) { close = std::move(onReply); };
    Start();
    ASSERT_TRUE(RunUntilPlayable());
    for (const auto& [id, places] : Pairs()) TapPair(places);
    // The stored callback turns non-empty at the moment the popup opens.
    ASSERT_TRUE(world.RunUntil([&] { return static_cast<bool>(close); }, 300));
    world.RunSeconds(0.5f);
    for (const CMatchCard* card : cards->_matchCardList) {
        EXPECT_NEAR(card->FrontSprite()->color().r, 1, 1e-4) << card->_index;
        EXPECT_NEAR(card->BackSprite()->color().r, CMatchCard::_correct.r, 1e-4) << card->_index;
    }
    EXPECT_EQ(cards->Match().GetGameStatus(), IMatchController::kMATCHGAMEPLAY) << "the popup is still open";
    close(2, 0);
    EXPECT_EQ(cards->Match().GetGameStatus(), IMatchController::kLOBBY);
    EXPECT_TRUE(cards->_matchCardList.empty());
}

// A continue keeps the board, the pairs found and the hints used, and shows the faces again.
TEST_F(MatchBoard, AContinueKeepsTheBoardAndOffersTheNextContinueByTheRule) {
    // Message 2 with parameter 2 is the reply that continues a failed game, given here as soon as
    // the popup opens.
    scene->reply = [](MATCH_POPUP_KIND, std::function<void(int, int)> onReply) { onReply(2, 2); };
    Start();
    ASSERT_TRUE(RunUntilPlayable());
    const std::vector<int> ids = cards->_idList;
    TapPair(Pairs().begin()->second);
    // One hint is spent before the first failure, so the count of 1 checked in each round shows
    // that a continue does not reset it.
    cards->ClickMatchHint();
    ASSERT_TRUE(RunUntilPlayable());
    for (int round = 0; round < 3; ++round) {
        const auto [a, b] = WrongPair();
        EXPECT_TRUE(TapCard(a));
        EXPECT_TRUE(TapCard(b));
        ASSERT_TRUE(world.RunUntil([&] { return scene->opened.size() == size_t(round + 1); }, 200)) << round;
        EXPECT_FALSE(cards->_isMatchGameStart);
        EXPECT_EQ(cards->Match().GetGameStatus(), IMatchController::kMATCHGAMEPLAY);
        // One second after the reply the board is in the middle of its new show, before any tap
        // counts.
        world.RunSeconds(1);
        for (const CMatchCard* card : cards->_matchCardList)
            EXPECT_EQ(card->_status, card->_isCorrectCard ? CARD_STATUS::BACK : CARD_STATUS::FRONT)
                << "during the show found cards lie down and the others up; card " << card->_index;
        ASSERT_TRUE(RunUntilPlayable()) << "the continue shows the board again";
        EXPECT_EQ(cards->_idList, ids);
        EXPECT_EQ(cards->_currentCorrectAnswer, 1);
        EXPECT_EQ(cards->_matchGameHintCount, 1);
        EXPECT_EQ(cards->_matchCardList.size(), 24u);
        // The found cards turn up and dim again after the show, so they need a moment beyond the
        // first playable frame.
        world.RunSeconds(0.5f);
        for (const CMatchCard* card : cards->_matchCardList)
            if (card->_isCorrectCard) {
                EXPECT_EQ(card->_status, CARD_STATUS::FRONT) << card->_index;
                EXPECT_NEAR(card->FrontSprite()->color().r, CMatchCard::_correct.r, 1e-4) << card->_index;
            }
    }
    ASSERT_EQ(scene->opened.size(), 3u);
    EXPECT_TRUE(scene->opened[0].continueBtn);
    EXPECT_TRUE(scene->opened[1].continueBtn);
    // The flag only decides whether the button is offered. The scripted reply continues without
    // it, which is why the third round also gets a playable board.
    EXPECT_FALSE(scene->opened[2].continueBtn) << "the third result offers no continue";
}

TEST_F(MatchBoard, WithTheAdSkipOnlyTheFirstResultOffersAContinue) {
    app->UserOption()->hasAdsSkip = true;
    scene->reply = [](MATCH_POPUP_KIND, std::function<void(int, int)> onReply) { onReply(2, 2); };
    Start();
    for (int round = 0; round < 2; ++round) {
        // Serves both rounds: the first waits for the opening show, the second for the one after
        // the continue.
        ASSERT_TRUE(RunUntilPlayable()) << round;
        const auto [a, b] = WrongPair();
        EXPECT_TRUE(TapCard(a));
        EXPECT_TRUE(TapCard(b));
        ASSERT_TRUE(world.RunUntil([&] { return scene->opened.size() == size_t(round + 1); }, 200)) << round;
    }
    EXPECT_TRUE(scene->opened[0].continueBtn);
    EXPECT_FALSE(scene->opened[1].continueBtn);
}

// The fault: only Custom replies acted, so an Ok or Cancel (or an unknown parameter) left the board up with no way
// on.
TEST_F(MatchBoard, AnyOtherReplyClosesTheGame) {
    struct Case {
        int msg, param;
    };
    // Messages 0 and 1 are not custom replies; 2 with parameter 9 is a custom reply the game does
    // not know. Each case can start a new game because the one before it has cleared its board.
    for (auto [msg, param] : std::initializer_list<Case>{{0, 0}, {1, 0}, {2, 9}}) {
        // Emptied so that the wait below ends on the popup of this case, not on an earlier one.
        scene->opened.clear();
        scene->reply = [msg, param](MATCH_POPUP_KIND, std::function<void(int, int)> onReply) { onReply(msg, param); };
        Start();
        ASSERT_TRUE(RunUntilPlayable());
        const auto [a, b] = WrongPair();
        EXPECT_TRUE(TapCard(a));
        EXPECT_TRUE(TapCard(b));
        ASSERT_TRUE(world.RunUntil([&] { return !scene->opened.empty(); }, 200));
        EXPECT_EQ(cards->Match().GetGameStatus(), IMatchController::kLOBBY) << msg << "/" << param;
        EXPECT_TRUE(cards->_matchCardList.empty()) << msg << "/" << param;
        EXPECT_TRUE(CardManager::_canCardClick);
    }
}

// The fault: a menu list shorter than 31 rows was read past its end for the pair ids without a picture.
TEST_F(MatchBoard, AShortMenuListDealsABoardWhoseUnpicturedCardsShowAPlainFace) {
    DataManager* data = DataManager::Instance();
    // Pictures start at menu row 10, so twelve rows leave rows 10 and 11: two pictures, which go
    // to the pair ids 0 and 1.
    data->GetCookMenuListAll().resize(12);
    Start();
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_EQ(cards->_matchCardSprIndex.size(), 2u);
    int plain = 0;
    for (const CMatchCard* card : cards->_matchCardList) {
        const bool named = !cards->GetMatchMenuSprName(card->_id).empty();
        EXPECT_EQ(named, card->_id < 2) << "id " << card->_id;
        plain += !card->MenuSprite()->gameObject().activeSelf();
    }
    // At most ids 0 and 1 have a picture, and each id has two cards, so at least 24 - 4 = 20 cards
    // are plain. If neither id was dealt, all 24 are.
    EXPECT_GE(plain, 20);
    TapPair(Pairs().begin()->second);
    EXPECT_EQ(cards->_currentCorrectAnswer, 1) << "the pairs still play";
}

TEST_F(MatchBoard, TheMatchHintShowsTheFacesSpendsAnItemAndStopsAtTheLimit) {
    FirebaseDatabaseManager::Instance()->_matchHintCount = 2;
    app->UserItem()->hint = 5;
    Start();
    ASSERT_TRUE(RunUntilPlayable());
    cards->ClickMatchHint();
    EXPECT_EQ(app->UserItem()->hint, 4);
    EXPECT_EQ(scene->hintRefreshes, 1);
    EXPECT_FALSE(CardManager::_canCardClick) << "no taps during the hint";
    // One second into the hint all faces are up; the same count has to be zero again when taps
    // return.
    world.RunSeconds(1);
    EXPECT_EQ(CardsUp(), 24);
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_EQ(CardsUp(), 0);
    EXPECT_TRUE(scene->hintIconOn);

    cards->ClickMatchHint();
    EXPECT_EQ(app->UserItem()->hint, 3);
    // Dimmed at the click itself, when the count reaches the limit of 2, not when the hint ends.
    EXPECT_FALSE(scene->hintIconOn) << "the hint at the limit dims the button";
    ASSERT_TRUE(RunUntilPlayable());

    cards->ClickMatchHint();
    EXPECT_EQ(app->UserItem()->hint, 3) << "a hint past the limit spends nothing";
    ASSERT_EQ(popups->notices.size(), 1u);
    // The notice carries the limit as its argument, not the number of items left.
    EXPECT_EQ(popups->notices[0], "usehintitem:2");
    EXPECT_FALSE(cards->_waitMatchHintProc.IsRunning());
}

TEST_F(MatchBoard, TheMatchHintWaitsForAPairAndOffersTheShopWithoutItems) {
    Start();
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_TRUE(TapCard(0));
    cards->ClickMatchHint();
    EXPECT_EQ(cards->_matchGameHintCount, 0) << "no hint while one card of a pair is turned";
    EXPECT_EQ(app->UserItem()->hint, 10);
    // Card 0 is one of the two places of its id, so this picks the other one. Completing the pair
    // lifts the block on the hint before the missing items are tested.
    EXPECT_TRUE(TapCard(Pairs()[Card(0)->_id][1] == 0 ? Pairs()[Card(0)->_id][0] : Pairs()[Card(0)->_id][1]));
    Settle();
    app->UserItem()->hint = 0;
    cards->ClickMatchHint();
    ASSERT_EQ(popups->asked.size(), 1u);
    EXPECT_EQ(popups->asked[0], "nohintitem");
    EXPECT_EQ(cards->_matchGameHintCount, 0);
}

}  // namespace
