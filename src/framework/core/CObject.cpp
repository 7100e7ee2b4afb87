/*
 * Gives pooled objects their default behaviour: they remember their own object and transform on
 * awaking, then go inactive. The SetPosition forms that act here copy a world position, and those
 * returning CObject* answer this object even when they do nothing, so a chained call still works.
 */
#include "framework/core/CObject.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

void CObject::Awake() {
    _gameobject = &gameObject();
    _transform = &transform();
    gameObject().SetActive(false);
}

CObject* CObject::SetPosition(engine::Vector3 position, engine::Transform* transform) {
    return this;
}

void CObject::SetPosition(engine::Vector3 position) {}

CObject* CObject::SetPosition(engine::Vector3 position, int index, int cardNum, POOL_NAME poolName) {
    transform().SetPosition(position);
    return this;
}

// The parameter is not called transform here because that name would hide the transform() method
// the body calls.
CObject* CObject::SetPosition(engine::Transform* target) {
    if (target) transform().SetPosition(target->position());
    return this;
}

CObject* CObject::SetPosition(engine::Transform* transform, engine::Vector3 vector) {
    return this;
}

CObject* CObject::SetPosition(CObject* card, int cardCount, int depth) {
    if (card && card->IsAlive()) transform().SetPosition(card->transform().position());
    return this;
}

float CObject::SetPosition(engine::Vector3 position, engine::Transform* left, engine::Transform* right) {
    return 0;
}

void CObject::SwitchActive(bool value) {
    gameObject().SetActive(value);
}
