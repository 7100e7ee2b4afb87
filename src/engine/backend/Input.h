#pragma once
#include <vector>

#include "engine/system/Math.h"

namespace engine {

struct Touch {
    enum class Phase { Began, Moved, Ended };
    int id = 0;
    Phase phase = Phase::Began;
    Vector2 position;  // screen pixels, origin bottom-left
};

// One turn of the mouse wheel: where the pointer was and by how many steps (positive away from the player).
struct WheelScroll {
    Vector2 position;  // screen pixels, origin bottom-left
    float delta = 0;
};

// Input of the current frame.
class Input {
public:
    static bool BackKeyDown() { return _backKeyDown; }
    static const std::vector<Touch>& touches() { return _touches; }
    static const std::vector<WheelScroll>& scrolls() { return _scrolls; }

    // World internals.
    static void BeginFrame() {
        _backKeyDown = false;
        _touches.clear();
        _scrolls.clear();
    }
    static void PressBack() { _backKeyDown = true; }
    static void AddTouch(const Touch& t) { _touches.push_back(t); }
    static void AddScroll(const WheelScroll& s) { _scrolls.push_back(s); }

private:
    static inline bool _backKeyDown = false;
    static inline std::vector<Touch> _touches;
    static inline std::vector<WheelScroll> _scrolls;
};

}  // namespace engine
