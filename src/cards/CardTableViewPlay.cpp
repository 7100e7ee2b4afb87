// How the view plays what the table did. Every call first lays the cards where the table now says (PlaceAllAtOnce),
// then sends each card that the change moved on a flight from where the player last saw it to that resting place;
// the cards lying on a moved card ride along as children of its transform. Each animation reports its end to the
// card engine once (CCardAnimationEnd.h).
#include <array>
#include <cmath>
#include <optional>

#include "cards/CCard.h"
#include "cards/CCardAnimationEnd.h"
#include "cards/CardBasePos.h"
#include "cards/CardTableView.h"
#include "cards/manager/CardManager.h"
#include "engine/objects/Transform.h"
#include "engine/timing/FrameTask.h"
#include "framework/sound/SoundManager.h"

using klondike::MoveKind;
using klondike::MoveRecord;
using klondike::Zone;

namespace {

// A card as the player saw it before the table changed.
struct Seen {
    bool valid = false;
    engine::Vector3 world;
    bool faceUp = false;
    Zone zone = Zone::TOP;
    int depth = 1;
};
using SeenTable = std::array<Seen, klondike::kCardCount>;

bool Moved(engine::Vector3 a, engine::Vector3 b) {
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) > 1e-4f;
}

// One card whose place changed by itself (not merely riding on a moved card), with where it comes from.
struct Mover {
    int card;
    engine::Vector3 endLocal;
    int endDepth;
};

constexpr int kDealFrameStep = 3;

void PlayCardMove() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEFT(SoundClip::CARD_MOVE, 1);
}

}  // namespace

bool CardTableView::PlaysDealAnimation() const {
    return true;
}

bool CardTableView::AnimatesMoves() const {
    return true;
}

namespace {

SeenTable Look(const CardTableView& view, const klondike::Table& table) {
    SeenTable seen;
    for (int i = 0; i < klondike::kCardCount; ++i) {
        const CCard* card = view.Card(i);
        if (!card) continue;
        seen[i] = {true, card->transform().position(), card->_status == CARD_STATUS::FRONT, table.ZoneOf(i),
                   card->_depth};
    }
    return seen;
}

// The cards the change moved by themselves, in table order (lines, foundations, stock). Each is put back where
// it was seen, under its new parent, ready to fly.
std::vector<Mover> Movers(const CardTableView& view, const klondike::Table& table, const SeenTable& seen) {
    std::vector<Mover> movers;
    std::array<bool, klondike::kCardCount> moved{};
    auto consider = [&](int i) {
        CCard* card = view.Card(i);
        if (!card || !seen[i].valid) return;
        const engine::Vector3 now = card->transform().position();
        moved[i] = Moved(now, seen[i].world);
        if (!moved[i]) return;
        const int below = table.ZoneOf(i) == Zone::TOP ? -1 : table.CardBelow(i);
        // A card that keeps its place on a moved card rides along.
        if (below >= 0 && moved[below] && view.Card(below)) {
            const engine::Vector3 belowNow = view.Card(below)->transform().position();
            const engine::Vector3 d1 = now - seen[i].world;
            const engine::Vector3 d2 = belowNow - seen[below].world;
            if (!Moved(d1, d2)) return;
        }
        movers.push_back({i, card->transform().localPosition(), card->_depth});
    };
    for (int l = 0; l < klondike::kLineCount; ++l)
        for (int h = 0; h < table.LineSize(l); ++h) consider(table.LineCard(l, h));
    for (int f = 0; f < klondike::kFoundationCount; ++f)
        for (int h = 0; h < table.FoundationSize(f); ++h) consider(table.FoundationCard(f, h));
    for (int p = 0; p < table.StockListSize(); ++p) consider(table.StockListCard(p));
    for (const Mover& m : movers) {
        CCard* card = view.Card(m.card);
        engine::Transform* parent = card->transform().parent();
        card->transform().SetLocalPosition(parent ? parent->InverseTransformPoint(seen[m.card].world)
                                                  : seen[m.card].world);
    }
    return movers;
}

int WasteSlot(const klondike::Table& table, int card) {
    for (int k = 0; k < table.Turned(); ++k)
        if (table.WasteCard(k) == card) return std::min(k, 2);
    return -1;
}

}  // namespace

