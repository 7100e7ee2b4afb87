#pragma once
#include <string>
#include <vector>

#include "engine/backend/DrawList.h"
#include "engine/system/Math.h"

namespace engine {

// What the platform tells the game once per frame.
struct PlatformEvent {
    enum class Kind { Quit, Focus, Pause, BackKey, TouchDown, TouchMove, TouchUp, Scroll, Text };
    Kind kind = Kind::Quit;
    bool flag = false;  // Focus: has focus; Pause: paused
    int touchId = 0;    // the mouse is touch 0
    Vector2 screen;     // pixels, origin bottom-left (Scroll: where the pointer is)
    float scroll = 0;   // Scroll: wheel steps, positive when turned away from the player
    std::string text;   // Text: what the keyboard typed (UTF-8)
};

// The window (or no window), input and presentation. The engine calls it; only app/ picks one.
class Backend {
public:
    virtual ~Backend() = default;
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    virtual void Present(const DrawList& list) {}
    virtual Vector2 ScreenSize() const = 0;
    virtual bool IsHeadless() const { return true; }
    // Physical pixels per inch of the display showing the game; 0 when there is none or it does not say.
    virtual float ScreenDpi() const { return 0; }
    // Writes a PNG of the last presented frame; false when this backend cannot.
    virtual bool SaveScreenshot(const std::string& path) { return false; }
    // Hands a web address to the system's browser; false when this backend has none.
    virtual bool OpenUrl(const std::string& /*address*/) { return false; }
};

}  // namespace engine
