// The tower's camera: its viewport over the view rectangle, the zoom modes and close-ups, moves onto a floor,
// the shake, the black-out, the culling of floors out of view, and the pinch and wheel zoom.
#include <algorithm>
#include <cmath>

#include "engine/backend/Input.h"
#include "engine/motion/Tween.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/scrolling/SpringPosition.h"
#include "framework/camera/UICameraDraggable.h"
#include "framework/camera/UICameraOnCenter.h"
#include "framework/popups/UIPopupBase.h"
#include "tower/UICookStore.h"
#include "tower/UIVellotide.h"

namespace {
// Zoom change for each unit the finger distance changes: moving two fingers 40 units closer
// together raises the zoom by 0.2. A larger zoom means a larger orthographic size, so the tower
// looks smaller.
constexpr float kPinchFactor = 0.005f;
// Zoom per wheel step on the desktop.
constexpr float kWheelZoomStep = 0.05f;
// Opacity of the sheet once the tower is fully blacked out; the tower stays faintly visible behind
// it.
constexpr float kBlackOutAlpha = 0.8f;
}  // namespace

// Tweens call this on each step, so it must not stop _zoomTween itself; a caller that sets the
// zoom by hand kills the tween first. Values outside 0.95 to 1.5 are clamped, so 1.6 becomes 1.5.
void UIVellotide::SetZoomScale(float value) {
    zoomScale = std::clamp(value, ZoomScaleStore, ZoomScaleMax);
    SetCameraScale(zoomScale);
    // Must follow SetCameraScale, because the content size is worked out from the camera's new
    // orthographic size.
    SetScrollContentSize();
}

// The size is the viewport's height fraction times the zoom, so a shorter viewport shows less of
// the tower instead of shrinking it: height 0.8 at zoom 1.5 gives 1.2. It has to be applied again
// whenever the viewport changes. The zoomScale field is not written here.
void UIVellotide::SetCameraScale(float zoom) {
    if (engine::UICamera* cam = camera_cache.Get()) cam->SetOrthographicSize(cam->rect().height * zoom);
}

// Measured in the content's local units. The margin counts even with no floors: with a margin of
// 200, two floors of 300 give 800 and an empty tower gives 200.
float UIVellotide::GetContentLocalHeight() const {
    float h = scrollMargin;
    for (const auto& ref : cookStoreList)
        if (UICookStore* floor = ref.Get()) h += float(floor->StoreHeight());
    return h;
}

// Keeps the content rectangle at least as tall as the view, so a low tower still fills it. With an
// orthographic size of 1.2 and a content scale of 0.0025, the view is 2.4 / 0.0025 = 960 local
// units; floors adding up to 800 therefore still give 960.
void UIVellotide::SetScrollContentSize() {
    engine::UIWidget* rect = ui_content_rect.Get();
    engine::UICamera* cam = camera_cache.Get();
    if (!rect || !trans_content) return;
    float viewLocal = 0;
    if (cam) {
        const float scale = trans_content->lossyScale().y;
        // The orthographic size is half the visible height, hence the doubling. A scale of zero
        // would divide by zero, so the view then counts as 0 and the floors alone decide the
        // height.
        viewLocal = scale > 0 ? 2 * cam->orthographicSize() / scale : 0;
    }
    rect->SetDimensions(UICookStore::kStoreWidth, int(std::max(GetContentLocalHeight(), viewLocal)));
}

// Only the width and the top edge are set; the height stays as UIScreenViewChange left it. The two
// corner markers are moved along with the rectangle because SetScreenViewRect reads the markers,
// not the widget, so it has to run after this for the camera to follow.
void UIVellotide::SetViewScreenAnchor() {
    engine::UIWidget* rect = ui_view_rect.Get();
    engine::UIRoot* root = gameObject().GetComponentInParent<engine::UIRoot>();
    if (!rect || !root) return;
    // Across the whole width of the interface (2 pixels more so no seam shows on the right), from its top edge.
    const engine::Vector2 visible = root->visibleSize();
    rect->SetDimensions(int(visible.x) + 2, rect->height());
    engine::Vector3 p = rect->transform().localPosition();
    // Local y is counted from the middle of the interface, so half the visible height is its top
    // edge: 1280 high puts it at 640.
    rect->transform().SetLocalPosition({p.x, visible.y * 0.5f, p.z});
    const std::array<engine::Vector3, 4> corners =
        rect->worldCorners();  // bottom-left, bottom-right, top-right, top-left
    if (targetLeftTop) targetLeftTop->SetPosition(corners[3]);
    if (targetRightBottom) targetRightBottom->SetPosition(corners[1]);
}

