#pragma once
#include "Synth.h"
#include "framework/sound/SoundClip.h"

namespace soundgen {

// Which recipe family a clip belongs to; decides its level and whether it is written to loop.
enum class ClipKind { EFFECT, VOICE, MUSIC };

ClipKind KindOf(SoundClip clip);

// The finished clip, normalised to the level of its kind.
Track RenderClip(SoundClip clip);

// Recipes by family, not yet normalised.
Track RenderEffect(SoundClip clip);
Track RenderVoice(SoundClip clip);
Track RenderMusic(SoundClip clip);

}  // namespace soundgen
