/*
 * Holds one frame's touches and back-key press in static storage shared by all callers. BeginFrame
 * wipes both, so it has to run before PressBack and AddTouch report the new frame's input.
 */
#pragma once
#include <vector>

#include "engine/Math.h"

namespace engine {

struct Touch {
    enum class Phase { Began, Moved, Ended };
    int id = 0;
    Phase phase = Phase::Began;
    Vector2 position;  // screen pixels, origin bottom-left
};

// Input of the current frame.
class Input {
public:
    static bool BackKeyDown() { return _backKeyDown; }
    // This is the live list: copy it to keep touches past the next BeginFrame.
    static const std::vector<Touch>& touches() { return _touches; }

    // World internals.
    static void BeginFrame() {
        _backKeyDown = false;
        _touches.clear();
    }
    static void PressBack() { _backKeyDown = true; }
    static void AddTouch(const Touch& t) { _touches.push_back(t); }

private:
    static inline bool _backKeyDown = false;
    static inline std::vector<Touch> _touches;
};

}  // namespace engine
