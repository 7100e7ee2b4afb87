// The card's undo flights.
#include <algorithm>
#include <functional>

#include "cards/CCard.h"
#include "cards/CCardAnimationEnd.h"
#include "cards/klondike/KlondikeTypes.h"
#include "cards/manager/CardManager.h"
#include "engine/motion/Spring.h"
#include "engine/motion/Tween.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "framework/sound/SoundManager.h"

namespace {

// A card coming off or onto a foundation is told by kind RESULT and gets the note; BASETOAPPEAR
// stays silent.
void PlayUndoSound(UNDO_KIND kind) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    if (kind == UNDO_KIND::RESULT) {
        sound->PlayEFT(sound->GetNoteClip(), 0.7f);
    } else if (kind != UNDO_KIND::BASETOAPPEAR) {
        sound->PlayEFT(SoundClip::CARD_MOVE, 1);
    }
}

}  // namespace

// Sets up one flight for each kind of undo: how deep the card flies, whether it waits, and whether
// it turns over. UndoEnd goes along as the flight's end, so the card engine hears of it.
void CCard::UndoCard(UNDO_KIND kind, const klondike::MoveRecord& info, engine::Vector3 end, int landDepth,
                     engine::TaskHandle waitFor) {
    const bool magic = info.kind == klondike::MoveKind::Magic;
    Flight f;
    f.end = end;
    f.landDepth = landDepth;
    f.speed = _speed;
    f.spring = _spring;
    f.onEnd = card_reports::UndoEnd;
    // The place and depth to return to become those of the landing, not those the card is leaving.
    _prePosition = end;
    _preDepth = landDepth;
    switch (kind) {
        case UNDO_KIND::APPEARTOBASE:
            // Face down at once, then under the waste from half way.
            SetActiveCard(false);
            f.flyDepth = 300;
            f.halfDepth = landDepth;
            break;
        case UNDO_KIND::BASETOAPPEAR:
            // Flies above the others by the full lift and sinks from half way: a landing depth of
            // 12 means 12 + CARD_UP_DEPTH, then 12.
            f.flyDepth = landDepth + CARD_UP_DEPTH;
            f.halfDepth = landDepth;
            break;
        case UNDO_KIND::TOP:
        case UNDO_KIND::RESULT:
        case UNDO_KIND::BOTTOM:
        case UNDO_KIND::CARD:
            // The combo state is dropped for these two cases only; a magic move undone to TOP
            // keeps it.
            if ((kind == UNDO_KIND::TOP && !magic) || kind == UNDO_KIND::RESULT) SetIsComboCard(false);
            f.flyDepth = CARD_UP_DEPTH;
            // Only kind CARD waits for the given task; the rest start without waiting.
            f.waitFor = kind == UNDO_KIND::CARD ? waitFor : engine::TaskHandle{};
            // A card the magic item had turned up goes face down again on its way back.
            if (magic && !info.wasFaceUp && _status == CARD_STATUS::BACK) f.flip = -1;
            break;
        default:
            return;
    }
    InitRotation();
    PlayUndoSound(kind);
    StartFlight(std::move(f));
}
