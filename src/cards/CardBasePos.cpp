/*
 * Keeps each slot's occupancy and its collider in step, so an occupied slot takes no direct drop.
 * Foundations count their cards through SetResultCard, while tableau slots are simply switched by
 * SetActive.
 */
#include "cards/CardBasePos.h"

#include "engine/objects/Fields.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/input/UICollider.h"

void CardBasePos::ReadFields(const engine::Fields& fields) {
    if (auto kind = fields.String("kind"))
        _kind = *kind == "foundation" ? CARD_POSITION::RESULT : CARD_POSITION::BOTTOM;
    if (auto line = fields.Int("line"); line && *line >= 0 && *line < 7) _line = static_cast<CARD_LINE>(*line);
    _index = (_kind == CARD_POSITION::RESULT ? static_cast<int>(INDEX_KIND::RESULT_1)
                                             : static_cast<int>(INDEX_KIND::BOT_1)) +
             static_cast<int>(_line);
}

void CardBasePos::Awake() {
    _collider = GetComponent<engine::UICollider>();
}

void CardBasePos::SetResultCard(bool value) {
    _resultCount += value ? 1 : -1;
    if (_resultCount < 0) _resultCount = 0;
    if (_resultCount == 0) _childCard = nullptr;
    if (_collider) _collider->SetEnabled(_resultCount <= 0);
}

void CardBasePos::SetActive(bool value) {
    _isActive = value;
    if (value) _childCard = nullptr;
    if (_collider) _collider->SetEnabled(value);
}
