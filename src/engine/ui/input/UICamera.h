#pragma once
#include <optional>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/system/Math.h"

namespace engine {

class UIRoot;

// Where one camera looks in a frame and which screen pixels show it (orthographic; depth along its view is
// ignored, so a card turned about its Y axis simply narrows).
struct UICameraView {
    Vector3 position;
    Quaternion rotation;
    float orthographicSize = 1;  // half the viewed height, world units
    Rect pixelRect;              // screen pixels, origin bottom-left
    int cullingMask = -1;
    int eventReceiverMask = -1;
    float depth = 0;
    bool eventsEnabled = true;

    Vector2 WorldToScreen(Vector3 world) const;
    // The world point on the camera's focal plane under a screen point.
    Vector3 ScreenToWorld(Vector2 screen) const;
    bool Draws(int layer) const { return (cullingMask & LayerBit(layer)) != 0; }
    bool Receives(int layer) const { return eventsEnabled && (eventReceiverMask & LayerBit(layer)) != 0; }
    float PixelsPerUnit() const { return pixelRect.height / (2 * orthographicSize); }
    static int LayerBit(int layer) { return int(1u << (unsigned(layer) & 31u)); }
};

// An interface camera: draws the widgets on the layers of its culling mask, in the order of camera depths, and
// takes the touches on colliders of the layers of its event mask. Under a UIRoot its viewport is the root's
// fitted screen rectangle (rect is a part of it); elsewhere rect is a part of the whole screen.
class UICamera : public Component {
public:
    UICamera() { AddKind(ComponentKind::Camera); }

    float depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size > 0 ? size : _orthographicSize; }
    // Fractions of the viewport, origin bottom-left.
    Rect rect() const { return _rect; }
    void SetRect(Rect rect) { _rect = rect; }
    int cullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    int eventReceiverMask() const { return _eventReceiverMask; }
    void SetEventReceiverMask(int mask) { _eventReceiverMask = mask; }
    bool eventsEnabled() const { return _eventsEnabled; }
    void SetEventsEnabled(bool on) { _eventsEnabled = on; }
    // The colour the camera clears the screen to before anything is drawn; none: it draws over what lies there.
    std::optional<Color> backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(std::optional<Color> color) { _backgroundColor = color; }

    UICameraView view() const;
    Rect pixelRect() const { return view().pixelRect; }
    Vector2 WorldToScreenPoint(Vector3 world) const { return view().WorldToScreen(world); }
    Vector3 ScreenToWorldPoint(Vector2 screen) const { return view().ScreenToWorld(screen); }
    // (0, 0) bottom-left to (1, 1) top-right of the camera's viewport.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    // The view of a root without a camera of its own.
    static UICameraView RootView(const UIRoot& root);
    // Cameras on active objects by depth (ties: the order they are found), and the camera-less roots' views.
    static std::vector<UICameraView> ActiveViews();
    // Cameras on active objects by depth.
    static std::vector<UICamera*> ActiveCameras();
    // The deepest-drawn camera whose culling mask has the layer, or null.
    static UICamera* FindCameraForLayer(int layer);
    // What the frame is cleared to: the background of the first-drawn active camera that has one, else black.
    static Color FrameClearColor();

    // Template fields: depth, orthographicSize, rect [x, y, w, h], cullingMask, eventReceiverMask, eventsEnabled,
    // backgroundColor.
    void ReadFields(const Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float _depth = 0;
    float _orthographicSize = 1;
    Rect _rect{0, 0, 1, 1};
    int _cullingMask = -1;
    int _eventReceiverMask = -1;
    bool _eventsEnabled = true;
    std::optional<Color> _backgroundColor;
};

}  // namespace engine
