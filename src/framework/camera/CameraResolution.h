#pragma once
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"

namespace engine {
class UICamera;
}

// Fits the main camera to the design screen of 640 x 1136 on every screen shape, as the interface root fits the
// interface: a screen wider than the design shows it in a centred column (pillarbox), any other the full screen.
// It checks the screen size every 0.1 s of real time and fits again when it changed.
class CameraResolution : public engine::Component {
public:
    static constexpr int DevWidth = 640;
    static constexpr int DevHeight = 1136;

    engine::Ref<engine::UICamera> myCamera;
    float devAspect = 0.5633803f;
    float devOrthographic = 5.68f;
    static inline float targetOrthographic = 5.68f;
    float currentAspect = 0;
    int lastScreenWidth = 0;
    int lastScreenHeight = 0;

    // max(design aspect / screen aspect, 1).
    static float GetAspectScreen();
    // The camera's viewport for the present screen, as fractions of the screen.
    static engine::Rect ViewportFor(engine::Vector2 screen);
    void Fit();

    void Awake() override;
    void Start() override;

private:
    engine::FrameTask WatchScreen();
};
