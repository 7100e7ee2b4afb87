#include "cards/matchgame/CardSuccessMark.h"

#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "framework/core/ObjectPool.h"

void CardSuccessMark::Awake() {
    CObject::Awake();
    _ani = Bind<engine::Animation>("object");
}

CObject* CardSuccessMark::SetPosition(engine::Transform* node, engine::Vector3 scale) {
    transform().SetParent(node, false);
    transform().SetLocalScale(scale);
    transform().SetLocalPosition({});
    ObjectOn();
    return this;
}

void CardSuccessMark::ObjectOn() {
    ++_serial;
    gameObject().SetActive(true);
    _markProc = StartTask(MarkProc());
}

// One frame on the card, then the mark stays where the card was (under the board) while its clip plays: a shaking
// or waving card does not carry it along.
engine::FrameTask CardSuccessMark::MarkProc() {
    co_await engine::NextFrame{};
    engine::Transform* card = transform().parent();
    if (card) transform().SetParent(card->parent(), true);
    if (_ani) _ani->Play();
    while (_ani && _ani->IsPlaying()) co_await engine::NextFrame{};
    ObjectOff();
}

void CardSuccessMark::ObjectOff() {
    _markProc.Stop();
    if (_isReturn) return;
    if (ObjectPool* pool = ObjectPool::Instance()) pool->ReturnObject(Pool(), this);
}
