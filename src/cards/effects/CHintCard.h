#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "framework/core/CObject.h"
#include "framework/core/PoolName.h"

class CCard;
namespace engine {
class UISprite;
class UIWidget;
}  // namespace engine

// The ghost of a card and of the face-up cards lying on it, flying from the card to its target to show a hint.
// Only the top ghost flies; the ghosts riding on it hang under it 35 units apart. One flight lasts a second: the
// ghost stays opaque for its first part, then fades to 0.2, and goes back to its pool with its riders.
class CHintCard : public CObject {
public:
    static inline const engine::Vector3 _localPos{0, -35, 0};

    void ReadFields(const engine::Fields& fields) override;
    void Awake() override;
    void ObjectOn() override;
    void ObjectOff() override;
    CObject* InitHintCard(CCard* card, engine::Vector3 startPos, engine::Vector3 endPos, int depth) override;
    void InitHintChildCard(CHintCard* card, CCard* child, engine::Vector3 localPos, int depth) override;
    // The deck's atlas "Cards/{id}" on the four sprites.
    void SetAtlas(int id);

    bool IsFlying() const { return _hintProc.IsRunning(); }
    const std::vector<engine::Ref<CHintCard>>& Riders() const { return _hintCard; }
    POOL_NAME PoolName() const { return _poolName; }

    POOL_NAME _poolName = POOL_NAME::HEARTHINT;
    engine::UIWidget* _widget = nullptr;
    engine::UISprite* _numberSpr = nullptr;
    engine::UISprite* _numberSpr2 = nullptr;
    engine::UISprite* _frontSpr = nullptr;
    engine::UISprite* _sprite = nullptr;
    engine::Vector3 _startPos;
    engine::Vector3 _endPos;
    bool _isChild = false;
    bool _isTwoNumber = false;
    bool _isAcard = false;

private:
    // Steps 1 to 6 of a ghost: the card's look at the given depth.
    void CopyCard(const CCard& card, bool isTwoNumber, int depth);
    engine::FrameTask HintProc();

    std::vector<engine::Ref<CHintCard>> _hintCard;
    engine::TaskHandle _hintProc;
};
