/*
 * Builds ghost copies of a card and the cards on it and flies them to a target. InitHintCard
 * copies the card, walks its ChildCard chain, takes a pooled rider for each child and then calls
 * ObjectOn to start the flight. Riders run no task of their own; they move because they are
 * parented to the top ghost. When the flight ends, ObjectOff sends back the riders and then the
 * ghost itself.
 */
#include "cards/effects/CHintCard.h"

#include <algorithm>
#include <string>

#include "cards/CCard.h"
#include "cards/effects/EffectCommon.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "engine/objects/Fields.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "framework/core/ObjectPool.h"

namespace {

// Text that names none of the four hint pools gives nullopt, and ReadFields then leaves _poolName
// as it was.
std::optional<POOL_NAME> HintKind(std::string_view text) {
    for (POOL_NAME kind : {POOL_NAME::SPADEHINT, POOL_NAME::DIAMONDHINT, POOL_NAME::CLOVERHINT, POOL_NAME::HEARTHINT})
        if (EnumName(kind) == text) return kind;
    return std::nullopt;
}

// Falls back to deck 1 when the application or its user items are not there.
int CurrentDeck() {
    AppManager* app = AppManager::Instance();
    const UserItemData* items = app ? app->UserItem() : nullptr;
    return items ? items->currentCardDeck : 1;
}

// The atlas is not copied here; CopyCard sets it through SetAtlas before the first copy. A missing
// sprite on either side leaves the target as it was.
void CopySprite(engine::UISprite* to, const engine::UISprite* from) {
    if (!to || !from) return;
    to->SetSpriteName(from->spriteName());
    to->SetColor(from->color());
    to->transform().SetLocalPosition(from->transform().localPosition());
    to->SetDimensions(from->width(), from->height());
}

}  // namespace

void CHintCard::ReadFields(const engine::Fields& fields) {
    if (auto name = fields.String("poolName"))
        if (auto kind = HintKind(*name)) _poolName = *kind;
}

void CHintCard::Awake() {
    CObject::Awake();
    _widget = GetComponent<engine::UIWidget>();
    _numberSpr = Bind<engine::UISprite>("Number");
    _numberSpr2 = Bind<engine::UISprite>("Number2");
    _frontSpr = Bind<engine::UISprite>("Front");
    _sprite = Bind<engine::UISprite>("Sprite");
}

void CHintCard::SetAtlas(int id) {
    const std::string atlas = "Cards/" + std::to_string(id);
    for (engine::UISprite* s : {_numberSpr, _numberSpr2, _frontSpr, _sprite})
        if (s && s->atlasName() != atlas) s->SetAtlas(atlas);
}

// The card has chosen its rank, face and picture sprites, colours and rank places by the deck's rules; the ghost
// shows the same.
void CHintCard::CopyCard(const CCard& card, bool isTwoNumber, int depth) {
    SetAtlas(CurrentDeck());
    // A reused ghost still has the 0.2 alpha its last flight ended on.
    if (_widget) _widget->SetAlpha(1);
    CopySprite(_numberSpr, card._numberSpr);
    if (_numberSpr2) {
        _numberSpr2->gameObject().SetActive(isTwoNumber);
        // A card without a second rank sprite lends its first one for both places.
        if (isTwoNumber) CopySprite(_numberSpr2, card._numberSpr2 ? card._numberSpr2 : card._numberSpr);
    }
    CopySprite(_frontSpr, card._frontSpr);
    CopySprite(_sprite, card._cardSpr);
    if (_sprite && !effects::IsCardSuit(card._poolName)) _sprite->SetSpriteName("");
    // The parts stack upwards from the given depth: for 100 the widget gets 100, the face 101, the
    // picture 102 and the ranks 103. The step between riders, _cardAddDepth, has to be larger than
    // 3 or neighbouring ghosts would share depths.
    if (_widget) _widget->SetDepth(depth);
    if (_frontSpr) _frontSpr->SetDepth(depth + 1);
    if (_sprite) _sprite->SetDepth(depth + 2);
    if (_numberSpr) _numberSpr->SetDepth(depth + 3);
    if (_numberSpr2) _numberSpr2->SetDepth(depth + 3);
}

