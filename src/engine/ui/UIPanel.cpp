/*
 * Works out what a panel adds to the widgets below it: its combined alpha and its clip region in
 * local and world space. finalClipRegion adds the offset to the base region, and worldCorners and
 * IsVisible both start from it, so the three agree. SetClipOffset tells the listeners of a move,
 * while ReadFields sets the offset from a template without calling them.
 */
#include "engine/ui/UIPanel.h"

#include "engine/objects/Fields.h"
#include "engine/ui/UIFieldReaders.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"

namespace engine {

void UIPanel::Awake() {
    UISystem::Ensure();
}

// The panel's own widget is multiplied in first and the walk starts at the parent, so this object
// counts once: 0.5 here with a widget at 0.5 makes 0.25 before the ancestors.
float UIPanel::finalAlpha() const {
    float a = _alpha;
    if (auto* w = gameObject().GetComponent<UIWidget>()) a *= w->alpha();
    for (Transform* t = transform().parent(); t; t = t->parent()) a *= UISystem::ObjectAlpha(t->gameObject());
    return a;
}

void UIPanel::SetClipOffset(Vector2 offset) {
    if (offset == _clipOffset) return;
    _clipOffset = offset;
    // A listener may remove itself (or another) while it runs.
    auto listeners = _clipListeners;
    // A listener may also destroy the panel, so this is checked before each call.
    Ref<UIPanel> self(this);
    for (auto& [id, fn] : listeners) {
        if (!self) return;
        fn(*this);
    }
}

UIClipRegion UIPanel::finalClipRegion() const {
    return {_baseClipRegion.center + _clipOffset, _baseClipRegion.size};
}

Vector2 UIPanel::GetViewSize() const {
    if (hasClipRegion()) return _baseClipRegion.size;
    if (auto* root = gameObject().GetComponentInParent<UIRoot>()) return root->visibleSize();
    return UIRoot::FitFor(UISystem::ScreenSize()).visibleSize;
}

std::array<Vector3, 4> UIPanel::worldCorners() const {
    UIClipRegion r = finalClipRegion();
    float x0 = r.center.x - r.size.x / 2, x1 = r.center.x + r.size.x / 2;
    float y0 = r.center.y - r.size.y / 2, y1 = r.center.y + r.size.y / 2;
    const Transform& t = transform();
    return {t.TransformPoint({x0, y0, 0}), t.TransformPoint({x1, y0, 0}), t.TransformPoint({x1, y1, 0}),
            t.TransformPoint({x0, y1, 0})};
}

// Only SoftClip tests the point; a ConstrainButDontClip panel has a region yet answers true
// everywhere. Points on the edge count as inside.
bool UIPanel::IsVisible(Vector3 worldPosition) const {
    if (!clipsContent()) return true;
    Vector3 local = transform().InverseTransformPoint(worldPosition);
    UIClipRegion r = finalClipRegion();
    return std::abs(local.x - r.center.x) <= r.size.x / 2 && std::abs(local.y - r.center.y) <= r.size.y / 2;
}

int UIPanel::AddClipMoveListener(std::function<void(UIPanel&)> listener) {
    int id = _nextListener++;
    _clipListeners.emplace_back(id, std::move(listener));
    return id;
}

void UIPanel::RemoveClipMoveListener(int id) {
    std::erase_if(_clipListeners, [id](const auto& entry) { return entry.first == id; });
}

void UIPanel::ReadFields(const Fields& fields) {
    if (auto d = fields.Int("depth")) _depth = *d;
    // Depth must be read first, as it stands in for a missing sortingOrder: depth 5 alone gives 5
    // for both.
    _sortingOrder = fields.Int("sortingOrder").value_or(_depth);
    if (auto a = fields.Float("alpha")) _alpha = *a;
    if (auto c = fields.String("clipping")) {
        if (*c == "SoftClip" || *c == "Clip")
            _clipping = UIPanelClipping::SoftClip;
        else if (*c == "ConstrainButDontClip")
            _clipping = UIPanelClipping::ConstrainButDontClip;
        else
            _clipping = UIPanelClipping::None;
    }
    if (auto r = detail::ReadFloat4(fields, "clipRegion")) _baseClipRegion = {{(*r)[0], (*r)[1]}, {(*r)[2], (*r)[3]}};
    if (auto o = fields.Vec2("clipOffset")) _clipOffset = *o;
    if (auto s = fields.Vec2("clipSoftness")) _clipSoftness = *s;
}

}  // namespace engine
