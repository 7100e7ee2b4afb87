#pragma once
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "tower/guests/GuestBase.h"

// A rooftop worker: wanders between the roof's two ends, stands, greets and wanders again for as long as the
// tower shows it. It has no guest row; the tower places it and gives it the roof's ends.
class CookWorker : public GuestBase {
public:
    enum class WorkerState : int { None = 0, Wait = 1, Move = 2, Greeting = 3 };
    static constexpr float DefaultMoveSpeed = 0.1f;

    void Init() override;
    // A change of state stops the running task and starts the new state's; None starts none and stands Idle.
    void SetState(WorkerState value);
    WorkerState state() const { return workState; }
    WorkerState PrevState() const { return prevState; }

    bool VisibleRender() const { return visibleRender; }
    void SetVisibleRender(bool value);
    engine::Vector3 EnterPosition() const { return enterPosition; }
    void SetEnterPosition(engine::Vector3 value) { enterPosition = value; }
    engine::Vector3 ExitPosition() const { return exitPosition; }
    void SetExitPosition(engine::Vector3 value) { exitPosition = value; }
    float MoveSpeed() const { return moveSpeed; }
    void SetMoveSpeed(float value) { moveSpeed = value; }

private:
    engine::FrameTask DoWaitRoutine();
    engine::FrameTask DoMoveRoutine();
    engine::FrameTask DoGreetingRoutine();
    void OnStateComplete();

    engine::Vector3 enterPosition;
    engine::Vector3 exitPosition;
    float moveSpeed = 1;
    WorkerState workState = WorkerState::None;
    WorkerState prevState = WorkerState::None;
    bool visibleRender = true;
    bool _workerInit = false;
    engine::TaskHandle stateRoutine;
};
