/*
 * Sets the camera's viewport and orthographic size from the screen size. Awake finds the camera
 * and clears the remembered size, Start fits once and starts a watching task, and that task calls
 * Fit again when the whole-pixel size differs from the one Fit stored last.
 */
#include "framework/camera/CameraResolution.h"

#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/input/UICamera.h"

namespace {
constexpr float kScreenCheckSeconds = 0.1f;
}

float CameraResolution::GetAspectScreen() {
    engine::Vector2 screen = engine::UISystem::ScreenSize();
    // A 1080 x 2400 screen has aspect 0.45 and gives about 1.252; a 3:4 screen gives 0.751, which
    // is raised to 1.
    return std::max(0.5633803f / (screen.x / screen.y), 1.f);
}

engine::Rect CameraResolution::ViewportFor(engine::Vector2 screen) {
    // The interface root's fit is the one rule for where the design screen sits.
    engine::UIScreenFit fit = engine::UIRoot::FitFor(screen, DevWidth, DevHeight);
    // A column 640 pixels wide that starts at 320 on a screen 1280 wide becomes x 0.25 and width
    // 0.5.
    return {fit.viewport.x / screen.x, fit.viewport.y / screen.y, fit.viewport.width / screen.x,
            fit.viewport.height / screen.y};
}

void CameraResolution::Fit() {
    engine::Vector2 screen = engine::UISystem::ScreenSize();
    // Stored before the camera check, so WatchScreen does not call again for the same size when
    // there is no camera.
    lastScreenWidth = int(screen.x);
    lastScreenHeight = int(screen.y);
    currentAspect = screen.x / screen.y;
    auto* cam = myCamera.Get();
    if (!cam) return;
    // A camera under an interface root already draws into the root's fitted viewport; its rect is a part of it.
    bool fittedByRoot = cam->gameObject().GetComponentInParent<engine::UIRoot>() != nullptr;
    cam->SetRect(fittedByRoot ? engine::Rect{0, 0, 1, 1} : ViewportFor(screen));
    if (std::abs(cam->orthographicSize() - targetOrthographic) > 1e-4f) cam->SetOrthographicSize(targetOrthographic);
}

void CameraResolution::Awake() {
    myCamera = GetComponentInChildren<engine::UICamera>(true);
    devAspect = 0.5633803f;
    devOrthographic = 5.68f;
    // The target is static, so a wake resets it for all instances.
    targetOrthographic = devOrthographic;
    lastScreenWidth = 0;
    lastScreenHeight = 0;
}

void CameraResolution::Start() {
    Fit();
    StartTask(WatchScreen());
}

engine::FrameTask CameraResolution::WatchScreen() {
    while (true) {
        co_await engine::WaitRealtime{kScreenCheckSeconds};
        engine::Vector2 screen = engine::UISystem::ScreenSize();
        if (int(screen.x) != lastScreenWidth || int(screen.y) != lastScreenHeight) Fit();
    }
}
