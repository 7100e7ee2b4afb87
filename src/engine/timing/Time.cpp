/*
 * Turns one real frame duration per call into the shared static clocks: real time accumulates
 * unclamped, while game time is clamped first and then scaled.
 */
#include "engine/timing/Time.h"

#include <algorithm>

namespace engine {

void Time::Advance(float unscaledDt) {
    unscaledDt = std::max(0.0f, unscaledDt);
    _unscaledDeltaTime = unscaledDt;
    _unscaledTime += unscaledDt;
    // Clamping before scaling matters: a 2 s stall at scale 0.5 adds 1/6 s, not 1/3.
    _deltaTime = std::min(unscaledDt, maximumDeltaTime) * _timeScale;
    _time += _deltaTime;
    // An exponential average over roughly the last five frames.
    _smoothDeltaTime = _frameCount == 0 ? _deltaTime : _smoothDeltaTime + (_deltaTime - _smoothDeltaTime) * 0.2f;
    ++_frameCount;
}

void Time::Reset() {
    _deltaTime = _unscaledDeltaTime = _smoothDeltaTime = 0;
    _time = _unscaledTime = 0;
    _timeScale = 1;
    _frameCount = 0;
    _targetFrameRate = 60;
}

}  // namespace engine