// Projects the two corner markers to the screen through the interface camera, then expresses that
// box as fractions of the root's viewport. In a 720 by 1280 viewport at the origin, corners (0,
// 1280) and (720, 320) give x 0, y 0.25, width 1, height 0.75.
void UIVellotide::SetScreenViewRect() {
    engine::UICamera* ui = targetCamera.Get();
    engine::UICamera* cam = camera_cache.Get();
    engine::UIRoot* root = gameObject().GetComponentInParent<engine::UIRoot>();
    if (!ui || !cam || !root || !targetLeftTop || !targetRightBottom) return;
    const engine::Vector2 lt = ui->WorldToScreenPoint(targetLeftTop->position());
    const engine::Vector2 rb = ui->WorldToScreenPoint(targetRightBottom->position());
    const engine::Rect base = root->viewport();
    if (base.width <= 0 || base.height <= 0) return;
    const engine::Rect screen{lt.x, rb.y, rb.x - lt.x, lt.y - rb.y};
    cam->SetRect({(screen.x - base.x) / base.width, (screen.y - base.y) / base.height, screen.width / base.width,
                  screen.height / base.height});
    // The orthographic size depends on the viewport height just set, so the current zoom is
    // applied again; otherwise the floors would change size on screen.
    SetCameraScale(zoomScale);
}

// The viewport goes first, since it changes the orthographic size that the content size is
// computed from.
void UIVellotide::ApplyViewRect() {
    SetScreenViewRect();
    SetScrollContentSize();
}

// With a target, the camera takes the target's height. With null, it shifts until the view's
// bottom edge lies on the content's origin: content at -1 and a bottom edge at -1.4 raise the
// camera by 0.4. In both cases x and z are kept.
void UIVellotide::SetCameraPosition(engine::Transform* target) {
    engine::UICamera* cam = camera_cache.Get();
    if (!trans_camera || !cam) return;
    engine::Vector3 p = trans_camera->position();
    if (target) {
        trans_camera->SetPosition({p.x, target->position().y, p.z});
        return;
    }
    if (!trans_content) return;
    const float bottom = cam->ViewportToWorldPoint({0, 0, 0}).y;
    trans_camera->SetPosition({p.x, p.y + (trans_content->position().y - bottom), p.z});
}

// Zoomed in means 1.15, zoomed out 1.5; the closer 0.95 is reached by other calls. The zoomIn flag
// changes at once, even when the zoom itself is still being tweened.
void UIVellotide::SetCameraZoomIn(bool zoom_in, bool immediate, float duration) {
    zoomIn = zoom_in;
    const float target = zoom_in ? ZoomScaleMin : ZoomScaleMax;
    if (immediate) {
        // A zoom set at once wins over a tweened one still on its way.
        _zoomTween.Kill();
        zoomScale = target;
        SetCameraScale(zoomScale);
        SetScrollContentSize();
        return;
    }
    if (zoomScale == target) return;
    // The callbacks hold a Ref instead of this, so a step that runs after the tower is destroyed
    // finds null and does nothing.
    engine::Ref<UIVellotide> self(this);
    _zoomTween = engine::Tweens::To(
        this, [self] { return self ? self->zoomScale : 0.f; },
        [self](float v) {
            if (UIVellotide* t = self.Get()) t->SetZoomScale(v);
        },
        target, duration);
}

// The point a floor has to reach to count as centred. It can lie away from the camera's own
// position, so moves are measured from here. Without a centring component the camera position
// stands in.
engine::Vector3 UIVellotide::CenterPoint() const {
    if (UICameraOnCenter* center = ui_camera_center.Get()) return center->GetCameraPivot() + center->margin;
    return trans_camera ? trans_camera->position() : engine::Vector3{};
}

void UIVellotide::SetCenteringEnabled(bool on) {
    if (UICameraOnCenter* center = ui_camera_center.Get()) center->SetEnabled(on);
}

void UIVellotide::DisableCameraCenter() {
    SetCenteringEnabled(false);
}

void UIVellotide::DisableCameraSpring() {
    engine::SpringPosition* spring =
        trans_camera ? trans_camera->gameObject().GetComponent<engine::SpringPosition>() : nullptr;
    if (spring) spring->SetEnabled(false);
}

