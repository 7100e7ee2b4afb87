/*
 * Runs the table's pooled flyers and bursts, and two plain components, as frame tasks. For the
 * flyers a Flying call stores the settings and places the object, then ObjectOn switches it on and
 * starts the task, which reads its start from the transform; placing must therefore come before
 * ObjectOn. A pooled object ends in ObjectOff, which hands it back through GiveBack under its own
 * pool kind. The gold card is the long case: two tasks and a tween share its _isMove, _target and
 * _landed. ParticleExtention and Rot stay with their node and can be played again.
 */
#include "cards/effects/FlyingObjects.h"

#include <algorithm>

#include "cards/effects/CardEffectTargets.h"
#include "cards/effects/EffectCommon.h"
#include "cards/manager/CardManager.h"
#include "data/tables/DataManager.h"
#include "engine/motion/Animation.h"
#include "engine/motion/Tween.h"
#include "engine/objects/Fields.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"

// ---- CFlyingObject ----

void CFlyingObject::Awake() {
    CObject::Awake();
    _sprite = Bind<engine::UISprite>("Sprite");
}

void CFlyingObject::Flying(engine::Vector3 startPos, engine::Vector3 descPos, const std::string& spriteName,
                           Dimension startDimension, Dimension endDimension, float delay,
                           std::function<void(CFlyingObject*)> onComplete, engine::Transform* parent,
                           bool isSelfDestroy, bool isEffect, float speed) {
    gameObject().SetActive(true);
    if (parent) transform().SetParent(parent, false);
    transform().SetLocalScale({1, 1, 1});
    _descPos = descPos;
    _existDescPos = true;
    _start = startDimension;
    _end = endDimension;
    _delay = delay;
    _onComplete = std::move(onComplete);
    _isSelfDestroy = isSelfDestroy;
    _isEffectSound = isEffect;
    _speed = speed;
    if (_sprite) _sprite->SetSpriteName(spriteName);
    effects::SetSize(_sprite, _start);
    // Set after the parent, because SetParent with false does not keep the world place, and before
    // ObjectOn, because CoinFlyRoutine takes its start from here.
    transform().SetPosition(startPos);
    ObjectOn();
}

void CFlyingObject::ObjectOn() {
    _isActive = true;
    _isMove = true;
    gameObject().SetActive(true);
    // A flight still running is ended first, or two tasks would move the same object.
    _flyProc.Stop();
    _flyProc = StartTask(CoinFlyRoutine());
}

engine::FrameTask CFlyingObject::CoinFlyRoutine() {
    const engine::Vector3 start = transform().position();
    const engine::Vector3 end = _descPos;
    if (_delay > 0) {
        // Only the sprite's object is hidden during the delay; the flyer itself stays active
        // because it carries this task.
        if (_sprite) _sprite->gameObject().SetActive(false);
        for (float t = 0; t < _delay; t += engine::Time::deltaTime()) co_await engine::NextFrame{};
        if (_sprite) _sprite->gameObject().SetActive(true);
    }
    // The middle point lies -0.5 to 1.4 from the start in x and 1.1 to 2 below it in y. At speed
    // 0.5 and the default gain of 1, progress after T seconds is about 0.5 T + T * T / 2, so the
    // flight takes about one second.
    effects::SpeedingFlight flight{.start = start,
                                   .mid = effects::DipPoint(start, end, -5, 15, -20, -10),
                                   .speed = _speed,
                                   .widget = _sprite,
                                   .from = _start,
                                   .to = _end};
    while (flight.Step(transform(), end)) co_await engine::NextFrame{};
    _isMove = false;
    if (_isEffectSound) {
        // The sprite name picks the sound: a missing sprite or another name gets the coin sound.
        const bool star = _sprite && _sprite->spriteName() == "resultStar";
        effects::PlayEFT(star ? SoundClip::STAR_INSERT : SoundClip::COIN_INSERT, 1);
    }
    OnFlyComplete();
}

