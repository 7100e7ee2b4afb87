/*
 * Keeps a value and a thumb size, lays the thumb out to match them and tells its listeners. Code
 * calls and drags both change the value through SetValue, which clamps it, ignores an unchanged
 * one, moves the thumb and only then notifies, so listeners see a bar that is up to date. The
 * thumb's place is always worked out from the value and never read back. Template fields are
 * stored without a notification and take effect on the thumb in Awake.
 */
#include "engine/ui/scrolling/UIScrollBar.h"

#include "engine/objects/Fields.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {
// The bar now notifying, shared by all bars; Notify sets it and puts it back.
UIScrollBar* g_current = nullptr;
}

void UIScrollBar::SetValue(float value) {
    value = Mathf::Clamp01(value);
    // Stopping on an equal value also ends the loop that arises when a listener writes the same
    // value back.
    if (value == _value) return;
    _value = value;
    UpdateThumb();
    Notify();
}

void UIScrollBar::SetBarSize(float size) {
    size = Mathf::Clamp01(size);
    if (size == _barSize) return;
    _barSize = size;
    UpdateThumb();
    Notify();
}

void UIScrollBar::SetDirection(Direction direction) {
    _direction = direction;
    UpdateThumb();
}

void UIScrollBar::SetForegroundWidget(UIWidget* widget) {
    _foreground = widget;
    UpdateThumb();
}

int UIScrollBar::AddOnChange(std::function<void()> callback) {
    int id = _nextCallback++;
    _onChange.emplace_back(id, std::move(callback));
    return id;
}

// Removal during a notification does not reach the copy being walked, so a listener removed by an
// earlier one is still called in that round.
void UIScrollBar::RemoveOnChange(int id) {
    std::erase_if(_onChange, [id](const auto& entry) { return entry.first == id; });
}

UIScrollBar* UIScrollBar::current() {
    return g_current;
}

void UIScrollBar::Notify() {
    // A listener may remove itself, or destroy the bar, while it runs.
    auto callbacks = _onChange;
    Ref<UIScrollBar> self(this);
    // A listener may change another bar, which notifies in turn; restoring the outer bar keeps
    // current() right for the remaining listeners.
    UIScrollBar* outer = g_current;
    g_current = this;
    for (auto& [id, fn] : callbacks) {
        // The Ref turns empty when a listener destroys this bar, and the remaining listeners are
        // then skipped.
        if (!self) break;
        fn();
    }
    g_current = outer;
}

void UIScrollBar::UpdateThumb() {
    auto* track = GetComponent<UIWidget>();
    auto* thumb = _foreground.Get();
    if (!track || !thumb) return;
    Rect r = track->localRect();
    bool horizontal = isHorizontal();
    float length = horizontal ? r.width : r.height;
    // The thumb stays at least one unit long, however small the share is.
    float thumbLength = std::max(length * _barSize, 1.f);
    float along = _value;
    // Positions count from the left or the bottom, so the directions that start at the other end
    // are mirrored.
    if (_direction == Direction::RightToLeft || _direction == Direction::TopToBottom) along = 1 - along;
    // The thumb's centre, measured from the start of the track. A track of 200 with barSize 0.25
    // has a thumb of 50 and 150 of free travel; value 0.5 gives 75 + 25 = 100, the middle.
    float start = (length - thumbLength) * along + thumbLength / 2;
    if (horizontal)
        thumb->SetDimensions(Mathf::RoundToInt(thumbLength), thumb->height());
    else
        thumb->SetDimensions(thumb->width(), Mathf::RoundToInt(thumbLength));
    // The thumb is a child of the bar: its centre goes to the point along the track.
    Vector2 pivot = thumb->pivotOffset();
    // The position belongs to the thumb's pivot, so the pivot's distance from the centre is added:
    // with pivot.x 0 it sits half a width left of the centre. The size must be set before this,
    // since the new width and height are used.
    Vector3 p = thumb->transform().localPosition();
    if (horizontal)
        p.x = r.x + start + (pivot.x - 0.5f) * float(thumb->width());
    else
        p.y = r.y + start + (pivot.y - 0.5f) * float(thumb->height());
    thumb->transform().SetLocalPosition(p);
}

void UIScrollBar::OnDrag(Vector2 delta) {
    auto* track = GetComponent<UIWidget>();
    if (!track) return;
    Rect r = track->localRect();
    // Only the track not covered by the thumb counts as travel. At length 200 and barSize 0.25
    // that is 150, so a move of 30 changes the value by 0.2. A thumb that fills the bar leaves no
    // travel and cannot be dragged.
    float length = (isHorizontal() ? r.width : r.height) * (1 - _barSize);
    if (length <= 0) return;
    float moved = (isHorizontal() ? delta.x : delta.y) * UIRoot::GetPixelSizeAdjustment(gameObject());
    if (_direction == Direction::RightToLeft || _direction == Direction::TopToBottom) moved = -moved;
    SetValue(_value + moved / length);
}

void UIScrollBar::ReadFields(const Fields& fields) {
    if (auto v = fields.Float("value")) _value = Mathf::Clamp01(*v);
    if (auto s = fields.Float("barSize")) _barSize = Mathf::Clamp01(*s);
    if (auto d = fields.String("direction")) {
        if (*d == "RightToLeft")
            _direction = Direction::RightToLeft;
        else if (*d == "BottomToTop")
            _direction = Direction::BottomToTop;
        else if (*d == "TopToBottom")
            _direction = Direction::TopToBottom;
        else
            _direction = Direction::LeftToRight;
    }
    // Only the path is kept here; Awake looks up the widget.
    if (auto f = fields.String("foreground")) _foregroundPath = *f;
}

void UIScrollBar::Awake() {
    UISystem::Ensure();
    if (!_foregroundPath.empty())
        if (Transform* t = BindChild(_foregroundPath)) _foreground = t->gameObject().GetComponent<UIWidget>();
    UpdateThumb();
}

}  // namespace engine
