/*
 * Counts down the time left for a combo on a pooled object parented to a card. InitComboCard
 * attaches it and calls ObjectOn, which starts the ComboTimeCheck task. That task drains the
 * sprite's fill and at the end clears the flag read through IsExistComboTime. Running out does not
 * release the object; ObjectOff does.
 */
#include "cards/effects/CComboCard.h"

#include <algorithm>

#include "cards/CCard.h"
#include "cards/effects/CardEffectTargets.h"
#include "cards/effects/EffectCommon.h"
#include "cards/manager/CardManager.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "framework/sound/SoundManager.h"

void CComboCard::Awake() {
    CObject::Awake();
    _sprite = Bind<engine::UISprite>("Card/Sprite");
    engine::Transform* card = BindChild("Card");
    _ani = card ? card->gameObject().GetComponent<engine::Animation>() : nullptr;
}

void CComboCard::InitComboCard(CCard* card) {
    if (!card) return;
    _targetCard = card;
    transform().SetParent(&card->transform(), false);
    transform().SetLocalScale({1, 1, 1});
    transform().SetLocalPosition({0, 0, 0});
    if (_sprite) _sprite->SetFillAmount(1);
    ObjectOn();
}

void CComboCard::ObjectOn() {
    _isActive = true;
    effects::PlayEFT(SoundClip::COMBO_START, 1);
    if (SoundManager* sound = SoundManager::Instance()) sound->TickTockPlay();
    gameObject().SetActive(true);
    // The object can be started again while it is counting, and the old task must stop first or
    // two loops would drain the same fill.
    _comboTimeCheckProc.Stop();
    _comboTimeCheckProc = StartTask(ComboTimeCheck());
}

float CComboCard::Fill() const {
    return _sprite ? _sprite->fillAmount() : 0;
}

void CComboCard::Shake() {
    if (_ani) _ani->Play();
}

bool CComboCard::Runs() const {
    const CardManager* cards = CardManager::Instance();
    if (cards && cards->Tutorial().IsTutorialOn()) return false;
    if (!CardManager::_canCardClick) return false;
    return !CardEffects::Targets().IsAdsBalloonComplete();
}

engine::FrameTask CComboCard::ComboTimeCheck() {
    float t = 0;
    _isExistComboTime = true;
    auto follow = [this] {
        // The timer draws two depths above its card and is set again on each counting frame, so it
        // follows the card when its depth changes.
        if (const CCard* card = _targetCard.Get(); card && _sprite) _sprite->SetDepth(card->_depth + 2);
    };
    follow();
    if (_sprite) _sprite->SetFillAmount(1);
    while (true) {
        // The step that brings t to 1 yields before this test, so the flag falls one frame after
        // the fill reaches zero.
        if (t >= 1) {
            if (_sprite) _sprite->SetFillAmount(0);
            _isExistComboTime = false;
            co_return;
        }
        if (Runs()) {
            // At 0.1 per second, a frame of 0.02 s adds 0.002, and after 5 s of counting the fill
            // stands at 0.5.
            t += engine::Time::deltaTime() * kSpeed;
            follow();
            if (_sprite) _sprite->SetFillAmount(1 - std::clamp(t, 0.0f, 1.0f));
        }
        co_await engine::NextFrame{};
    }
}

void CComboCard::ObjectOff() {
    _comboTimeCheckProc.Stop();
    _isExistComboTime = false;
    _targetCard = nullptr;
    effects::GiveBack(*this, POOL_NAME::COMBOCARD);
}
