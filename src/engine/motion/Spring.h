#pragma once
#include "engine/system/Math.h"

namespace engine {

// The spring step of the interface toolkit, shared by everything that springs: card moves, flying objects,
// spring panels and scroll momentum. It is the closed form of moving a fraction min(0.001 * strength, 1) of the
// remaining way once per millisecond, so the result does not depend on how the time is cut into frames.
//
// SpringFactor(strength, seconds) = 1 - (1 - min(0.001 * strength, 1))^n with n = the whole milliseconds of
// min(seconds, 1), rounded half to even. Negative strengths or times move nothing.
float SpringFactor(float strength, float seconds);

// From start s towards end e with strength k at progress t (0..1, raised by a frame task every frame): the value
// is s + (e - s) * SpringFactor(k, t). The caller puts its object exactly on e once t reaches 1.
float SpringStep(float s, float e, float k, float t);
Vector2 SpringStep(Vector2 s, Vector2 e, float k, float t);
Vector3 SpringStep(Vector3 s, Vector3 e, float k, float t);

// The toolkit's frame-rate independent lerp: one frame of deltaTime seconds from `from` towards `to`.
float SpringLerp(float from, float to, float strength, float deltaTime);
Vector2 SpringLerp(Vector2 from, Vector2 to, float strength, float deltaTime);
Vector3 SpringLerp(Vector3 from, Vector3 to, float strength, float deltaTime);

}  // namespace engine
