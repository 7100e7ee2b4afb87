#pragma once
#include "engine/system/Math.h"

namespace engine {
class UIWidget;
}

namespace test {

// Where a widget shows on the screen, through the camera of its layer (bottom-up screen pixels).
engine::Rect ScreenRect(const engine::UIWidget& widget);

// Two rectangles share some area; touching edges do not count.
bool Overlap(const engine::Rect& a, const engine::Rect& b);

}  // namespace test
