#pragma once
#include <functional>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/system/Math.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// Lays its children out in cells of cellWidth x cellHeight: along rows (Horizontal) or columns (Vertical), a new
// line after maxPerLine cells (0: one line), or each child snapped to its nearest cell (CellSnap). The block of
// cell centres hangs from the grid's position by its pivot: with TopLeft the first cell sits at the origin and
// the others to the right and below. It lays out once when it starts, again on Reposition or repositionNow.
class UIGrid : public Component {
public:
    // Numbers as stored in templates.
    enum class Arrangement { Horizontal = 0, Vertical = 1, CellSnap = 2 };
    enum class Sorting { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3, Custom = 4 };

    Arrangement arrangement = Arrangement::Horizontal;
    // None keeps the hierarchy order; Horizontal by x, left first; Vertical by y, top first; Custom by onCustomSort.
    Sorting sorting = Sorting::None;
    UIPivot pivot = UIPivot::TopLeft;
    int maxPerLine = 0;
    float cellWidth = 200;
    float cellHeight = 200;
    // Children spring to their cells instead of jumping there.
    bool animateSmoothly = false;
    // Switched-off children take no cell.
    bool hideInactive = false;
    // After a layout the enclosing scroll view keeps the content within its panel.
    bool keepWithinPanel = false;
    // Lays out in the next Update.
    bool repositionNow = false;

    std::function<void()> onReposition;
    // A strict "comes before" for Sorting::Custom.
    std::function<bool(Transform*, Transform*)> onCustomSort;

    // The children that take cells, in layout order.
    std::vector<Transform*> GetChildList();
    Transform* GetChild(int index);
    int GetIndex(Transform* child);
    // Re-parents child under the grid (and lays out again when asked).
    void AddChild(Transform* child, bool reposition = true);
    // Takes child out of the grid (to the grid's parent) and lays out again; false when it is not a child.
    bool RemoveChild(Transform* child);

    void Reposition();
    void ConstrainWithinPanel();

    // Template fields: arrangement ("Horizontal", "Vertical", "CellSnap"), sorting ("None", "Alphabetic",
    // "Horizontal", "Vertical", "Custom"), pivot, maxPerLine, cellWidth, cellHeight, animateSmoothly,
    // hideInactive, keepWithinPanel.
    void ReadFields(const Fields& fields) override;
    void Start() override;
    void Update() override;

private:
    void Sort(std::vector<Transform*>& list);
    void Place(Transform& child, Vector3 pos);

    bool _laidOut = false;
};

}  // namespace engine
