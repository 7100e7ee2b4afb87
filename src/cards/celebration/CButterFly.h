#pragma once
#include "engine/objects/Ref.h"
#include "engine/timing/FrameTask.h"
#include "framework/core/CObject.h"

namespace engine {
class Animation;
class Transform;
}  // namespace engine

// The butterfly of the win celebration: it takes two card pictures onto its wings, slides them into place in a
// second, flaps, and gives them back to their own cards when it goes back to the pool.
class CButterFly : public CObject {
public:
    void Awake() override;
    void ObjectOn() override;
    void ObjectOff() override;
    void OnDisable() override;
    using CObject::SetPosition;
    // At a world position under the card table, carrying the two pictures. No caller reads the number.
    float SetPosition(engine::Vector3 position, engine::Transform* left, engine::Transform* right) override;

    bool IsReady() const { return _isReady; }
    engine::Transform* LeftCard() const { return _leftCard.Get() ? _leftCardTr : nullptr; }

    // Where the pictures sit on their wings, in the wings' space.
    static constexpr engine::Vector3 kLeftSeat{-50, 0, 0};
    static constexpr engine::Vector3 kRightSeat{50, 0, 0};

private:
    engine::FrameTask LerpPos();
    void GiveBackCards();

    // The pictures carried and where they came from; the Refs notice a card destroyed with its table.
    engine::Ref<engine::GameObject> _leftCard, _rightCard, _leftParent, _rightParent;
    engine::Transform* _leftCardTr = nullptr;
    engine::Transform* _rightCardTr = nullptr;
    engine::Transform* _left = nullptr;
    engine::Transform* _right = nullptr;
    engine::Animation* _ani = nullptr;
    bool _isReady = false;
    engine::TaskHandle _lerpPosProc;
};