void CFlyingObject::OnFlyComplete() {
    _flyProc.Stop();
    // Taken out of the member before the call, so a callback that runs ObjectOff, which clears
    // _onComplete, does not destroy the function it is running in.
    auto done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done) done(this);
    if (_isSelfDestroy) ObjectOff();
}

// Called before arrival, this drops the callback without running it, so a flight cut short is not
// reported.
void CFlyingObject::ObjectOff() {
    _flyProc.Stop();
    _isMove = false;
    _onComplete = nullptr;
    effects::GiveBack(*this, POOL_NAME::CFLYINGOBJECT);
}

// ---- CFlyingGoldCard ----

void CFlyingGoldCard::Awake() {
    CObject::Awake();
    _sprite = Bind<engine::UISprite>("icon");
    _menu = Bind<engine::UISprite>("icon/menu");
    _ani = _sprite ? _sprite->gameObject().GetComponent<engine::Animation>() : nullptr;
    _fxStar = Bind<engine::ParticleSystem>("fx_star");
    _fxGet = Bind<engine::ParticleSystem>("fx_popcard_getgoldcard");
    _fxShow = Bind<engine::ParticleSystem>("fx_popcard_showgoldcard");
}

// Values outside the named ranks, such as 0 or 14, come back as plain digits.
std::string CFlyingGoldCard::GetNumber(int value) {
    switch (value) {
        case 1:
            return "A";
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        default:
            return std::to_string(value);
    }
}

std::string CFlyingGoldCard::FrameName(int id) {
    // Groups of five by integer division: 5 gives 4 / 5 + 1 = 1, 6 gives 2, 20 gives 4. The clamp
    // keeps 0 at 1 and 21 at 4.
    return "menu" + std::to_string(std::clamp((id - 1) / 5 + 1, 1, 4));
}

void CFlyingGoldCard::Flying(int id, engine::Vector3 startPos, float delay,
                             std::function<void(CFlyingGoldCard*)> onComplete, bool isSelfDestroy, bool isMagic) {
    _isMagic = isMagic;
    _id = id;
    CardEffects::Targets().SetGoldCardSlot(id);
    if (DataManager* data = DataManager::Instance(); data && _menu) {
        const WeekCardInfo info = data->GetWeekendMenuSprName(id);
        _menu->SetSpriteName(info.sprName);
        // Both sides are truncated to whole pixels: 33 becomes 56, not 56.1.
        _menu->SetDimensions(static_cast<int>(info.x * 1.7f), static_cast<int>(info.y * 1.7f));
    }
    if (_sprite) _sprite->SetSpriteName(FrameName(id));
    _onComplete = std::move(onComplete);
    _speed = 1.5f;
    _isSelfDestroy = isSelfDestroy;
    _delay = delay;
    // Stays true until the card rests in its slot; EndCardSlotProc waits on it.
    _isMove = true;
    if (_sprite) _sprite->transform().SetLocalScale(_start);
    transform().SetPosition(startPos);
    ObjectOn();
}

void CFlyingGoldCard::ObjectOn() {
    _isActive = true;
    gameObject().SetActive(true);
    _cardFlyProc.Stop();
    _cardFlyProc = StartTask(CardFlyProc());
}

