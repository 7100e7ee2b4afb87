#pragma once
#include "cards/effects/EffectCommon.h"
#include "data/tables/DataRecords.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "framework/core/CObject.h"

namespace engine {
class UISprite;
}

// A sprite ("Sprite") flying from where it was won to one of the top bar's counters, shrinking from _start to _end;
// _isMove holds while it is on its way.
class CounterFlyer : public CObject {
public:
    void Awake() override;

    Dimension _start{80, 80};
    Dimension _end{32, 32};
    bool _isMove = false;
    engine::UISprite* _sprite = nullptr;

protected:
    // Switched on at its start size, on `flight`.
    void Fly(engine::FrameTask flight);
    // From where it is now towards end at `speed`, dipping below its start: DipPoint with a from aMin to 15 and b
    // from -20 to -10.
    effects::SpeedingFlight DipFlight(engine::Vector3 end, int aMin, float speed);
};