CObject* CHintCard::InitHintCard(CCard* card, engine::Vector3 startPos, engine::Vector3 endPos, int depth) {
    if (!card) return this;
    _endPos = endPos;
    if (CardManager* cards = CardManager::Instance()) transform().SetParent(&cards->transform(), true);
    transform().SetPosition(startPos);
    transform().SetLocalScale({1, 1, 1});
    _isTwoNumber = card->_isTwoNumber;
    _isAcard = card->_isAcard;
    CopyCard(*card, _isTwoNumber, depth);
    // Must be set before ObjectOn, which starts the flight only for a ghost that is not a child.
    _isChild = false;

    // All riders hang directly under the top ghost, not under one another, so the offset adds up:
    // -35, -70, -105 and so on.
    engine::Vector3 offset = _localPos;
    int childDepth = depth + CardManager::_cardAddDepth;
    _hintCard.clear();
    ObjectPool* pool = ObjectPool::Instance();
    for (CCard* child = card->ChildCard(); child && pool; child = child->ChildCard()) {
        const int suit = static_cast<int>(child->_poolName);
        // Relies on the order of POOL_NAME: each suit's hint pool must sit four values after the
        // suit. Cards that are not of a suit borrow the heart ghost.
        const POOL_NAME kind =
            effects::IsCardSuit(child->_poolName) ? static_cast<POOL_NAME>(suit + 4) : POOL_NAME::HEARTHINT;
        auto* rider = pool->GetObject<CHintCard>(kind);
        if (!rider) continue;
        rider->InitHintChildCard(this, child, offset, childDepth);
        _hintCard.emplace_back(rider);
        offset.y += _localPos.y;
        childDepth += CardManager::_cardAddDepth;
    }
    ObjectOn();
    return this;
}

void CHintCard::InitHintChildCard(CHintCard* card, CCard* child, engine::Vector3 localPos, int depth) {
    if (!card || !child) return;
    _isTwoNumber = card->_isTwoNumber;
    _isAcard = card->_isAcard;
    CopyCard(*child, child->_isTwoNumber, depth);
    // The parent is changed without keeping the world position, then scale and position are set in
    // the top ghost's space, so nothing is left of the rider's earlier use.
    transform().SetParent(&card->transform(), false);
    transform().SetLocalScale({1, 1, 1});
    transform().SetLocalPosition(localPos);
    _isChild = true;
    ObjectOn();
}

void CHintCard::ObjectOn() {
    _isActive = true;
    gameObject().SetActive(true);
    if (!_isChild) _hintProc = StartTask(HintProc());
}

engine::FrameTask CHintCard::HintProc() {
    // The flight starts from wherever the ghost stands, so InitHintCard has to place it before
    // ObjectOn.
    const engine::Vector3 start = transform().position();
    float t = 0;
    while (t < 1) {
        t += engine::Time::smoothDeltaTime();
        const float u = std::clamp(t, 0.0f, 1.0f);
        transform().SetPosition(start + (_endPos - start) * u);
        // Above 1 it draws opaque: the ghost holds for about the first 0.38 s, then fades to 0.2.
        if (_widget) _widget->SetAlpha(std::clamp(1.5f - 1.3f * u, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
    transform().SetPosition(_endPos);
    // ObjectOff stops _hintProc, so the handle is emptied first; otherwise the task would stop
    // itself while still running.
    _hintProc = {};
    ObjectOff();
}

void CHintCard::ObjectOff() {
    _hintProc.Stop();
    transform().SetParent(nullptr, true);
    // Riders hold no riders of their own, so this call goes one level deep. The references are
    // tested because a rider may already be gone.
    for (auto& rider : _hintCard)
        if (CHintCard* r = rider.Get()) r->ObjectOff();
    _hintCard.clear();
    _isChild = false;
    effects::GiveBack(*this, _poolName);
}
