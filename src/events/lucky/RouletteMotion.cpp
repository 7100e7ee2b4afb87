#include "events/lucky/RouletteMotion.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "events/lucky/LuckyDraws.h"

namespace lucky {

namespace {

// The pin's deflection by the depth of the peg, in whole degrees from 1 to 23.
constexpr std::array<float, 23> kPinAngles{0,  4,  8,  12, 16, 20, 22, 24, 27, 30, 33, 35,
                                           36, 37, 38, 39, 40, 41, 41, 42, 42, 42, 42};
// A braking longer than this many frames comes from a frame time no game runs at; it is cut short.
constexpr int kMaxBrakingFrames = 100'000;
// A wheel that cannot come to rest (a pin that never frees) still stops.
constexpr int kMaxSettleFrames = 3'000;
constexpr float kCreepSpeed = -0.2f;

}  // namespace

BrakingPlan PlanBraking(float stopTime, float dt, float speedStart, float speedEnd) {
    BrakingPlan plan;
    const float ratio = dt > 0 ? stopTime / dt : 0;
    plan.stopFrameCount =
        std::isfinite(ratio)
            ? static_cast<int>(std::clamp(std::nearbyint(ratio), 1.0f, static_cast<float>(kMaxBrakingFrames)))
            : 1;
    const float n = static_cast<float>(plan.stopFrameCount);
    plan.speedAdd = (speedEnd - speedStart) / n;
    plan.finalDistance = speedEnd + (speedStart - speedEnd) * 0.5f + speedStart * n + plan.speedAdd * 0.5f * n * n;
    return plan;
}

float NormaliseAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    return a >= 360.0f ? 0.0f : a;
}

float PinDeflection(float a, int* window, int* depth) {
    a = NormaliseAngle(a);
    int j = -1;
    float b = 0;
    if (a >= 345.0f) {
        j = 0, b = 367.0f - a;
    } else if (a <= 7.0f) {
        j = 0, b = 7.0f - a;
    } else {
        for (int k = 1; k < kSegments; ++k) {
            const float upper = 60.0f * k + 7.0f;
            if (a >= upper - 22.0f && a <= upper) {
                j = k, b = upper - a;
                break;
            }
        }
    }
    if (j < 0) return -1;
    float deflection;
    int n;
    if (j == 0 && a <= 7.0f) {
        // Just past the border of segment 0 the deflection is drawn smoothly, as the pin leaves the peg.
        n = static_cast<int>(std::floor(b));
        deflection = b < 1 ? 4 * b : kPinAngles[n - 1] + (b - n) * (kPinAngles[std::min(n, 22)] - kPinAngles[n - 1]);
    } else {
        n = static_cast<int>(std::ceil(b));
        deflection = kPinAngles[std::clamp(n, 1, 22) - 1];
    }
    if (window) *window = j;
    if (depth) *depth = n;
    return deflection;
}

bool IsLeft(float a) {
    a = NormaliseAngle(a);
    float d;
    if (a >= 345.0f) {
        d = a - 345.0f;
    } else if (a <= 7.0f) {
        d = a + 15.0f;
    } else {
        const int k = static_cast<int>(std::floor((a + 15.0f) / 60.0f));
        const float lower = 60.0f * k - 15.0f;
        if (a > lower + 22.0f) return true;
        d = a - lower;
    }
    return d <= 5.0f;
}

int SegmentAt(float a, int fallback) {
    a = NormaliseAngle(a);
    for (int i = 0; i < kSegments; ++i) {
        if (a >= 60.0f * i + 3.0f && a <= 60.0f * i + 57.0f) return i;
    }
    return fallback;
}

float PreRotation(float now, float finalDistance, float target) {
    const float c = std::fmod(finalDistance + now, 360.0f);
    return NormaliseAngle(now - (c + 360.0f - target));
}

void RouletteMotion::Start(float angle, float target) {
    _angle = NormaliseAngle(angle);
    _target = NormaliseAngle(target);
    _phase = Phase::Constant;
    _elapsed = 0;
    _k = 0;
    lastSpeed = 0;
    _settleDecided = _reversing = _slow = false;
    _settleFrames = 0;
}

bool RouletteMotion::PinAtRest() const {
    return PinDeflection(_angle) < 2.0f;
}

bool RouletteMotion::Step(float dt) {
    if (_phase == Phase::Constant) {
        if (_elapsed < _settings.runTime) {
            _elapsed += dt;
            Turn(_settings.speedStart);
            return false;
        }
        _plan = PlanBraking(_settings.stopTime, dt, _settings.speedStart, _settings.speedEnd);
        _angle = PreRotation(_angle, _plan.finalDistance, _target);
        _phase = Phase::Braking;
    }
    if (_phase == Phase::Braking) {
        if (_k <= _plan.stopFrameCount) {
            const float v = _settings.speedStart + _plan.speedAdd * static_cast<float>(_k);
            if (v >= -_settings.changeTime) _slow = true;
            Turn(v);
            if (_k == _plan.stopFrameCount - 1) lastSpeed = std::max(v, kCreepSpeed);
            // A one-frame braking has no frame before its last: it creeps at the slowest speed.
            if (_plan.stopFrameCount == 1 && _k == 0) lastSpeed = kCreepSpeed;
            ++_k;
            return false;
        }
        _phase = Phase::Settling;
    }
    if (_phase != Phase::Settling) return false;
    if (!PinAtRest() && ++_settleFrames < kMaxSettleFrames) {
        if (!_settleDecided) {
            _settleDecided = true;
            // A wheel that ended without speed (a template that sets none) still creeps off the peg.
            if (lastSpeed > kCreepSpeed * 0.05f) lastSpeed = kCreepSpeed;
            if (!IsLeft(_angle)) {
                lastSpeed = -lastSpeed;
                _reversing = true;
            }
        }
        Turn(lastSpeed);
        if (_reversing) lastSpeed *= 1.15f;
        return false;
    }
    _phase = Phase::Stopped;
    return true;
}

}  // namespace lucky
