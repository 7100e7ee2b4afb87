/*
 * Shows a long list through a limited pool of item objects that are moved and bound again as the
 * view scrolls. Init measures the template, works out the grid, fills the pool and lets Reset
 * place it. From then on the panel's clip listener drives everything: OnMove recycles lines in
 * Update, then sets the scroll bar. The focus methods just move the scroll view's object and leave
 * recycling to that listener. m_listItem is kept in rising index order, lowest at the front, and
 * both recycling directions depend on it.
 */
#include "framework/ui/CUIListView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/objects/GameObject.h"
#include "engine/objects/Template.h"
#include "engine/system/Log.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/scrolling/SpringPanel.h"
#include "engine/ui/scrolling/UICenterOnChild.h"
#include "engine/ui/scrolling/UIScrollBar.h"
#include "engine/ui/scrolling/UIScrollView.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kFocusStrength = 8;
constexpr float kCenterStrength = 20;

// Rounds up so that a partly filled line counts as a whole one: 7 items at 3 per line give (7 + 2)
// / 3 = 3. A line length of 0, as before Init, gives 0 instead of a division by zero.
int CeilDiv(int count, int per) {
    return per > 0 ? (count + per - 1) / per : 0;
}

// The size of the template's root collider: the template is built switched off, measured and thrown away.
Vector2 TemplateColliderSize(const engine::Template& t) {
    GameObject* probe = engine::Template::BuildInactive(t.root(), t.source());
    Vector2 size;
    // Without a collider on the root the size keeps its default, and Init then judges the step
    // between items by the padding alone.
    if (auto* collider = probe->GetComponent<engine::UICollider>()) {
        engine::Rect box = collider->localBox();
        size = {box.width, box.height};
    }
    GameObject::DestroyImmediate(probe);
    return size;
}
}  // namespace

// Both listeners capture this, so they must be gone before the object is. The item objects are not
// destroyed here.
CUIListView::~CUIListView() {
    Unlisten();
}

// Works on the panel and bar that were actually subscribed to, since m_Panel and m_Scrollbar are
// public and may point elsewhere by now. One that has already been destroyed is passed over.
void CUIListView::Unlisten() {
    if (auto* p = _listenedPanel.Get()) p->RemoveClipMoveListener(_clipListener);
    if (auto* b = _listenedBar.Get()) b->RemoveOnChange(_barListener);
    _listenedPanel.Reset();
    _listenedBar.Reset();
}

// A missing callback or a negative answer counts as an empty list, so callers need no check of
// their own.
int CUIListView::ItemCount() const {
    return OnGetItemCount ? std::max(OnGetItemCount(), 0) : 0;
}

Vector2 CUIListView::ViewSize() const {
    return m_Panel ? m_Panel->baseClipRegion().size : Vector2{};
}

// Taken from the final clip region, which includes the scroll offset, while ViewSize reads the
// base region.
Vector2 CUIListView::ClipCenter() const {
    return m_Panel ? m_Panel->finalClipRegion().center : Vector2{};
}

GameObject* CUIListView::MovingObject() const {
    if (auto* sv = m_ScrollView.Get()) return &sv->gameObject();
    if (auto* p = m_Panel.Get()) return &p->gameObject();
    return nullptr;
}

// Destroys the objects built from the template and leaves those of m_goCreatedItem alive, so that
// the next Init can put them into the pool again.
void CUIListView::Clear() {
    // Chosen by identity, not by place: scrolling rotates the list, so an object made in advance can sit anywhere.
    auto madeInAdvance = [this](const GameObject* object) {
        return std::any_of(m_goCreatedItem.begin(), m_goCreatedItem.end(),
                           [object](const engine::Ref<GameObject>& made) { return made.Get() == object; });
    };
    for (auto& item : m_listItem) {
        GameObject* object = item.m_Item.Get();
        if (object && !madeInAdvance(object)) {
            // Switched off at once: a deferred destroy would still count in bounds and centring this frame.
            object->SetActive(false);
            GameObject::Destroy(object);
        }
    }
    m_listItem.clear();
}

