// Every deal the game ships is winnable: the solution committed beside it plays to a win through the rules core,
// and the preset tables, the deal files and the tutorial's moves agree with each other.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Cards.h"
#include "Generator.h"
#include "Replay.h"
#include "cards/klondike/DealFile.h"
#include "cards/klondike/Search.h"
#include "cards/klondike/Table.h"

namespace {

// Bounds both the file loop, which reads 1.txt to 50.txt in each mode's folder, and the file part
// of a preset's game number.
constexpr int kFiles = 50;

// A path that can't be opened gives an empty string, not an error, so the callers notice a missing
// file by what they then fail to find in it. Binary mode keeps the line ends as they are stored.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A final newline adds no extra entry, but a blank line in the middle does count as one and would
// shift every solution after it to the wrong deal.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The two lists are paired by position: solutions[i] is the winning play of deals[i].
struct Shipped {
    std::vector<klondike::NumberedDeal> deals;
    std::vector<std::string> solutions;
};

// One folder and name lead to both halves: the deals under the assets and the solutions under the
// test data. An unreadable piece is reported without stopping, so the caller still gets whatever
// was parsed.
Shipped Load(const std::string& folder, const std::string& name) {
    const auto file = klondike::ParseDealFile(ReadText(std::string(VT_ASSETS_DIR) + "/Deck/" + folder + "/" + name));
    EXPECT_TRUE(file.badPieces.empty()) << folder << "/" << name;
    return {file.deals, Lines(ReadText(std::string(VT_TEST_DATA_DIR) + "/deals/" + folder + "/" + name))};
}

TEST(ShippedDeals, EveryFileDealReplaysToAWin) {
    for (const auto& [folder, drawCount] : {std::pair{"OneCard", 1}, std::pair{"ThreeCard", 3}}) {
        for (int f = 1; f <= kFiles; ++f) {
            const std::string name = std::to_string(f) + ".txt";
            const auto shipped = Load(folder, name);
            ASSERT_FALSE(shipped.deals.empty()) << folder << "/" << name;
            ASSERT_EQ(shipped.deals.size(), shipped.solutions.size()) << folder << "/" << name;
            for (std::size_t i = 0; i < shipped.deals.size(); ++i) {
                // Deals are numbered from 0 in file order. The preset test depends on this when it
                // uses the last four digits of a game number as an index.
                EXPECT_EQ(shipped.deals[i].number, static_cast<int>(i));
                const auto moves = dealgen::DecodeSolution(shipped.solutions[i]);
                ASSERT_TRUE(moves) << folder << "/" << name << " deal " << i;
                EXPECT_TRUE(dealgen::ReplayWins(dealgen::DealOf(shipped.deals[i].deal), drawCount, *moves))
                    << folder << "/" << name << " deal " << i;
            }
        }
    }
}

// A preset row names a file deal by its game number (file × 10000 + place in the file) and holds that deal.
TEST(ShippedDeals, PresetRowsAreFileDealsOfTheirMode) {
    for (const auto& [table, folder] :
         {std::pair{"ExportKLONDIKE_EASY", "OneCard"}, std::pair{"ExportKLONDIKE_HARD", "ThreeCard"}}) {
        const std::string text = ReadText(std::string(VT_ASSETS_DIR) + "/JsonData/" + table + ".json");
        std::set<int> numbers;
        for (const auto& line : Lines(text)) {
            // One row a line: {"id": n, "GameNo": g, "Deck": "..."}
            const auto number = line.find("\"GameNo\": ");
            // Lines without both keys are passed over. The minimum of 100 numbers at the end keeps
            // a changed row format from skipping everything and still passing.
            const auto deck = line.find("\"Deck\": \"");
            if (number == std::string::npos || deck == std::string::npos) continue;
            // The key with its colon and space is 10 characters long, and stoi stops at the comma
            // after the digits. A game number of 120007 would mean file 12.txt, place 7, so
            // deals[7].
            const int gameNo = std::stoi(line.substr(number + 10));
            // The deal runs from behind the 9-character key to the last quote on the line, so
            // "Deck" has to stay the row's last text field.
            const std::string dealText = line.substr(deck + 9, line.rfind('"') - (deck + 9));
            EXPECT_TRUE(numbers.insert(gameNo).second) << table << " repeats " << gameNo;
            ASSERT_GE(gameNo / 10000, 1);
            ASSERT_LE(gameNo / 10000, kFiles);
            const auto deals = Load(folder, std::to_string(gameNo / 10000) + ".txt").deals;
            ASSERT_LT(gameNo % 10000, static_cast<int>(deals.size())) << table << " " << gameNo;
            const auto deal = CompleteCardDeckList::Parse(dealText);
            ASSERT_TRUE(deal) << table << " " << gameNo;
            EXPECT_EQ(*deal, deals[gameNo % 10000].deal) << table << " " << gameNo;
        }
        EXPECT_GE(numbers.size(), 100u) << table;
    }
}

// The tutorial's eight moves are legal in turn, a tap on each moving card picks the tutorial's target, and the
// committed win starts with them.
TEST(ShippedDeals, TutorialDealFitsTheTutorialMoves) {
    const auto shipped = Load("Tutorial", "tutorial.txt");
    ASSERT_EQ(shipped.deals.size(), 1u);
    ASSERT_EQ(shipped.solutions.size(), 1u);
    const auto moves = dealgen::DecodeSolution(shipped.solutions[0]);
    ASSERT_TRUE(moves);
    const auto tutorial = dealgen::TutorialMoves();
    // Must come before the comparison below, which reads as many moves from the solution as the
    // tutorial has.
    ASSERT_GE(moves->size(), tutorial.size());
    EXPECT_TRUE(std::equal(tutorial.begin(), tutorial.end(), moves->begin()));
    EXPECT_TRUE(dealgen::ReplayWins(dealgen::DealOf(shipped.deals[0].deal), 1, *moves));

    const auto& deal = shipped.deals[0].deal;
    auto table = klondike::Table::Deal(deal, klondike::DrawMode::One);
    // The table names a card by its place in the deal, so a tutorial card is looked up there
    // first. A card not found would give the deal's size, which is no card's index.
    auto indexOf = [&](dealgen::Card card) {
        const auto cards = dealgen::DealOf(deal);
        return static_cast<int>(std::find(cards.begin(), cards.end(), card) - cards.begin());
    };
    for (std::size_t step = 0; step < tutorial.size(); ++step) {
        const int card = indexOf(tutorial[step].card);
        // The last tutorial card still lies in the stock. It has to be on top before the draw, so
        // that one turn brings it onto the waste where it can be tapped.
        if (step + 1 == tutorial.size()) {
            ASSERT_EQ(table.StockTop(), card) << "the stock's top card is the nine of spades";
            table.Apply({klondike::MoveKind::Draw});
        }
        const auto target = klondike::TapTarget(table, card);
        ASSERT_TRUE(target) << "tutorial move " << step + 1;
        // A tutorial move says only "to the foundation", while the tap names a pile: pile 0 at
        // step 4, the fifth move, and pile 1 at any other foundation step.
        const auto expected = tutorial[step].to == dealgen::kToFoundation
                                  ? klondike::Pile::Foundation(step == 4 ? 0 : 1)
                                  : klondike::Pile::Line(tutorial[step].to);
        EXPECT_EQ(target->to, expected) << "tutorial move " << step + 1;
        ASSERT_TRUE(table.IsLegal(*target));
        // Each move is played before the next tap is judged, since the target depends on the table
        // left by the moves before it.
        table.Apply(*target);
    }
}

// The generator and its seed give the committed files: the first deals of a file of each mode, sampled.
TEST(ShippedDeals, GeneratorReproducesTheFirstDealsOfAFile) {
    const dealgen::GeneratorOptions options;
    dealgen::Solver solver(20);
    for (const auto& [folder, drawCount] : {std::pair{"OneCard", 1}, std::pair{"ThreeCard", 3}}) {
        const auto shipped = Load(folder, "1.txt");
        const auto generated = dealgen::GenerateFile(drawCount, 1, 2, options, solver);
        ASSERT_EQ(generated.size(), 2u);
        for (std::size_t i = 0; i < generated.size(); ++i) {
            // Both the deal and its solution text must match, so a solver change that finds
            // another winning line fails here even when the deals stay the same.
            EXPECT_EQ(dealgen::DealOf(shipped.deals[i].deal), generated[i].deal) << folder << " deal " << i;
            EXPECT_EQ(dealgen::EncodeSolution(generated[i].solution), shipped.solutions[i]) << folder << " deal " << i;
        }
    }
}

}  // namespace
