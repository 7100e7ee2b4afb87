#pragma once

// The roulette's wheel and pin as numbers, frame by frame: the constant-speed phase, the braking planned to end on
// the target angle, and the settling while a peg still presses the pin. Angles are degrees of wheel angle in
// [0, 360); the wheel turns by negative amounts. Segment i covers [60 i, 60 i + 60).
namespace lucky {

// The braking that brings `speedStart` to `speedEnd` in `stopTime` seconds at frame time `dt`: its frames, the
// speed change per frame and the distance of its frames + 1 steps. At least one frame, whatever the frame time.
struct BrakingPlan {
    int stopFrameCount = 1;
    float speedAdd = 0;
    float finalDistance = 0;
};
BrakingPlan PlanBraking(float stopTime, float dt, float speedStart, float speedEnd);

float NormaliseAngle(float degrees);
// The pin's deflection in degrees while a peg touches it at wheel angle `a`, else -1. `window` is the touching
// peg's window (0 to 5) and `depth` the whole degrees it is in, for the tick.
float PinDeflection(float a, int* window = nullptr, int* depth = nullptr);
// Whether a wheel stopped at `a` creeps on in its direction (true) or is knocked back (false).
bool IsLeft(float a);
// The segment under the pointer, or `fallback` within 3 degrees of a border.
int SegmentAt(float a, int fallback);
// The wheel's angle that makes a braking of `finalDistance` (turned from angle `now`) end on `target`.
float PreRotation(float now, float finalDistance, float target);

class RouletteMotion {
public:
    struct Settings {
        float runTime = 2.5f;    // seconds of the constant phase
        float speedStart = -15;  // degrees per frame
        float speedEnd = 0;      // degrees per frame
        float stopTime = 4.2f;   // seconds of braking
        float changeTime = 4;    // the pin turns slow at this braking speed or less
    };
    enum class Phase { Idle, Constant, Braking, Settling, Stopped };

    RouletteMotion() = default;
    explicit RouletteMotion(Settings settings) : _settings(settings) {}
    // The wheel starts turning from `angle` and will come to rest on `target`.
    void Start(float angle, float target);
    // One frame of `dt` seconds; true in the frame the wheel comes to rest.
    bool Step(float dt);

    float Angle() const { return _angle; }
    Phase CurrentPhase() const { return _phase; }
    bool Slow() const { return _slow; }
    bool Running() const { return _phase != Phase::Idle && _phase != Phase::Stopped; }
    const BrakingPlan& Plan() const { return _plan; }

private:
    void Turn(float by) { _angle = NormaliseAngle(_angle + by); }
    bool PinAtRest() const;

    Settings _settings;
    Phase _phase = Phase::Idle;
    float _angle = 0;
    float _target = 0;
    float _elapsed = 0;
    BrakingPlan _plan;
    int _k = 0;
    float lastSpeed = 0;
    bool _settleDecided = false;
    bool _reversing = false;
    bool _slow = false;
    int _settleFrames = 0;
};

}  // namespace lucky