void CUIListView::Init() {
    Clear();
    GameObject* list = m_scItemList.Get();
    if (!list || !m_pfItem) return;

    m_ScrollView = list->GetComponent<engine::UIScrollView>();
    _scrollPanel = m_ScrollView ? m_ScrollView->panel() : nullptr;
    _centerOnChild = list->GetComponent<engine::UICenterOnChild>();
    m_Panel = list->GetComponent<engine::UIPanel>();
    if (!m_ScrollView || !m_Panel) {
        engine::Log::Error("list view: " + list->Path() + " has no scroll view or panel");
        return;
    }
    // Init may run again, so the old subscriptions go first; otherwise one clip move would call
    // OnMove twice.
    Unlisten();
    _listenedPanel = m_Panel;
    _clipListener = m_Panel->AddClipMoveListener([this](engine::UIPanel& panel) { OnMove(panel); });
    if (auto* bar = m_Scrollbar.Get()) {
        _listenedBar = bar;
        _barListener = bar->AddOnChange([this] { OnScrollBar(); });
    }

    // A template is data here, not a scene object, so there is no template object to switch off.
    Vector2 view = ViewSize();
    m_ItemSize = TemplateColliderSize(*m_pfItem);
    // The step from one item to the next. Line counts, positions and content length are all
    // multiples of it.
    m_TotalItemSize = {m_ItemSize.x + m_ItemPadding.x, m_ItemSize.y + m_ItemPadding.y, 0};
    if (m_TotalItemSize.x <= 0 || m_TotalItemSize.y <= 0) {
        engine::Log::Error("list view: the item template " + m_pfItem->source() + " has no size");
        return;
    }

    // A view narrower than half an item still shows one line (and no division by zero follows).
    int columns = std::max(engine::Mathf::RoundToInt(view.x / m_TotalItemSize.x), 1);
    int rows = std::max(engine::Mathf::RoundToInt(view.y / m_TotalItemSize.y), 1);
    // Taken before the spare lines are added below, so it counts what the view shows and not the
    // size of the pool.
    m_MaxItemCountInView = rows * columns;

    // Spare lines are added along the scroll direction alone. A 600 by 300 horizontal view with a
    // step of 100 both ways has 6 columns and 3 rows; 2 spare columns make a pool of 8 * 3 = 24.
    // The first item then sits at x = 50 - 300 = -250 and y = 50 * 2 = 100, which centres the
    // three rows on 0.
    switch (m_ScrollView->movement) {
        case engine::UIScrollView::Movement::Horizontal:
            m_bHorizontal = true;
            columns += std::max(m_AddRowORColumn, 0);
            m_InitPosition = {0.5f * m_TotalItemSize.x - 0.5f * view.x, 0.5f * m_TotalItemSize.y * float(rows - 1), 0};
            m_InitBound = -0.5f * (view.x + m_ItemPadding.x);
            break;
        case engine::UIScrollView::Movement::Vertical:
            m_bHorizontal = false;
            rows += std::max(m_AddRowORColumn, 0);
            m_InitPosition = {-0.5f * m_TotalItemSize.x * float(columns - 1), 0.5f * view.y - 0.5f * m_TotalItemSize.y,
                              0};
            // The top edge of the first line. With a view 400 high, a step of 100 and a padding of
            // 10, the first centre is at 200 - 50 = 150, and half the item height of 90 above it
            // is 195 = 0.5 * (400 - 10).
            m_InitBound = 0.5f * (view.y - m_ItemPadding.y);
            break;
        default:
            break;
    }
    m_rowCount = rows;
    m_columnCount = columns;
    // The full extents are the distance a recycled line jumps, and the halves taken from them are
    // the limits at which Update recycles it. They must cover the spare lines too, so they follow
    // the switch.
    m_ExtentX2 = m_TotalItemSize.x * float(columns);
    m_ExtentY2 = m_TotalItemSize.y * float(rows);
    m_MaxItemCount = rows * columns;
    m_ExtentX = m_ExtentX2 * 0.5f;
    m_ExtentY = m_ExtentY2 * 0.5f;

    for (int i = 0; i < m_MaxItemCount; ++i) {
        // Objects made in advance fill the first places. A place beyond that vector, or one whose
        // object has been destroyed, gets a new object from the template.
        GameObject* object = size_t(i) < m_goCreatedItem.size() ? m_goCreatedItem[size_t(i)].Get() : nullptr;
        if (!object) object = m_pfItem->Instantiate(&list->transform());
        m_listItem.push_back({i, object});
    }
    Reset();
    // Distance from the middle of the view to the centre of an item lying flush with its starting
    // edge: (600 - 90) / 2 = 255 for a view of 600 and an item of 90. SetFocusOnCenter uses it to
    // turn an edge position into a centred one.
    _baseCenterPos = m_bHorizontal ? 0.5f * (view.x - m_ItemSize.x) : 0.5f * (view.y - m_ItemSize.y);
}

