/*
 * Flies reward pictures (coins, shop icons, stars, a won card) across the screen, each moved frame
 * by frame by a coroutine task. An entry call, SetPosition or Init, places the object and stores
 * what the flight needs before the task starts, because the task reads those fields. The task ends
 * with an arrival effect or callback. The pooled flyers then go back through ObjectOff, which also
 * resets state that must not leak into the next flight of the same object.
 */
#include "cards/effects/RewardFlyers.h"

#include <algorithm>

#include "cards/effects/CardEffectTargets.h"
#include "cards/effects/EffectCommon.h"
#include "data/app/AppManager.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Random.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "framework/core/ObjectPool.h"

namespace {

// Resizes the sprite as well as measuring it: MakePixelPerfect changes the width and height that
// are then read back. No sprite gives an empty Dimension.
Dimension NaturalSize(engine::UISprite* sprite) {
    if (!sprite) return {};
    sprite->MakePixelPerfect();
    return {sprite->width(), sprite->height()};
}

}  // namespace

// ---- FlyingCoinGroup ----

void FlyingCoinGroup::Start(engine::Transform* node, const engine::Vector3* position, float speed) {
    // Both fields are set before ObjectOn, since the flight it starts reads _speed. Callers that
    // give only a node pass a null position.
    _isMove = true;
    _speed = speed;
    effects::PlaceOverTopBar(*this, node, position);
    ObjectOn();
}

CObject* FlyingCoinGroup::SetPosition(engine::Transform* node) {
    Start(node, nullptr, 0.5f);
    return this;
}

void FlyingCoinGroup::SetPosition(engine::Transform* node, float speed) {
    Start(node, nullptr, speed);
}

CObject* FlyingCoinGroup::SetPosition(engine::Transform* node, engine::Vector3 position) {
    Start(node, &position, 0.5f);
    return this;
}

void FlyingCoinGroup::ObjectOn() {
    if (_sprite) _sprite->SetSpriteName(std::string(AppManager::GetCoinSprNames(COIN_SPR_KIND::RESULT)));
    Fly(CoinFlyProc());
}

engine::FrameTask FlyingCoinGroup::CoinFlyProc() {
    if (_playCoinSound) effects::PlayEFT(SoundClip::COIN_UP, 0.7f);
    // Read once, at take-off: a counter that moves during the flight is not followed.
    const engine::Vector3 end = CardEffects::CounterPosition(CardEffects::Targets().CoinIcon());
    effects::SpeedingFlight flight = DipFlight(end, -5, _speed);
    while (flight.Step(transform(), end)) co_await engine::NextFrame{};
    _isMove = false;
    CardEffects::Targets().PlayCoinAni(true);
    ObjectOff();
}

void FlyingCoinGroup::ObjectOff() {
    _isMove = false;
    // Clearing _playCoinSound mutes one flight only; it is set again here so the next user of the
    // pooled object gets the sound.
    _playCoinSound = true;
    effects::GiveBack(*this, POOL_NAME::FLYINGCOINGROUP);
}

// ---- The shop's flyers ----

std::string_view FlyingShopItem::IconName(ITEM_KIND kind) {
    switch (kind) {
        case ITEM_KIND::HINT:
            return "shophint";
        case ITEM_KIND::UNDO:
            return "shopundo";
        case ITEM_KIND::SHUFFLE:
            return "shopshuffle";
        case ITEM_KIND::MAGIC:
            return "shopmagic";
    }
    // A value outside the listed kinds ends up with the hint icon.
    return "shophint";
}

void ShopFlyer::Awake() {
    CObject::Awake();
    _icon = Bind<engine::UISprite>("icon");
}

void ShopFlyer::Launch(engine::Vector3 startPos, engine::Vector3 endPos, engine::Transform* parent,
                       const std::string& spriteName) {
    _startPos = startPos;
    _endPos = endPos;
    // With no parent given and no top panel either, the flyer stays under the parent it already
    // has.
    if (!parent) parent = CardEffects::Targets().TopPanel();
    if (parent) transform().SetParent(parent, false);
    transform().SetLocalScale({1, 1, 1});
    // Set after the parent, so that changing parents cannot shift the start point.
    transform().SetPosition(startPos);
    if (_icon) _icon->SetSpriteName(spriteName);
    // Measured after the name is set, as the natural size belongs to the sprite now shown;
    // moveProc shrinks or grows from it.
    _originalDimension = NaturalSize(_icon);
    ObjectOn();
}

void ShopFlyer::ObjectOn() {
    _isActive = true;
    gameObject().SetActive(true);
    StartTask(moveProc());
}

