#pragma once
#include <gtest/gtest.h>

#include <bitset>
#include <string>
#include <vector>

#include "cards/klondike/Table.h"

namespace klondike::test {

// "H12" is the Queen of hearts face up, "h12" face down (suit letters C, S, D, H).
inline CompleteCardInfo FaceOf(const std::string& text) {
    const char s = static_cast<char>(std::toupper(text[0]));
    const CardSuit suit = s == 'C'   ? CardSuit::CLOVER
                          : s == 'S' ? CardSuit::SPADE
                          : s == 'D' ? CardSuit::DIAMOND
                                     : CardSuit::HEART;
    return {suit, std::stoi(text.substr(1))};
}
inline bool UpOf(const std::string& text) {
    return std::isupper(static_cast<unsigned char>(text[0])) != 0;
}

// Lays out a position by faces. Cards not named go face down into the stock's bottom (up to stockFiller), and the
// rest face down under the named cards of the non-empty lines, the filler line first.
struct TableBuilder {
    std::array<std::vector<std::string>, kLineCount> lines;
    std::array<int, kFoundationCount> foundationTops{};  // rank reached; the suit of each by `foundationSuits`
    std::array<CardSuit, kFoundationCount> foundationSuits{CardSuit::SPADE, CardSuit::DIAMOND, CardSuit::CLOVER,
                                                           CardSuit::HEART};
    std::vector<std::string> stock;  // hidden stock, bottom first, all face down
    std::vector<std::string> waste;  // the waste, top first
    int fillerLine = 6;
    int stockFiller = 24;  // at most this many unnamed cards go into the stock
    DrawMode mode = DrawMode::One;

    Table Build() const {
        TableLayout layout;
        std::bitset<kCardCount> used;
        auto key = [](const CompleteCardInfo& c) { return (static_cast<int>(c._poolName) - 2) * 13 + c._cardNum - 1; };
        int next = 0;
        auto add = [&](const CompleteCardInfo& face, bool up) {
            EXPECT_FALSE(used.test(key(face))) << "named twice";
            used.set(key(face));
            layout.faces[next] = face;
            layout.faceUp[next] = up;
            return next++;
        };
        for (int f = 0; f < kFoundationCount; ++f)
            for (int r = 1; r <= foundationTops[f]; ++r)
                layout.foundations[f].push_back(add({foundationSuits[f], r}, true));
        std::vector<CompleteCardInfo> named;
        for (const auto& line : lines)
            for (const auto& s : line) named.push_back(FaceOf(s));
        for (const auto& s : stock) named.push_back(FaceOf(s));
        for (const auto& s : waste) named.push_back(FaceOf(s));
        std::bitset<kCardCount> namedSet = used;
        for (const auto& c : named) namedSet.set(key(c));
        std::vector<CompleteCardInfo> filler;
        for (int k = 0; k < kCardCount; ++k) {
            if (!namedSet.test(k)) filler.push_back({static_cast<CardSuit>(k / 13 + 2), k % 13 + 1});
        }
        const int room = std::min<int>(stockFiller, 24 - int(stock.size() + waste.size()));
        const int intoStock = std::min<int>(room, int(filler.size()));
        // The rest goes face down under the named cards of the non-empty lines, the filler line first.
        std::array<int, kLineCount> under{};
        int left = int(filler.size()) - intoStock;
        for (int k = 0; k < kLineCount && left > 0; ++k) {
            const int line = (fillerLine + k) % kLineCount;
            if (lines[line].empty()) continue;
            under[line] = std::min(left, kLineCapacity - int(lines[line].size()));
            left -= under[line];
        }
        EXPECT_EQ(left, 0) << "no room for the unnamed cards";
        std::size_t nextFiller = intoStock;
        for (int line = 0; line < kLineCount; ++line) {
            for (int i = 0; i < under[line]; ++i) layout.lines[line].push_back(add(filler[nextFiller++], false));
            for (const auto& s : lines[line]) layout.lines[line].push_back(add(FaceOf(s), UpOf(s)));
        }
        for (int i = 0; i < intoStock; ++i) layout.stock.push_back(add(filler[i], false));
        for (const auto& s : stock) layout.stock.push_back(add(FaceOf(s), false));
        for (const auto& s : waste) layout.stock.push_back(add(FaceOf(s), true));  // the top first, lowest index
        layout.turned = int(waste.size());
        auto table = Table::FromLayout(layout, mode, ScoreValues{});
        EXPECT_TRUE(table) << "the builder laid out an impossible table";
        return table ? *table : Table{};
    }
};

// The index of the card showing this face.
inline int CardOf(const Table& t, const std::string& text) {
    const auto face = FaceOf(text);
    for (int c = 0; c < kCardCount; ++c)
        if (t.Face(c) == face) return c;
    return -1;
}

}  // namespace klondike::test
