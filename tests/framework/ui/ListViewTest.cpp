#include <map>
#include <memory>
#include <set>

#include "engine/objects/Template.h"
#include "engine/ui/scrolling/SpringPanel.h"
#include "engine/ui/scrolling/UICenterOnChild.h"
#include "engine/ui/scrolling/UIScrollBar.h"
#include "framework/ui/CUIListView.h"
#include "ui/ScrollFixture.h"

using engine::GameObject;
using engine::UIScrollView;
using engine::Vector2;

namespace {

std::shared_ptr<const engine::Template> RowTemplate(int w, int h) {
    std::string json = R"({"name": "Row", "components": [{"type": "UIWidget", "width": )" + std::to_string(w) +
                       R"(, "height": )" + std::to_string(h) +
                       R"(}, {"type": "UICollider"}, {"type": "UIDragScrollView"}]})";
    return engine::Template::Parse(json, "row");
}

class ListViewFixture : public ScrollFixture {
protected:
    // A list of `count` rows in a view of `view` pixels; the binding callback writes down what each row shows.
    void Build(Vector2 view, int itemW, int itemH, UIScrollView::Movement movement, int rows, int madeInAdvance = 0) {
        count = rows;
        sv = ScrollView("List", view, movement);
        list->m_scItemList = &sv->gameObject();
        list->m_pfItem = RowTemplate(itemW, itemH);
        for (int i = 0; i < madeInAdvance; ++i)
            list->m_goCreatedItem.emplace_back(list->m_pfItem->Instantiate(&sv->transform()));
        list->OnGetItemCount = [this] { return count; };
        list->OnUpdateItem = [this](int index, GameObject* item) {
            shown[item] = index;
            everShown.insert(index);
        };
        list->Init();
    }
    float ClipY() const { return sv->panel()->finalClipRegion().center.y; }
    float ClipX() const { return sv->panel()->finalClipRegion().center.x; }

    // Every active row shows its own index, once, at the place of that index; every row in view is there.
    void ExpectRowsConsistent(float rowHeight, float firstY, float viewHeight) {
        std::set<int> active;
        for (auto& item : list->GetList()) {
            GameObject* o = item.m_Item.Get();
            ASSERT_NE(o, nullptr);
            if (!o->activeSelf()) continue;
            EXPECT_TRUE(active.insert(item.m_Index).second) << "index " << item.m_Index << " shown twice";
            EXPECT_EQ(shown[o], item.m_Index);
            EXPECT_EQ(o->name, std::to_string(item.m_Index));
            EXPECT_NEAR(o->transform().localPosition().y, firstY - rowHeight * float(item.m_Index), 1e-3);
        }
        for (int i = 0; i < count; ++i) {
            float y = firstY - rowHeight * float(i);
            if (std::abs(y - ClipY()) < viewHeight / 2 + rowHeight / 2)
                EXPECT_TRUE(active.count(i)) << "row " << i << " is in view but not shown";
        }
    }

    UIScrollView* sv = nullptr;
    std::unique_ptr<CUIListView> list = std::make_unique<CUIListView>();
    int count = 0;
    std::map<const GameObject*, int> shown;
    std::set<int> everShown;
};

}  // namespace

