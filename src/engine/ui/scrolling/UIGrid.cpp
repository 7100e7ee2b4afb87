/*
 * Computes a cell for each child that takes part and moves the child there, at once or through a
 * SpringPosition. Reposition does the work: it takes the filtered and sorted list, computes all
 * the cells, shifts them by the pivot, places the children, and then constrains the scroll view
 * and calls onReposition. Start, Update, AddChild and RemoveChild all lead to it. The list is
 * built afresh on each call and never stored, so indexes hold only until the children, their order
 * or their active state change.
 */
#include "engine/ui/scrolling/UIGrid.h"

#include <algorithm>

#include "engine/objects/Fields.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIEnumField.h"
#include "engine/ui/scrolling/SpringPosition.h"
#include "engine/ui/scrolling/UIScrollView.h"

namespace engine {

namespace {
// The spring strength for children that glide to their cells under animateSmoothly.
constexpr float kSmoothStrength = 15;

}  // namespace

std::vector<Transform*> UIGrid::GetChildList() {
    std::vector<Transform*> list;
    for (auto& child : transform().children()) {
        if (child->IsDestroyPending()) continue;
        // The child's own switch is asked, not its state in the hierarchy, so a grid under a
        // switched-off parent still lays out its children.
        if (hideInactive && !child->activeSelf()) continue;
        list.push_back(&child->transform());
    }
    Sort(list);
    return list;
}

Transform* UIGrid::GetChild(int index) {
    auto list = GetChildList();
    return index >= 0 && index < int(list.size()) ? list[size_t(index)] : nullptr;
}

// Gives -1 for an object that takes no cell, which includes a child left out by hideInactive.
int UIGrid::GetIndex(Transform* child) {
    auto list = GetChildList();
    auto it = std::find(list.begin(), list.end(), child);
    return it == list.end() ? -1 : int(it - list.begin());
}

// Passing false for reposition lets a caller add many children and lay out once at the end.
void UIGrid::AddChild(Transform* child, bool reposition) {
    if (!child) return;
    child->SetParent(&transform(), false);
    if (reposition) Reposition();
}

bool UIGrid::RemoveChild(Transform* child) {
    if (!child || child->parent() != &transform()) return false;
    child->SetParent(transform().parent(), true);
    Reposition();
    return true;
}

// The sorts are stable, so children that compare equal keep their hierarchy order. Horizontal and
// Vertical read the positions the children have at this moment, so a layout follows where they
// were last put or dragged. Custom without a function leaves the order alone.
void UIGrid::Sort(std::vector<Transform*>& list) {
    switch (sorting) {
        case Sorting::None:
            break;
        case Sorting::Alphabetic:
            std::stable_sort(list.begin(), list.end(),
                             [](Transform* a, Transform* b) { return a->gameObject().name < b->gameObject().name; });
            break;
        case Sorting::Horizontal:
            std::stable_sort(list.begin(), list.end(),
                             [](Transform* a, Transform* b) { return a->localPosition().x < b->localPosition().x; });
            break;
        case Sorting::Vertical:
            std::stable_sort(list.begin(), list.end(),
                             [](Transform* a, Transform* b) { return a->localPosition().y > b->localPosition().y; });
            break;
        case Sorting::Custom:
            if (onCustomSort) std::stable_sort(list.begin(), list.end(), onCustomSort);
            break;
    }
}

void UIGrid::Place(Transform& child, Vector3 pos) {
    // Only an active child can glide, as a spring on a switched-off object would get no Update; an
    // inactive child is set in its cell directly.
    if (animateSmoothly && child.gameObject().activeInHierarchy()) {
        SpringPosition::Begin(child.gameObject(), pos, kSmoothStrength);
        return;
    }
    // A spring still running from an earlier layout would pull the child away from its new cell.
    if (auto* sp = child.gameObject().GetComponent<SpringPosition>()) sp->SetEnabled(false);
    child.SetLocalPosition(pos);
}

void UIGrid::Reposition() {
    // Set first, so a Reposition called before Start makes the one in Start unnecessary.
    _laidOut = true;
    auto list = GetChildList();
    std::vector<Vector3> cells(list.size());
    int maxX = 0, maxY = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Vector3 pos = list[i]->localPosition();
        if (arrangement == Arrangement::CellSnap) {
            // The nearest multiple of the cell size wins: with cellWidth 200, x 330 is 1.65 cells,
            // rounds to 2 and becomes 400. A size of zero or less leaves that axis as it is and
            // avoids the division.
            if (cellWidth > 0) pos.x = Mathf::Round(pos.x / cellWidth) * cellWidth;
            if (cellHeight > 0) pos.y = Mathf::Round(pos.y / cellHeight) * cellHeight;
            cells[i] = pos;
            continue;
        }
        int n = int(i);
        int along = maxPerLine > 0 ? n % maxPerLine : n;
        int line = maxPerLine > 0 ? n / maxPerLine : 0;
        int x = arrangement == Arrangement::Horizontal ? along : line;
        int y = arrangement == Arrangement::Horizontal ? line : along;
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        // Rows go down, hence the negative y; the child's own z is kept.
        cells[i] = {cellWidth * float(x), -cellHeight * float(y), pos.z};
    }
    if (arrangement != Arrangement::CellSnap && pivot != UIPivot::TopLeft) {
        // The pivot's point of the block of cell centres goes to the grid's origin.
        Vector2 po = UIWidget::PivotOffset(pivot);
        // Three cells of width 200 in one row give maxX 2; with po.x at 0.5 fx is 200, so the
        // cells move from 0, 200, 400 to -200, 0, 200. Vertically the block runs from -maxY *
        // cellHeight up to 0, so po.y at 1 leaves the top row at the origin.
        float fx = Mathf::Lerp(0, float(maxX) * cellWidth, po.x);
        float fy = Mathf::Lerp(-float(maxY) * cellHeight, 0, po.y);
        for (auto& c : cells) {
            c.x -= fx;
            c.y -= fy;
        }
    }
    for (size_t i = 0; i < list.size(); ++i) Place(*list[i], cells[i]);
    if (keepWithinPanel) ConstrainWithinPanel();
    if (onReposition) onReposition();
}

