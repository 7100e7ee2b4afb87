// The table's companions as the view plays them: the hint ghost that keeps flying until the hint is cleared, and
// the card backs of the shuffle. Both run as tasks of the card engine's object, so whatever ends them (the hint
// cleared, the cards given back, the table switched off or destroyed) gives their pooled objects back.
#include <map>
#include <utility>
#include <vector>

#include "cards/CCard.h"
#include "cards/CardTableView.h"
#include "cards/effects/CHintCard.h"
#include "cards/effects/CShuffleCard.h"
#include "cards/effects/CardEffectTargets.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "framework/core/ObjectPool.h"

using klondike::Zone;

namespace {

constexpr int kHintDepth = 500;
constexpr float kShuffleStep = 0.1f;
constexpr float kShuffleSettle = 1;
constexpr float kTopOnlyOffset = 0.15f;

POOL_NAME GhostKind(POOL_NAME suit) {
    const int value = static_cast<int>(suit);
    return value >= 2 && value <= 5 ? static_cast<POOL_NAME>(value + 4) : POOL_NAME::HEARTHINT;
}

// The ghost in flight; whatever ends the display switches it off.
struct GhostGuard {
    engine::Ref<CHintCard> ghost;
    bool Flying() const {
        const CHintCard* g = ghost.Get();
        return g && !g->_isReturn && g->gameObject().activeSelf();
    }
    ~GhostGuard() {
        if (Flying()) ghost.Get()->ObjectOff();
    }
};

engine::FrameTask PlayHintProc(CardManager* cards, int card, engine::Vector3 end) {
    GhostGuard guard;
    while (cards->_isHIntPlay) {
        CCard* hinted = cards->_wholeCardList[card];
        ObjectPool* pool = ObjectPool::Instance();
        CHintCard* ghost = hinted && pool ? pool->GetObject<CHintCard>(GhostKind(hinted->_poolName)) : nullptr;
        if (!ghost) co_return;
        guard.ghost = ghost;
        ghost->InitHintCard(hinted, hinted->transform().position(), end, kHintDepth);
        while (guard.Flying() && cards->_isHIntPlay) co_await engine::NextFrame{};
    }
}

void ShowSprites(CCard& card, bool on) {
    for (engine::UISprite* s : {card._cardSpr, card._frontSpr, card._backSpr, card._numberSpr})
        if (s) s->gameObject().SetActive(on);
    if (card._numberSpr2) card._numberSpr2->gameObject().SetActive(on && card._isTwoNumber);
}

struct ShuffleFlight {
    int card;
    engine::Vector3 start;
    bool topOnly;
};

// Every back still flying when the shuffle's animation is cut short goes back, and its card shows again; card
// input comes back either way.
struct ShuffleGuard {
    CardManager* cards;
    std::vector<std::pair<engine::Ref<CShuffleCard>, engine::Ref<CCard>>> out;
    std::vector<engine::Ref<CCard>> stock;
    ~ShuffleGuard() {
        for (auto& card : stock)
            if (CCard* c = card.Get()) c->OffAppearCardShuffleDepth();
        for (auto& [back, card] : out) {
            if (CShuffleCard* b = back.Get(); b && !b->_isReturn) b->ObjectOff();
            if (CCard* c = card.Get()) ShowSprites(*c, true);
        }
        CardManager::_canCardClick = true;
        cards->_isCardProcessing = false;
    }
};

engine::FrameTask ShuffleProc(CardManager* cards, std::vector<ShuffleFlight> flights) {
    ShuffleGuard guard{cards, {}, {}};
    cards->_isCardProcessing = true;
    CardManager::_canCardClick = false;
    // The stock's cards lie low meanwhile, so that the backs flying in pass over them.
    const klondike::Table& table = cards->Table();
    for (int p = 0; p < table.StockListSize(); ++p) {
        if (CCard* card = cards->_wholeCardList[table.StockListCard(p)]) {
            card->OnAppearCardShuffleDepth();
            guard.stock.emplace_back(card);
        }
    }
    for (std::size_t k = 0; k < flights.size(); ++k) {
        const ShuffleFlight& f = flights[k];
        CCard* card = cards->_wholeCardList[f.card];
        ObjectPool* pool = ObjectPool::Instance();
        CShuffleCard* back = card && pool ? pool->GetObject<CShuffleCard>(POOL_NAME::SHUFFLECARD) : nullptr;
        if (back) {
            ShowSprites(*card, false);
            engine::Ref<CCard> ref(card);
            guard.out.emplace_back(back, ref);
            const std::string backName = card->_backSpr ? card->_backSpr->spriteName() : "";
            const int depth = card->_backSpr ? card->_backSpr->depth() : card->_depth;
            back->SetShuffleCard(
                f.start, card->transform().position(), card->_currentCardId, backName,
                [ref](bool) {
                    if (CCard* c = ref.Get()) ShowSprites(*c, true);
                },
                depth, f.topOnly);
        }
        if (k + 1 < flights.size())
            for (float t = 0; t < kShuffleStep; t += engine::Time::deltaTime()) co_await engine::NextFrame{};
    }
    for (float t = 0; t < kShuffleSettle; t += engine::Time::deltaTime()) co_await engine::NextFrame{};
}

bool RightHanded() {
    AppManager* app = AppManager::Instance();
    const UserOptionData* option = app ? app->UserOption() : nullptr;
    return !option || option->card_pos == CardPos::Right;
}

}  // namespace