// Brings the target to the centring point by shifting the camera by the gap between them. With the
// camera at 2, the point at 1.5 and the target at 4, the camera goes to 4.5. Returns false when an
// argument is missing or there is no gap, true when a move was made or started. Only the immediate
// move also corrects z.
bool UIVellotide::ConstrainToBounds(engine::Transform* target, bool immediate, float duration) {
    if (!target || !trans_camera) return false;
    const engine::Vector3 point = CenterPoint();
    const float dy = target->position().y - point.y;
    const float dz = target->position().z - point.z;
    if (dy == 0 && dz == 0) return false;
    const engine::Vector3 p = trans_camera->position();
    if (immediate) {
        trans_camera->SetPosition({p.x, p.y + dy, p.z + dz});
        return true;
    }
    // Centring would pull the camera while the tween moves it, so it is off until the move ends.
    // It is then switched on whatever its state was before.
    SetCenteringEnabled(false);
    engine::Ref<UIVellotide> self(this);
    engine::Tweens::MoveY(*trans_camera, p.y + dy, duration).OnComplete([self] {
        if (UIVellotide* t = self.Get()) t->SetCenteringEnabled(true);
    });
    return true;
}

void UIVellotide::SetCameraViewStore(UICookStore* floor, bool immediate, float duration) {
    if (!floor) return;
    SetViewIndex(IndexOf(floor));
    ConstrainToBounds(&floor->transform(), immediate, duration);
}

// The floor is looked up through viewIndex, not the argument, so SetViewIndex must leave it inside
// the list. An empty list has no such index, hence the early return.
void UIVellotide::SetSlectViewStore(int index, bool immediate, float duration) {
    if (cookStoreList.empty()) return;
    SetViewIndex(index);
    if (UICookStore* floor = cookStoreList[viewIndex].Get())
        ConstrainToBounds(&floor->transform(), immediate, duration);
}

// Zooms and moves at the same time over the same duration. The positions and the old zoom are read
// before the tween starts, as the move is worked out from the state at the call.
void UIVellotide::SetCameraZoomInFocus(engine::Transform* target, float duration, float zoom_scale) {
    if (!target || !trans_camera) return;
    const float s = zoomScale;
    const float r = s > 0 ? zoom_scale / s : 1;
    const engine::Vector3 point = CenterPoint();
    const engine::Vector3 camera = trans_camera->position();
    engine::Ref<UIVellotide> self(this);
    _zoomTween = engine::Tweens::To(
        this, [self] { return self ? self->zoomScale : 0.f; },
        [self](float v) {
            if (UIVellotide* t = self.Get()) t->SetZoomScale(v);
        },
        zoom_scale, duration);
    // The centring point moves with the zoom, so the move makes up for the point's own shift.
    const float move = (target->position().y - point.y) + (point.y - camera.y) * (1 / r - 1);
    // The zoom tween is already running and carries on; only the vertical move is left out, and
    // centring keeps its state.
    if (move == 0) return;
    SetCenteringEnabled(false);
    engine::Tweens::MoveY(*trans_camera, camera.y + move, duration).OnComplete([self] {
        if (UIVellotide* t = self.Get()) t->SetCenteringEnabled(true);
    });
}

void UIVellotide::SetCameraZoomInFocus(UICookStore* floor, float duration) {
    if (floor) SetCameraZoomInFocus(&floor->transform(), duration, ZoomScaleMin);
}

// Goes to the closest zoom, 0.95, on the floor at viewIndex. The range check covers a list that is
// empty or has become shorter than the stored index.
void UIVellotide::SetCameraMenuZoomIn() {
    if (viewIndex < 0 || viewIndex >= int(cookStoreList.size())) return;
    if (UICookStore* floor = cookStoreList[viewIndex].Get())
        SetCameraZoomInFocus(&floor->transform(), 0.25f, ZoomScaleStore);
}

// Before any floor is cleared, the first floor is used instead. viewIndex is not changed here.
void UIVellotide::SetFoucsTopRestaurant() {
    UICookStore* floor = LastClearCookeStore();
    if (!floor) floor = FirstCookeStore();
    if (floor) SetCameraZoomInFocus(&floor->transform(), 0.25f, ZoomScaleMin);
}

