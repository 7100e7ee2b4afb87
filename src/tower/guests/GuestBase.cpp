/*
 * Finds a figure's body and animation driver once, then forwards order, speed, direction and state
 * to that driver. Before Init has run, or without a driver, setters do nothing and getters answer
 * defaults: order 0, facing right.
 */
#include "tower/guests/GuestBase.h"

#include "data/tables/ExportCookRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

void GuestBase::Init() {
    // Awake and outside callers both come here; the cached transform marks the work as done.
    if (transCache) return;
    transCache = &transform();
    unitCenter = transform().Find("center");
    unitAnimator = GetComponentInChildren<CookUnitAnimator>(true);
    // A template without a driver gets one on its body, or on the root when it has no "center".
    if (!unitAnimator)
        unitAnimator = (unitCenter ? unitCenter->gameObject() : gameObject()).AddComponent<CookUnitAnimator>();
    if (unitAnimator) unitAnimator->Init();
}

int GuestBase::OrderDepth() const {
    return unitAnimator ? unitAnimator->DepthOrder() : 0;
}

void GuestBase::SetOrderDepth(int value) {
    if (unitAnimator) unitAnimator->SetDepthOrder(value);
}

void GuestBase::SetSpeed(float speed) {
    if (unitAnimator) unitAnimator->SetSpeed(speed);
}

int GuestBase::GuestID() const {
    return cookGuestData ? cookGuestData->id : 0;
}

bool GuestBase::DirectionRight() const {
    return unitAnimator ? unitAnimator->DirectionRight() : true;
}

void GuestBase::SetDirectionRight(bool value) {
    if (unitAnimator) unitAnimator->SetDirectionRight(value);
}

void GuestBase::SetAniState(CookUnitAnimator::AniState state) {
    if (unitAnimator) unitAnimator->SetAniState(state);
}