// 100 rows through 6 row objects (4 fit the view, 2 more lines): flicked to the end and back again, every row
// is shown on its way, never two objects with one row, and no object is ever made beyond the six.
TEST_F(ListViewFixture, HundredRowsRecycleSixObjectsBothWays) {
    Build({300, 400}, 300, 100, UIScrollView::Movement::Vertical, 100);
    ASSERT_EQ(list->GetList().size(), 6u);
    EXPECT_EQ(list->m_MaxItemCountInView, 4);
    auto check = [&] { ExpectRowsConsistent(100, 150, 400); };
    check();
    auto position = [&] { return sv->transform().localPosition(); };

    const Vector2 low{320, 400}, high{320, 740};
    for (int i = 0; i < 40 && ClipY() > -9599; ++i) {
        Gesture(low, high + Vector2{0, 300}, 8, 0, true, check);
        Settle(position, check);
        if (HasFailure()) return;
    }
    EXPECT_NEAR(ClipY(), -9600, 0.2) << "row 99 ends at the view's bottom";
    EXPECT_EQ(everShown.size(), 100u);
    EXPECT_EQ(sv->transform().childCount(), 6);

    everShown.clear();
    for (int i = 0; i < 40 && ClipY() < -0.1f; ++i) {
        Gesture(high, low - Vector2{0, 300}, 8, 0, true, check);
        Settle(position, check);
        if (HasFailure()) return;
    }
    EXPECT_NEAR(ClipY(), 0, 0.2) << "row 0 ends at the view's top";
    EXPECT_EQ(everShown.size(), 94u) << "rows 0 .. 93 come back into the six objects";
    // Pulled down past the first row, recycling stops at index 0.
    Gesture(high, low, 10, 0, false, check);
    EXPECT_GT(ClipY(), 20);
    EXPECT_EQ(list->GetList().front().m_Index, 0);
    world.TouchUp(low);
    Settle(position, check);
    EXPECT_EQ(sv->transform().childCount(), 6);
}

TEST_F(ListViewFixture, LayoutOfTheItemObjects) {
    struct Case {
        const char* what;
        Vector2 view;
        int itemW, itemH;
        UIScrollView::Movement movement;
        int rows, columns, objects;
    };
    for (const auto& c : std::initializer_list<Case>{
             {"vertical 600 high, 3 across", {300, 600}, 100, 100, UIScrollView::Movement::Vertical, 8, 3, 24},
             {"250 wide: 2.5 rounds to 2", {250, 100}, 100, 100, UIScrollView::Movement::Horizontal, 1, 4, 4},
             {"350 wide: 3.5 rounds to 4", {350, 100}, 100, 100, UIScrollView::Movement::Horizontal, 1, 6, 6},
         }) {
        list = std::make_unique<CUIListView>();
        shown.clear();
        Build(c.view, c.itemW, c.itemH, c.movement, 100);
        EXPECT_EQ(list->m_rowCount, c.rows) << c.what;
        EXPECT_EQ(list->m_columnCount, c.columns) << c.what;
        EXPECT_EQ(int(list->GetList().size()), c.objects) << c.what;
        GameObject::DestroyImmediate(&sv->gameObject());
    }
}

TEST_F(ListViewFixture, SurplusObjectsAreSwitchedOffAndComeBackOnRefresh) {
    Build({300, 400}, 300, 100, UIScrollView::Movement::Vertical, 3);
    int on = 0;
    for (auto& item : list->GetList()) on += item.m_Item->activeSelf() ? 1 : 0;
    EXPECT_EQ(on, 3);
    count = 5;
    list->Refresh();
    on = 0;
    for (auto& item : list->GetList()) on += item.m_Item->activeSelf() ? 1 : 0;
    EXPECT_EQ(on, 5);
    EXPECT_EQ(shown[list->GetItem(4)], 4);
}

// Scrolling rotates the item list, so the objects made in advance no longer lead it when Init runs again.
TEST_F(ListViewFixture, InitAfterScrollingKeepsTheObjectsMadeInAdvanceAndNoOthers) {
    Build({300, 400}, 300, 100, UIScrollView::Movement::Vertical, 100, 3);
    list->SetFocusOnCenter(30, nullptr, false);
    ASSERT_NE(list->GetList().front().m_Item.Get(), list->m_goCreatedItem[0].Get()) << "the list has rotated";
    list->Init();
    world.RunFrames(1);
    for (auto& made : list->m_goCreatedItem) EXPECT_TRUE(made.Get()) << "an object made in advance was destroyed";
    size_t n = 0;
    for (auto& item : list->GetList()) {
        ASSERT_TRUE(item.m_Item.Get()) << "item " << n << " is a destroyed object";
        if (n < 3) EXPECT_EQ(item.m_Item.Get(), list->m_goCreatedItem[n].Get()) << n;
        ++n;
    }
    EXPECT_EQ(n, 6u);
    EXPECT_EQ(sv->transform().childCount(), 6) << "no stray copy of the template";
    ExpectRowsConsistent(100, 150, 400);
}