// A resumed match: the tower was built this very frame and never passed the lobby, which zooms it in on its floors
// and leaves its camera at rest. A camera still springing towards the roof it was first centred on would carry
// the view away from the floor, so the spring stops before the camera is placed.
void UIVellotide::TowerReGameStart() {
    // The zoom is set before the camera is placed, because the centring point that placement is
    // measured from moves with the zoom.
    SetCameraZoomIn(true, true, 0);
    DisableCameraSpring();
    SetCameraViewStore(CurrentCookeStore(), true, 0);
    SetCenteringEnabled(true);
}

// Splits the duration evenly into shakes played one after another: 0.6 with a count of 3 gives
// three of 0.2. Clamping the count to at least 1 also prevents a division by zero.
void UIVellotide::SetCameraShake(float duration, int shake_count, float strength) {
    if (!trans_camera) return;
    const int count = std::clamp(shake_count, 1, 20);
    engine::Sequence sequence = engine::Tweens::NewSequence(this);
    for (int i = 0; i < count; ++i)
        sequence.Append(engine::Tweens::ShakePosition(*trans_camera, duration / float(count), strength, 0, 90, false));
}

// Pulls the view back inside the content. When not immediate, nothing is moved here; the drag
// component receives a press and a release instead, and without that component the call has no
// effect.
void UIVellotide::SetCameraBounds(bool immediate) {
    engine::UICamera* cam = camera_cache.Get();
    if (!cam || !trans_camera || !trans_content) return;
    if (!immediate) {
        if (UICameraDraggable* drag = ui_draggable.Get()) {
            drag->Press(true);
            drag->Press(false);
        }
        return;
    }
    // World heights: a is the content's bottom, d its top, b the view's bottom and e the view's
    // top.
    const float a = trans_content->position().y;
    const float b = cam->ViewportToWorldPoint({0, 0, 0}).y;
    const float e = cam->ViewportToWorldPoint({0, 1, 0}).y;
    const float d = trans_content->TransformPoint({0, GetContentLocalHeight(), 0}).y;
    engine::Vector3 p = trans_camera->position();
    // The bottom edge is settled first: a view reaching 0.3 below the content moves up by 0.3 and
    // the top is not checked.
    if (a >= b) {
        trans_camera->SetPosition({p.x, p.y + (a - b), p.z});
        return;
    }
    // A view taller than the content is aligned to the bottom. With content from 0 to 2 and a view
    // from 0.5 to 3, top becomes 2.5 and the camera drops 0.5, so the view starts at 0. Otherwise
    // the content's own top is the limit.
    const float top = (e - b) > (d - a) ? a + (e - b) : d;
    if (e > top) trans_camera->SetPosition({p.x, p.y - (e - top), p.z});
}

// Moves the lower edge of the tower's view to the height of pos_bottom while the camera goes half
// as far the other way: raising the edge from -1 to -0.6 lowers the camera by 0.2. Of pos_bottom,
// x is never used and z counts only in the immediate case.
void UIVellotide::UIScreenViewChange(engine::Vector3 pos_bottom, bool immediate, float duration) {
    if (!targetRightBottom || !ui_view_rect || !trans_camera) return;
    const engine::Vector3 old = targetRightBottom->position();
    auto resize = [this] {
        if (!targetRightBottom || !ui_view_rect) return;
        // The marker lies below the rectangle's origin, so its local y is negative and its
        // negation is the height: -640 gives 640. The minimum of 1 keeps the height positive if
        // the marker reaches or passes the origin.
        const float local = ui_view_rect->transform().InverseTransformPoint(targetRightBottom->position()).y;
        ui_view_rect->SetDimensions(ui_view_rect->width(), std::max(1, int(-local)));
        SetScreenViewRect();
        SetScrollContentSize();
    };
    if (immediate) {
        engine::Vector3 m = targetRightBottom->position();
        targetRightBottom->SetPosition({m.x, pos_bottom.y, m.z});
        resize();
        engine::Vector3 p = trans_camera->position();
        trans_camera->SetPosition({p.x, p.y - (pos_bottom.y - old.y) / 2, p.z - (pos_bottom.z - old.z) / 2});
        SetCameraBounds(true);
        return;
    }
    SetCenteringEnabled(false);
    engine::Ref<UIVellotide> self(this);
    engine::Tweens::MoveY(*trans_camera, trans_camera->position().y - (pos_bottom.y - old.y) / 2, duration);
    engine::Tweens::MoveY(*targetRightBottom, pos_bottom.y, duration)
        .SetEase(engine::Ease::Linear)
        .OnUpdate(resize)
        .OnComplete([self] {
            UIVellotide* t = self.Get();
            if (!t) return;
            // The bounds are corrected only now, when the viewport has its final height, and
            // centring resumes after that.
            t->SetCameraBounds(false);
            t->SetCenteringEnabled(true);
        });
}

