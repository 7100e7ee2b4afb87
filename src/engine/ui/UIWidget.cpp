/*
 * Keeps a widget's size, pivot, tint and quads in step. A new size or pivot drops the kept quads
 * and then calls OnDimensionsChanged. Colour and alpha setters need no such mark, since Geometry
 * compares the tint it is given with that of the last fill. Alpha is multiplied up the hierarchy
 * on each call, so nothing has to be told when a parent fades.
 */
#include "engine/ui/UIWidget.h"

#include "engine/objects/Fields.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
constexpr struct {
    std::string_view name;
    UIPivot pivot;
} kPivots[] = {{"TopLeft", UIPivot::TopLeft},        {"Top", UIPivot::Top},
               {"TopRight", UIPivot::TopRight},      {"Left", UIPivot::Left},
               {"Center", UIPivot::Center},          {"Right", UIPivot::Right},
               {"BottomLeft", UIPivot::BottomLeft},  {"Bottom", UIPivot::Bottom},
               {"BottomRight", UIPivot::BottomRight}};
}  // namespace

void UIWidget::Awake() {
    UISystem::Ensure();
}

void UIWidget::SetDimensions(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Compared after clamping: asking for -5 x 10 on a 0 x 10 widget changes nothing and keeps the
    // quads.
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    MarkGeometryChanged();
    OnDimensionsChanged();
}

void UIWidget::SetPivot(UIPivot pivot) {
    if (pivot == _pivot) return;
    _pivot = pivot;
    MarkGeometryChanged();
    OnDimensionsChanged();
}

Vector2 UIWidget::PivotOffset(UIPivot pivot) {
    int i = int(pivot);
    // Relies on the enum running row by row from the top, three to a row: Right is 5, so x = 2 *
    // 0.5 = 1 and y = 1 - 1 * 0.5 = 0.5.
    return {float(i % 3) * 0.5f, 1.f - float(i / 3) * 0.5f};
}

Vector2 UIWidget::pivotOffset() const {
    return PivotOffset(_pivot);
}

UIPivot UIWidget::ParsePivot(std::string_view name, UIPivot fallback) {
    for (auto& p : kPivots)
        if (p.name == name) return p.pivot;
    return fallback;
}

void UIWidget::SetColor(Color color) {
    _color = color;
}

void UIWidget::SetAlpha(float alpha) {
    _color.a = alpha;
}

float UIWidget::finalAlpha() const {
    float a = _color.a;
    // The loop below starts at the parent, so a panel on this same object has to be counted here.
    if (auto* p = gameObject().GetComponent<UIPanel>()) a *= p->alpha();
    for (Transform* t = transform().parent(); t; t = t->parent()) a *= UISystem::ObjectAlpha(t->gameObject());
    return a;
}

bool UIWidget::isVisible() const {
    return isActiveAndEnabled() && finalAlpha() >= UISystem::kMinVisibleAlpha;
}

UIPanel* UIWidget::panel() const {
    return gameObject().GetComponentInParent<UIPanel>();
}

Rect UIWidget::localRect() const {
    Vector2 p = pivotOffset();
    // TopLeft at 100 x 40 has offset (0, 1), so y runs from -40 to 0 and the rectangle hangs below
    // the position.
    return {-p.x * float(_width), -p.y * float(_height), float(_width), float(_height)};
}

std::array<Vector3, 4> UIWidget::worldCorners() const {
    Rect r = localRect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x + r.width, r.y, 0}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x, r.y + r.height, 0})};
}

const UIGeometry& UIWidget::Geometry(Color tint) {
    if (_geometryValid && tint == _geometryTint && GeometryCurrent()) return _geometry;
    _geometry.Clear();
    OnFill(_geometry, tint);
    _geometryTint = tint;
    _geometryValid = true;
    return _geometry;
}

void UIWidget::ReadFields(const Fields& fields) {
    // SetDimensions and SetPivot return early on unchanged values, and UITexture assigns its own
    // fields directly after this call, so the quads are dropped here whatever was read.
    MarkGeometryChanged();
    int w = fields.Int("width").value_or(_width);
    int h = fields.Int("height").value_or(_height);
    // When present, size wins over width and height; fractions are cut off.
    if (auto size = fields.Vec2("size")) w = int(size->x), h = int(size->y);
    SetDimensions(w, h);
    if (auto pivot = fields.String("pivot")) SetPivot(ParsePivot(*pivot, _pivot));
    if (auto c = fields.ColorValue("color")) _color = *c;
    if (auto a = fields.Float("alpha")) _color.a = *a;
    if (auto d = fields.Int("depth")) _depth = *d;
}

}  // namespace engine
