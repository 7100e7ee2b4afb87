#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/motion/Tween.h"
#include "engine/objects/Component.h"
#include "engine/system/Math.h"

namespace engine {

enum class UIPanelClipping {
    None,                  // draws everything
    SoftClip,              // cuts its widgets to the clip region (the softness is kept for scroll helpers)
    ConstrainButDontClip,  // has a region for scroll views to keep content in, but cuts nothing
};

// A region in the panel's own space: its centre and its size.
struct UIClipRegion {
    Vector2 center;
    Vector2 size;
};

// A drawing layer of widgets. Panels are drawn by depth (ties in hierarchy order); the widgets of a panel by their
// own depth. A panel's alpha multiplies into every widget below it, and a clipping panel cuts them (and the
// touches on them) to its region, inside the region of any clipping panel above it.
class UIPanel : public Component, public IColorTarget {
public:
    UIPanel() { AddKind(ComponentKind::Panel); }

    int depth() const { return _depth; }
    void SetDepth(int depth) { _depth = depth; }
    // Kept for renderers outside the toolkit (particles) that sort against the panel; drawing uses depth.
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    float alpha() const { return _alpha; }
    // Alpha times the alphas of the widgets and panels above it.
    float finalAlpha() const;

    Color GetColor() const override { return {1, 1, 1, _alpha}; }
    void SetColor(Color color) override { _alpha = color.a; }
    float GetAlpha() const override { return _alpha; }
    void SetAlpha(float alpha) override { _alpha = alpha; }

    UIPanelClipping clipping() const { return _clipping; }
    void SetClipping(UIPanelClipping clipping) { _clipping = clipping; }
    bool clipsContent() const { return _clipping == UIPanelClipping::SoftClip; }
    bool hasClipRegion() const { return _clipping != UIPanelClipping::None; }
    UIClipRegion baseClipRegion() const { return _baseClipRegion; }
    void SetBaseClipRegion(UIClipRegion region) { _baseClipRegion = region; }
    Vector2 clipSoftness() const { return _clipSoftness; }
    void SetClipSoftness(Vector2 softness) { _clipSoftness = softness; }
    // Scroll views move the content's panel and shift the clip offset against it, so the region stays on screen.
    Vector2 clipOffset() const { return _clipOffset; }
    void SetClipOffset(Vector2 offset);
    // The base region moved by the clip offset.
    UIClipRegion finalClipRegion() const;
    // The clip region's size, or the interface root's visible size when the panel does not clip.
    Vector2 GetViewSize() const;
    // Corners of the final clip region in world space: bottom-left, bottom-right, top-right, top-left.
    std::array<Vector3, 4> worldCorners() const;
    // Inside the clip region (always true without one).
    bool IsVisible(Vector3 worldPosition) const;

    // Called with the panel after every change of the clip offset; answers an id for removal.
    int AddClipMoveListener(std::function<void(UIPanel&)> listener);
    void RemoveClipMoveListener(int id);

    // Template fields: depth, sortingOrder, alpha, clipping ("None", "SoftClip", "ConstrainButDontClip"),
    // clipRegion [cx, cy, w, h], clipOffset [x, y], clipSoftness [x, y].
    void ReadFields(const Fields& fields) override;
    void Awake() override;

private:
    int _depth = 0;
    int _sortingOrder = 0;
    float _alpha = 1;
    UIPanelClipping _clipping = UIPanelClipping::None;
    UIClipRegion _baseClipRegion{{0, 0}, {300, 200}};
    Vector2 _clipOffset;
    Vector2 _clipSoftness{4, 4};
    std::vector<std::pair<int, std::function<void(UIPanel&)>>> _clipListeners;
    int _nextListener = 1;
};

}  // namespace engine
