#pragma once
#include "engine/timing/FrameTask.h"
#include "framework/core/CObject.h"
#include "framework/core/PoolName.h"

namespace engine {
class Animation;
}

// The O and X marks played over a right and a wrong match card: placed on the card, they stay where the card was
// when their clip starts and go back to their pool when it ends.
class CardSuccessMark : public CObject {
public:
    void Awake() override;
    void ObjectOn() override;
    void ObjectOff() override;
    using CObject::SetPosition;
    // Under the card's node with the given local scale at local position 0, and started.
    CObject* SetPosition(engine::Transform* node, engine::Vector3 scale) override;
    // Counts the mark's hand-outs, so a card can tell its own mark from a later use of the same object.
    int Serial() const { return _serial; }
    // Still out of the pool as the hand-out with that serial.
    bool IsOutAs(int serial) const { return !_isReturn && _serial == serial; }

protected:
    virtual POOL_NAME Pool() const = 0;

private:
    engine::FrameTask MarkProc();
    engine::Animation* _ani = nullptr;
    engine::TaskHandle _markProc;
    int _serial = 0;
};

class CardSuccess_O final : public CardSuccessMark {
protected:
    POOL_NAME Pool() const override { return POOL_NAME::MATCHCARD_O; }
};

class CardSuccess_X final : public CardSuccessMark {
protected:
    POOL_NAME Pool() const override { return POOL_NAME::MATCHCARD_X; }
};
