// The table's side of the win celebration: the win screen, the foundation cards re-stacked for the direction,
// and the order and timing in which the cards start their parts. The card engine counts the reports
// (CardManager::CheckDirectComplete) and waits for the music or a tap.
#include <array>

#include "cards/CCard.h"
#include "cards/CardTableView.h"
#include "cards/celebration/CardDirect.h"
#include "cards/celebration/CelebrationMath.h"
#include "cards/celebration/GameWin.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "engine/objects/Ref.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"

namespace {

constexpr int kRows = 13;
constexpr int kFoundations = 4;
// The foundation cards by foundation and height (0 the Ace, 12 the King).
using ResultCards = std::array<std::array<engine::Ref<CCard>, kRows>, kFoundations>;

// Anything but an explicit Right counts as left-handed, including a missing app or missing
// options.
bool IsLeftHanded() {
    AppManager* app = AppManager::Existing();
    const UserOptionData* option = app ? app->UserOption() : nullptr;
    return !option || option->card_pos != CardPos::Right;
}

// The time is tested before a frame is given up, so zero or less returns at once. Otherwise the
// wait ends on the first frame whose summed time reaches the limit, and so may run over by part of
// a frame.
engine::FrameTask WaitSeconds(float seconds) {
    for (float t = 0; t < seconds; t += engine::Time::deltaTime()) co_await engine::NextFrame{};
}

// A card that no longer exists is passed over without disturbing the timing of the ones after it.
void Play(const engine::Ref<CCard>& card, CARD_DIRECT direct, const CardDirectArgs& args = {}) {
    if (CCard* c = card.Get()) CardDirect::Of(*c).PlayDirect(direct, args);
}

engine::Transform* PictureOf(const engine::Ref<CCard>& card) {
    CCard* c = card.Get();
    return c ? c->CardTr() : nullptr;
}

// Each foundation runs its own lane of five points, side to side; far points are smaller and darker.
void FillSpeedTables() {
    for (int f = 0; f < kFoundations; ++f) {
        // Even foundations start on the left and odd ones on the right, then swap at each point:
        // foundation 0 visits x = -0.42, 0.42, -0.42, 0.42, -0.42.
        const float side = f % 2 == 0 ? -1.f : 1.f;
        for (int i = 0; i < 5; ++i) {
            const float x = (i % 2 == 0 ? side : -side) * 0.42f;
            const float y = 0.1f * celebration::Draw(-6, 5);
            // Later points draw a scale from 0.6 to 1.2, and the shade follows it from 0.7 to 1.0:
            // a scale of 0.8 gives 0.8. Point 0 is full size and full white because the first leg
            // only brings the picture to its starting line.
            const float scale = i == 0 ? 1.f : 0.6f + 0.1f * celebration::Draw(0, 6);
            CardDirect::_endPos_3[f][i] = {x, y, 0};
            CardDirect::_scale_3[f][i] = scale;
            CardDirect::_alpha_3[f][i] = i == 0 ? 1.f : 0.7f + 0.5f * (scale - 0.6f);
        }
    }
}

// The drawing order the direction wants: pile by pile for the paths that keep the piles together, row by row
// for the rest.
void Restack(const ResultCards& cards, CARD_DIRECT direct, bool leftHanded) {
    int depth = 0;
    // The depth advances even when a card is gone, so the other cards keep the depths they would
    // have had.
    auto set = [&depth](const engine::Ref<CCard>& card) {
        if (CCard* c = card.Get()) c->SetDepth(depth, false);
        depth += CardManager::_cardAddDepth;
    };
    // For foundation 2 at height 5, pile order gives step 2 * 13 + 5 = 31, while row order gives 5
    // * 4 + 2 = 22. The left-handed train counts the foundations from 3 down, which matches the
    // order in which its piles set off.
    if (direct == CARD_DIRECT::FIREWORKS || direct == CARD_DIRECT::SPEED || direct == CARD_DIRECT::TRAIN_ROT) {
        const bool down = direct == CARD_DIRECT::TRAIN_ROT && leftHanded;
        for (int n = 0; n < kFoundations; ++n)
            for (int r = 0; r < kRows; ++r) set(cards[down ? 3 - n : n][r]);
        return;
    }
    for (int r = 0; r < kRows; ++r)
        for (int f = 0; f < kFoundations; ++f) set(cards[f][r]);
}

// The cards are taken by value because this task outlives the call that starts it. The cards and
// the win screen are held through references that are checked at use, since either may go away
// during the waits.
engine::FrameTask CardDirectProc(ResultCards cards, CARD_DIRECT direct, engine::Ref<GameWin> win, bool leftHanded) {
    if (GameWin* w = win.Get()) w->StartGameWin();
    co_await WaitSeconds(0.3f);
    const engine::Vector3 center = CardDirect::_panel.center;
    switch (direct) {
        case CARD_DIRECT::JUMP_DISAPPEAR:
            // The Kings leave first and the Aces last. Thirteen rows at 0.23 seconds make about
            // three seconds, plus a frame for each card.
            for (int r = kRows - 1; r >= 0; --r) {
                for (int f = kFoundations - 1; f >= 0; --f) {
                    Play(cards[f][r], direct);
                    co_await engine::NextFrame{};
                }
                co_await WaitSeconds(0.23f);
            }
            break;
        case CARD_DIRECT::RAIN_SHOWER:
            // The shared depth counters must be back at their starting values (400, 600, 800 and
            // so on) before the first card plays, or they would carry on from an earlier
            // celebration.
            for (int i = 0; i < int(CardDirect::_depth_2.size()); ++i) CardDirect::_depth_2[i] = 400 + 200 * i;
            for (int r = kRows - 1; r >= 0; --r) {
                for (int f = kFoundations - 1; f >= 0; --f) {
                    Play(cards[f][r], direct);
                    co_await engine::NextFrame{};
                    co_await WaitSeconds(0.037f);
                }
            }
            break;
        case CARD_DIRECT::ROT_CORNER:
            // The side is drawn once, before any card starts, so the whole celebration uses the
            // same one.
            CardDirect::_isRight = engine::Random::Range(0, 2) == 0;
            for (int r = kRows - 1; r >= 0; --r) {
                for (int f = 0; f < kFoundations; ++f) Play(cards[f][r], direct, {.index = f});
                co_await engine::NextFrame{};
            }
            break;
        case CARD_DIRECT::BUTTERFLY:
            for (int r = kRows - 1; r >= 0; --r) {
                // Only foundations 0 and 1 play. Each of their cards also carries the picture of
                // the same height two foundations on, so card 1 flies with card 3 and 26 parts
                // move 52 pictures.
                for (int f = 0; f < 2; ++f)
                    Play(cards[f][r], direct, {.left = PictureOf(cards[f][r]), .right = PictureOf(cards[f + 2][r])});
                if (r > 0) co_await WaitSeconds(0.2f);
            }
            break;
        case CARD_DIRECT::FIREWORKS:
            // There are no waits here: the four rings start in the same frame and are staggered by
            // waitDelay instead. Foundation 3 spreads at once, then 2, 1 and 0 after 0.7, 1.4 and
            // 2.1 seconds, with neighbours turning opposite ways.
            for (int f = kFoundations - 1; f >= 0; --f) {
                for (int r = 0; r < kRows; ++r) {
                    Play(cards[f][r], direct,
                         {.index = r,
                          .point = center,
                          .speed = 140,
                          .isRight = f % 2 == 0,
                          .delay = 2,
                          .waitDelay = 0.7f * float(3 - f)});
                }
            }
            break;
        case CARD_DIRECT::TRAIN_ROT:
            // For either hand the index works out equal to n, the number of shunts the pile needs:
            // left-handed, foundation 3 gets 0 and foundation 0 gets 3. Within a pile the King has
            // cardIndex 0 and drops first.
            for (int n = 0; n < kFoundations; ++n) {
                const int f = leftHanded ? kFoundations - 1 - n : n;
                for (int r = 0; r < kRows; ++r) {
                    Play(cards[f][r], direct,
                         {.index = leftHanded ? 3 - f : f,
                          .point = center,
                          .speed = 600,
                          .isRight = leftHanded,
                          .delay = 1.2f,
                          .waitDelay = 1.1f,
                          .moveWait = 0.1f,
                          .cardIndex = kRows - 1 - r});
                    if (!leftHanded) co_await engine::NextFrame{};
                }
            }
            break;
        case CARD_DIRECT::SHOT:
            for (int r = kRows - 1; r >= 0; --r) {
                for (int f = kFoundations - 1; f >= 0; --f) {
                    Play(cards[f][r], direct);
                    co_await WaitSeconds(0.15f);
                }
            }
            break;
        case CARD_DIRECT::SPEED:
            // The tables have to be complete before the first card starts, because the running
            // cards read them. Refilling them here gives each celebration new lanes.
            FillSpeedTables();
            for (int r = kRows - 1; r >= 0; --r) {
                for (int f = 0; f < kFoundations; ++f) {
                    Play(cards[f][r], direct, {.endPosIndex = f});
                    co_await WaitSeconds(0.03f);
                }
            }
            break;
    }
}

}  // namespace

