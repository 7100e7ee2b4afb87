/*
 * Turns camera components into per-frame view values and decides which of them draw and in what
 * order. The enable, disable and destroy callbacks keep one shared list of raw pointers.
 * ActiveCameras filters and sorts that list, and ActiveViews, FindCameraForLayer and
 * FrameClearColor all work from its result. view() copies a camera's settings and transform into a
 * UICameraView, which does the point conversions and does not follow later changes to the camera.
 */
#include "engine/ui/input/UICamera.h"

#include <algorithm>

#include "engine/objects/Fields.h"
#include "engine/objects/World.h"
#include "engine/ui/UIFieldReaders.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Cameras that are switched on, in no particular order: every frame asks for them, and walking the scene for
// them each time cost more than all the rest of finding the views.
std::vector<UICamera*>& Enabled() {
    static std::vector<UICamera*> cameras;
    return cameras;
}

// Where an object stands in a walk of the scene (scene roots, then the persistent set, each depth first).
std::vector<int> HierarchyPlace(const Component& c) {
    // Filled from the component upwards and then reversed, so the outermost key comes first. The
    // second component on the third child of the first scene root gives {0, 0, 2, 1}.
    std::vector<int> place;
    const GameObject& o = c.gameObject();
    const auto& components = o.components();
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].get() == &c) place.push_back(int(i));
    for (const Transform* t = &o.transform(); t; t = t->parent()) place.push_back(t->GetSiblingIndex());
    // Pushed last so that it leads after the reversal: everything persistent sorts behind the
    // scene roots.
    place.push_back(o.IsPersistent() ? 1 : 0);
    std::reverse(place.begin(), place.end());
    return place;
}
}  // namespace

Vector2 UICameraView::WorldToScreen(Vector3 world) const {
    // The inverse rotation gives the offset along the camera's own axes. With a pixelRect of {0,
    // 0, 800, 600} and orthographicSize 1 the scale is 300, so a point one unit to the right lands
    // at (700, 300).
    Vector3 v = rotation.Inverse() * (world - position);
    float s = PixelsPerUnit();
    return {pixelRect.x + pixelRect.width / 2 + v.x * s, pixelRect.y + pixelRect.height / 2 + v.y * s};
}

Vector3 UICameraView::ScreenToWorld(Vector2 screen) const {
    float s = PixelsPerUnit();
    // A viewport without height has scale 0, and dividing by it would give no usable point.
    if (s <= 0) return position;
    Vector3 v{(screen.x - pixelRect.x - pixelRect.width / 2) / s, (screen.y - pixelRect.y - pixelRect.height / 2) / s,
              0};
    return position + rotation * v;
}

UICameraView UICamera::view() const {
    UICameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.orthographicSize = _orthographicSize;
    auto* root = gameObject().GetComponentInParent<UIRoot>();
    Vector2 screen = UISystem::ScreenSize();
    Rect base = root ? root->viewport() : Rect{0, 0, screen.x, screen.y};
    // A base of {100, 0, 800, 600} with _rect {0.5, 0, 0.5, 1} gives {500, 0, 400, 600}.
    v.pixelRect = {base.x + _rect.x * base.width, base.y + _rect.y * base.height, _rect.width * base.width,
                   _rect.height * base.height};
    v.cullingMask = _cullingMask;
    v.eventReceiverMask = _eventReceiverMask;
    v.depth = _depth;
    // The active state is folded in here, so Receives is false for the view of an inactive camera.
    v.eventsEnabled = _eventsEnabled && isActiveAndEnabled();
    return v;
}

Vector3 UICamera::ViewportToWorldPoint(Vector3 viewport) const {
    UICameraView v = view();
    Rect r = v.pixelRect;
    return v.ScreenToWorld({r.x + viewport.x * r.width, r.y + viewport.y * r.height});
}

