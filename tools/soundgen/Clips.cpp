/*
 * Sorts a clip into music, voice or effect, renders it with that family's recipe, then brings it
 * to that family's level.
 */
#include "Clips.h"

namespace soundgen {

namespace {

bool InRange(SoundClip clip, SoundClip first, SoundClip last) {
    return static_cast<int>(clip) >= static_cast<int>(first) && static_cast<int>(clip) <= static_cast<int>(last);
}

}  // namespace

ClipKind KindOf(SoundClip clip) {
    // The range tests rely on the enumerator order in SoundClip, so a clip inserted between two
    // endpoints takes on their kind.
    if (InRange(clip, SoundClip::BGM_1, SoundClip::CARD_DIRECT)) return ClipKind::MUSIC;
    if (clip == SoundClip::NEW_RESTAURANT || clip == SoundClip::MENUOPEN_3RD) return ClipKind::MUSIC;
    if (InRange(clip, SoundClip::MALE_1, SoundClip::FEMALE_3) || clip == SoundClip::BRAVIK) return ClipKind::VOICE;
    return ClipKind::EFFECT;
}

Track RenderClip(SoundClip clip) {
    const ClipKind kind = KindOf(clip);
    Track track = kind == ClipKind::MUSIC   ? RenderMusic(clip)
                  : kind == ClipKind::VOICE ? RenderVoice(clip)
                                            : RenderEffect(clip);
    // Music sits well under the effects so that clicks and notes stay clear above it.
    track.Normalise(kind == ClipKind::MUSIC ? 0.5f : kind == ClipKind::VOICE ? 0.6f : 0.7f);
    // Loops are left out because a fade would put a dip at the seam.
    if (!track.Loops()) track.FadeOutEnd(0.005);
    return track;
}

}  // namespace soundgen
