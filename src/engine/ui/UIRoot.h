#pragma once
#include <vector>

#include "engine/objects/Component.h"
#include "engine/system/Math.h"

namespace engine {

// How the design screen sits on a real screen.
struct UIScreenFit {
    float activeHeight = 1136;      // interface pixels from the bottom to the top of the viewport
    Rect viewport;                  // screen pixels (origin bottom-left) that show the interface
    Vector2 visibleSize;            // interface pixels the viewport shows
    float pixelSizeAdjustment = 1;  // interface pixels per screen pixel
};

// The top of an interface: scales its object so that activeHeight interface pixels are 2 world units (the
// interface camera sees y from -1 to 1), fitting the design screen to the window: a screen wider than the design
// shows the design height in a centred column of the design's aspect (the sides stay empty); a narrower one shows
// the design width across the whole screen and more height.
// The root's camera is the UICamera below it; a root without one draws through a camera of its own at its position.
class UIRoot : public Component {
public:
    static constexpr int kDesignWidth = 640;
    static constexpr int kDesignHeight = 1136;

    int manualWidth() const { return _manualWidth; }
    int manualHeight() const { return _manualHeight; }
    void SetDesignSize(int width, int height);

    static UIScreenFit FitFor(Vector2 screen, int designWidth = kDesignWidth, int designHeight = kDesignHeight);
    // For the backend's present screen size.
    UIScreenFit fit() const;
    float activeHeight() const { return fit().activeHeight; }
    float pixelSizeAdjustment() const { return fit().pixelSizeAdjustment; }
    Rect viewport() const { return fit().viewport; }
    Vector2 visibleSize() const { return fit().visibleSize; }
    // Interface pixels per screen pixel at the root above go (1 when there is none).
    static float GetPixelSizeAdjustment(const GameObject& go);

    // Sets the object's scale for the present screen; the toolkit does it every frame.
    void UpdateScale();

    // Roots on active objects, in the order they were switched on.
    static const std::vector<UIRoot*>& list();
    static UIRoot* First();

    // Template fields: manualWidth, manualHeight.
    void ReadFields(const Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int _manualWidth = kDesignWidth;
    int _manualHeight = kDesignHeight;
};

}  // namespace engine
