// Frames of a real match, headless, with the scene and the HUD: the game launched as a returning player, the start
// tap given through the engine's input and the deal landed, then tables of every size laid out through the game's
// own stored-match record. A frame is one step of the game: update, animations and the draw list.
#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>

#include "HeadlessGame.h"
#include "MatchDriver.h"
#include "cards/CCard.h"
#include "cards/manager/CardManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"

namespace {

// The game in a match on a folder of its own, its first start run by the game executable.
class Match {
public:
    bool Start() {
        if (!_folder.made() || !bench::RunGameOnce(_folder.path())) return false;
        _game.emplace(_folder.path());
        if (!bench::ReachLobbyAsReturningPlayer(*_game)) return false;
        _cards = bench::TapStartUntilDealt(*_game);
        return _cards != nullptr;
    }

    bench::HeadlessGame& game() { return *_game; }
    CardManager& cards() { return *_cards; }

private:
    // Declared first so that it goes last, after the game has closed its files in it.
    bench::TempFolder _folder{"vellotide-match"};
    std::optional<bench::HeadlessGame> _game;
    CardManager* _cards = nullptr;
};

// The cards the top card of the first line hangs from in the scene, as a line nests its cards.
int CardsUnderFirstLineTop(CardManager& cards) {
    const int top = cards.Table().LineTop(0);
    CCard* card = top < 0 ? nullptr : cards._wholeCardList[static_cast<std::size_t>(top)];
    int under = 0;
    for (engine::Transform* t = card ? card->transform().parent() : nullptr; t; t = t->parent())
        under += t->gameObject().GetComponent<CCard>() != nullptr;
    return under;
}

void Report(benchmark::State& state, Match& match) {
    state.counters["quads"] = double(match.game().Quads());
    int inLines = 0;
    for (int size : bench::LineSizes(match.cards())) inLines += size;
    // What the table holds when the measure ends: a layout the game had rearranged would show here.
    state.counters["cards_in_lines"] = inLines;
    state.counters["nested_under_top"] = CardsUnderFirstLineTop(match.cards());
}

void FramesOf(benchmark::State& state, const std::optional<bench::TableLayout>& layout) {
    engine::Log::SetQuiet(true);
    Match match;
    if (!match.Start()) {
        state.SkipWithError("no dealt match");
        return;
    }
    if (layout && !bench::LayOut(match.game(), match.cards(), *layout)) {
        state.SkipWithError("the layout was not taken");
        return;
    }
    for (auto _ : state) match.game().Step();
    Report(state, match);
}

// The deal as it lands.
void BM_MatchFrameDealt(benchmark::State& state) {
    FramesOf(state, std::nullopt);
}
BENCHMARK(BM_MatchFrameDealt)->Unit(benchmark::kMillisecond);

// A finger holding the top card of the last line and moving it about the table.
void BM_MatchFrameDragging(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    Match match;
    if (!match.Start()) {
        state.SkipWithError("no dealt match");
        return;
    }
    CCard* card = match.cards()._wholeCardList[static_cast<std::size_t>(match.cards().Table().LineTop(6))];
    const auto from = card ? bench::TouchPointOf(card->gameObject()) : std::nullopt;
    if (!from) {
        state.SkipWithError("the last line's top card cannot be touched");
        return;
    }
    bench::HeadlessGame& game = match.game();
    game.TouchDown(*from);
    game.Step();
    int frame = 0;
    const auto moveTo = [&] {
        const float t = float(frame++) * bench::kFrameTime;
        game.TouchMove({from->x - 150 + 80 * std::cos(t * 3), from->y - 200 + 80 * std::sin(t * 2)});
    };
    for (int i = 0; i < 5; ++i) {  // the drag is picked up
        moveTo();
        game.Step();
    }
    for (auto _ : state) {
        moveTo();
        game.Step();
    }
    state.counters["dragged"] = card->_isOnDrag ? 1 : 0;
    Report(state, match);
    game.TouchUp(*from);
    game.Step();
}
BENCHMARK(BM_MatchFrameDragging)->Unit(benchmark::kMillisecond);

// Every card on the tableau, four lines of 13 face-up cards.
void BM_MatchFrameFourLinesOf13(benchmark::State& state) {
    FramesOf(state, bench::FourLinesOf13());
}
BENCHMARK(BM_MatchFrameFourLinesOf13)->Unit(benchmark::kMillisecond);

// One line of N cards; the others on the foundations and in the stock. A line of 19 should cost no more than a
// line of 7 by much: the draw walk is linear in the cards drawn.
void BM_MatchFrameOneLine(benchmark::State& state) {
    FramesOf(state, bench::OneLine(int(state.range(0))));
}
BENCHMARK(BM_MatchFrameOneLine)->Arg(7)->Arg(13)->Arg(19)->Unit(benchmark::kMillisecond);

}  // namespace