TEST_F(ListViewFixture, SetFocusSpringsToTheRowAndIgnoresRowsBeyondTheCount) {
    Build({300, 400}, 300, 100, UIScrollView::Movement::Vertical, 100);
    list->SetFocus(100);
    EXPECT_EQ(sv->GetComponent<engine::SpringPanel>(), nullptr);
    list->SetFocus(40);
    ASSERT_TRUE(Settle([&] { return sv->transform().localPosition(); }));
    // The view's centre comes to the top edge of row 40.
    EXPECT_NEAR(ClipY(), 200 - 100 * 40, 0.1);
    ExpectRowsConsistent(100, 150, 400);
    EXPECT_NE(list->GetItem(40), nullptr);
}

// A horizontal carousel: the smooth centring springs there and, once it is near, the centre-on-child reports
// the item of that index through the callback the owner gave.
TEST_F(ListViewFixture, SmoothCentringReportsTheCentredItem) {
    Build({400, 200}, 200, 200, UIScrollView::Movement::Horizontal, 30);
    // Built again with a centring component on the list's object.
    sv->gameObject().AddComponent<engine::UICenterOnChild>();
    list->Init();
    // The centring component centres the nearest item when it starts; owners centre from the next frame on.
    world.RunFrames(1);
    GameObject* reported = nullptr;
    list->SetFocusOnCenter(
        12, [&](GameObject* item) { reported = item; }, true);
    ASSERT_TRUE(Settle([&] { return sv->transform().localPosition(); }));
    ASSERT_NE(reported, nullptr);
    EXPECT_EQ(reported->name, "12");
    EXPECT_NEAR(reported->transform().localPosition().x - ClipX(), 0, 0.1) << "item 12 sits in the middle";
    for (auto& item : list->GetList())
        if (item.m_Item->activeSelf()) EXPECT_EQ(shown[item.m_Item.Get()], item.m_Index);
}

// The vertical form centres too (its offset to the view's middle is taken with the sign that lands the row in
// the middle, not a view's height away).
TEST_F(ListViewFixture, CentringAtOnceBringsTheRowToTheMiddle) {
    Build({300, 400}, 300, 100, UIScrollView::Movement::Vertical, 100);
    sv->gameObject().AddComponent<engine::UICenterOnChild>();
    list->Init();
    GameObject* reported = nullptr;
    list->SetFocusOnCenter(
        30, [&](GameObject* item) { reported = item; }, false);
    GameObject* row = list->GetItem(30);
    ASSERT_NE(row, nullptr);
    EXPECT_NEAR(row->transform().localPosition().y - ClipY(), 0, 0.1);
    EXPECT_EQ(reported, row);
    ExpectRowsConsistent(100, 150, 400);
}

TEST_F(ListViewFixture, ScrollBarRunsFromTopToBottom) {
    auto* barObject = Child(root, "Bar");
    auto* bar = barObject->AddComponent<engine::UIScrollBar>();
    bar->SetDirection(engine::UIScrollBar::Direction::TopToBottom);
    list->m_Scrollbar = bar;
    Build({300, 400}, 300, 100, UIScrollView::Movement::Vertical, 20);
    sv->MoveRelative({0, 1, 0});
    EXPECT_NEAR(bar->value(), 0, 0.01);
    sv->MoveRelative({0, 1599 - 1, 0});
    EXPECT_NEAR(bar->value(), 1, 0.01);
    EXPECT_GE(bar->barSize(), 0.05f);
}
