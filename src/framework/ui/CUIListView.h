#pragma once
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "engine/objects/Ref.h"
#include "engine/system/Math.h"

namespace engine {
class GameObject;
class SpringPanel;
class Template;
class UICenterOnChild;
class UIPanel;
class UIScrollBar;
class UIScrollView;
}  // namespace engine

// One item object of a list view and the data index it shows now.
struct CListViewItem {
    int m_Index = 0;
    engine::Ref<engine::GameObject> m_Item;
};

// A long list over a scroll view that makes only as many item objects as fit the view plus m_AddRowORColumn lines,
// and re-binds whole lines to other data indexes as they leave the view at one end and come in at the other. The
// owner sets the fields of the first group, then calls Init; Refresh after the data changed.
//
// A horizontal list fills columns top to bottom, a vertical one lines left to right. Positions are in the space
// of the scroll view's object, whose clip centre follows the view.
class CUIListView {
public:
    CUIListView() = default;
    ~CUIListView();
    CUIListView(const CUIListView&) = delete;
    CUIListView& operator=(const CUIListView&) = delete;

    // Set by the owner before Init.
    // The scroll view's object: it carries the scroll view, its clipping panel and maybe a centre-on-child
    // component; the items become its children.
    engine::Ref<engine::GameObject> m_scItemList;
    // The item template; its root's box collider gives the item size.
    std::shared_ptr<const engine::Template> m_pfItem;
    // Item objects made in advance, used before any is made from the template.
    std::vector<engine::Ref<engine::GameObject>> m_goCreatedItem;
    int m_AddRowORColumn = 2;
    engine::Vector2 m_ItemPadding;
    engine::Ref<engine::UIScrollBar> m_Scrollbar;
    // Binds the item object to the data of that index.
    std::function<void(int, engine::GameObject*)> OnUpdateItem;
    std::function<int()> OnGetItemCount;

    // Found by Init.
    engine::Ref<engine::UIScrollView> m_ScrollView;
    engine::Ref<engine::UIPanel> _scrollPanel;
    engine::Ref<engine::UICenterOnChild> _centerOnChild;
    engine::Ref<engine::UIPanel> m_Panel;

    // Layout, worked out by Init.
    engine::Vector2 m_ItemSize;
    engine::Vector3 m_TotalItemSize;
    engine::Vector3 m_InitPosition;
    float m_InitBound = 0;
    int m_rowCount = 0;
    int m_columnCount = 0;
    int m_MaxItemCountInView = 0;
    int m_MaxItemCount = 0;
    float m_ExtentX2 = 0;
    float m_ExtentY2 = 0;
    float m_ExtentX = 0;
    float m_ExtentY = 0;
    bool m_bHorizontal = false;
    float _baseCenterPos = 0;
    engine::Ref<engine::SpringPanel> _sp;
    engine::Vector3 localPos;

    // Builds the list; again whenever the list's kind changes.
    void Init();
    // Re-binds every item object to its present index and springs a short horizontal list back into view.
    void Refresh();
    // Springs the view so that its centre moves to the line of index (ignored at or beyond the count).
    void SetFocus(int index);
    // Brings the line of index to the middle of the view, smoothly or at once; with onCenter and a centre-on-child
    // component, onCenter becomes that component's report and hears of the item centred at the end.
    void SetFocusOnCenter(int index, std::function<void(engine::GameObject*)> onCenter, bool is_smooth);

    // The item object bound to that data index now, or null.
    engine::GameObject* GetItem(int index) const;
    std::list<CListViewItem>& GetList() { return m_listItem; }
    // Length of the content along the scroll direction.
    float GetContentsSize() const;
    float GetContentsSizeMinusOne() const;
    void SetCenter(int index);

    // The panel's clipping moved: recycle, then follow with the scroll bar.
    void OnMove(engine::UIPanel& panel);
    void OnScrollBar() {}

    void Clear();
    void Reset();
    void Update();
    void UpdateScrollBars();

private:
    int ItemCount() const;
    // Init has worked out the lines (before it, nothing is laid out or moved).
    bool LaidOut() const { return m_rowCount > 0 && m_columnCount > 0; }
    engine::Vector2 ViewSize() const;
    engine::Vector2 ClipCenter() const;
    engine::GameObject* MovingObject() const;
    void Show(CListViewItem& item, int index);
    bool RecycleForward(int count);
    bool RecycleBackward(int count);
    void SetBar(float before, float after, float contentSize, float viewSize, bool inverted);
    void Unlisten();

    std::list<CListViewItem> m_listItem;
    engine::Ref<engine::UIPanel> _listenedPanel;
    int _clipListener = 0;
    engine::Ref<engine::UIScrollBar> _listenedBar;
    int _barListener = 0;
};
