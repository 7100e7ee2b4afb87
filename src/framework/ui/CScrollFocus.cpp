/*
 * Springs a scroll view along one axis so that a distance measured from its starting edge comes to
 * the middle of the panel; SetFocus does nothing until Init has found the panel and stored that
 * edge.
 */
#include "framework/ui/CScrollFocus.h"

#include <algorithm>

#include "engine/objects/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/scrolling/SpringPanel.h"
#include "engine/ui/scrolling/UIScrollView.h"

namespace {
constexpr float kFocusStrength = 8;
}

void CScrollFocus::Init() {
    auto* sv = m_ScrollView.Get();
    if (!sv) return;
    m_Panel = sv->panel();
    if (!m_Panel) return;
    engine::Vector2 clip = m_Panel->baseClipRegion().size;
    m_bHorizontal = sv->movement == engine::UIScrollView::Movement::Horizontal;
    m_InitBound = m_bHorizontal ? -0.5f * clip.x : 0.5f * clip.y;
}

void CScrollFocus::SetFocus(float position) {
    auto* sv = m_ScrollView.Get();
    if (!sv || !m_Panel) return;
    engine::UIClipRegion clip = m_Panel->finalClipRegion();
    engine::Vector3 pos = sv->transform().localPosition();
    if (m_bHorizontal) {
        // With width 400 and m_InitBound -200, position 500 targets 300, while 100 gives max(-100,
        // 0) = 0, so the view is not sent before its start.
        float target = std::max(m_InitBound + position, m_InitBound + clip.size.x / 2);
        pos.x -= target - clip.center.x;
    } else {
        float target = std::min(m_InitBound - position, m_InitBound - clip.size.y / 2);
        pos.y -= target - clip.center.y;
    }
    engine::SpringPanel::Begin(sv->gameObject(), pos, kFocusStrength);
}
