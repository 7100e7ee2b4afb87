#pragma once
#include <any>
#include <functional>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"

namespace engine {
class UIPanel;
class UIScrollView;
}  // namespace engine

// Follows a virtual grid of items below a scroll view and reports each item that comes into or goes out of the
// view (widened by view_margin along the scroll direction), without making objects for the items itself.
// Rectangles here are given by their top-left corner (x, y) and size, y growing upwards.
class UIGridVisible : public engine::Component {
public:
    struct UIGridVisibleItem {
        int index = 0;
        bool visible = false;
        std::any userObject;
    };
    using VisibleChange = std::function<void(UIGridVisible&, engine::Rect, UIGridVisibleItem&)>;

    int maxColumn = 1;
    engine::Vector2 view_margin{150, 150};
    engine::Vector2 startPos;
    engine::Vector2 itemSize;
    engine::Vector2 itemMargin;
    std::vector<std::any> userDataList;
    std::vector<UIGridVisibleItem> visibleItemList;
    engine::Rect contentBounds;
    engine::Rect visibleBounds;
    engine::Ref<engine::UIScrollView> scrollView;
    engine::Ref<engine::UIPanel> panel;
    VisibleChange onGridVisibleChange;

    // Reports every visible item as hidden, then follows count hidden items (indexes 0 .. count - 1), at once
    // placed against the view when update_position.
    void SetUserDataCount(int count, bool update_position);
    // Reports every visible item again.
    void ReFresh();
    // Recomputes which items are in view and reports the changes.
    void UpdateVisible();

    int ItemCount() const { return int(visibleItemList.size()); }
    // The grid's size in columns and lines: at most maxColumn across the scroll direction.
    int maxCol() const;
    int maxRow() const;
    engine::Rect GetContentBounds() const;
    engine::Rect ItemRect(int index) const;
    engine::Rect VisibleArea() const;

    // Template fields: maxColumn, view_margin, startPos, itemSize, itemMargin.
    void ReadFields(const engine::Fields& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool Vertical() const;
    int Across() const { return maxColumn > 0 ? maxColumn : 1; }
    int _clipListener = 0;
};