// An object whose index is past the data is switched off but keeps its place and index in the
// pool, so a later Refresh can show it again once the count has grown. Binding happens after the
// object is switched on.
void CUIListView::Show(CListViewItem& item, int index) {
    GameObject* object = item.m_Item.Get();
    if (!object) return;
    if (index < ItemCount()) {
        object->SetActive(true);
        if (OnUpdateItem) OnUpdateItem(index, object);
    } else {
        object->SetActive(false);
    }
}

// Renumbers the pool from 0 in its present order and lays it out afresh, whatever was scrolled
// before. It does nothing until Init has set the line counts, because the index is divided by
// them.
void CUIListView::Reset() {
    if (!LaidOut()) return;
    int n = 0;
    for (auto& item : m_listItem) {
        item.m_Index = n;
        if (GameObject* object = item.m_Item.Get()) {
            object->name = std::to_string(n);
            Show(item, n);
            int line = m_bHorizontal ? n % m_rowCount : n / m_columnCount;
            int column = m_bHorizontal ? n / m_rowCount : n % m_columnCount;
            object->transform().SetLocalPosition({m_InitPosition.x + m_TotalItemSize.x * float(column),
                                                  m_InitPosition.y - m_TotalItemSize.y * float(line), 0});
        }
        ++n;
    }
    auto* sv = m_ScrollView.Get();
    if (!sv) return;
    // The scroll view is reset after the items are placed, so that it works from their new
    // positions. Content shorter than the view is then offset by the padding as a share of the
    // view, such as 10 / 400 = 0.025.
    sv->ResetPosition();
    Vector2 view = ViewSize();
    if (m_bHorizontal && GetContentsSize() < view.x && view.x > 0)
        sv->SetDragAmount(m_ItemPadding.x / view.x, 0, false);
    else if (!m_bHorizontal && GetContentsSize() < view.y && view.y > 0)
        sv->SetDragAmount(0, m_ItemPadding.y / view.y, false);
}

void CUIListView::Refresh() {
    for (auto& item : m_listItem) Show(item, item.m_Index);
    Vector2 view = ViewSize();
    // The view may have been resized since Init, so the starting bound is worked out again. The
    // line counts and the pool stay as Init left them.
    m_InitBound = m_bHorizontal ? -0.5f * (view.x + m_ItemPadding.x) : 0.5f * (view.y - m_ItemPadding.y);
    if (!m_bHorizontal) return;
    float contents = GetContentsSize();
    GameObject* moving = MovingObject();
    if (contents >= view.x || !moving) return;
    float cx = ClipCenter().x, h = view.x / 2;
    if (cx + h <= contents - h) return;
    // Contents are shorter than the view here, so the second value is the larger and the centre
    // goes back to the start: with a view of 600 and a padding of 10, 300 - 305 = -5.
    float target = std::max(contents + m_InitBound - h, h + m_InitBound);
    Vector3 pos = moving->transform().localPosition();
    // The clip centre is measured in the moving object's own space, so the object travels the
    // opposite way to bring the centre to its target.
    pos.x -= target - cx;
    _sp = engine::SpringPanel::Begin(*moving, pos, kFocusStrength);
}