engine::FrameTask ShopFlyer::moveProc() {
    // A curve whose middle is its start is the straight line.
    const engine::Vector3 mid = _dips ? effects::DipPoint(_startPos, _endPos, -15, 15, -20, -10) : _startPos;
    float progress = 0;
    while (progress < 1) {
        // Doubling the frame time makes the flight last half a second: at 60 frames a second a
        // step adds 1/30, so about 30 steps.
        progress += engine::Time::deltaTime() * 2;
        transform().SetPosition(effects::Curve(_startPos, mid, _endPos, progress));
        effects::SetSize(_icon, effects::LerpSize(_originalDimension, _dimension, progress));
        // The last step may overshoot, say from 0.98 to 1.01. Leaving without another wait lets
        // the exact end values below replace it in the same frame.
        if (progress >= 1) break;
        co_await engine::NextFrame{};
    }
    transform().SetPosition(_endPos);
    effects::SetSize(_icon, _dimension);
    // Must come before ObjectOff, which clears the callback in both subclasses.
    Arrive();
    ObjectOff();
}

void FlyingShopItem::Init(ITEM_KIND kind, engine::Vector3 startPos, engine::Vector3 endPos,
                          std::function<void(int, ITEM_KIND)> action) {
    _action = std::move(action);
    _itemKind = kind;
    Launch(startPos, endPos, nullptr, std::string(IconName(kind)));
}

void FlyingShopItem::Arrive() {
    // Taken out of the field before the call, so it runs at most once per Init. The explicit null
    // is needed because a moved-from std::function is left in an unspecified state.
    auto action = std::move(_action);
    _action = nullptr;
    if (action) action(1, _itemKind);
}

void FlyingShopItem::ObjectOff() {
    // A flyer put away before it arrives drops its callback uncalled, along with whatever that
    // captured.
    _action = nullptr;
    effects::GiveBack(*this, POOL_NAME::SHOPITEM);
}

void FlyingShopStar::Init(engine::Vector3 startPos, engine::Vector3 endPos, std::function<void(int, bool)> action,
                          engine::Transform* parent, const std::string& spriteName) {
    _action = std::move(action);
    // No sprite name means the ordinary star. The flag is also handed to the callback on arrival,
    // so the buyer can tell which of the two has landed.
    isStar = spriteName.empty();
    Launch(startPos, endPos, parent, isStar ? "resultStar" : spriteName);
}

void FlyingShopStar::Arrive() {
    auto action = std::move(_action);
    _action = nullptr;
    if (action) action(1, isStar);
}

void FlyingShopStar::ObjectOff() {
    _action = nullptr;
    effects::GiveBack(*this, POOL_NAME::SHOPSTAR);
}

// ---- FlyingStar ----

void FlyingStar::Awake() {
    CObject::Awake();
    _starSpr = Bind<engine::UISprite>("Star");
    _starAni = _starSpr ? _starSpr->gameObject().GetComponent<engine::Animation>() : nullptr;
    _bg = Bind<engine::UISprite>("Bg");
}

// Starts the flight itself through ObjectOn. The star begins at _endDimension, 32 x 32: despite
// the names, _startDimension (98 x 92) is its size at the centre, and it shrinks to _endDimension
// again on the way to the counter.
CObject* FlyingStar::SetPosition(engine::Transform* node) {
    _isMove = true;
    effects::PlaceOverTopBar(*this, node);
    effects::SetSize(_starSpr, _endDimension);
    if (_bg) _bg->gameObject().SetActive(false);
    ObjectOn();
    return this;
}

void FlyingStar::ObjectOn() {
    _isActive = true;
    gameObject().SetActive(true);
    StartTask(MoveProc());
}

