#pragma once

namespace engine {

// Registers the interface toolkit's component types under the names templates use ("UIWidget", "UISprite",
// "UILabel", "UILabelSizeGroup", "UITexture", "UIPanel", "UIRoot", "UICamera", "UICollider", "UIButton",
// "UIScrollView", "UIDragScrollView", "UIScrollBar", "UIGrid", "UICenterOnChild", "SpringPanel", "SpringPosition").
// Safe to call more than once.
void RegisterEngineUIComponents();

}  // namespace engine
