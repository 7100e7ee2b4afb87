#pragma once
#include <deque>

#include "engine/backend/Backend.h"

namespace engine {

// No window: events come from whoever drives the game (tests, tools); the last frame's draw list is kept so that
// tests can ask what is visible.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(Vector2 screen = {540, 960}) : _screen(screen) {}

    void PollEvents(std::vector<PlatformEvent>& out) override;
    void Present(const DrawList& list) override { _lastFrame = list; }
    Vector2 ScreenSize() const override { return _screen; }
    bool IsHeadless() const override { return true; }

    void SetScreenSize(Vector2 screen) { _screen = screen; }
    void Push(const PlatformEvent& e) { _pending.push_back(e); }
    const DrawList& lastFrame() const { return _lastFrame; }

private:
    Vector2 _screen;
    std::deque<PlatformEvent> _pending;
    DrawList _lastFrame;
};

}  // namespace engine
