#pragma once
#include <cstdint>

namespace engine {

// Frame time and clocks, read by game code. The world advances them once per frame.
class Time {
public:
    static float deltaTime() { return _deltaTime; }                 // scaled, clamped to maximumDeltaTime
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }  // real frame time
    static float smoothDeltaTime() { return _smoothDeltaTime; }      // scaled frame time, smoothed over frames
    static double time() { return _time; }                           // scaled game time since start
    static double unscaledTime() { return _unscaledTime; }
    static double realtimeSinceStartup() { return _unscaledTime; }
    static float timeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return _frameCount; }
    static int targetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // A long stall (a breakpoint, a lost window) never turns into one giant step of game time.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    // World internals.
    static void Advance(float unscaledDt);
    static void Reset();

private:
    static inline float _deltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline float _smoothDeltaTime = 0;
    static inline double _time = 0;
    static inline double _unscaledTime = 0;
    static inline float _timeScale = 1;
    static inline int64_t _frameCount = 0;
    static inline int _targetFrameRate = 60;
};

}  // namespace engine