engine::FrameTask CFlyingGoldCard::CardFlyProc() {
    // The first leg heads for the world origin; the slot's position replaces this once the bar
    // reports it.
    _target = {0, 0, 0};
    _slotOpen = false;
    engine::Vector3 start = transform().position();
    engine::GameObject* frame = _sprite ? &_sprite->gameObject() : nullptr;
    // A card found by the magic item waits, hidden, until the item's card has landed: it shows where that card
    // came to rest, as a card found by a drop shows where it was dropped.
    if (_isMagic) {
        if (frame) frame->SetActive(false);
        // Without a card manager the condition is false, so the card does not wait for an item
        // that cannot finish.
        co_await engine::WaitWhile{[] {
            const CardManager* cards = CardManager::Existing();
            return cards && cards->_isMagicProc;
        }};
    }
    // This delay comes on top of the wait for the magic item.
    if (_delay > 0) {
        if (frame) frame->SetActive(false);
        for (float t = 0; t < _delay; t += engine::Time::deltaTime()) co_await engine::NextFrame{};
    }
    if (frame) frame->SetActive(true);
    effects::PlayEFT(SoundClip::GOLDCARD_FIND, 1);
    if (_fxStar) _fxStar->Play();
    if (_fxShow) _fxShow->Play();
    for (float t = 0; t < 0.65f; t += engine::Time::deltaTime()) co_await engine::NextFrame{};

    const engine::Vector3 mid = effects::DipPoint(start, _target, -5, 15, -15, -10);
    // Starting at 1.5 and gaining 1 a second, t reaches 1 after about 0.56 seconds, with v then
    // near 2.06.
    float v = _speed;
    float t = 0;
    while (t < 1) {
        t += engine::Time::smoothDeltaTime() * v;
        v += engine::Time::deltaTime();
        transform().SetPosition(effects::Curve(start, mid, _target, t));
        // The last step can carry t past 1. Curve clamps its own parameter, so only the scale
        // needs the limit here.
        if (_sprite) _sprite->transform().SetLocalScale(engine::Vector3::Lerp(_start, _mid, std::min(t, 1.0f)));
        co_await engine::NextFrame{};
    }
    if (_sprite) _sprite->transform().SetLocalScale(_mid);
    if (_ani) _ani->Play();
    // The bar keeps these callbacks and may call them after the card is gone, so they hold a
    // reference they can test instead of a bare pointer.
    engine::Ref<CFlyingGoldCard> self(this);
    CardEffects::Targets().OpenGoldCardSlot(
        _id,
        [self](engine::Vector3 slot) {
            if (CFlyingGoldCard* card = self.Get()) {
                card->_target = slot;
                card->_slotOpen = true;
            }
        },
        [self] {
            if (CFlyingGoldCard* card = self.Get()) card->EndCardSlot();
        });
    // The move below reads _target when it starts, so the slot callback has this second in which
    // to set it.
    for (float w = 0; w < 1; w += engine::Time::deltaTime()) co_await engine::NextFrame{};

    // The shrink runs on its own clock beside the move and ends before it.
    _landed = false;
    // Completion is what sets _landed and lets the loop below end. A tween killed without
    // completing leaves it false, so the tween and this task have to be stopped together, as
    // CardFlyProcOff does.
    tween = engine::Tweens::Move(transform(), _target, 0.6f).SetEase(engine::Ease::InQuart).OnComplete([self] {
        if (CFlyingGoldCard* card = self.Get()) card->_landed = true;
    });
    t = 0;
    while (!_landed) {
        // v carries on from the first leg: from about 2.06 the shrink needs some 0.44 seconds,
        // inside the move's 0.6.
        t += engine::Time::smoothDeltaTime() * v;
        v += engine::Time::deltaTime();
        if (_sprite) _sprite->transform().SetLocalScale(engine::Vector3::Lerp(_mid, _end, std::min(t, 1.0f)));
        co_await engine::NextFrame{};
    }
    effects::PlayEFT(SoundClip::GOLDCARD_INSERT, 1);
    if (_sprite) _sprite->transform().SetLocalScale(_end);
    transform().SetPosition(_target);
    // Releases EndCardSlotProc if the bar has already closed.
    _isMove = false;
    // Keeps the card's place on screen while making it a child of the bar, so it moves with the
    // bar from here on.
    effects::Reparent(*this, CardEffects::Targets().GoldCardBg());
    if (_fxGet) _fxGet->Play();
    // The handle is dropped first so that ObjectOff, through CardFlyProcOff, does not call Stop on
    // the task this code is running in.
    _cardFlyProc = {};
    // Copied because ObjectOff clears _onComplete before the call below.
    auto done = _onComplete;
    if (_isSelfDestroy) ObjectOff();
    if (done) done(this);
}

