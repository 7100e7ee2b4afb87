#pragma once
#include <string_view>

#include "engine/system/Math.h"
#include "engine/ui/UIGeometry.h"

namespace engine::detail {

// What a widget draws when its picture is missing: a neutral rounded rectangle with the missing name printed small.
void FillPlaceholder(UIGeometry& geometry, Rect rect, Color tint, std::string_view name);
// Logs a missing picture once per key.
void ReportMissingPicture(std::string_view key, std::string_view message);

// Nine-slice quads of rect over the texture rectangle uv0 (top-left) .. uv1 (bottom-right); insets in local
// pixels (l, b, r, t) and the same insets as texture fractions.
void FillSliced(UIGeometry& geometry, Rect rect, Vector2 uv0, Vector2 uv1, const float insets[4],
                const float uvInsets[4], bool fillCenter, Color color, int texture);

}  // namespace engine::detail