// Returns false unless the four foundations are full and their cards are active with a picture.
// That is settled before the celebration number, the depths or the win screen are touched.
bool CardTableView::StartCelebration(CARD_DIRECT direct) {
    const klondike::Table& table = _cards.Table();
    ResultCards cards;
    for (int f = 0; f < kFoundations; ++f) {
        if (table.FoundationSize(f) != kRows) return false;
        for (int r = 0; r < kRows; ++r) {
            CCard* card = Card(table.FoundationCard(f, r));
            if (!card || !card->gameObject().activeInHierarchy() || !card->CardTr()) return false;
            cards[f][r] = card;
            // Every card gets its part now, also those that only ride along (the butterfly's right-hand cards), so
            // each picture is put back when its card is next placed.
            CardDirect::Of(*card);
        }
    }
    // The new number marks off reports from an earlier celebration, so it must change before any
    // card of this one starts.
    ++CardDirect::_celebration;
    // The panel is looked up before the task starts, since the task takes its centre from here
    // after the opening wait.
    CardDirect::_panel = CardPanelPoints::Find();
    const bool leftHanded = IsLeftHanded();
    Restack(cards, direct, leftHanded);
    GameWin* win = GameWin::Ensure(&_cards.transform());
    _celebrationProc.Stop();
    _celebrationProc = _cards.StartTask(CardDirectProc(cards, direct, engine::Ref<GameWin>(win), leftHanded));
    return true;
}

// This stops the starting of further cards but leaves the win screen open; closing it is up to
// EndCelebration.
void CardTableView::SkipCelebration() {
    _celebrationProc.Stop();
    // A report still on its way belongs to a celebration that is over.
    ++CardDirect::_celebration;
}

void CardTableView::EndCelebration() {
    _celebrationProc.Stop();
    if (GameWin* win = GameWin::Existing()) win->StopGameWin(false);
}
