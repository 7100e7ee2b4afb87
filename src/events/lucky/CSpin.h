#pragma once
#include <array>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/timing/FrameTask.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The pin's state.
enum class SPIN_STATUS : int { STOP = 0, FASTMOVE = 1, SLOWMOVE = 2 };

// The roulette's spring-loaded pin: while the wheel turns, the peg under it pushes it aside by the peg's depth and
// it ticks once per peg; free of the pegs it springs back to rest.
class CSpin : public engine::Component {
public:
    static constexpr int kPegs = 6;
    void SetPinList(std::array<engine::Transform*, kPegs> pins, engine::Transform* wheel);
    void SetSpinStatus(SPIN_STATUS status) { _spinStatus = status; }
    SPIN_STATUS SpinStatus() const { return _spinStatus; }
    // The pin rests: its angle is below 2 degrees.
    bool isIdentity() const;
    float PinAngle() const;
    // The deflection the wheel's angle asks of the pin, or -1 when no peg touches it; the touching peg's window and
    // its depth in whole degrees for the tick.
    float GetPinAngle(int* window = nullptr, int* depth = nullptr) const;
    void StartReturnToZero();
    void StopReturnToZero();
    void Update() override;

private:
    void SetPin(float degrees);
    void CheckSound(int window);
    engine::FrameTask ReturnToZeroProc();

    SPIN_STATUS _spinStatus = SPIN_STATUS::STOP;
    int _preIndex = -1;
    engine::TaskHandle _returnToZero;
    engine::Ref<engine::GameObject> _spinTr;
    std::array<engine::Ref<engine::GameObject>, kPegs> _pinList;
};