// The centre of the view goes to the starting edge of the line, held half a view away from both
// ends of the content. With a bound of -305, a step of 100 and 3 rows, index 30 is in column 10
// and gives x = -305 + 1000 = 695.
void CUIListView::SetFocus(int index) {
    GameObject* moving = MovingObject();
    if (index < 0 || index >= ItemCount() || !moving || !LaidOut()) return;
    Vector2 view = ViewSize(), c = ClipCenter();
    float contents = GetContentsSize();
    Vector3 pos = moving->transform().localPosition();
    if (m_bHorizontal) {
        float h = view.x / 2;
        float x = m_InitBound + m_TotalItemSize.x * float(index / m_rowCount);
        x = std::max(x, h + m_InitBound);
        x = std::min(x, m_InitBound + contents - h);
        pos.x -= x - c.x;
    } else {
        float h = view.y / 2;
        float y = m_InitBound - m_TotalItemSize.y * float(index / m_columnCount);
        y = std::max(y, h + (m_InitBound - contents));
        // The limit at the top is applied last, so it wins when the content is shorter than the
        // view and the list stays at its start.
        y = std::min(y, m_InitBound - h);
        pos.y -= y - c.y;
    }
    _sp = engine::SpringPanel::Begin(*moving, pos, kFocusStrength);
}

// Unlike SetFocus, this aims at the middle of the item, by way of _baseCenterPos. The spring and
// the immediate path share one target, so both end in the same place.
void CUIListView::SetFocusOnCenter(int index, std::function<void(GameObject*)> onCenter, bool is_smooth) {
    GameObject* moving = MovingObject();
    if (index < 0 || index >= ItemCount() || !moving || !LaidOut()) return;
    Vector2 view = ViewSize(), c = ClipCenter();
    float contents = GetContentsSize();
    Vector3 move;
    if (m_bHorizontal) {
        float h = view.x / 2;
        float t = -m_TotalItemSize.x * float(index / m_rowCount);
        // Keeps the view from running far past the end. With a half view of 300 and contents of
        // 2000 the lower limit is -1700, so at a step of 100 the columns after 17 all share its
        // position.
        t = std::max(std::min(t, h), h - contents);
        // With a view of 600, a step of 100 and no padding, column 10 gives t = -1000 and a base
        // of 250, so the centre goes to 1000 - 250 = 750. That is the column's own centre, -250 +
        // 1000.
        move.x = -t - c.x - _baseCenterPos;
    } else {
        float h = view.y / 2;
        float t = -m_TotalItemSize.y * float(index / m_columnCount);
        t = std::max(std::min(t, h), h - contents);
        // The item's line lies below the top by t, and the top lies _baseCenterPos above the view's middle.
        move.y = t - c.y + _baseCenterPos;
    }
    Vector3 target = moving->transform().localPosition() - move;
    auto* center = _centerOnChild.Get();
    if (is_smooth) {
        engine::SpringPanel* sp = engine::SpringPanel::Begin(*moving, target, kCenterStrength);
        _sp = sp;
        if (onCenter && center) {
            center->onCenter = std::move(onCenter);
            sp->OnCenterCheck(GetItem(index), target);
        }
        return;
    }
    if (auto* sv = m_ScrollView.Get())
        sv->MoveRelative(-move);
    else
        moving->transform().SetLocalPosition(target);
    if (onCenter && center) {
        center->onCenter = std::move(onCenter);
        // The item is looked up after the move, because recycling may by then have bound the index
        // to another object.
        if (GameObject* item = GetItem(index)) center->CenterOn(&item->transform());
    }
}

// Finds an item only while its index is in the pool. An index past the count can still match, and
// its object is then switched off.
GameObject* CUIListView::GetItem(int index) const {
    for (auto& item : m_listItem)
        if (item.m_Index == index)
            if (GameObject* object = item.m_Item.Get()) return object;
    return nullptr;
}

// Comes from the item count and not from the objects, since the pool covers just a part of the
// content. Ten items in 3 rows make 4 columns, or 400 at a step of 100. A vertical list leaves out
// the padding after its last line, so 10 items in 4 columns with a padding of 10 give 3 * 100 - 10
// = 290.
float CUIListView::GetContentsSize() const {
    int count = ItemCount();
    if (m_bHorizontal) return float(CeilDiv(count, m_rowCount)) * m_TotalItemSize.x;
    return float(CeilDiv(count, m_columnCount)) * m_TotalItemSize.y - m_ItemPadding.y;
}

