#pragma once
#include <functional>
#include <string>

#include "cards/CardEngineSeams.h"
#include "cards/effects/CounterFlyer.h"
#include "data/tables/DataRecords.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "framework/core/CObject.h"

namespace engine {
class Animation;
class ParticleSystem;
class Transform;
class UISprite;
}  // namespace engine

// Coins flying to the top bar's coin icon on a curve that dips below the start, speeding up, 80 x 80 to 32 x 32.
class FlyingCoinGroup : public CounterFlyer {
public:
    using CObject::SetPosition;
    void ObjectOn() override;
    void ObjectOff() override;
    CObject* SetPosition(engine::Transform* transform) override;
    void SetPosition(engine::Transform* transform, float speed);
    // Starts at the given world position; the transform is only a passing parent.
    CObject* SetPosition(engine::Transform* transform, engine::Vector3 position) override;

    bool _playCoinSound = true;
    float _speed = 0.5f;

private:
    void Start(engine::Transform* node, const engine::Vector3* position, float speed);
    engine::FrameTask CoinFlyProc();
};

// A bought thing's icon flying to its counter in half a second, from its natural size to _dimension; it tells its
// buyer on arrival and goes back to its pool.
class ShopFlyer : public CObject {
public:
    void Awake() override;
    void ObjectOn() override;

    engine::UISprite* _icon = nullptr;
    Dimension _originalDimension;
    Dimension _dimension;
    engine::Vector3 _startPos;
    engine::Vector3 _endPos;

protected:
    ShopFlyer(Dimension dimension, bool dips) : _dimension(dimension), _dips(dips) {}

    // Under parent (the top bar's panel when null) at startPos showing spriteName, and off to endPos.
    void Launch(engine::Vector3 startPos, engine::Vector3 endPos, engine::Transform* parent,
                const std::string& spriteName);
    // Tells the buyer, once, that the icon has arrived.
    virtual void Arrive() = 0;

private:
    engine::FrameTask moveProc();

    // On a dipping curve rather than straight.
    bool _dips;
};

// A bought item's icon flying straight to its owned-count icon.
class FlyingShopItem : public ShopFlyer {
public:
    FlyingShopItem() : ShopFlyer({80, 80}, false) {}
    void ObjectOff() override;
    void Init(ITEM_KIND kind, engine::Vector3 startPos, engine::Vector3 endPos,
              std::function<void(int, ITEM_KIND)> action);
    static std::string_view IconName(ITEM_KIND kind);

    std::function<void(int, ITEM_KIND)> _action;
    ITEM_KIND _itemKind = ITEM_KIND::HINT;

protected:
    void Arrive() override;
};

// A bought star or blue star flying to its counter on a dipping curve.
class FlyingShopStar : public ShopFlyer {
public:
    FlyingShopStar() : ShopFlyer({32, 32}, true) {}
    void ObjectOff() override;
    void Init(engine::Vector3 startPos, engine::Vector3 endPos, std::function<void(int, bool)> action,
              engine::Transform* parent, const std::string& spriteName);

    std::function<void(int, bool)> _action;
    bool isStar = true;

protected:
    void Arrive() override;
};

// The combo star: from its card straight to the screen's centre, growing, a 0.4 s pause with its glow and a burst,
// then on a curve to the top bar's star counter. The card that launched it waits for _isMove to clear.
class FlyingStar : public CObject {
public:
    static inline const Dimension _startDimension{98, 92};
    static inline const Dimension _endDimension{32, 32};
    static inline const engine::Vector3 kMiddle{-0.4f, 0.8f, 1};

    using CObject::SetPosition;
    void Awake() override;
    void ObjectOn() override;
    void ObjectOff() override;
    CObject* SetPosition(engine::Transform* transform) override;

    engine::UISprite* _starSpr = nullptr;
    engine::Animation* _starAni = nullptr;
    engine::UISprite* _bg = nullptr;
    bool _isMove = false;

private:
    engine::FrameTask MoveProc();
};

// The won card deck's picture: holds half a second, then swings out to a random side and curves into the
// bottom bar's card-deck shop button, shrinking to nothing and spinning. Not pooled: its caller makes it from
// "Prefab/ObjectPool/FlyingWelcome" and destroys it after the callback.
class FlyingWelcomeCard : public engine::Component {
public:
    void Awake() override;
    void Init(engine::Transform* transform, engine::Vector3 end, std::function<void()> action);
    void SetCardId(int cardId);
    // The bottom bar's arrival animation of the shop button; without one nothing plays.
    std::function<void()> _onArrive;

    engine::Transform* _transform = nullptr;
    engine::Transform* _cardTr = nullptr;
    engine::Vector3 _start;
    engine::Vector3 _end;
    engine::Vector3 _startScale{1, 1, 1};
    engine::Vector3 _endScale{0, 0, 0};
    float _speed = 0.4f;
    float _rotSpeed = 480;
    std::function<void()> _action;
    engine::ParticleSystem* _particle = nullptr;

private:
    engine::FrameTask FlyProc();
};