engine::FrameTask FlyingStar::MoveProc() {
    const engine::Vector3 start = transform().position();
    const engine::Vector3 centre{0, 0, 0};
    float progress = 0;
    while (progress < 1) {
        // Five times the frame time brings the star to the centre in 0.2 seconds. Halfway, at u =
        // 0.5, it measures 65 x 62.
        progress += engine::Time::smoothDeltaTime() * 5;
        const float u = std::min(progress, 1.0f);
        transform().SetPosition(start + (centre - start) * u);
        effects::SetSize(_starSpr, effects::LerpSize(_endDimension, _startDimension, u));
        co_await engine::NextFrame{};
    }
    transform().SetPosition(centre);
    effects::SetSize(_starSpr, _startDimension);
    if (_bg) _bg->gameObject().SetActive(true);
    if (_starAni) _starAni->Play();
    // Without a pool or a free burst the star simply flies on without one.
    if (ObjectPool* pool = ObjectPool::Instance())
        if (CObject* burst = pool->GetObject(POOL_NAME::STAREFFECT)) burst->SetPosition(&transform())->ObjectOn();
    for (float waited = 0; waited < 0.4f; waited += engine::Time::deltaTime()) co_await engine::NextFrame{};

    if (_bg) _bg->gameObject().SetActive(false);
    // Read after the pause, so the second leg aims at where the counter is now, not where it was
    // at launch.
    const engine::Vector3 end = CardEffects::CounterPosition(CardEffects::Targets().ComboCounter());
    effects::SpeedingFlight flight{.start = centre,
                                   .mid = kMiddle,
                                   .speed = 0.6f,
                                   .gain = 4.5f,
                                   .widget = _starSpr,
                                   .from = _startDimension,
                                   .to = _endDimension};
    while (flight.Step(transform(), end)) co_await engine::NextFrame{};
    effects::SetSize(_starSpr, _endDimension);
    CardEffects::Targets().PlayComboAni();
    _isMove = false;
    ObjectOff();
}

void FlyingStar::ObjectOff() {
    // Cleared here as well as in MoveProc, so a star put away in mid-flight still releases the
    // card waiting on it.
    _isMove = false;
    effects::GiveBack(*this, POOL_NAME::FLYINGSTAR);
}

// ---- FlyingWelcomeCard ----

void FlyingWelcomeCard::Awake() {
    _transform = &transform();
    _cardTr = BindChild("Texture");
    _particle = Bind<engine::ParticleSystem>("Particle");
}

// Relies on Awake having found the child; without it the call does nothing. Card 3 gets the
// texture "CardShop/3_SHOP_F".
void FlyingWelcomeCard::SetCardId(int cardId) {
    if (!_cardTr) return;
    if (auto* texture = _cardTr->gameObject().GetComponent<engine::UITexture>())
        texture->SetTexture("CardShop/" + std::to_string(cardId) + "_SHOP_F");
}

void FlyingWelcomeCard::Init(engine::Transform* from, engine::Vector3 end, std::function<void()> action) {
    _action = std::move(action);
    _end = end;
    // Position and rotation are both read before the change of parent below, which could alter
    // them. Without a source the card starts from its own pose.
    _start = from ? from->position() : transform().position();
    const engine::Quaternion rotation = from ? from->rotation() : transform().rotation();
    if (engine::GameObject* root = engine::GameObject::Find("UI Root"))
        transform().SetParent(&root->transform(), false);
    transform().SetLocalScale(_startScale);
    transform().SetRotation(rotation);
    transform().SetPosition(_start);
    StartTask(FlyProc());
}

engine::FrameTask FlyingWelcomeCard::FlyProc() {
    for (float hold = 0; hold < 1; hold += engine::Time::deltaTime() * 2) co_await engine::NextFrame{};
    // Out to one side or the other, chosen fairly, and up.
    const int d = engine::Random::Range(0, 2) == 0 ? engine::Random::Range(7, 15) : engine::Random::Range(-15, -7);
    // With d = 10 the middle point lies 1.0 to the right of the start, and a height roll of 20
    // puts it 2.6 above.
    const engine::Vector3 mid{_start.x + 0.1f * d, _start.y + 0.13f * engine::Random::Range(15, 25),
                              0.3f * (_end.z - _start.z)};
    effects::SpeedingFlight flight{.start = _start, .mid = mid, .speed = _speed, .gain = 0.7f};
    while (flight.Step(transform(), _end)) {
        if (_cardTr) {
            // Progress can pass 1 on the last step; the clamp keeps the scale from going below
            // zero.
            _cardTr->SetLocalScale(engine::Vector3::Lerp(_startScale, _endScale, std::min(flight.progress, 1.0f)));
            const engine::Vector3 e = _cardTr->localEulerAngles();
            _cardTr->SetLocalEulerAngles({e.x, e.y, e.z + _rotSpeed * engine::Time::smoothDeltaTime()});
        }
        co_await engine::NextFrame{};
    }
    if (_particle) _particle->Stop();
    if (_onArrive) _onArrive();
    for (float waited = 0; waited < 1; waited += engine::Time::deltaTime()) co_await engine::NextFrame{};
    // The callback is moved to a local and called last: the caller may destroy this object from
    // then on, so no member may be touched after it.
    auto action = std::move(_action);
    _action = nullptr;
    if (action) action();
}
