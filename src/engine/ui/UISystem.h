#pragma once
#include "engine/system/Math.h"

namespace engine {

class GameObject;

// The interface's two frame steps: touch routing (FramePhase::Input) and drawing (FramePhase::Draw), which fills
// World::drawList() with quads in drawing order: cameras by depth, then panels by depth, then widgets by depth,
// then hierarchy order. Interface components install it in the running World when they wake.
class UISystem {
public:
    static constexpr float kMinVisibleAlpha = 0.001f;

    // Installs the frame steps in the running World (once per World).
    static void Ensure();
    // The backend's screen in pixels (the design screen when no World runs).
    static Vector2 ScreenSize();
    // What an object passes on to the widgets below it: its widget's alpha times its panel's.
    static float ObjectAlpha(const GameObject& object);

    // The frame steps themselves; tests and tools may run them outside a frame.
    static void DrawNow();
    static void RouteTouchesNow();
};

}  // namespace engine
