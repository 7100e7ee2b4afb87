#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

// The desktop window: SDL2 video and events. The mouse is touch 0, Escape and Backspace are the back key, window
// focus is the application focus, closing the window quits. Frames are drawn with SDL_RenderGeometry.
// Without a display (SDL_VIDEODRIVER=dummy) it renders with SDL's software renderer, so screenshots still work.
class SdlBackend : public Backend {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Vellotide";
        bool hidden = false;  // no visible window (screenshots without a display)
    };
    // Answers null (and logs why) when SDL cannot open a window or a renderer.
    static std::unique_ptr<SdlBackend> Create(const Options& options);
    ~SdlBackend() override;

    void PollEvents(std::vector<PlatformEvent>& out) override;
    void Present(const DrawList& list) override;
    Vector2 ScreenSize() const override;
    bool IsHeadless() const override { return false; }
    float ScreenDpi() const override;
    bool SaveScreenshot(const std::string& path) override;
    bool OpenUrl(const std::string& address) override;

    struct Impl;

private:
    explicit SdlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

// Draws a draw list into a new RGBA picture of the given size with SDL's software renderer and writes it as PNG.
// Used by both backends for screenshots.
bool RenderDrawListToPng(const DrawList& list, int width, int height, const std::string& path);
// The same drawing into rgba (width x height, top row first); false when SDL cannot draw.
bool RenderDrawListToPixels(const DrawList& list, int width, int height, std::vector<uint8_t>& rgba);

struct Texture;
// Writes a picture made at run time (a screen capture) as PNG.
bool WriteTexturePng(const Texture& texture, const std::string& path);

}  // namespace engine
