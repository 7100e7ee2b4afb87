/*
 * Lays the card objects where the rules table says they lie, and wires the card engine to its
 * scene. CardTable::Wire creates the view and hands it to the CardManager, whose card list and
 * slots the view works on. For a restore, EnsureCards fills that list from the pool, then
 * PlaceAllAtOnce resets links and slots and places the cards pile by pile. The view takes
 * positions from the table and does not change it; a missing card object is skipped.
 */
#include "cards/CardTableView.h"

#include <algorithm>

#include "cards/CCard.h"
#include "cards/CardBasePos.h"
#include "cards/manager/CardManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "framework/core/ObjectPool.h"

using klondike::Zone;

CCard* CardTableView::Card(int index) const {
    return index >= 0 && index < klondike::kCardCount ? _cards._wholeCardList[index] : nullptr;
}

void CardTableView::EnsureCards() {
    ObjectPool* pool = ObjectPool::Instance();
    const klondike::Table& table = _cards.Table();
    const engine::Vector3 stock = _cards._backCardPos ? _cards._backCardPos->localPosition() : engine::Vector3{};
    for (int i = 0; i < klondike::kCardCount; ++i) {
        // A reference into the manager's list, so a card taken from the pool is kept there.
        // Without a pool the entry stays null.
        CCard*& card = _cards._wholeCardList[i];
        if (!card && pool) card = pool->GetObject<CCard>(POOL_NAME::CARD);
        if (!card) continue;
        const CompleteCardInfo& face = table.Face(i);
        card->SetPosition(stock, i, face._cardNum, static_cast<POOL_NAME>(face._poolName));
    }
}

engine::Vector3 CardTableView::RestPosition(int card) const {
    const klondike::Table& table = _cards.Table();
    auto at = [](engine::Transform* t) { return t ? t->position() : engine::Vector3{}; };
    switch (table.ZoneOf(card)) {
        case Zone::TOP: {
            if (!table.IsFaceUp(card)) return at(_cards._backCardPos);
            // Waste cards beyond the third share the last spot: with five turned, k = 0, 1, 2 use
            // spots 0, 1, 2, and k = 3 and 4 use spot 2 as well.
            for (int k = 0; k < table.Turned(); ++k)
                if (table.WasteCard(k) == card) return at(_cards._appearCardPoses[std::min(k, 2)]);
            return at(_cards._backCardPos);
        }
        case Zone::BOTTOM: {
            const int line = table.PileOf(card);
            engine::Vector3 p = at(_cards._cardBasePoses[line]);
            CCard* base = Card(table.LineCard(line, 0));
            const float scale = base && base->transform().parent() ? base->transform().parent()->lossyScale().y : 1;
            // Each card beneath adds the step of its own face: over two hidden cards and one open
            // card, the offset is two back steps plus one front step, times the parent's world
            // scale.
            for (int h = 0; h < table.HeightOf(card); ++h) {
                const bool up = table.IsFaceUp(table.LineCard(line, h));
                p.y += (up ? CCard::_childPosition.y : CCard::_childBackPosition.y) * scale;
            }
            return p;
        }
        case Zone::RESULT:
            return at(_cards._upCardBasePoses[table.PileOf(card)]);
    }
    return {};
}

void CardTableView::PlaceSlots() {
    const klondike::Table& table = _cards.Table();
    for (int l = 0; l < klondike::kLineCount; ++l)
        if (CardBasePos* slot = _cards._botBase[l]) slot->SetActive(table.LineSize(l) == 0);
    for (int f = 0; f < klondike::kFoundationCount; ++f) {
        if (CardBasePos* slot = _cards._upBase[f]) {
            // Preset to 1 and lowered through SetResultCard, so that whatever the old count was it
            // ends at 0, with the child link cleared and the collider on. A foundation with cards
            // is emptied too, as its cards are laid afterwards.
            slot->_resultCount = 1;
            slot->SetResultCard(false);
        }
    }
}

