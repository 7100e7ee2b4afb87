// A late table as a player meets it: long lines of face-up cards and a fanned three-card waste. Every card that
// another card lies on shows its rank and its suit whole, in its own colour, in the strip left uncovered, in every
// deck.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CardFaceReading.h"
#include "CardTableFixture.h"
#include "ScreenPicture.h"
#include "data/saves/GameSaveData.h"

namespace {

using test::CardTableFixture;
using test::ExpectReadsWhole;
using test::LeftStrip;
using test::TopStrip;

constexpr int kDecks = 38;

// Lines 1 and 2 run from a King to an Ace in spades and hearts, line 3 from a King to a 2 in clubs and diamonds;
// lines 4 and 5 keep a card or two face down under a face-up one; the stock holds the rest, three of them turned
// onto the waste.
void LayLateTable(CardManager& cards, GameSaveData& record) {
    ASSERT_TRUE(record.SaveGamePlayData(cards));
    auto stored = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(stored);
    record = *stored;
    record._moveInfoStack.clear();
    for (auto& line : record._lineCardList) line.clear();
    for (auto& pile : record._resultCardList) pile.clear();
    int next = 0;
    auto lay = [&](POOL_NAME suit, int rank, bool up) {
        auto& info = record._wholeCardInfo[next];
        info._poolName = suit;
        info._cardNum = rank;
        info._status = up ? CARD_STATUS::FRONT : CARD_STATUS::BACK;
        return next++;
    };
    using enum POOL_NAME;
    for (int row = 0; row < 13; ++row) record._lineCardList[0].push_back(lay(row % 2 ? HEART : SPADE, 13 - row, true));
    for (int row = 0; row < 13; ++row) record._lineCardList[1].push_back(lay(row % 2 ? SPADE : HEART, 13 - row, true));
    for (int row = 0; row < 12; ++row)
        record._lineCardList[2].push_back(lay(row % 2 ? DIAMOND : CLOVER, 13 - row, true));
    record._lineCardList[3] = {lay(CLOVER, 12, false), lay(DIAMOND, 13, false), lay(CLOVER, 10, true)};
    record._lineCardList[4] = {lay(DIAMOND, 11, false), lay(CLOVER, 8, true)};
    record._appearCardList.clear();
    const std::pair<POOL_NAME, int> stock[] = {{DIAMOND, 9}, {CLOVER, 6},  {DIAMOND, 7}, {CLOVER, 4}, {DIAMOND, 5},
                                               {CLOVER, 2},  {DIAMOND, 3}, {CLOVER, 1},  {DIAMOND, 1}};
    for (auto [suit, rank] : stock) record._appearCardList.push_back(lay(suit, rank, false));
    ASSERT_EQ(next, 52);
    record._upCardBaseList.clear();
    record._cardBaseList.clear();
    for (auto& info : record._wholeCardInfo) info._parentCardIndex = -1;
    for (const auto& line : record._lineCardList)
        for (size_t h = 0; h < line.size(); ++h) {
            record._cardBaseList.push_back(line[h]);
            if (h > 0) record._wholeCardInfo[line[h]]._parentCardIndex = line[h - 1];
        }
    // The last three stock cards are turned: the waste, its top card last.
    record._currentAppearIndex = 3;
    const size_t stockSize = record._appearCardList.size();
    for (size_t k = stockSize - 3; k < stockSize; ++k)
        record._wholeCardInfo[record._appearCardList[k]]._status = CARD_STATUS::FRONT;
    record._appear1Card = record._appear2Card = -1;
    record._appear3Card.clear();
}

// Every face-up card another card lies on, in the lines and on the waste; answers how many strips were read.
int ExpectEveryCoveredCardReadable(CardTableFixture& f, const test::ScreenPicture& picture) {
    const klondike::Table& table = f.table();
    int strips = 0;
    for (int line = 0; line < klondike::kLineCount; ++line)
        for (int h = 0; h + 1 < table.LineSize(line); ++h) {
            const int card = table.LineCard(line, h);
            if (!table.IsFaceUp(card)) continue;
            ExpectReadsWhole(picture, *f.Card(card), TopStrip(f, *f.Card(card), f.Card(table.LineCard(line, h + 1))),
                             "in line " + std::to_string(line + 1));
            ++strips;
        }
    for (int k = 1; k < std::min(table.Turned(), 3); ++k) {
        const CCard& card = *f.Card(table.WasteCard(k));
        ExpectReadsWhole(picture, card, LeftStrip(f, card, *f.Card(table.WasteCard(k - 1))), "on the waste");
        ++strips;
    }
    return strips;
}

TEST(ReadableCards, EveryCoveredCardOfALateTableShowsItsRankAndSuitInEveryDeck) {
    CardTableFixture f(GameMode::Three, CardPos::Right);
    ASSERT_NE(f.cards, nullptr);
    GameSaveData late;
    LayLateTable(*f.cards, late);
    if (HasFatalFailure()) return;
    for (int deck = 1; deck <= kDecks; ++deck) {
        SCOPED_TRACE("deck " + std::to_string(deck));
        f.app->UserItem()->currentCardDeck = deck;
        ASSERT_TRUE(f.cards->StartSavedGame(late));
        f.world.RunFrames(2);
        ASSERT_EQ(f.table().LineSize(0), 13);
        ASSERT_EQ(f.table().Turned(), 3);
        if (deck == 1) test::WriteScreenshot(f.world, "table_late.png");
        const test::ScreenPicture picture = test::TakeScreenPicture(f.world);
        ASSERT_EQ(picture.width, 540);
        ASSERT_EQ(picture.height, 960);
        // 12 + 12 + 11 cards under others in the long lines, 2 under others on the waste.
        EXPECT_EQ(ExpectEveryCoveredCardReadable(f, picture), 37);
        if (HasFailure()) {
            test::WriteScreenshot(f.world, "table_late_deck" + std::to_string(deck) + ".png");
            return;
        }
    }
}

}  // namespace
