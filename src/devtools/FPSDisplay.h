#pragma once
#include <array>

#include "devtools/DebugGui.h"

namespace devtools {

// The frame rate, counted over the last three whole seconds of real time, as a label at the upper left.
class FPSDisplay : public DebugGuiBehaviour {
public:
    void Start() override;
    void Update() override;
    void OnGUI() override;

    // One frame of `unscaledSeconds` (the real frame time).
    void Count(float unscaledSeconds);
    // Rebuilds the label's rectangle and style when the screen is not the size they were made for.
    void Layout(int width, int height);

    engine::Vector2 margin{20, 10};
    engine::Color textColor{0, 0, 0.5f, 1};
    DebugStyle style;
    engine::Rect guiRect;
    int screen_w = 0;
    int screen_h = 0;
    float deltaTime = 0;
    std::array<int, 3> frame_count{};
    int frame_index = 0;
    int fps_count = 0;
};

}  // namespace devtools
