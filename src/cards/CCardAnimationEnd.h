#pragma once
#include <functional>
#include <utility>

#include "cards/CCard.h"
#include "cards/manager/CardManager.h"
#include "engine/objects/GameObject.h"

// What a card animation owes the card engine, sent exactly once: by the animation's end, or, when its task goes
// away first (the card or the table switched off), by the task's frame as it is destroyed. Nothing is sent for a
// card that went back to the pool or for a table laid anew since the animation began: the card engine reset its
// counters itself then.
class AnimationEnd {
public:
    AnimationEnd(CCard& card, std::function<void()> fn)
        : _card(&card), _fn(std::move(fn)), _generation(CCard::_tableGeneration) {}
    AnimationEnd(const AnimationEnd&) = delete;
    AnimationEnd& operator=(const AnimationEnd&) = delete;
    ~AnimationEnd() { Send(); }

    // The card still plays in the table the animation began in.
    bool Owed() const {
        const CCard* card = _card.Get();
        return card && card->_cardNum >= 0 && _generation == CCard::_tableGeneration &&
               !card->gameObject().IsDestroyPending();
    }
    void Send() {
        std::function<void()> fn = std::move(_fn);
        _fn = nullptr;
        if (fn && Owed()) fn();
    }

private:
    engine::Ref<CCard> _card;
    std::function<void()> _fn;
    uint64_t _generation;
};

// The card engine operations the animations report to, looked up when the report is due.
namespace card_reports {
inline void MoveEnd() {
    if (CardManager* cards = CardManager::Instance()) cards->OnMoveAnimationEnd();
}
inline void UndoEnd() {
    if (CardManager* cards = CardManager::Instance()) cards->UndoCompleteThree();
}
inline void FirstEvent() {
    if (CardManager* cards = CardManager::Instance()) cards->UpCountFirstEvent();
}
}  // namespace card_reports
