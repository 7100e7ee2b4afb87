/*
 * Checks where UIGrid puts its children. The first test runs a table of arrangements, line lengths
 * and pivots through a direct call to Reposition and compares local positions. The second lets
 * frames drive the layout, once at the start and once on request, and covers sorting by name and
 * leaving out inactive children.
 */
#include <vector>

#include "engine/ui/scrolling/UIGrid.h"
#include "ui/UIFixture.h"

using engine::UIGrid;
using engine::UIPivot;
using engine::Vector3;

namespace {

// One case of the table: the grid's settings and the local position expected for each of the five
// children, in child order. Y points up, so later rows have smaller y.
struct Layout {
    const char* what;
    UIGrid::Arrangement arrangement;
    int maxPerLine;
    UIPivot pivot;
    std::vector<Vector3> cells;
};

}  // namespace

// Five children in cells of 100 x 50.
TEST_F(UIFixture, GridLaysChildrenInRowsOrColumns) {
    // A limit of 0 keeps all five in one line. The pivot shifts the whole block by the span
    // between its cells: three columns and two rows span 200 by 50, so Center moves the first cell
    // to (-100, 25) and BottomRight to (-200, 50). The short second row is not centred by itself;
    // it starts under the first column.
    for (const auto& c : std::initializer_list<Layout>{
             {"rows of three",
              UIGrid::Arrangement::Horizontal,
              3,
              UIPivot::TopLeft,
              {{0, 0}, {100, 0}, {200, 0}, {0, -50}, {100, -50}}},
             {"columns of two",
              UIGrid::Arrangement::Vertical,
              2,
              UIPivot::TopLeft,
              {{0, 0}, {0, -50}, {100, 0}, {100, -50}, {200, 0}}},
             {"one row, centred",
              UIGrid::Arrangement::Horizontal,
              0,
              UIPivot::Center,
              {{-200, 0}, {-100, 0}, {0, 0}, {100, 0}, {200, 0}}},
             {"rows of three, centred",
              UIGrid::Arrangement::Horizontal,
              3,
              UIPivot::Center,
              {{-100, 25}, {0, 25}, {100, 25}, {-100, -25}, {0, -25}}},
             {"rows of three, bottom-right",
              UIGrid::Arrangement::Horizontal,
              3,
              UIPivot::BottomRight,
              {{-200, 50}, {-100, 50}, {0, 50}, {-200, 0}, {-100, 0}}},
         }) {
        auto* gridObject = Child(root, "Grid");
        auto* grid = gridObject->AddComponent<UIGrid>();
        grid->cellWidth = 100;
        grid->cellHeight = 50;
        grid->arrangement = c.arrangement;
        grid->maxPerLine = c.maxPerLine;
        grid->pivot = c.pivot;
        // The children start off their cells, so x and y match only if the grid moved them, while
        // z must come through as 3.
        for (int i = 0; i < 5; ++i) Child(gridObject, "c" + std::to_string(i), {7, 7, 3});
        int reported = 0;
        grid->onReposition = [&] { ++reported; };
        grid->Reposition();
        EXPECT_EQ(reported, 1) << c.what;
        for (int i = 0; i < 5; ++i) {
            Vector3 p = gridObject->transform().GetChild(i)->localPosition();
            EXPECT_NEAR(p.x, c.cells[size_t(i)].x, 1e-4) << c.what << " child " << i;
            EXPECT_NEAR(p.y, c.cells[size_t(i)].y, 1e-4) << c.what << " child " << i;
            EXPECT_EQ(p.z, 3) << c.what;
        }
        // Removes the grid before the next case, and before the counter its callback refers to
        // goes out of scope.
        engine::GameObject::DestroyImmediate(gridObject);
    }
}

TEST_F(UIFixture, GridSortsSkipsHiddenChildrenAndLaysOutWhenItStarts) {
    auto* gridObject = Child(root, "Grid");
    auto* grid = gridObject->AddComponent<UIGrid>();
    grid->cellWidth = 10;
    grid->sorting = UIGrid::Sorting::Alphabetic;
    grid->hideInactive = true;
    // Created out of name order, so the positions below show the sorting and not the order of
    // creation.
    for (const char* name : {"b", "hidden", "c", "a"}) Child(gridObject, name);
    gridObject->transform().Find("hidden")->gameObject().SetActive(false);
    world.RunFrames(1);  // the first frame lays out
    auto x = [&](const char* name) { return gridObject->transform().Find(name)->localPosition().x; };
    EXPECT_EQ(x("a"), 0);
    EXPECT_EQ(x("b"), 10);
    EXPECT_EQ(x("c"), 20);
    EXPECT_EQ(x("hidden"), 0) << "a switched-off child keeps its place and takes no cell";
    ASSERT_EQ(grid->GetChildList().size(), 3u);
    EXPECT_EQ(grid->GetIndex(gridObject->transform().Find("c")), 2);

    // Switched on again and laid out on request in the next frame.
    gridObject->transform().Find("hidden")->gameObject().SetActive(true);
    // The flag only asks for a layout; the next frame carries it out. By name "hidden" comes after
    // "c", so it takes the fourth cell at 30 and the others stay put.
    grid->repositionNow = true;
    world.RunFrames(1);
    EXPECT_EQ(x("c"), 20);
    EXPECT_EQ(x("hidden"), 30);
}
