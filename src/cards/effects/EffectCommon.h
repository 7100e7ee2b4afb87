#pragma once
#include <string_view>

#include "data/tables/DataRecords.h"
#include "engine/Math.h"
#include "framework/core/PoolName.h"
#include "framework/sound/SoundClip.h"

class CObject;
namespace engine {
class Transform;
class UIWidget;
}  // namespace engine

// The small arithmetic and chores every companion and flyer shares.
namespace effects {

// SPADE 2 to HEART 5.
inline bool IsCardSuit(POOL_NAME kind) {
    return static_cast<int>(kind) >= 2 && static_cast<int>(kind) <= 5;
}
// The curved flight: leaves towards mid and bends into end; u is clamped to [0, 1].
engine::Vector3 Curve(engine::Vector3 start, engine::Vector3 mid, engine::Vector3 end, float u);
// The middle point of a flight that dips below its start: x + 0.1 a, y + 0.1 b with a in [aMin, aMax) and b in
// [bMin, bMax) drawn from the engine's generator, z at 0.3 of the way to the end.
engine::Vector3 DipPoint(engine::Vector3 start, engine::Vector3 end, int aMin, int aMax, int bMin, int bMax);
// A size between two sizes at u (clamped), each component truncated to whole pixels.
Dimension LerpSize(Dimension a, Dimension b, float u);
void SetSize(engine::UIWidget* widget, Dimension size);
// Under `parent`, keeping the place on screen; nothing when parent is null.
void Reparent(CObject& object, engine::Transform* parent);
// Switched off, detached and handed back to its pool (destroyed when the pool is gone).
void GiveBack(CObject& object, POOL_NAME kind);
void PlayEFT(SoundClip clip, float volume);

}  // namespace effects