// A card that is not active gets no closing task, so _onOver is not called from here. A repeated
// call starts the closing wait afresh.
void CFlyingGoldCard::EndCardSlot() {
    if (!gameObject().activeInHierarchy()) return;
    _endCardSlotProc.Stop();
    _endCardSlotProc = StartTask(EndCardSlotProc());
}

engine::FrameTask CFlyingGoldCard::EndCardSlotProc() {
    // A bar that closes before the card is in its slot (one without a slide) waits for it.
    while (_isMove) co_await engine::NextFrame{};
    if (_fxStar) _fxStar->Stop();
    for (float t = 0; t < 1; t += engine::Time::deltaTime()) co_await engine::NextFrame{};
    _endCardSlotProc = {};
    // Emptied before the card returns to the pool, so its next user does not inherit the callback,
    // and called last, after GoldCardNull.
    auto over = std::move(_onOver);
    _onOver = nullptr;
    ObjectOff();
    CardEffects::Targets().GoldCardNull();
    if (over) over();
}

// Halts the card where it is: it stays active, and _isMove and _onComplete keep their values until
// ObjectOff clears them.
void CFlyingGoldCard::CardFlyProcOff() {
    // Killed without completing: no insert sound, no particles, no callback.
    tween.Kill(false);
    _cardFlyProc.Stop();
    _endCardSlotProc.Stop();
}

void CFlyingGoldCard::ObjectOff() {
    CardFlyProcOff();
    _isMove = false;
    _onComplete = nullptr;
    effects::GiveBack(*this, POOL_NAME::CFLYINGGOLDCARD);
}

// ---- StarEffect ----

void StarEffect::Awake() {
    CObject::Awake();
    // Children "1" to "8" fill slots 0 to 7; an unbound one stays null and is skipped when
    // playing.
    for (int i = 0; i < 8; ++i) _ani[i] = Bind<engine::Animation>(std::to_string(i + 1));
}

CObject* StarEffect::SetPosition(engine::Transform* node) {
    if (node) transform().SetParent(node, false);
    transform().SetLocalScale({1, 1, 1});
    transform().SetLocalPosition({0, 0, 0});
    // Done after the local reset, so the effect first takes the node's place and then keeps it
    // under the top panel.
    effects::Reparent(*this, CardEffects::Targets().TopPanel());
    return this;
}

void StarEffect::ObjectOn() {
    _isActive = true;
    gameObject().SetActive(true);
    StartTask(PlayProc());
}

engine::FrameTask StarEffect::PlayProc() {
    // Slot 0 alone decides the length: longer clips are cut off with it, and without it the object
    // goes back at once.
    for (engine::Animation* a : _ani)
        if (a) a->Play();
    while (_ani[0] && _ani[0]->IsPlaying()) co_await engine::NextFrame{};
    ObjectOff();
}

void StarEffect::ObjectOff() {
    effects::GiveBack(*this, POOL_NAME::STAREFFECT);
}

// ---- TouchBoom ----

void TouchBoom::Awake() {
    CObject::Awake();
    _particle = Bind<engine::ParticleSystem>("particle");
}

CObject* TouchBoom::SetPosition(engine::Vector3 position, engine::Transform* node) {
    if (node) transform().SetParent(node, false);
    // The position is local to the node, so the parent has to be set first.
    transform().SetLocalPosition(position);
    return this;
}

void TouchBoom::ObjectOn() {
    _isActive = true;
    gameObject().SetActive(true);
    StartTask(PlayProc());
}

engine::FrameTask TouchBoom::PlayProc() {
    if (_particle) _particle->Play();
    while (_particle && _particle->IsPlaying()) co_await engine::NextFrame{};
    ObjectOff();
}

void TouchBoom::ObjectOff() {
    effects::GiveBack(*this, POOL_NAME::TOUCHBOOM);
}

// ---- ParticleExtention ----