void UIGrid::ConstrainWithinPanel() {
    auto* sv = GetComponentInParent<UIScrollView>();
    if (!sv) return;
    // The children have just moved, so the view's stored bounds no longer fit and must be dropped
    // before the restriction measures against them.
    sv->InvalidateBounds();
    sv->RestrictWithinBounds(true, sv->canMoveHorizontally(), sv->canMoveVertically());
    sv->UpdateScrollbars(true);
}

void UIGrid::ReadFields(const Fields& fields) {
    arrangement = detail::ReadEnum(fields, "arrangement", {"Horizontal", "Vertical", "CellSnap"}, arrangement);
    sorting = detail::ReadEnum(fields, "sorting", {"None", "Alphabetic", "Horizontal", "Vertical", "Custom"}, sorting);
    if (auto v = fields.String("pivot")) pivot = UIWidget::ParsePivot(*v, pivot);
    // A negative count becomes 0, which means a single line.
    if (auto v = fields.Int("maxPerLine")) maxPerLine = std::max(*v, 0);
    if (auto v = fields.Float("cellWidth")) cellWidth = *v;
    if (auto v = fields.Float("cellHeight")) cellHeight = *v;
    if (auto v = fields.Bool("animateSmoothly")) animateSmoothly = *v;
    if (auto v = fields.Bool("hideInactive")) hideInactive = *v;
    if (auto v = fields.Bool("keepWithinPanel")) keepWithinPanel = *v;
}

void UIGrid::Start() {
    if (!_laidOut) Reposition();
}

void UIGrid::Update() {
    if (!repositionNow) return;
    // Cleared before the layout, so an onReposition listener that sets it again gets another
    // layout in the next Update.
    repositionNow = false;
    Reposition();
}

}  // namespace engine