// Sets one card's state from the table and attaches it to the card below or to its slot. The card
// below must already be in place, so piles are laid from the bottom up.
void CardTableView::PlaceCard(int index) {
    CCard* card = Card(index);
    if (!card) return;
    const klondike::Table& table = _cards.Table();
    const bool up = table.IsFaceUp(index);
    const Zone zone = table.ZoneOf(index);
    // Stopped before anything is set, so an earlier move cannot go on shifting the card from its
    // new place.
    card->_movdBackProc.Stop();
    card->_isOnPress = false;
    card->_isOnDrag = false;
    card->NullTempCard(true, true);
    card->_position = static_cast<CARD_POSITION>(zone);
    // For a foundation card this holds the foundation's number, not a tableau line.
    card->_cardLine = zone == Zone::TOP ? CARD_LINE::NONE : static_cast<CARD_LINE>(table.PileOf(index));
    card->_status = up ? CARD_STATUS::FRONT : CARD_STATUS::BACK;
    card->_isActiveCard = table.IsMovable(index);
    card->_resultPosCount = table.Arrivals(index);
    card->InitRotation();
    if (zone == Zone::TOP) {
        if (_cards._backCardPos) card->transform().SetParent(&_cards.transform(), true);
        card->transform().SetPosition(RestPosition(index));
        int depth = CCard::_DEFAULTDEPTH;
        // Waste depth falls as k grows: with three turned, k = 0 gets 2 + 2 * _cardAddDepth and k
        // = 2 gets 2. Cards not turned keep the default depth.
        for (int k = 0; k < table.Turned(); ++k)
            if (table.WasteCard(k) == index) depth = 2 + CardManager::_cardAddDepth * (table.Turned() - 1 - k);
        card->SetDepth(depth, false);
        return;
    }
    const int below = table.CardBelow(index);
    if (below >= 0 && Card(below)) {
        card->SetParent(Card(below), true);
    } else if (zone == Zone::BOTTOM) {
        card->SetParent(_cards._botBase[table.PileOf(index)], CARD_POSITION::BOTTOM, true);
    } else {
        card->SetParent(_cards._upBase[table.PileOf(index)], CARD_POSITION::RESULT, true);
    }
    // A foundation card under another one is not movable; SetParent has said so.
    card->_isActiveCard = table.IsMovable(index);
}

void CardTableView::PlaceAllAtOnce(bool /*includeHeld*/) {
    const klondike::Table& table = _cards.Table();
    // A pass of its own before any placing, because PlaceCard builds new links as it goes and a
    // later clearing would touch those.
    for (CCard* card : _cards._wholeCardList)
        if (card) card->ClearLinks();
    PlaceSlots();
    for (int l = 0; l < klondike::kLineCount; ++l)
        for (int h = 0; h < table.LineSize(l); ++h) PlaceCard(table.LineCard(l, h));
    for (int f = 0; f < klondike::kFoundationCount; ++f)
        for (int h = 0; h < table.FoundationSize(f); ++h) PlaceCard(table.FoundationCard(f, h));
    for (int p = 0; p < table.StockListSize(); ++p) PlaceCard(table.StockListCard(p));
    // The sprite shows under the same condition that lets BackCardButton turn the waste back.
    if (_cards._refreshSpr) _cards._refreshSpr->gameObject().SetActive(table.HiddenStockCount() == 0);
}

void CardTableView::OnRestored() {
    EnsureCards();
    PlaceAllAtOnce();
}

int CardTableView::CardDepth(int card) const {
    const CCard* c = Card(card);
    return c ? c->_depth : 0;
}

void CardTableView::SetIsComboCard(int card, bool value) {
    CCard* c = Card(card);
    if (!c) return;
    c->_isComboCard = value;
    // The engine is walking its list of targets: the card's own release would change it under the walk.
    if (!value) {
        c->_getComboProc.Stop();
        c->OffComboTimer();
    }
}

void CardTableView::PlayTutorialComboAni(int card) {
    CCard* c = Card(card);
    if (c && _cards._tutorialComboAni) c->PlayTutorialComboAni(*_cards._tutorialComboAni);
}

void CardTableView::ReturnAllCards() {
    StopCompanions();
    // Taken by reference so the manager's entries become null, which makes the next EnsureCards
    // fetch cards from the pool again.
    for (CCard*& card : _cards._wholeCardList) {
        if (card) card->ObjectOff();
        card = nullptr;
    }
}

void BackCardButton::OnClick() {
    CardManager* cards = CardManager::Instance();
    // Ignored while cards are being processed, while clicks are off, or unless _clickCardIndex is
    // at -1.
    if (!cards || cards->_isCardProcessing || !CardManager::_canCardClick || cards->_clickCardIndex != -1) return;
    if (cards->Match().GetGameStatus() != IMatchController::kGAMEPLAY) return;
    if (cards->Table().HiddenStockCount() == 0) cards->ResetAppearCard(false);
}

void CardTable::Start() {
    Wire();
}

void CardTable::Wire() {
    CardManager* cards = GetComponent<CardManager>();
    // Without a CardManager this returns before _wired is set, so a later call can still do the
    // wiring.
    if (!cards || _wired) return;
    _wired = true;
    // Slots are bound and the view is set before CardManagerAwake, so both are there when it runs.
    cards->BindTable();
    cards->SetTableView(std::make_shared<CardTableView>(*cards));
    cards->CardManagerAwake();
    cards->SwitchCardPos();
    cards->SwitchBgColor();
}
