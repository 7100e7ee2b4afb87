#pragma once
#include <array>

#include "engine/motion/Tween.h"
#include "engine/objects/Component.h"
#include "engine/system/Math.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class UIPanel;

// Where a widget's rectangle hangs from its transform's position.
enum class UIPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Base of everything the interface draws: a rectangle of width x height interface pixels around the object's
// position (placed by the pivot), a colour, an alpha and a depth that orders it among the widgets of its panel.
// A plain UIWidget draws nothing; it sizes colliders and passes its alpha on to the widgets below it.
class UIWidget : public Component, public IColorTarget {
public:
    UIWidget() { AddKind(ComponentKind::Widget); }

    int width() const { return _width; }
    int height() const { return _height; }
    void SetWidth(int width) { SetDimensions(width, _height); }
    void SetHeight(int height) { SetDimensions(_width, height); }
    virtual void SetDimensions(int width, int height);
    Vector2 localSize() const { return {float(_width), float(_height)}; }

    UIPivot pivot() const { return _pivot; }
    void SetPivot(UIPivot pivot);
    // (0, 0) bottom-left to (1, 1) top-right.
    Vector2 pivotOffset() const;
    static Vector2 PivotOffset(UIPivot pivot);

    Color color() const { return _color; }
    float alpha() const { return _color.a; }
    Color GetColor() const override { return _color; }
    void SetColor(Color color) override;
    float GetAlpha() const override { return _color.a; }
    void SetAlpha(float alpha) override;
    // Alpha times the alphas of the widgets and panels above it.
    float finalAlpha() const;

    int depth() const { return _depth; }
    void SetDepth(int depth) { _depth = depth; }

    // Enabled, on an active object, and not faded out (below 0.001): what draws and what touches hit.
    bool isVisible() const;
    // The nearest panel at or above this object (null: the widget draws with the implicit panel of depth 0).
    UIPanel* panel() const;

    // The rectangle in the widget's own space (pivot applied).
    Rect localRect() const;
    // Corners in world space: bottom-left, bottom-right, top-right, top-left.
    std::array<Vector3, 4> worldCorners() const;

    // The natural size: a sprite's picture, a texture's pixels, a label's printed text.
    virtual void MakePixelPerfect() {}
    // Position of this widget in the last frame's drawing order (-1: it drew nothing).
    int renderOrder() const { return _renderOrder; }

    // Template fields: width, height, pivot ("Center", "TopLeft", ...), color, alpha, depth.
    void ReadFields(const Fields& fields) override;
    void Awake() override;

    // Draw pass internals: fills this frame's quads; tint is the colour with the final alpha.
    virtual void OnFill(UIGeometry& geometry, Color tint) {}
    // The quads for this frame: those of the last fill while neither the tint nor anything the fill reads has
    // changed since (most widgets of a screen stand still from one frame to the next).
    const UIGeometry& Geometry(Color tint);
    // Something the fill reads changed: the next frame fills anew. Setters of the widgets call it.
    void MarkGeometryChanged() { _geometryValid = false; }
    void SetRenderOrder(int order) { _renderOrder = order; }
    static UIPivot ParsePivot(std::string_view name, UIPivot fallback);

protected:
    virtual void OnDimensionsChanged() {}
    // Asked before the kept quads are used again; false when something outside the widget moved under them.
    virtual bool GeometryCurrent() const { return true; }

    int _width = 100;
    int _height = 100;
    UIPivot _pivot = UIPivot::Center;
    Color _color = Color::White();
    int _depth = 0;
    int _renderOrder = -1;

private:
    UIGeometry _geometry;
    Color _geometryTint;
    bool _geometryValid = false;
};

}  // namespace engine
