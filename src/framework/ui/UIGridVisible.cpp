/*
 * Works out by arithmetic which cells of a grid lie in a panel's clip region and calls
 * onGridVisibleChange when a cell's state flips. Awake finds the panel and subscribes to its clip
 * moves; each move then runs UpdateVisible, which rebuilds the view rectangle and tests every
 * item's rectangle against it. SetUserDataCount replaces the item list as a whole. The callback
 * may destroy the grid, so the loops hold a Ref to it and check that after each report.
 */
#include "framework/ui/UIGridVisible.h"

#include <algorithm>

#include "engine/objects/Fields.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/scrolling/UIScrollView.h"

using engine::Rect;

namespace {
// Touching edges count as overlapping.
bool Overlap(Rect a, Rect b) {
    // y is the top edge, so a reaches from a.y - a.height up to a.y: a at y 0 with height 100
    // still meets b at y -100.
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y - a.height <= b.y && b.y - b.height <= a.y;
}
}  // namespace

bool UIGridVisible::Vertical() const {
    return scrollView && scrollView->movement == engine::UIScrollView::Movement::Vertical;
}

int UIGridVisible::maxCol() const {
    int count = ItemCount();
    int across = std::min(count, Across());
    // Rounds up, so a part-filled last line counts: 7 items at 3 across take (7 + 2) / 3 = 3
    // lines.
    int along = (count + Across() - 1) / Across();
    return Vertical() ? across : along;
}

int UIGridVisible::maxRow() const {
    int count = ItemCount();
    int across = std::min(count, Across());
    int along = (count + Across() - 1) / Across();
    return Vertical() ? along : across;
}

Rect UIGridVisible::GetContentBounds() const {
    int columns = maxCol(), rows = maxRow();
    // Margins lie only between cells: 3 columns of 100 with a margin of 10 make 320. The max keeps
    // an empty grid from getting a negative margin.
    return {startPos.x, startPos.y, float(columns) * itemSize.x + float(std::max(columns - 1, 0)) * itemMargin.x,
            float(rows) * itemSize.y + float(std::max(rows - 1, 0)) * itemMargin.y};
}

Rect UIGridVisible::ItemRect(int index) const {
    int c = Across();
    int column = Vertical() ? index % c : index / c;
    int line = Vertical() ? index / c : index % c;
    return {startPos.x + (itemSize.x + itemMargin.x) * float(column),
            startPos.y - (itemSize.y + itemMargin.y) * float(line), itemSize.x, itemSize.y};
}

Rect UIGridVisible::VisibleArea() const {
    if (!panel) return {};
    engine::UIClipRegion clip = panel->finalClipRegion();
    engine::Vector2 size = clip.size;
    // The margin counts twice because the rectangle stays centred on the clip, so each end gains
    // one margin.
    if (Vertical())
        size.y += 2 * view_margin.y;
    else
        size.x += 2 * view_margin.x;
    // Into the grid's own space, which sits at its local position in the panel's.
    engine::Vector3 at = transform().localPosition();
    // From centre to top-left corner: a clip 600 high centred at 0, with a margin of 150, has its
    // top at 450 before the grid's own position is taken off.
    return {clip.center.x - size.x / 2 - at.x, clip.center.y + size.y / 2 - at.y, size.x, size.y};
}

void UIGridVisible::UpdateVisible() {
    visibleBounds = VisibleArea();
    contentBounds = GetContentBounds();
    engine::Ref<UIGridVisible> self(this);
    for (size_t i = 0; i < visibleItemList.size(); ++i) {
        Rect r = ItemRect(visibleItemList[i].index);
        // Without a panel every item counts as hidden; the empty rectangle alone could still touch
        // an item at the origin.
        bool visible = panel && Overlap(r, visibleBounds);
        if (visible == visibleItemList[i].visible) continue;
        // Stored before the report, so a callback that runs UpdateVisible again does not get the
        // same change twice.
        visibleItemList[i].visible = visible;
        if (onGridVisibleChange) onGridVisibleChange(*this, r, visibleItemList[i]);
        // A report may destroy the grid or change its items.
        if (!self || i >= visibleItemList.size()) return;
    }
}

void UIGridVisible::ReFresh() {
    engine::Ref<UIGridVisible> self(this);
    for (size_t i = 0; i < visibleItemList.size(); ++i) {
        if (!visibleItemList[i].visible) continue;
        if (onGridVisibleChange) onGridVisibleChange(*this, ItemRect(visibleItemList[i].index), visibleItemList[i]);
        if (!self) return;
    }
}

void UIGridVisible::SetUserDataCount(int count, bool update_position) {
    engine::Ref<UIGridVisible> self(this);
    // Moved out first, so the callbacks below see an empty visibleItemList and may change it
    // without disturbing this loop.
    auto old = std::move(visibleItemList);
    visibleItemList.clear();
    for (auto& item : old) {
        if (!item.visible) continue;
        item.visible = false;
        if (onGridVisibleChange) onGridVisibleChange(*this, ItemRect(item.index), item);
        if (!self) return;
    }
    for (int i = 0; i < count; ++i) visibleItemList.push_back({i, false, {}});
    if (update_position) UpdateVisible();
}

void UIGridVisible::ReadFields(const engine::Fields& fields) {
    if (auto v = fields.Int("maxColumn")) maxColumn = *v;
    if (auto v = fields.Vec2("view_margin")) view_margin = *v;
    if (auto v = fields.Vec2("startPos")) startPos = *v;
    if (auto v = fields.Vec2("itemSize")) itemSize = *v;
    if (auto v = fields.Vec2("itemMargin")) itemMargin = *v;
}

void UIGridVisible::Awake() {
    // Replaces any handler assigned earlier, so a handler has to be set after Awake.
    onGridVisibleChange = [](UIGridVisible&, Rect, UIGridVisibleItem&) {};
    scrollView = GetComponentInParent<engine::UIScrollView>();
    auto* sv = scrollView.Get();
    panel = sv ? sv->gameObject().GetComponent<engine::UIPanel>() : GetComponentInParent<engine::UIPanel>();
    if (auto* p = panel.Get()) {
        engine::Ref<UIGridVisible> self(this);
        // Holds a Ref instead of this, so a move that comes after the grid is destroyed does
        // nothing.
        _clipListener = p->AddClipMoveListener([self](engine::UIPanel&) {
            if (auto* g = self.Get()) g->UpdateVisible();
        });
    }
}

void UIGridVisible::Start() {
    UpdateVisible();
}

void UIGridVisible::OnDestroy() {
    if (auto* p = panel.Get()) p->RemoveClipMoveListener(_clipListener);
}
