#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/Math.h"
#include "engine/timing/Time.h"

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
    // What the keyboard typed this frame (UTF-8), in order; empty when nothing was typed.
    static const std::string& typedText() { return _typedText; }
    // Where the pointer is: the last touch point of any frame, kept through frames in which it did not move.
    static std::optional<Vector2> pointer() { return _pointer; }
    // Real seconds since start-up of the player's last lifted touch (a tap's end); none before the first.
    static std::optional<double> lastTapRealtime() { return _lastTapRealtime; }

    // World internals.
    static void BeginFrame() {
        _backKeyDown = false;
        _touches.clear();
        _scrolls.clear();
        _typedText.clear();
    }
    // A new world starts with no pointer.
    static void Reset() {
        BeginFrame();
        _pointer.reset();
        _lastTapRealtime.reset();
    }
    static void PressBack() { _backKeyDown = true; }
    static void AddTouch(const Touch& t) {
        _touches.push_back(t);
        _pointer = t.position;
        if (t.phase == Touch::Phase::Ended) _lastTapRealtime = Time::realtimeSinceStartup();
    }
    static void AddScroll(const WheelScroll& s) { _scrolls.push_back(s); }
    static void AddTypedText(std::string_view text) { _typedText += text; }

private:
    static inline bool _backKeyDown = false;
    static inline std::vector<Touch> _touches;
    static inline std::vector<WheelScroll> _scrolls;
    static inline std::string _typedText;
    static inline std::optional<Vector2> _pointer;
    static inline std::optional<double> _lastTapRealtime;
};

}  // namespace engine