void CardTableView::OnDealt(bool /*isRetry*/) {
    CCard::NewTableGeneration();
    EnsureCards();
    PlaceAllAtOnce();
    const klondike::Table& table = _cards.Table();
    // The tableau cards wait on the stock, face down, each on its own; they join their parents as they leave.
    struct Pending {
        int card;
        engine::Transform* parent;
        engine::Vector3 endLocal;
        int endDepth;
    };
    std::vector<Pending> pending;
    const engine::Vector3 stock = _cards._backCardPos ? _cards._backCardPos->position() : engine::Vector3{};
    for (int i = 0; i < klondike::kTableauCount; ++i) {
        CCard* card = Card(i);
        if (!card || table.ZoneOf(i) != Zone::BOTTOM) continue;
        pending.push_back({i, card->transform().parent(), card->transform().localPosition(), card->_depth});
    }
    for (const Pending& p : pending) {
        CCard* card = Card(p.card);
        card->transform().SetParent(&_cards.transform(), true);
        card->transform().SetPosition(stock);
        card->FirstEventSetDepth(CCard::_DEFAULTDEPTH);
    }
    // One card leaves every few frames; a deal stopped half way (the table switched off) lays the cards that had
    // not left yet and still reports them, so the card engine's count of landings completes.
    _cards.StartTask([](CardTableView* view, std::vector<Pending> cards, uint64_t generation) -> engine::FrameTask {
        struct Rest {
            CardTableView* view;
            std::vector<Pending>* cards;
            std::size_t next = 0;
            uint64_t generation;
            ~Rest() {
                if (generation != CCard::_tableGeneration) return;
                for (std::size_t k = next; k < cards->size(); ++k) {
                    const Pending& p = (*cards)[k];
                    if (CCard* card = view->Card(p.card)) {
                        card->transform().SetPosition(p.parent ? p.parent->TransformPoint(p.endLocal) : p.endLocal);
                        card->SetDepth(p.endDepth, false);
                    }
                    card_reports::FirstEvent();
                }
            }
        } rest{view, &cards, 0, generation};
        while (rest.next < cards.size()) {
            // A deal laid anew meanwhile has its own.
            if (generation != CCard::_tableGeneration) co_return;
            const Pending p = cards[rest.next++];
            if (CCard* card = view->Card(p.card)) {
                if (p.parent) card->transform().SetParent(p.parent, true);
                card->CardFirstEvent(p.endLocal, p.endDepth);
            } else {
                card_reports::FirstEvent();
            }
            if (rest.next < cards.size())
                for (int f = 0; f < kDealFrameStep; ++f) co_await engine::NextFrame{};
        }
    }(this, std::move(pending), CCard::_tableGeneration));
}