// The length with one item fewer. It differs from GetContentsSize when the last line holds a
// single item: with 3 rows, 10 items need 4 columns and 9 need 3.
float CUIListView::GetContentsSizeMinusOne() const {
    int count = ItemCount() - 1;
    if (m_bHorizontal) return float(CeilDiv(count, m_rowCount)) * m_TotalItemSize.x;
    return float(CeilDiv(count, m_columnCount)) * m_TotalItemSize.y - m_ItemPadding.y;
}

// Places the view by a fixed step of 700 with an offset of 10, independent of the item size: index
// 2 gives x = -1390.
void CUIListView::SetCenter(int index) {
    auto* sv = m_ScrollView.Get();
    if (!sv || !m_Panel) return;
    localPos = sv->transform().localPosition();
    localPos.x = -700.f * float(index) + 10;
    sv->transform().SetLocalPosition(localPos);
    // The clip offset takes the opposite of the object's x, so the window stays where it is while
    // the content moves beneath it.
    m_Panel->SetClipOffset({-localPos.x, m_Panel->clipOffset().y});
}

void CUIListView::OnMove(engine::UIPanel&) {
    Update();
    if (m_Scrollbar) UpdateScrollBars();
}

// Takes the front line to the back, one object at a time. Returns false, with nothing changed,
// when the line would start past the data.
bool CUIListView::RecycleForward(int count) {
    int line = m_bHorizontal ? m_rowCount : m_columnCount;
    for (int k = 0; k < line && !m_listItem.empty(); ++k) {
        CListViewItem& item = m_listItem.front();
        int index = item.m_Index + m_MaxItemCount;
        // Just the first index of the line is tested, so a partly filled last line still comes in.
        // With a pool of 24, 3 rows and 26 items, 0, 1 and 2 become 24, 25 and 26, and Show
        // switches 26 off.
        if (k == 0 && index >= count) return false;
        item.m_Index = index;
        if (GameObject* object = item.m_Item.Get()) {
            Vector3 p = object->transform().localPosition();
            if (m_bHorizontal)
                p.x += m_ExtentX2;
            else
                p.y -= m_ExtentY2;
            object->transform().SetLocalPosition(p);
            object->name = std::to_string(index);
            Show(item, index);
        }
        // Splicing relinks the node without copying it and keeps the indexes rising from front to
        // back.
        m_listItem.splice(m_listItem.end(), m_listItem, m_listItem.begin());
    }
    // The items have moved, so bounds measured earlier no longer fit them.
    if (auto* sv = m_ScrollView.Get()) sv->InvalidateBounds();
    return true;
}

bool CUIListView::RecycleBackward(int count) {
    int line = m_bHorizontal ? m_rowCount : m_columnCount;
    for (int k = 0; k < line && !m_listItem.empty(); ++k) {
        CListViewItem& item = m_listItem.back();
        int index = item.m_Index - m_MaxItemCount;
        // A negative index means that the first data line is already in the pool.
        if (index < 0 || index >= count) return false;
        item.m_Index = index;
        if (GameObject* object = item.m_Item.Get()) {
            Vector3 p = object->transform().localPosition();
            if (m_bHorizontal)
                p.x -= m_ExtentX2;
            else
                p.y += m_ExtentY2;
            object->transform().SetLocalPosition(p);
            object->name = std::to_string(index);
            Show(item, index);
        }
        m_listItem.splice(m_listItem.begin(), m_listItem, std::prev(m_listItem.end()));
    }
    if (auto* sv = m_ScrollView.Get()) sv->InvalidateBounds();
    return true;
}

// Recycles in loops, because one jump of the view can pass several lines. The clip centre is read
// again on each pass.
void CUIListView::Update() {
    if (m_listItem.empty() || !m_Panel || m_MaxItemCount <= 0) return;
    int count = ItemCount();
    // An entry whose object is gone reads as position 0.
    auto x = [](const CListViewItem& i) { return i.m_Item ? i.m_Item->transform().localPosition().x : 0.f; };
    auto y = [](const CListViewItem& i) { return i.m_Item ? i.m_Item->transform().localPosition().y : 0.f; };
    if (m_bHorizontal) {
        // With 8 columns of 100 the limit is 400 from the centre. A front column at -410 jumps by
        // 800 to 390, which is inside the limit on the other side, so the second loop does not
        // send it straight back.
        while (x(m_listItem.front()) - ClipCenter().x < -m_ExtentX)
            if (!RecycleForward(count)) break;
        while (x(m_listItem.back()) - ClipCenter().x > m_ExtentX)
            if (!RecycleBackward(count)) return;
    } else {
        while (y(m_listItem.front()) - ClipCenter().y > m_ExtentY)
            if (!RecycleForward(count)) break;
        while (y(m_listItem.back()) - ClipCenter().y < -m_ExtentY)
            if (!RecycleBackward(count)) return;
    }
}

