/*
 * Resizes the widget on the same object to the visible area of the interface root above it, or to
 * the design size without a root.
 */
#include "framework/ui/UIFillScreen.h"

#include <cmath>

#include "engine/objects/Fields.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

void UIFillScreen::Fit() {
    auto* widget = GetComponent<engine::UIWidget>();
    if (!widget) return;
    engine::UIRoot* root = GetComponentInParent<engine::UIRoot>();
    const engine::Vector2 visible =
        root ? root->visibleSize()
             : engine::Vector2{float(engine::UIRoot::kDesignWidth), float(engine::UIRoot::kDesignHeight)};
    // Rounded up so no gap remains: 1280.4 with a margin of 2 gives 1281 + 4 = 1285.
    const int width = int(std::ceil(visible.x)) + 2 * margin;
    const int height = int(std::ceil(visible.y)) + 2 * margin;
    if (widget->width() != width || widget->height() != height) widget->SetDimensions(width, height);
}

void UIFillScreen::ReadFields(const engine::Fields& fields) {
    if (auto m = fields.Int("margin")) margin = *m;
}