engine::Vector3 CardTableView::PileTarget(klondike::Pile to) const {
    const klondike::Table& table = _cards.Table();
    const int top = to.zone == Zone::BOTTOM ? table.LineTop(to.index) : table.FoundationTop(to.index);
    if (const CCard* card = Card(top)) return card->transform().position();
    return to.zone == Zone::BOTTOM ? _cards.GetBasePos(to.index) : _cards.GetAPos(to.index);
}

void CardTableView::ShowHint(int card, klondike::Pile to) {
    _playHintProc.Stop();
    if (!Card(card) || !_cards.gameObject().activeInHierarchy()) return;
    _playHintProc = _cards.StartTask(PlayHintProc(&_cards, card, PileTarget(to)));
}

void CardTableView::StopCompanions() {
    _playHintProc.Stop();
    _shuffleProc.Stop();
}

void CardTableView::OnShuffled() {
    const klondike::Table& table = _cards.Table();
    // Each new face flies in from where that face lay before.
    std::map<std::pair<POOL_NAME, int>, engine::Vector3> seenAt;
    for (int i = 0; i < klondike::kCardCount; ++i)
        if (const CCard* card = Card(i)) seenAt[{card->_poolName, card->_cardNum}] = card->transform().position();
    for (int i = 0; i < klondike::kCardCount; ++i) {
        CCard* card = Card(i);
        if (!card) continue;
        const CompleteCardInfo& face = table.Face(i);
        if (card->_cardNum == face._cardNum && card->_poolName == static_cast<POOL_NAME>(face._poolName)) continue;
        card->SetPosition(card->transform().localPosition(), i, face._cardNum, static_cast<POOL_NAME>(face._poolName));
    }
    PlaceAllAtOnce();

    std::vector<ShuffleFlight> flights;
    for (int l = 0; l < klondike::kLineCount; ++l) {
        for (int h = 0; h < table.LineSize(l); ++h) {
            const int c = table.LineCard(l, h);
            if (table.IsFaceUp(c) || !Card(c)) continue;
            const CompleteCardInfo& face = table.Face(c);
            auto it = seenAt.find({static_cast<POOL_NAME>(face._poolName), face._cardNum});
            flights.push_back({c, it != seenAt.end() ? it->second : Card(c)->transform().position(), false});
        }
    }
    // With nothing hidden on the lines the stock cards make a short trip aside and back.
    if (flights.empty()) {
        const float side = RightHanded() ? -kTopOnlyOffset : kTopOnlyOffset;
        for (int p = 0; p < table.StockListSize(); ++p) {
            const int c = table.StockListCard(p);
            if (!Card(c)) continue;
            const engine::Vector3 at = Card(c)->transform().position();
            flights.push_back({c, {at.x + side, at.y, 0}, true});
        }
    }
    _shuffleProc.Stop();
    if (flights.empty() || !_cards.gameObject().activeInHierarchy()) return;
    _shuffleProc = _cards.StartTask(ShuffleProc(&_cards, std::move(flights)));
}

void CardTableView::FlyingGoldCard(int goldCardId, int card, bool isMagic) {
    // A card found by the magic item shows on the foundation its card flies to, once it has landed there.
    const CCard* found = isMagic ? nullptr : Card(card);
    const engine::Vector3 at = found ? found->transform().position() : RestPosition(card);
    engine::Ref<CardManager> cards(&_cards);
    CardEffects::Targets().FlyingGoldCard(goldCardId, at, isMagic, [cards] {
        if (CardManager* c = cards.Get()) c->IsFlyingGoldCardPlay = false;
    });
}
