#include "engine/ui/UISystem.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "engine/backend/Input.h"
#include "engine/objects/World.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/input/UIInput.h"
#include "engine/ui/text/GlyphCache.h"

namespace engine {

namespace {

float g_dragThreshold = 4;
float g_clickThreshold = 10;

// One frame's view of the interface objects, in hierarchy order.
struct PanelInfo {
    UIPanel* panel;
    int parent;
    int64_t order;
};
struct WidgetInfo {
    UIWidget* widget;
    int panel;
    float alpha;
    int64_t order;
    int layer;
};
struct ColliderInfo {
    UICollider* collider;
    int panel;
    bool visible;
    int widgetDepth;
    int64_t order;
    int layer;
};
struct Snapshot {
    std::vector<PanelInfo> panels;
    std::vector<WidgetInfo> widgets;
    std::vector<ColliderInfo> colliders;
};

// The sort key of the drawing order inside one camera.
using OrderKey = std::tuple<int, int64_t, int, int64_t>;

OrderKey KeyOf(const Snapshot& s, int panel, int depth, int64_t order) {
    if (panel < 0) return {0, -1, depth, order};
    return {s.panels[size_t(panel)].panel->depth(), s.panels[size_t(panel)].order, depth, order};
}

// The lowest depth among switched-on widgets, or none.
struct DepthSpan {
    bool any = false;
    int min = 0;
    void Add(int depth) {
        min = any ? std::min(min, depth) : depth;
        any = true;
    }
    void Add(DepthSpan other) {
        if (other.any) Add(other.min);
    }
};

// The depths of the switched-on widgets on an active object and every active object below it, through switched-off
// panels and objects about to go as well: a touch box without art of its own sorts by the lowest of them.
DepthSpan SubtreeDepth(const GameObject& o) {
    DepthSpan span;
    for (auto& c : o.components())
        if (c->IsKind(ComponentKind::Widget) && GameObject::ComponentAlive(c.get()) && c->enabled())
            span.Add(static_cast<const UIWidget*>(c.get())->depth());
    for (auto& child : o.transform().children())
        if (child->activeSelf()) span.Add(SubtreeDepth(*child));
    return span;
}

// Walks one object and what lies below it, once, and answers the object's SubtreeDepth. The parts the walk skips
// (a switched-off panel's content, objects about to go) are walked for their depths only when a touch box above them
// asks (depthWanted), so each object is visited once.
DepthSpan Collect(GameObject& o, int panel, float inherited, Snapshot& s, int64_t& counter, bool depthWanted) {
    if (!o.activeSelf()) return {};
    if (o.IsDestroyPending()) return depthWanted ? SubtreeDepth(o) : DepthSpan{};
    int64_t order = counter++;
    // The object's first panel and first widget, switched on or not, as GetComponent would find them.
    UIPanel* p = nullptr;
    UIWidget* own = nullptr;
    for (auto& c : o.components()) {
        if (!(c->kinds() & (ComponentKind::Panel | ComponentKind::Widget)) || !GameObject::ComponentAlive(c.get()))
            continue;
        if (!p && c->IsKind(ComponentKind::Panel)) p = static_cast<UIPanel*>(c.get());
        if (!own && c->IsKind(ComponentKind::Widget)) own = static_cast<UIWidget*>(c.get());
    }
    if (p) {
        // A switched-off panel shows nothing of what lies below it.
        if (!p->enabled()) return depthWanted ? SubtreeDepth(o) : DepthSpan{};
        s.panels.push_back({p, panel, order});
        panel = int(s.panels.size()) - 1;
        inherited *= p->alpha();
    }
    DepthSpan span;
    const size_t firstCollider = s.colliders.size();
    for (auto& c : o.components()) {
        if (!c->IsKind(ComponentKind::Widget | ComponentKind::Collider)) continue;
        if (!GameObject::ComponentAlive(c.get()) || !c->enabled()) continue;
        if (c->IsKind(ComponentKind::Widget)) {
            auto* w = static_cast<UIWidget*>(c.get());
            s.widgets.push_back({w, panel, inherited * w->alpha(), counter++, o.layer});
            span.Add(w->depth());
        } else {
            auto* col = static_cast<UICollider*>(c.get());
            bool visible = own ? own->enabled() && inherited * own->alpha() >= UISystem::kMinVisibleAlpha
                               : inherited >= UISystem::kMinVisibleAlpha;
            s.colliders.push_back({col, panel, visible, own ? own->depth() : 0, order, o.layer});
        }
    }
    // Boxes without a widget here take their depth from below, known once the children are walked.
    const size_t endCollider = s.colliders.size();
    const bool boxesWantDepth = !own && endCollider > firstCollider;
    float below = inherited * (own ? own->alpha() : 1.f);
    for (auto& child : o.transform().children())
        span.Add(Collect(*child, panel, below, s, counter, depthWanted || boxesWantDepth));
    if (boxesWantDepth)
        for (size_t i = firstCollider; i < endCollider; ++i) s.colliders[i].widgetDepth = span.min;
    return span;
}

void TakeSnapshot(Snapshot& s) {
    for (auto* root : UIRoot::list()) root->UpdateScale();
    s.panels.clear();
    s.widgets.clear();
    s.colliders.clear();
    int64_t counter = 0;
    auto& world = World::Current();
    for (auto* roots : {&world.sceneRoots(), &world.persistentRoots()})
        for (auto& r : *roots) Collect(*r, -1, 1.f, s, counter, false);
}

Snapshot TakeSnapshot() {
    Snapshot s;
    TakeSnapshot(s);
    return s;
}

// A widget's space mapped onto the screen by one camera (orthographic, so the map is affine).
struct Affine {
    Vector2 o, x, y;
    Vector2 Apply(Vector2 p) const { return o + x * p.x + y * p.y; }
    std::optional<Vector2> Inverse(Vector2 s) const {
        float det = x.x * y.y - x.y * y.x;
        if (std::abs(det) < 1e-9f) return std::nullopt;  // seen edge-on
        Vector2 d = s - o;
        return Vector2{(d.x * y.y - d.y * y.x) / det, (x.x * d.y - x.y * d.x) / det};
    }
};

Affine ScreenAffine(const Transform& t, const UICameraView& v) {
    Vector2 s0 = v.WorldToScreen(t.TransformPoint({0, 0, 0}));
    return {s0, v.WorldToScreen(t.TransformPoint({1, 0, 0})) - s0, v.WorldToScreen(t.TransformPoint({0, 1, 0})) - s0};
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(x1 - x0, 0.f), std::max(y1 - y0, 0.f)};
}

bool Overlaps(Rect a, Rect b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// Screen rectangles that cut each panel's widgets for one camera: the camera's viewport, narrowed by every
// clipping panel from the top down.
std::vector<Rect> PanelClips(const Snapshot& s, const UICameraView& v) {
    std::vector<Rect> clips(s.panels.size());
    for (size_t i = 0; i < s.panels.size(); ++i) {
        const PanelInfo& p = s.panels[i];
        Rect clip = p.parent >= 0 ? clips[size_t(p.parent)] : v.pixelRect;
        if (p.panel->clipsContent()) {
            auto corners = p.panel->worldCorners();
            Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
            for (auto& c : corners) {
                Vector2 sp = v.WorldToScreen(c);
                lo = {std::min(lo.x, sp.x), std::min(lo.y, sp.y)};
                hi = {std::max(hi.x, sp.x), std::max(hi.y, sp.y)};
            }
            clip = Intersect(clip, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
        }
        clips[i] = clip;
    }
    return clips;
}

Rect ClipOf(const std::vector<Rect>& clips, int panel, const UICameraView& v) {
    return panel >= 0 ? clips[size_t(panel)] : v.pixelRect;
}

GameObject* HitTest(const Snapshot& s, const std::vector<UICameraView>& views, Vector2 p) {
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        if (!view->eventsEnabled || !view->pixelRect.Contains(p)) continue;
        std::vector<const ColliderInfo*> candidates;
        for (auto& c : s.colliders)
            if (c.visible && view->Receives(c.layer)) candidates.push_back(&c);
        if (candidates.empty()) continue;
        std::stable_sort(candidates.begin(), candidates.end(), [&](const ColliderInfo* a, const ColliderInfo* b) {
            return KeyOf(s, a->panel, a->widgetDepth, a->order) > KeyOf(s, b->panel, b->widgetDepth, b->order);
        });
        auto clips = PanelClips(s, *view);
        for (const ColliderInfo* c : candidates) {
            if (!ClipOf(clips, c->panel, *view).Contains(p)) continue;
            auto local = ScreenAffine(c->collider->transform(), *view).Inverse(p);
            if (local && c->collider->ContainsLocal(*local)) return &c->collider->gameObject();
        }
    }
    return nullptr;
}

// Per World: the touches being followed and the widgets drawn last frame.
struct Runner {
    std::map<int, UITouch> touches;
    const UITouch* current = nullptr;
    std::vector<Ref<UIWidget>> drawn;
    // The draw's buffers, kept between frames so that a frame allocates nothing once the screen has settled.
    Snapshot frame;
    std::vector<const UIGeometry*> geometry;  // the widgets' own, for this frame
    struct Placed {
        OrderKey key;
        size_t widget;
    };
    std::vector<std::vector<Placed>> perView;  // each camera's widgets in drawing order
    std::vector<char> used;                    // drawn by some camera

    void Draw();
    void RouteTouches();
    void Begin(const Touch& t);
    void Move(UITouch& touch, Vector2 position);
    void End(const Touch& t);
    void Wheel(const WheelScroll& s);
};

std::weak_ptr<Runner>& Slot() {
    static std::weak_ptr<Runner> slot;
    return slot;
}

std::shared_ptr<Runner> CurrentRunner() {
    return Slot().lock();
}

template <class Fn>
void Deliver(GameObject* object, Fn&& fn) {
    if (!object || !object->activeInHierarchy() || object->IsDestroyPending()) return;
    std::vector<Ref<Component>> targets;
    for (auto& c : object->components())
        if (dynamic_cast<IPointerHandler*>(c.get()) && GameObject::ComponentAlive(c.get()) && c->enabled())
            targets.emplace_back(c.get());
    // A handler may destroy the object or switch off the others.
    for (auto& ref : targets)
        if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<IPointerHandler*>(c));
}

void Runner::Begin(const Touch& t) {
    if (auto it = touches.find(t.id); it != touches.end()) End({t.id, Touch::Phase::Ended, it->second.position});
    Snapshot s = TakeSnapshot();
    GameObject* hit = HitTest(s, UICamera::ActiveViews(), t.position);
    UITouch& touch = touches[t.id];
    touch = UITouch{t.id, t.position, {}, {}, Ref<GameObject>(hit), false, true};
    current = &touch;
    Deliver(hit, [](IPointerHandler& h) { h.OnPress(true); });
    current = nullptr;
}

void Runner::Move(UITouch& touch, Vector2 position) {
    Vector2 delta = position - touch.position;
    if (delta == Vector2{}) return;
    touch.position = position;
    touch.delta = delta;
    touch.totalDelta = touch.totalDelta + delta;
    if (touch.totalDelta.Magnitude() > g_clickThreshold) touch.clickAllowed = false;
    current = &touch;
    GameObject* pressed = touch.pressed.Get();
    if (!touch.dragStarted && touch.totalDelta.Magnitude() > g_dragThreshold) {
        touch.dragStarted = true;
        Deliver(pressed, [](IPointerHandler& h) { h.OnDragStart(); });
        // The first drag carries the whole way moved, so the deltas add up to the touch's travel.
        touch.delta = touch.totalDelta;
        Vector2 d = touch.delta;
        Deliver(pressed, [d](IPointerHandler& h) { h.OnDrag(d); });
    } else if (touch.dragStarted) {
        Deliver(pressed, [delta](IPointerHandler& h) { h.OnDrag(delta); });
    }
    current = nullptr;
}

void Runner::End(const Touch& t) {
    auto it = touches.find(t.id);
    if (it == touches.end()) return;
    UITouch& touch = it->second;
    Move(touch, t.position);
    current = &touch;
    GameObject* pressed = touch.pressed.Get();
    if (touch.dragStarted) Deliver(pressed, [](IPointerHandler& h) { h.OnDragEnd(); });
    Deliver(pressed, [](IPointerHandler& h) { h.OnPress(false); });
    if (pressed && touch.clickAllowed) {
        Snapshot s = TakeSnapshot();
        if (HitTest(s, UICamera::ActiveViews(), t.position) == touch.pressed.Get())
            Deliver(touch.pressed.Get(), [](IPointerHandler& h) { h.OnClick(); });
    }
    current = nullptr;
    touches.erase(t.id);
}

// The wheel goes to what lies under the pointer, pressed or not.
void Runner::Wheel(const WheelScroll& s) {
    if (s.delta == 0) return;
    Snapshot snapshot = TakeSnapshot();
    GameObject* hit = HitTest(snapshot, UICamera::ActiveViews(), s.position);
    const float delta = s.delta;
    Deliver(hit, [delta](IPointerHandler& h) { h.OnScroll(delta); });
}

void Runner::RouteTouches() {
    for (const WheelScroll& s : std::vector<WheelScroll>(Input::scrolls())) Wheel(s);
    // A copy: handlers may start new frames of work, never new touches.
    auto list = Input::touches();
    for (const Touch& t : list) {
        switch (t.phase) {
            case Touch::Phase::Began:
                Begin(t);
                break;
            case Touch::Phase::Moved:
                if (auto it = touches.find(t.id); it != touches.end()) Move(it->second, t.position);
                break;
            case Touch::Phase::Ended:
                End(t);
                break;
        }
    }
}

void Runner::Draw() {
    auto& list = World::Current().drawList();
    list.clear = UICamera::FrameClearColor();
    GlyphCache::BeginFrame();
    for (auto& w : drawn)
        if (UIWidget* widget = w.Get()) widget->SetRenderOrder(-1);
    drawn.clear();

    TakeSnapshot(frame);
    const Snapshot& s = frame;
    auto views = UICamera::ActiveViews();
    perView.resize(views.size());
    used.assign(s.widgets.size(), 0);
    for (size_t v = 0; v < views.size(); ++v) {
        perView[v].clear();
        for (size_t i = 0; i < s.widgets.size(); ++i) {
            const WidgetInfo& w = s.widgets[i];
            if (w.alpha >= UISystem::kMinVisibleAlpha && views[v].Draws(w.layer)) {
                perView[v].push_back({KeyOf(s, w.panel, w.widget->depth(), w.order), i});
                used[i] = 1;
            }
        }
        // Keys are unique (every widget has its own place in the walk), so the order is total.
        std::sort(perView[v].begin(), perView[v].end(), [](const Placed& a, const Placed& b) { return a.key < b.key; });
    }

    // Widgets fill first: a label may grow the glyph page, and then every quad on it is filled again so that
    // all of them map onto the page's final size.
    geometry.assign(s.widgets.size(), nullptr);
    auto page = GlyphCache::Page();
    for (int attempt = 0; attempt < 2; ++attempt) {
        int pageHeight = page->height;
        for (size_t i = 0; i < s.widgets.size(); ++i) {
            if (!used[i]) continue;
            const WidgetInfo& w = s.widgets[i];
            Color tint = w.widget->color();
            tint.a = w.alpha;
            geometry[i] = &w.widget->Geometry(tint);
        }
        if (page->height == pageHeight) break;
    }

    Vector2 screen = UISystem::ScreenSize();
    Rect full{0, 0, screen.x, screen.y};
    int order = 0;
    for (size_t v = 0; v < views.size(); ++v) {
        const UICameraView& view = views[v];
        auto clips = PanelClips(s, view);
        for (const Placed& placed : perView[v]) {
            const size_t i = placed.widget;
            const WidgetInfo& w = s.widgets[i];
            if (!geometry[i] || geometry[i]->quads.empty()) continue;
            Rect clip = ClipOf(clips, w.panel, view);
            if (clip.width <= 0 || clip.height <= 0) continue;
            Affine a = ScreenAffine(w.widget->transform(), view);
            bool clipped = !(clip.x <= full.x && clip.y <= full.y && clip.x + clip.width >= full.width &&
                             clip.y + clip.height >= full.height);
            bool any = false;
            for (const auto& q : geometry[i]->quads) {
                DrawQuad dq;
                Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
                for (int k = 0; k < 4; ++k) {
                    dq.corners[k] = a.Apply(q.pos[k]);
                    dq.uvs[k] = q.uv[k];
                    lo = {std::min(lo.x, dq.corners[k].x), std::min(lo.y, dq.corners[k].y)};
                    hi = {std::max(hi.x, dq.corners[k].x), std::max(hi.y, dq.corners[k].y)};
                }
                if (!Overlaps({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, clip)) continue;
                dq.texture = q.texture;
                if (q.texture >= 0) {
                    const float top = std::min({q.uv[0].y, q.uv[1].y, q.uv[2].y, q.uv[3].y});
                    const float bottom = std::max({q.uv[0].y, q.uv[1].y, q.uv[2].y, q.uv[3].y});
                    TextureCache::MarkDrawn(q.texture, top, bottom);
                }
                dq.color = q.color;
                dq.grey = geometry[i]->grey;
                dq.clipped = clipped;
                dq.clip = clip;
                dq.sourceId = w.widget->GetInstanceID();
                list.quads.push_back(dq);
                any = true;
            }
            if (any && w.widget->renderOrder() < 0) {
                w.widget->SetRenderOrder(order++);
                drawn.emplace_back(w.widget);
            }
        }
    }
    TextureCache::EndFrame();
}

}  // namespace

void UISystem::Ensure() {
    if (!World::Exists() || CurrentRunner()) return;
    // The hooks hold the runner: when the World goes, its hooks go, and the next World gets a runner of its own.
    auto runner = std::make_shared<Runner>();
    auto& world = World::Current();
    world.AddHook(FramePhase::Input, [runner] { runner->RouteTouches(); });
    world.AddHook(FramePhase::Draw, [runner] { runner->Draw(); });
    Slot() = runner;
}

Vector2 UISystem::ScreenSize() {
    if (!World::Exists()) return {float(UIRoot::kDesignWidth), float(UIRoot::kDesignHeight)};
    Vector2 s = World::Current().backend().ScreenSize();
    return {std::max(s.x, 1.f), std::max(s.y, 1.f)};
}

float UISystem::ObjectAlpha(const GameObject& object) {
    float a = 1;
    if (auto* w = object.GetComponent<UIWidget>()) a *= w->alpha();
    if (auto* p = object.GetComponent<UIPanel>()) a *= p->alpha();
    return a;
}

void UISystem::DrawNow() {
    Ensure();
    if (auto r = CurrentRunner()) r->Draw();
}

void UISystem::RouteTouchesNow() {
    Ensure();
    if (auto r = CurrentRunner()) r->RouteTouches();
}

// UIInput, over the runner of the running World.

float UIInput::dragThreshold() {
    return g_dragThreshold;
}
void UIInput::SetDragThreshold(float pixels) {
    g_dragThreshold = std::max(pixels, 0.f);
}
float UIInput::clickThreshold() {
    return g_clickThreshold;
}
void UIInput::SetClickThreshold(float pixels) {
    g_clickThreshold = std::max(pixels, 0.f);
}

const UITouch* UIInput::currentTouch() {
    auto r = CurrentRunner();
    return r ? r->current : nullptr;
}

void UIInput::CancelClick() {
    auto r = CurrentRunner();
    if (r && r->current) const_cast<UITouch*>(r->current)->clickAllowed = false;
}

bool UIInput::IsPressed(const GameObject& object) {
    auto r = CurrentRunner();
    if (!r) return false;
    for (auto& [id, t] : r->touches)
        if (t.pressed.Get() == &object) return true;
    return false;
}

bool UIInput::isDragging() {
    auto r = CurrentRunner();
    if (!r) return false;
    for (auto& [id, t] : r->touches)
        if (t.dragStarted) return true;
    return false;
}

GameObject* UIInput::Raycast(Vector2 screen) {
    if (!World::Exists()) return nullptr;
    Snapshot s = TakeSnapshot();
    return HitTest(s, UICamera::ActiveViews(), screen);
}

std::optional<Vector2> UIInput::ScreenPointOf(const GameObject& object) {
    if (!World::Exists()) return std::nullopt;
    for (auto* root : UIRoot::list()) root->UpdateScale();
    auto views = UICamera::ActiveViews();
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        if (!view->Receives(object.layer)) continue;
        Vector2 local;
        if (auto* c = object.GetComponent<UICollider>()) {
            Rect box = c->localBox();
            local = {box.x + box.width / 2, box.y + box.height / 2};
        } else if (auto* w = object.GetComponent<UIWidget>()) {
            Rect r = w->localRect();
            local = {r.x + r.width / 2, r.y + r.height / 2};
        }
        return ScreenAffine(object.transform(), *view).Apply(local);
    }
    return std::nullopt;
}

}  // namespace engine