void ParticleExtention::ReadFields(const engine::Fields& fields) {
    // A field absent from the template keeps its current value. Awake acts on _playAutomaticaly,
    // so the fields must be read before it.
    _withChildren = fields.Bool("withChildren").value_or(_withChildren);
    _isUseTimeScale = fields.Bool("isUseTimeScale").value_or(_isUseTimeScale);
    _playAutomaticaly = fields.Bool("playAutomaticaly").value_or(_playAutomaticaly);
}

void ParticleExtention::Awake() {
    _particle = GetComponent<engine::ParticleSystem>();
    if (!_particle) return;
    // Length and looping are copied once; later changes to the system's own values do not reach
    // PlayProc.
    _length = _particle->duration;
    _isLoop = _particle->loop;
    if (_playAutomaticaly) Play();
}

void ParticleExtention::Play(bool withChildren) {
    _withChildren = withChildren;
    Play();
}

void ParticleExtention::Play() {
    if (!_particle) return;
    gameObject().SetActive(true);
    _playProc.Stop();
    _playProc = StartTask(PlayProc());
}

engine::FrameTask ParticleExtention::PlayProc() {
    _isPlaying = true;
    // Each play says which clock the system follows: a play cut short (its object switched off) must not leave
    // the real clock behind for the next one.
    _particle->unscaledTime = !_isUseTimeScale;
    _particle->Play();
    if (_isUseTimeScale) {
        while (_particle->IsPlaying()) co_await engine::NextFrame{};
    } else {
        // The engine steps the system on the real clock meanwhile, so it runs while the game's time stands.
        float t = 0;
        // A single play ends on the first frame that takes t past _length. A loop wraps t to 0
        // instead and leaves when Stop clears _isPlaying.
        while (_isPlaying && (_isLoop || t <= _length)) {
            co_await engine::NextFrame{};
            t += engine::Time::unscaledDeltaTime();
            if (_isLoop && t >= _length) t = 0;
        }
    }
    _playProc = {};
    _isPlaying = false;
    _particle->Stop();
    // Last, since switching the object off also ends this task.
    gameObject().SetActive(false);
}

void ParticleExtention::OnDisable() {
    // Switched off mid-play (its own object or a parent): the play task is gone with it.
    _playProc = {};
    _isPlaying = false;
}

void ParticleExtention::Stop() {
    _isPlaying = false;
}

// ---- Rot ----

void Rot::ReadFields(const engine::Fields& fields) {
    _speed = fields.Float("speed").value_or(_speed);
    _revers = fields.Bool("revers").value_or(_revers);
    // Out-of-range numbers go to the nearest axis: -1 becomes X, 5 becomes Z.
    _rotDir = static_cast<ROT_DIR>(std::clamp(fields.Int("rotDir").value_or(static_cast<int>(_rotDir)), 0, 2));
}

void Rot::Play() {
    // A spin under way is left alone, so changes to _speed, _revers or _rotDir take effect only
    // after Stop and another Play.
    if (_rotProc.IsRunning()) return;
    _rotVector = _rotDir == ROT_DIR::X   ? engine::Vector3{1, 0, 0}
                 : _rotDir == ROT_DIR::Y ? engine::Vector3{0, 1, 0}
                                         : engine::Vector3{0, 0, 1};
    _rotProc = StartTask(RotProc(_revers ? -_speed : _speed));
}

engine::FrameTask Rot::RotProc(float speed) {
    while (true) {
        const float step = speed * engine::Time::deltaTime();
        // Multiplying on the right turns the node about its own axis, not its parent's. At speed
        // 90, a frame of 0.02 seconds adds 1.8 degrees.
        transform().SetLocalRotation(transform().localRotation() * engine::Quaternion::Euler(_rotVector * step));
        co_await engine::NextFrame{};
    }
}

// The node keeps the angle it has reached, and the next Play goes on from there.
void Rot::Stop() {
    _rotProc.Stop();
}