void UIVellotide::SetTowerBlockOut(bool is_enable, bool immediate, float duration) {
    engine::UISprite* black = ui_black_out.Get();
    if (!black) return;
    // An earlier fade must not go on beside the new state: a fade-out still running would end by
    // switching the sprite off during a new black-out.
    engine::Tweens::KillTweensOf(black);
    if (immediate) {
        // Full opacity is restored even when hiding, so a sheet left at 0 by a fade-out does not
        // stay transparent when it is next activated.
        black->SetAlpha(kBlackOutAlpha);
        black->gameObject().SetActive(is_enable);
        return;
    }
    // Needed for both directions, as a fade-out must be seen too; the object is switched off only
    // when that fade completes.
    black->gameObject().SetActive(true);
    if (is_enable) {
        black->SetAlpha(0);
        engine::Tweens::Fade(black, kBlackOutAlpha, duration);
        return;
    }
    engine::Ref<engine::UISprite> ref(black);
    engine::Tweens::Fade(black, 0.f, duration).OnComplete([ref] {
        if (engine::UISprite* b = ref.Get()) b->gameObject().SetActive(false);
    });
}

// Records the floor on which centring came to rest. An object that is not itself a floor of the
// list leaves viewIndex unchanged.
void UIVellotide::OnCameraCenterFinish(engine::GameObject* centered) {
    if (!centered) return;
    for (size_t i = 0; i < cookStoreList.size(); ++i)
        if (UICookStore* floor = cookStoreList[i].Get(); floor && &floor->gameObject() == centered) {
            SetViewIndex(int(i));
            return;
        }
}

// Floors are tested again only after the camera has moved or zoomed, so a still view costs almost
// nothing per frame. Setting prev_camera_size to 0 forces a fresh pass.
void UIVellotide::TowerVisibleRender() {
    engine::UICamera* cam = camera_cache.Get();
    if (!cam || !trans_camera || !trans_grid) return;
    if (!auto_visible_render) {
        // A working camera never has size 0, so the first frame after automatic culling returns
        // tests all floors again.
        prev_camera_size = 0;
        for (const auto& ref : cookStoreList)
            if (UICookStore* floor = ref.Get()) floor->SetVisibleRender(true);
        return;
    }
    const engine::Vector3 position = trans_camera->position();
    const engine::Vector3 d = position - prev_camera_position;
    // The limit is on the squared distance, so 1e-10 ignores moves shorter than 0.00001.
    if (cam->orthographicSize() == prev_camera_size && d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) return;
    prev_camera_size = cam->orthographicSize();
    prev_camera_position = position;
    // In the grid's own units: the floors' rectangles are laid out there.
    const engine::Vector3 top = trans_grid->InverseTransformPoint(cam->ViewportToWorldPoint({1, 1, 0}));
    const engine::Vector3 bottom = trans_grid->InverseTransformPoint(cam->ViewportToWorldPoint({0, 0, 0}));
    for (const auto& ref : cookStoreList) {
        UICookStore* floor = ref.Get();
        if (!floor) continue;
        const engine::Vector3 p = floor->transform().localPosition();
        // A floor's origin is the middle of its bottom edge, so x spreads half the width to each
        // side and y only upwards. VisibleMargin extends the top: a floor at 600, 300 high with a
        // margin of 50, spans 600 to 950. A view starting at 940 shows it; one starting at exactly
        // 950 does not, as the comparisons are strict.
        const float x0 = p.x - floor->StoreWidth() / 2.f, x1 = x0 + floor->StoreWidth();
        const float y0 = p.y, y1 = y0 + floor->StoreHeight() + floor->VisibleMargin();
        floor->SetVisibleRender(x0 < top.x && bottom.x < x1 && y0 < top.y && bottom.y < y1);
    }
}

// False while the tower camera is missing or disabled, so neither a pinch nor the wheel can start
// then. The edges count as inside.
bool UIVellotide::InView(engine::Vector2 screen) const {
    engine::UICamera* cam = camera_cache.Get();
    if (!cam || !cam->isActiveAndEnabled()) return false;
    const engine::Rect r = cam->pixelRect();
    return screen.x >= r.x && screen.x <= r.x + r.width && screen.y >= r.y && screen.y <= r.y + r.height;
}

