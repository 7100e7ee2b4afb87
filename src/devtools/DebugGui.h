#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/DrawList.h"
#include "engine/objects/Component.h"
#include "engine/system/Math.h"

namespace devtools {

// How a debug label prints: text colour, pixel size and where in its rectangle it sits.
struct DebugStyle {
    engine::Color textColor = engine::Color::White();
    int fontSize = 16;
    bool upperLeft = true;  // false: centred
};

// The developer's immediate-mode drawing: plain labels and buttons in screen pixels (origin top-left, as the
// tools lay them out), drawn over the finished frame and never part of the game's interface toolkit. Calls are
// made from DebugGuiBehaviour::OnGUI, which runs once per frame while the frame is drawn.
class DebugGui {
public:
    static void Label(engine::Rect rect, std::string_view text, const DebugStyle& style = {});
    // True in the frame a touch ends inside the rectangle (after it began there).
    static bool Button(engine::Rect rect, std::string_view text);

    // The screen size of the frame being drawn.
    static engine::Vector2 ScreenSize();
};

// A component that draws with DebugGui.
class DebugGuiBehaviour : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnGUI() {}
};

// A camera's post-processing: runs on the finished picture of the frame (the draw list as the game filled it),
// before the debug layer draws over it.
class CameraPostProcess : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnRenderImage(engine::DrawList& image) = 0;
};

}  // namespace devtools
