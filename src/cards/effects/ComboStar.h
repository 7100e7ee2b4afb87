#pragma once
#include "cards/effects/CounterFlyer.h"
#include "engine/timing/FrameTask.h"

// A star (or blue star) that flies from where it was won to the top bar's counter on a curve that dips below its
// start, speeding up as it goes and shrinking from 80 x 80 to 32 x 32; with a count it credits that many stars on
// arrival.
class ComboStarGroup : public CounterFlyer {
public:
    using CObject::SetPosition;
    void ObjectOn() override;
    void ObjectOff() override;
    CObject* SetPosition(engine::Transform* transform) override;
    CObject* SetPosition(engine::Transform* transform, engine::Vector3 position) override;
    void SetPosition(engine::Transform* transform, float speed, bool isStar);
    void SetPositionWithCount(engine::Transform* transform, int count, bool isStar);

    int _count = 0;
    float _speed = 0.5f;
    bool _isStar = true;

private:
    void Start(engine::Transform* node, const engine::Vector3* position);
    engine::FrameTask FlyProc();
};

// A single star flying straight to the star counter in one second. No operation of the game takes one from the
// pool; it is kept for the kind's template.
class ComboStar : public CounterFlyer {
public:
    using CObject::SetPosition;
    void ObjectOn() override;
    void ObjectOff() override;
    CObject* SetPosition(engine::Transform* transform) override;
    void SetPositionWithCount(engine::Transform* transform, int count);

    int _count = 0;

private:
    engine::FrameTask FlyProc();
};

namespace effects {
// Stars won on the table: credited, saved, the badges and the log (the daily star mission too when asked).
void CreditStars(int count, bool dailyMission);
}  // namespace effects