void UIVellotide::TrackTouches() {
    for (const engine::Touch& t : engine::Input::touches()) {
        switch (t.phase) {
            case engine::Touch::Phase::Began: {
                // Fingers over the tower's view pinch it, even where the lobby's start tap lies over it; with a
                // popup open they belong to the popup.
                if (!InView(t.position) || UIPopupBase::PopupCount() > 0) break;
                // Where a touch began decides whether it is followed: once stored, it keeps
                // counting after sliding out of the view, and one that began elsewhere never
                // joins.
                _towerTouches[t.id] = t.position;
                if (_towerTouches.size() == 2) {
                    // The pinch starts from the zoom and the two fingers as they are when the second one lands.
                    multi_start_zoom = zoomScale;
                    multi_start_pos = {_towerTouches.begin()->second, std::next(_towerTouches.begin())->second};
                    is_multi_touch = true;
                    // The fingers take the zoom over from a zoom still on its way.
                    _zoomTween.Kill();
                }
                break;
            }
            case engine::Touch::Phase::Moved:
                if (auto it = _towerTouches.find(t.id); it != _towerTouches.end()) it->second = t.position;
                break;
            case engine::Touch::Phase::Ended:
                _towerTouches.erase(t.id);
                if (_towerTouches.size() < 2) is_multi_touch = false;
                break;
        }
    }
}

// The zoom is computed from the start of the pinch, not from the previous frame, so rounding and
// clamping do not build up. Starting at 1.15, fingers going from 200 to 160 apart give 1.35; from
// 200 to 260 would give 0.85, which is clamped to 0.95.
void UIVellotide::OnDragCameraBox() {
    if (isForceMenuBuyFlow || !is_multi_touch || _towerTouches.size() != 2) return;
    const engine::Vector2 a = _towerTouches.begin()->second, b = std::next(_towerTouches.begin())->second;
    auto dist = [](engine::Vector2 p, engine::Vector2 q) { return std::hypot(p.x - q.x, p.y - q.y); };
    const float zoom = multi_start_zoom + (dist(multi_start_pos[0], multi_start_pos[1]) - dist(a, b)) * kPinchFactor;
    _zoomTween.Kill();
    zoomScale = std::clamp(zoom, ZoomScaleStore, ZoomScaleMax);
    SetCameraScale(zoomScale);
    SetScrollContentSize();
}

void UIVellotide::WheelZoom() {
    // With a popup open the wheel is the popup's, as the fingers are.
    if (isForceMenuBuyFlow || !IsEnableTouch() || UIPopupBase::PopupCount() > 0) return;
    // Several scrolls in one frame are applied in turn, each clamped: a delta of 1 takes 1.15 to
    // 1.10, a second one to 1.05.
    for (const engine::WheelScroll& s : engine::Input::scrolls()) {
        if (!InView(s.position) || s.delta == 0) continue;
        // A step takes the zoom from where it stands: a zoom still on its way would undo it in the next frame.
        _zoomTween.Kill();
        // Turning the wheel away from the player brings the tower closer, as spreading two fingers does.
        SetZoomScale(zoomScale - s.delta * kWheelZoomStep);
    }
}

// The sky behind the tower stays with the camera and grows with the zoom, so it fills the view wherever it looks.
void UIVellotide::KeepSkyInView() {
    if (!trans_bg || !trans_camera) return;
    const engine::Vector3 camera = trans_camera->position();
    const engine::Vector3 sky = trans_bg->position();
    // Only x and y follow the camera; the sky keeps its own z and so its depth behind the floors.
    // Comparing first avoids writing the transform in frames without a change.
    if (sky.x != camera.x || sky.y != camera.y) trans_bg->SetPosition({camera.x, camera.y, sky.z});
    if (trans_bg->localScale().x != zoomScale) trans_bg->SetLocalScale({zoomScale, zoomScale, 1});
}

// Touches are read before the pinch that uses them, and culling comes last so that it sees the
// zoom set in this same frame.
void UIVellotide::Update() {
    KeepSkyInView();
    TrackTouches();
    if (is_multi_touch) OnDragCameraBox();
    WheelZoom();
    TowerVisibleRender();
}
