#include "devtools/FPSDisplay.h"

#include <algorithm>
#include <string>

#include "engine/timing/Time.h"

namespace devtools {

void FPSDisplay::Start() {
    const engine::Vector2 size = DebugGui::ScreenSize();
    Layout(int(size.x), int(size.y));
}

void FPSDisplay::Layout(int width, int height) {
    if (width == screen_w && height == screen_h) return;
    screen_w = width;
    screen_h = height;
    guiRect = {margin.x, margin.y, float(width), float(height / 50)};
    style.upperLeft = true;
    style.fontSize = std::max(1, height / 50);
    style.textColor = textColor;
}

void FPSDisplay::Count(float unscaledSeconds) {
    // A frame time that is not a number, or negative, counts as no time.
    if (!(unscaledSeconds > 0)) unscaledSeconds = 0;
    deltaTime += std::min(unscaledSeconds, 3600.f);
    frame_count[size_t(frame_index)] = std::min(frame_count[size_t(frame_index)] + 1, 1 << 24);
    // A long stall ends several seconds at once; each is closed in turn.
    while (deltaTime >= 1) {
        deltaTime -= 1;
        fps_count = (frame_count[0] + frame_count[1] + frame_count[2]) / 3;
        frame_index = (frame_index + 1) % 3;
        frame_count[size_t(frame_index)] = 0;
    }
}

void FPSDisplay::Update() {
    const engine::Vector2 size = DebugGui::ScreenSize();
    Layout(int(size.x), int(size.y));
    Count(engine::Time::unscaledDeltaTime());
}

void FPSDisplay::OnGUI() {
    DebugGui::Label(guiRect, std::to_string(fps_count) + " fps", style);
}

}  // namespace devtools
