// How the view plays what the table did. Until a call has an animation of its own, it lays every card where the
// table says at once; an animated form ends with each card exactly where PlaceAllAtOnce would put it.
#include "cards/CCard.h"
#include "cards/CardManager.h"
#include "cards/CardTableView.h"

bool CardTableView::PlaysDealAnimation() const {
    return false;
}

bool CardTableView::AnimatesMoves() const {
    return false;
}

void CardTableView::OnDealt(bool /*isRetry*/) {
    EnsureCards();
    PlaceAllAtOnce();
}

void CardTableView::OnMoveApplied(const klondike::MoveRecord& /*record*/, bool /*isAuto*/) {
    PlaceAllAtOnce();
}

void CardTableView::OnUndoApplied(const klondike::MoveRecord& /*record*/) {
    PlaceAllAtOnce();
}
