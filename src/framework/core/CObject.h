#pragma once
#include <functional>
#include <string>

#include "engine/objects/Component.h"
#include "engine/system/Math.h"

enum class POOL_NAME : int;
class CCard;
class CHintCard;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Base of every pooled object. The virtual operations are the vocabulary through which the card engine, the
// effects and the interface place and start pooled objects without knowing their class; the placing ones answer
// the object itself so that a call can follow ObjectPool::GetObject directly:
//   ObjectPool::Instance()->GetObject(POOL_NAME::STAREFFECT)->SetPosition(&target)->ObjectOn();
//
// A subclass that overrides one SetPosition form adds `using CObject::SetPosition;` so the other forms stay
// visible on it. A subclass that overrides Awake calls CObject::Awake first.
class CObject : public engine::Component {
public:
    // Takes the object and its transform, then switches the object off: a new pooled object stays off until its
    // ObjectOn. The root of a pooled template must therefore be active, so that this runs when it is built.
    void Awake() override;

    // Switch on and start what the object does.
    virtual void ObjectOn() = 0;
    // Stop, switch off and give the object back with ObjectPool::ReturnObject under the kind it came from.
    virtual void ObjectOff() = 0;

    // Place at a world position under or relative to a transform. Base: nothing.
    virtual CObject* SetPosition(engine::Vector3 position, engine::Transform* transform);
    // Place at a world position. Base: nothing.
    virtual void SetPosition(engine::Vector3 position);
    // Place a card with its deal index, rank and suit kind. Base: sets the world position.
    virtual CObject* SetPosition(engine::Vector3 position, int index, int cardNum, POOL_NAME poolName);
    // Place at a transform's world position. Base: copies it.
    virtual CObject* SetPosition(engine::Transform* transform);
    // Place under a transform with a vector (a scale, or a world start position). Base: nothing.
    virtual CObject* SetPosition(engine::Transform* transform, engine::Vector3 vector);
    // Place relative to a card (a CCard) with a count and a drawing depth. Base: copies the card's world position.
    virtual CObject* SetPosition(CObject* card, int cardCount, int depth);
    // Place between two transforms. Base: answers 0; no caller uses the number.
    virtual float SetPosition(engine::Vector3 position, engine::Transform* left, engine::Transform* right);

    virtual void SetShadowDepth(int depth) {}
    virtual CObject* InitEventCard(engine::Transform* parent, engine::Vector3 localPos, int id, int x, int y, int index,
                                   int cardid) {
        return this;
    }
    virtual CObject* InitHintCard(CCard* card, engine::Vector3 startPos, engine::Vector3 endPos, int depth) {
        return this;
    }
    virtual void InitHintChildCard(CHintCard* card, CCard* child, engine::Vector3 localPos, int depth) {}
    virtual void InitFlyingPoint(engine::Vector3 position, bool isLast) {}
    virtual void SetEffectPosition(engine::Vector3 position) {}
    virtual void SetBuilding(engine::Transform* parent, float fillAmount) {}
    // Base: sets the object's active flag.
    virtual void SwitchActive(bool value);
    virtual void SetShuffleCard(engine::Vector3 start, engine::Vector3 end, int currentCardId, std::string backSprName,
                                std::function<void(bool)> action, int depth, bool isTopOnly) {}
    virtual void SetComboCount(engine::Transform* transform, int comboCount) {}

    void SetIsReturn(bool value) { _isReturn = value; }

    // Own object and transform, taken at awaking (null before).
    engine::GameObject* _gameobject = nullptr;
    engine::Transform* _transform = nullptr;
    // True while the object sits in its pool; the pool clears it when it hands the object out.
    bool _isReturn = false;
    // For subclasses; the base never reads it.
    bool _isActive = false;
};
