/*
 * Launches sprites towards the top bar's counters: Fly sizes, switches on and starts the flight it
 * is given, and DipFlight lays out the curve.
 */
#include "cards/effects/CounterFlyer.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"

void CounterFlyer::Awake() {
    CObject::Awake();
    _sprite = Bind<engine::UISprite>("Sprite");
}

void CounterFlyer::Fly(engine::FrameTask flight) {
    _isActive = true;
    effects::SetSize(_sprite, _start);
    gameObject().SetActive(true);
    StartTask(std::move(flight));
}

effects::SpeedingFlight CounterFlyer::DipFlight(engine::Vector3 end, int aMin, float speed) {
    // Read at the moment of the call, so the object must already stand at its start.
    const engine::Vector3 start = transform().position();
    return {.start = start,
            .mid = effects::DipPoint(start, end, aMin, 15, -20, -10),
            .speed = speed,
            .widget = _sprite,
            .from = _start,
            .to = _end};
}