void CardTableView::OnMoveApplied(const MoveRecord& record, bool isAuto) {
    const klondike::Table& table = _cards.Table();
    const SeenTable seen = Look(*this, table);
    PlaceAllAtOnce();
    const std::vector<Mover> movers = Movers(*this, table, seen);
    const bool isComplete = _cards._isAutoCompleteYes;
    bool reported = false;
    auto owe = [&reported] {
        reported = true;
        return true;
    };
    int lastRecycled = -1;
    for (const Mover& m : movers)
        if (record.kind == MoveKind::Recycle && table.ZoneOf(m.card) == Zone::TOP) lastRecycled = m.card;

    std::optional<MagicFlight> magic;
    for (const Mover& m : movers) {
        CCard* card = Card(m.card);
        const Seen& was = seen[m.card];
        const bool upNow = table.IsFaceUp(m.card);
        if (record.kind == MoveKind::Magic && table.ZoneOf(m.card) != Zone::TOP) {
            // The magic card takes its own flight; the cards it leaves behind slide down to their places.
            if (m.card == record.card) {
                magic = MagicFlight{m.card, was.depth, was.faceUp, m.endLocal, m.endDepth, record.preArrivals};
            } else {
                card->MoveCard([](CCard*) { PlayCardMove(); });
            }
        } else if (record.kind == MoveKind::Draw && table.ZoneOf(m.card) == Zone::TOP && upNow && !was.faceUp) {
            const int slot = WasteSlot(table, m.card);
            const bool isTop = m.card == table.WasteTop();
            if (table.Mode() == klondike::DrawMode::One) {
                owe();
                card->CardAppearProc(isComplete, m.endLocal, m.endDepth);
            } else {
                const float speed = (record.drawCount >= 3 ? 0.8f : 1.0f) + 0.2f * float(std::max(slot, 0));
                if (isTop) owe();
                card->CardAppearThree(m.endLocal, m.endDepth, isTop, speed);
            }
        } else if (record.kind == MoveKind::Recycle && table.ZoneOf(m.card) == Zone::TOP) {
            const bool isLast = m.card == lastRecycled;
            if (isLast) owe();
            card->ResetCardAppear(m.endDepth, isComplete, isLast, m.endLocal);
        } else if (table.ZoneOf(m.card) == Zone::TOP && was.zone == Zone::TOP) {
            card->MoveToAppearPoses(m.endLocal, WasteSlot(table, m.card));
        } else if (m.card == record.card && (isAuto || isComplete)) {
            owe();
            // A tapped card earns its combo marks as a dropped one does; they count when it lands.
            if (record.kind == MoveKind::ToPile) card->NoteMoveMarks(record, nullptr);
            const int below = table.CardBelow(m.card);
            if (table.ZoneOf(m.card) == Zone::RESULT && below < 0) {
                card->MoveToResult(m.endLocal, m.endDepth, isComplete);
            } else if (below >= 0) {
                card->MoveToCard(m.endLocal, m.endDepth, isComplete, table.ZoneOf(m.card) == Zone::RESULT);
            } else {
                card->MoveToBottom(m.endLocal, isComplete);
            }
        } else {
            // A hand drop lies where it was let go: at its place at once.
            card->transform().SetLocalPosition(m.endLocal);
        }
    }
    // A card the move left face up on top of its line turns over.
    for (int i = 0; i < klondike::kCardCount; ++i) {
        CCard* card = Card(i);
        if (!card || !seen[i].valid || seen[i].faceUp || !table.IsFaceUp(i) || table.ZoneOf(i) != Zone::BOTTOM)
            continue;
        card->RotateForward();
        if (magic && record.parentWasDown && i == record.from) magic->turnedUp = i;
    }
    if (record.kind == MoveKind::Magic) {
        PlayMagic(magic);
        return;
    }
    if (!reported) _cards.OnMoveAnimationEnd();
}

void CardTableView::OnUndoApplied(const MoveRecord& record) {
    const klondike::Table& table = _cards.Table();
    const SeenTable seen = Look(*this, table);
    PlaceAllAtOnce();
    const std::vector<Mover> movers = Movers(*this, table, seen);
    // A card the undone move had turned up goes face down again first; the card going back onto it waits.
    engine::TaskHandle turnedBack;
    for (int i = 0; i < klondike::kCardCount; ++i) {
        CCard* card = Card(i);
        if (!card || !seen[i].valid || !seen[i].faceUp || table.IsFaceUp(i) || table.ZoneOf(i) != Zone::BOTTOM)
            continue;
        card->SetIsComboCard(false);
        card->SetActiveCard(false);
        turnedBack = card->Flip(false);
    }
    std::vector<std::pair<const Mover*, UNDO_KIND>> flights;
    for (const Mover& m : movers) {
        const Seen& was = seen[m.card];
        const Zone now = table.ZoneOf(m.card);
        const int below = now == Zone::TOP ? -1 : table.CardBelow(m.card);
        UNDO_KIND kind;
        if (now == Zone::TOP && !table.IsFaceUp(m.card)) {
            kind = UNDO_KIND::APPEARTOBASE;
        } else if (now == Zone::TOP && was.zone == Zone::TOP && !was.faceUp) {
            kind = UNDO_KIND::BASETOAPPEAR;
        } else if (now == Zone::TOP && was.zone == Zone::TOP) {
            // A waste card shifting aside for the one coming back.
            Card(m.card)->MoveToAppearPoses(m.endLocal, WasteSlot(table, m.card));
            continue;
        } else if (now == Zone::TOP) {
            kind = UNDO_KIND::TOP;
        } else if (below >= 0) {
            kind = UNDO_KIND::CARD;
        } else {
            kind = now == Zone::RESULT ? UNDO_KIND::RESULT : UNDO_KIND::BOTTOM;
        }
        flights.emplace_back(&m, kind);
    }
    // Every undo flight lowers the count once; the last one clears the processing flag.
    _cards._canUndoCount = static_cast<int>(flights.size());
    _cards._isCardProcessing = !flights.empty();
    for (const auto& [m, kind] : flights) Card(m->card)->UndoCard(kind, record, m->endLocal, m->endDepth, turnedBack);
}
