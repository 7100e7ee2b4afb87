#pragma once
#include <span>

#include "data/tables/CardRecords.h"
#include "engine/objects/Component.h"

namespace engine {
class UICollider;
class UISprite;
}  // namespace engine
class CCard;

// A slot of the table that a card can lie on directly: one of the seven tableau slots (tag "BotBase") or the
// four foundation slots (tag "UpBase"). Its collider is the drop sensor of an empty slot: a tableau slot is
// active while its line is empty, a foundation slot's collider is on while it holds no card.
class CardBasePos : public engine::Component {
public:
    void ReadFields(const engine::Fields& fields) override;
    void Awake() override;

    // A foundation slot gained (true) or lost (false) a card; its collider is on only while it is empty.
    void SetResultCard(bool value);
    // A tableau slot's line became empty (true) or got a card.
    void SetActive(bool value);
    void SetChildCard(CCard* card) { _childCard = card; }

    // The slot code of the undo records: 101..107 a tableau line, 108..111 a foundation.
    int _index = 101;
    // The line or foundation number.
    CARD_LINE _line = CARD_LINE::ONE;
    CARD_POSITION _kind = CARD_POSITION::BOTTOM;
    CCard* _childCard = nullptr;
    int _resultCount = 0;
    bool _isActive = true;
    engine::UICollider* _collider = nullptr;
};
