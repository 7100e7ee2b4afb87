#pragma once
#include "engine/objects/Ref.h"

namespace engine {
class UIPanel;
class UIScrollView;
}  // namespace engine

// Springs a scroll view so that its view lands on a position along the content, measured from the content's
// start (the left edge of a horizontal view, the top of any other).
class CScrollFocus {
public:
    engine::Ref<engine::UIScrollView> m_ScrollView;
    engine::Ref<engine::UIPanel> m_Panel;
    float m_InitBound = 0;
    bool m_bHorizontal = false;

    // Takes the scroll view's panel and the start of its view.
    void Init();
    // The view's centre goes to position from the start, but never before the first half view.
    void SetFocus(float position);
};