// Works out how much content is hidden at either end of the view. The scroll view's bounds serve
// only to tell whether there is anything to measure; the lengths come from GetContentsSize, as the
// bounds cannot cover items outside the pool.
void CUIListView::UpdateScrollBars() {
    if (!m_Scrollbar || !m_ScrollView || !m_Panel) return;
    const engine::UIBounds& b = m_ScrollView->bounds();
    Vector2 view = m_Panel->finalClipRegion().size, c = ClipCenter();
    auto halfView = [&](float size, float softness) {
        int whole = engine::Mathf::RoundToInt(size);
        // Clearing the lowest bit makes the size even, so that its half is a whole number: 601
        // becomes 600 and then 300. Soft edges are then taken off, which counts them as hidden.
        whole &= ~1;
        float half = engine::Mathf::Round(float(whole) * 0.5f);
        if (m_Panel->clipsContent()) half -= softness;
        return half;
    };
    float contents = GetContentsSize();
    if (m_bHorizontal) {
        if (!b.valid || b.size().x <= 0) return;
        float half = halfView(view.x, m_Panel->clipSoftness().x);
        // With a bound of -300, a centre of 700, a half view of 300 and contents of 2000, 400 +
        // 300 = 700 is hidden before the view and 1700 - 1000 = 700 after it.
        float before = c.x - half - m_InitBound;
        float after = contents + m_InitBound - (c.x + half);
        SetBar(before, after, contents, half * 2, false);
    } else {
        if (!b.valid || b.size().y <= 0) return;
        float half = halfView(view.y, m_Panel->clipSoftness().y);
        // Here "before" is the part below the view, since y grows upwards. SetBar is therefore
        // told to invert, which makes the top of the list 0.
        float before = c.y - half - (m_InitBound - contents);
        float after = m_InitBound - (c.y + half);
        SetBar(before, after, contents, half * 2, true);
    }
}

// Turns the hidden lengths into a bar position and size. Of 2000, 700 hidden at both ends gives
// 0.35 each, a value of 0.35 / 0.7 = 0.5 and the smallest size, 0.05.
void CUIListView::SetBar(float before, float after, float contentSize, float viewSize, bool inverted) {
    auto* bar = m_Scrollbar.Get();
    if (!bar) return;
    auto valueOf = [inverted](float b, float sum) {
        // With almost nothing hidden there is no ratio to take, so a fixed end is used and a
        // division by zero is avoided.
        if (sum <= 0.001f) return inverted ? 0.f : 1.f;
        return inverted ? 1 - b / sum : b / sum;
    };
    // Ratios of a content of no size are taken as none.
    auto ratio = [contentSize](float v) { return contentSize != 0 ? engine::Mathf::Clamp01(v / contentSize) : 0.f; };
    float sum = 0;
    if (viewSize < contentSize) {
        before = ratio(before);
        after = ratio(after);
        sum = before + after;
        bar->SetValue(valueOf(before, sum));
    } else {
        // Content that fits leaves the view reaching past its ends, so the lengths are normally
        // negative. Turning the sign measures the empty room instead.
        before = ratio(-before);
        after = ratio(-after);
        sum = before + after;
        bar->SetValue(valueOf(before, sum));
        if (contentSize > 0) {
            before = ratio(before);
            after = ratio(after);
            sum = before + after;
        }
    }
    // The more is hidden, the smaller the bar: a quarter hidden gives 0.65 - 0.25 = 0.4. The floor
    // of 0.05 keeps it from vanishing.
    bar->SetBarSize(std::max(0.65f - sum, 0.05f));
}
