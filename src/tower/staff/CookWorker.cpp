/*
 * Keeps a worker going round without end on a single task handle. SetState stops the running task
 * and starts the one for the new state, and each task finishes by calling OnStateComplete, which
 * chooses what follows: a walk leads to a pause or a greeting, and either of those leads back to a
 * walk. The walk reads enterPosition and exitPosition every frame, so both ends must be set before
 * the first walk begins.
 */
#include "tower/staff/CookWorker.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Random.h"
#include "engine/timing/Time.h"

using AniState = CookUnitAnimator::AniState;

void CookWorker::Init() {
    // A repeated call would set workState to None while stateRoutine still ran.
    if (_workerInit) return;
    _workerInit = true;
    GuestBase::Init();
    workState = WorkerState::None;
}

void CookWorker::SetState(WorkerState value) {
    // Asking for the current state leaves its task running, so a wait is not started over.
    if (value == workState) return;
    prevState = workState;
    workState = value;
    // Often this stops the very task that is calling, by way of OnStateComplete, so the tasks make
    // that call their last statement.
    stateRoutine.Stop();
    switch (value) {
        case WorkerState::Wait:
            stateRoutine = StartTask(DoWaitRoutine());
            break;
        case WorkerState::Move:
            stateRoutine = StartTask(DoMoveRoutine());
            break;
        case WorkerState::Greeting:
            stateRoutine = StartTask(DoGreetingRoutine());
            break;
        default:
            SetAniState(AniState::Idle);
            break;
    }
}

void CookWorker::SetVisibleRender(bool value) {
    if (value == visibleRender) return;
    visibleRender = value;
    if (CookUnitAnimator* driver = UnitAnimator()) driver->SetSpritesEnabled(value);
}

void CookWorker::OnStateComplete() {
    if (workState == WorkerState::Move) {
        SetState(engine::Random::Range(0, 2) == 0 ? WorkerState::Wait : WorkerState::Greeting);
        return;
    }
    // 0.3 .. 0.9 of the default walk.
    moveSpeed = float(engine::Random::Range(3, 10)) * 0.1f;
    SetState(WorkerState::Move);
}

engine::FrameTask CookWorker::DoWaitRoutine() {
    SetAniState(AniState::Idle);
    co_await engine::WaitSeconds{engine::Random::Range(3.5f, 5.f)};
    OnStateComplete();
}

engine::FrameTask CookWorker::DoMoveRoutine() {
    SetAniState(AniState::Walk);
    const float walkTime = engine::Random::Range(2.5f, 5.f);
    float elapsed = 0;
    while (true) {
        engine::Transform& t = transform();
        engine::Vector3 p = t.position();
        // With a frame of 0.02 s and a moveSpeed of 0.5 the step is 0.02 * 0.5 * 0.1 = 0.001
        // units.
        const float step = engine::Time::deltaTime() * moveSpeed * DefaultMoveSpeed;
        bool atEnd = false;
        if (DirectionRight()) {
            p.x += step;
            if (p.x >= exitPosition.x) {
                p.x = exitPosition.x;
                atEnd = true;
            }
        } else {
            p.x -= step;
            if (p.x <= enterPosition.x) {
                p.x = enterPosition.x;
                atEnd = true;
            }
        }
        t.SetPosition(p);
        // Turning at the end makes the next walk lead away from it.
        if (atEnd) SetDirectionRight(!DirectionRight());
        elapsed += engine::Time::deltaTime();
        if (atEnd || elapsed > walkTime) break;
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
    OnStateComplete();
}

engine::FrameTask CookWorker::DoGreetingRoutine() {
    SetAniState(AniState::GreetingEvent);
    SetAniState(AniState::Idle);
    co_await engine::WaitSeconds{engine::Random::Range(3.5f, 5.f)};
    OnStateComplete();
}
