/*
 * Steps one reel's spin frame by frame through a delay, a constant-speed run and a linear braking,
 * with the position kept in _x. Start checks the entry and resets the counters; Step is then
 * called once a frame until it returns true. PlanBraking gives the braking distance, and
 * ReelAlignment shifts _x once so that this distance ends on the chosen entry.
 */
#include "events/lucky/ReelMotion.h"

#include <cmath>

#include "events/lucky/RouletteMotion.h"

namespace lucky {

int Wrap(int r, int n) {
    if (n <= 0) return 0;
    const int m = r % n;
    return m < 0 ? m + n : m;
}

float ReelAlignment(float x, float finalDistance, float itemSize, int itemCount, int selectIndex) {
    // If x - finalDistance is 1030 with itemSize 200, six entries and selectIndex 3, b is 5 and k
    // is 2. The move is 30 + 400 = 430, and braking ends at 600, the centre of item 3.
    const float p = x - finalDistance;
    const float b = std::nearbyint(p / itemSize);
    const int k = Wrap(Wrap(static_cast<int>(b), itemCount) - selectIndex, itemCount);
    return (p - b * itemSize) + static_cast<float>(k) * itemSize;
}

bool ReelMotion::Start(float x, int selectIndex, float duration, float delay) {
    if (itemCount <= 0 || selectIndex < 0 || selectIndex >= itemCount || !(itemSize > 0)) return false;
    _x = x;
    _select = selectIndex;
    _duration = duration;
    _delay = delay;
    _waited = _elapsed = 0;
    _braking = false;
    _j = 0;
    _running = true;
    return true;
}

bool ReelMotion::Step(float dt) {
    if (!_running) return false;
    if (_waited < _delay) {
        _waited += dt;
        return false;
    }
    if (!_braking) {
        if (_elapsed < _duration) {
            _elapsed += dt;
            Move(speedStart);
            return false;
        }
        const BrakingPlan plan = PlanBraking(stopTime, dt, speedStart, speedEnd);
        stopFrameCount = plan.stopFrameCount;
        speedAdd = plan.speedAdd;
        finalDistance = plan.finalDistance;
        Move(ReelAlignment(_x, finalDistance, itemSize, itemCount, _select));
        currentDistance = 0;
        _braking = true;
    }
    // The bound is inclusive because finalDistance covers stopFrameCount + 1 steps.
    if (_j <= stopFrameCount) {
        const float v = speedStart + speedAdd * static_cast<float>(_j);
        currentDistance += v;
        Move(v);
        ++_j;
        return false;
    }
    // Float steps leave the end a hair off the item's centre: it is the centring spring's to take up.
    _x = std::nearbyint(_x / itemSize) * itemSize;
    _running = false;
    return true;
}

int ReelMotion::CentreIndex() const {
    return itemSize > 0 ? static_cast<int>(std::nearbyint(_x / itemSize)) : 0;
}

}  // namespace lucky
