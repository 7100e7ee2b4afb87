/*
 * Drives the pin from the wheel's angle each frame. While the status is not STOP, Update either
 * sets the pin to the deflection of the touching peg or, with no peg touching, starts a short task
 * that eases it back to zero. Both write the same rotation, so contact stops the task first.
 */
#include "events/lucky/CSpin.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "events/lucky/RouletteMotion.h"
#include "framework/sound/SoundManager.h"

void CSpin::SetPinList(std::array<engine::Transform*, kPegs> pins, engine::Transform* wheel) {
    for (int i = 0; i < kPegs; ++i)
        _pinList[i] = engine::Ref<engine::GameObject>(pins[i] ? &pins[i]->gameObject() : nullptr);
    _spinTr = engine::Ref<engine::GameObject>(wheel ? &wheel->gameObject() : nullptr);
}

float CSpin::PinAngle() const {
    // Gives a signed angle: 350 degrees becomes -10, so the spring back takes the short way and
    // isIdentity measures the true distance from rest.
    return lucky::NormaliseAngle(transform().localEulerAngles().z + 180.0f) - 180.0f;
}

float CSpin::GetPinAngle(int* window, int* depth) const {
    const engine::GameObject* wheel = _spinTr.Get();
    if (!wheel) return -1;
    return lucky::PinDeflection(wheel->transform().localEulerAngles().z, window, depth);
}

bool CSpin::isIdentity() const {
    return std::abs(PinAngle()) < 2.0f;
}

void CSpin::SetPin(float degrees) {
    transform().SetLocalEulerAngles({0, 0, degrees});
}

void CSpin::Update() {
    if (_spinStatus == SPIN_STATUS::STOP) {
        // Forgets the last peg, so the first one of the next spin ticks even if it is the same.
        _preIndex = -1;
        return;
    }
    if (!_spinTr.Get()) return;
    int window = -1, depth = 0;
    const float p = GetPinAngle(&window, &depth);
    if (p < 0) {
        // The running check keeps the return from restarting every frame from an ever smaller
        // angle.
        if (!_returnToZero.IsRunning() && !isIdentity()) StartReturnToZero();
        return;
    }
    StopReturnToZero();
    // The wheel turns the pegs down past the pin: it leans the other way.
    SetPin(p);
    // A peg ticks once it is at least 7 degrees deep, and not again until another window is
    // reached.
    if (depth >= 7 && window != _preIndex) CheckSound(window);
}

void CSpin::CheckSound(int window) {
    _preIndex = window;
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayEFT(SoundClip::LUCKYLOOP, 1);
}

void CSpin::StartReturnToZero() {
    StopReturnToZero();
    _returnToZero = StartTask(ReturnToZeroProc());
}

void CSpin::StopReturnToZero() {
    _returnToZero.Stop();
}

engine::FrameTask CSpin::ReturnToZeroProc() {
    const float start = PinAngle();
    for (float f = 0;;) {
        // Takes a fifteenth of a second: at 60 frames per second a pin at 20 degrees goes through
        // about 15, 10 and 5 before zero.
        f += engine::Time::deltaTime() * 15;
        if (f >= 1) break;
        SetPin(start * (1 - f));
        co_await engine::NextFrame{};
    }
    SetPin(0);
}
