/*
 * Shows a ribbon on one of three slots and calls back once its clip has ended. RibbonOnRot places
 * it and stores the callback, then ObjectOn starts the timed task.
 */
#include "cards/effects/RibbonRot.h"

#include <algorithm>

#include "cards/effects/EffectCommon.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"

void RibbonRot::Awake() {
    CObject::Awake();
    _ani = gameObject().GetComponent<engine::Animation>();
    _ribbonSpr = Bind<engine::UISprite>("Sprite");
}

void RibbonRot::RibbonOnRot(engine::Transform* parent, int level, std::function<void()> act) {
    if (_ribbonSpr) _ribbonSpr->gameObject().SetActive(false);
    transform().SetParent(parent, false);
    // Levels outside 0 to 2 take the nearest slot: 5 lands at x = 140.
    transform().SetLocalPosition(_localPos[std::clamp(level, 0, 2)]);
    transform().SetLocalScale({1, 1, 1});
    _action = std::move(act);
    ObjectOn();
}

void RibbonRot::ObjectOn() {
    _isActive = true;
    gameObject().SetActive(true);
    // A relaunch ends the earlier run, so two tasks never share _action.
    _proc.Stop();
    _proc = StartTask(RibbonProc());
}

engine::FrameTask RibbonRot::RibbonProc() {
    co_await engine::WaitSeconds{0.7f};
    if (_ani) _ani->Play();
    if (_ribbonSpr) _ribbonSpr->gameObject().SetActive(true);
    while (_ani && _ani->IsPlaying()) co_await engine::NextFrame{};
    effects::PlayEFT(SoundClip::BANG, 1);
    auto act = std::move(_action);
    _action = nullptr;
    if (act) act();
    // Kept last, because ObjectOff stops _proc, the task running this line.
    ObjectOff();
}

void RibbonRot::ObjectOff() {
    _proc.Stop();
    _action = nullptr;
    effects::GiveBack(*this, POOL_NAME::RIBBONROT);
}
