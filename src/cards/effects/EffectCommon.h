#pragma once
#include <string_view>

#include "data/tables/DataRecords.h"
#include "engine/system/Math.h"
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
// Where node is (or at `position`, a world position, when given) with node's scale, then kept so under the top
// bar's panel: where the flyers to the bar's counters start. Without a node, the panel's own scale.
void PlaceOverTopBar(CObject& object, engine::Transform* node, const engine::Vector3* position = nullptr);

// The flight to a counter that speeds up as it goes, on the curve through mid: each frame the progress grows by the
// smoothed frame time times the speed, then the speed by the frame time times gain, and the widget's size follows
// the progress from `from` to `to`.
struct SpeedingFlight {
    engine::Vector3 start;
    engine::Vector3 mid;
    float speed = 0.5f;
    float gain = 1;
    engine::UIWidget* widget = nullptr;
    Dimension from;
    Dimension to;
    float progress = 0;

    // One frame of the flight, towards end (which may move); false, doing nothing, once it has arrived.
    bool Step(engine::Transform& object, engine::Vector3 end);
};

// Switched off, detached and handed back to its pool (destroyed when the pool is gone).
void GiveBack(CObject& object, POOL_NAME kind);
void PlayEFT(SoundClip clip, float volume);

}  // namespace effects