UICameraView UICamera::RootView(const UIRoot& root) {
    // What is not set below keeps its default: every layer drawn and received, depth 0,
    // orthographicSize 1.
    UICameraView v;
    v.position = root.transform().position();
    v.rotation = root.transform().rotation();
    v.pixelRect = root.viewport();
    return v;
}

std::vector<UICamera*> UICamera::ActiveCameras() {
    if (!World::Exists()) return {};
    std::vector<UICamera*> cameras;
    for (UICamera* c : Enabled())
        if (c->IsAlive() && c->isActiveAndEnabled() && !c->transform().root()->gameObject().IsDestroyPending())
            cameras.push_back(c);
    // One camera needs no order, which saves building the hierarchy places.
    if (cameras.size() < 2) return cameras;
    // By depth; cameras of one depth in the order a walk of the scene meets them.
    std::vector<std::pair<UICamera*, std::vector<int>>> placed;
    // Places are worked out once per camera here, not again in each comparison of the sort.
    for (UICamera* c : cameras) placed.emplace_back(c, HierarchyPlace(*c));
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        if (a.first->depth() != b.first->depth()) return a.first->depth() < b.first->depth();
        return a.second < b.second;
    });
    for (size_t i = 0; i < placed.size(); ++i) cameras[i] = placed[i].first;
    return cameras;
}

std::vector<UICameraView> UICamera::ActiveViews() {
    std::vector<UICameraView> views;
    auto cameras = ActiveCameras();
    for (auto* c : cameras) views.push_back(c->view());
    for (auto* root : UIRoot::list()) {
        if (!root->isActiveAndEnabled()) continue;
        // Only active cameras count, so a root whose one camera is disabled gets a RootView.
        bool hasCamera = std::any_of(cameras.begin(), cameras.end(), [&](UICamera* c) {
            return c->transform().IsChildOf(&root->transform()) || &c->transform() == &root->transform();
        });
        if (!hasCamera) views.push_back(RootView(*root));
    }
    // Root views have depth 0 and were appended last. The stable sort therefore puts them after
    // the cameras of depth 0 and before those of higher depth.
    std::stable_sort(views.begin(), views.end(),
                     [](const UICameraView& a, const UICameraView& b) { return a.depth < b.depth; });
    return views;
}

UICamera* UICamera::FindCameraForLayer(int layer) {
    auto cameras = ActiveCameras();
    // Walked backwards, because the camera drawn last lies on top.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it)
        if ((*it)->cullingMask() & UICameraView::LayerBit(layer)) return *it;
    return nullptr;
}

Color UICamera::FrameClearColor() {
    for (UICamera* c : ActiveCameras())
        if (c->_backgroundColor) return *c->_backgroundColor;
    return Color::Black();
}

void UICamera::ReadFields(const Fields& fields) {
    if (auto d = fields.Float("depth")) _depth = *d;
    // An absent field leaves the present value, and a size of zero or less is ignored because
    // PixelsPerUnit divides by it.
    if (auto s = fields.Float("orthographicSize"); s && *s > 0) _orthographicSize = *s;
    if (auto r = detail::ReadFloat4(fields, "rect")) _rect = {(*r)[0], (*r)[1], (*r)[2], (*r)[3]};
    if (auto m = fields.Int("cullingMask")) _cullingMask = *m;
    if (auto m = fields.Int("eventReceiverMask")) _eventReceiverMask = *m;
    if (auto e = fields.Bool("eventsEnabled")) _eventsEnabled = *e;
    if (auto c = fields.ColorValue("backgroundColor")) _backgroundColor = *c;
}

void UICamera::Awake() {
    UISystem::Ensure();
}

void UICamera::OnEnable() {
    // The check keeps a camera from being listed, and so drawn, twice.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void UICamera::OnDisable() {
    std::erase(Enabled(), this);
}

void UICamera::OnDestroy() {
    // The list holds raw pointers, so none may outlive its camera; erasing one that OnDisable
    // already removed does nothing.
    std::erase(Enabled(), this);
}

}  // namespace engine
