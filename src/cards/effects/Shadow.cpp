/*
 * Slides a shadow out from under a held card and back again. SetPosition attaches and sizes it,
 * ObjectOn slides it out, and ObjectOff slides it back before Go detaches it, returns it to the
 * pool and tells the card.
 */
#include "cards/effects/Shadow.h"

#include <algorithm>
#include <string>

#include "cards/CCard.h"
#include "cards/effects/EffectCommon.h"
#include "data/app/AppManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"

void Shadow::Awake() {
    CObject::Awake();
    _shadowTr = BindChild("Sprite");
    _shadow = Bind<engine::UISprite>("Sprite");
}

CObject* Shadow::SetPosition(CObject* card, int cardCount, int depth) {
    auto* held = dynamic_cast<CCard*>(card);
    // Anything but a CCard, null included, leaves the shadow as it was.
    if (!held || !_shadow || !_shadowTr) return this;
    AppManager* app = AppManager::Instance();
    const int deck = app && app->UserItem() ? app->UserItem()->currentCardDeck : 1;
    const std::string atlas = "Cards/" + std::to_string(deck);
    if (!_shadow->atlas() || _shadow->atlasName() != atlas) _shadow->SetAtlas(atlas);
    if (_shadow->spriteName().empty()) _shadow->SetSpriteName(std::string(_shadowName));
    _parentCard = held;
    _speed = 15;
    _isShadowProcessing = false;
    transform().SetParent(&held->transform(), false);
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalScale({1, 1, 1});
    _shadowTr->SetLocalPosition(_start);
    _shadow->SetDepth(depth);
    // Each card adds 35 to the height: a count of 3 gives 150 + 105 = 255.
    _shadow->SetDimensions(_dimension.x, _dimension.y + 35 * std::max(cardCount, 0));
    return this;
}

void Shadow::SetShadowDepth(int depth) {
    // One below the given depth, to draw behind the card; SetPosition uses its depth unchanged.
    if (_shadow) _shadow->SetDepth(depth - 1);
}

void Shadow::ObjectOn() {
    _isActive = true;
    gameObject().SetActive(true);
    // Cancels a slide back still under way, which would otherwise end by returning this shadow to
    // the pool.
    _endMoveProc.Stop();
    _moveProc = StartTask(Slide(_end, false));
}

engine::FrameTask Shadow::Slide(engine::Vector3 to, bool thenGo) {
    _isShadowProcessing = true;
    // Starts from the present place, so a slide interrupted halfway turns round without a jump.
    const engine::Vector3 from = _shadowTr ? _shadowTr->localPosition() : to;
    float t = 0;
    while (t < 1) {
        t += engine::Time::smoothDeltaTime() * _speed;
        if (_shadowTr) _shadowTr->SetLocalPosition(from + (to - from) * std::clamp(t, 0.0f, 1.0f));
        if (t >= 1) break;
        co_await engine::NextFrame{};
    }
    _isShadowProcessing = false;
    if (thenGo) Go(true);
}

void Shadow::ObjectOff() {
    // Under no card, or not shown, there is nothing to slide back under.
    if (!_parentCard || !gameObject().activeInHierarchy()) {
        Go(true);
        return;
    }
    _moveProc.Stop();
    _endMoveProc.Stop();
    _endMoveProc = StartTask(Slide(_start, true));
}

void Shadow::OffNow() {
    Go(true);
}

void Shadow::OffOnNewGmae() {
    // For a new game: the shadow goes at once and the card's ShadowEnd is not called.
    Go(false);
}

void Shadow::Go(bool tellCard) {
    _moveProc.Stop();
    _endMoveProc.Stop();
    _isShadowProcessing = false;
    // Kept in a local, since the link is cleared before the shadow enters the pool and the card is
    // told afterwards.
    CCard* card = _parentCard.Get();
    _parentCard = nullptr;
    effects::GiveBack(*this, POOL_NAME::SHADOW);
    // A card that has taken a new shadow meanwhile keeps that one.
    if (tellCard && card && card->_shadow.Get() == this) card->ShadowEnd(false);
}
