#pragma once
#include <array>
#include <functional>
#include <string>

#include "data/tables/DataRecords.h"
#include "engine/motion/Tween.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "framework/core/CObject.h"

namespace engine {
class Animation;
class ParticleSystem;
class Transform;
class UISprite;
}  // namespace engine

// A sprite flying on a dipping curve to a counter, speeding up and shrinking, with an arrival sound; it calls its
// caller back on arrival and the caller gives it back (or it goes by itself when asked to).
class CFlyingObject : public CObject {
public:
    void Awake() override;
    void ObjectOn() override;
    void ObjectOff() override;
    void Flying(engine::Vector3 startPos, engine::Vector3 descPos, const std::string& spriteName,
                Dimension startDimension, Dimension endDimension, float delay,
                std::function<void(CFlyingObject*)> onComplete, engine::Transform* parent, bool isSelfDestroy,
                bool isEffect, float speed);
    void OnFlyComplete();

    engine::UISprite* _sprite = nullptr;
    Dimension _start;
    Dimension _end;
    engine::Vector3 _descPos;
    bool _existDescPos = false;
    float _speed = 0.5f;
    float _delay = 0;
    bool _isMove = false;
    std::function<void(CFlyingObject*)> _onComplete;
    bool _isSelfDestroy = false;
    bool _isEffectSound = false;

private:
    engine::FrameTask CoinFlyRoutine();
    engine::TaskHandle _flyProc;
};

// The weekend event's gold card: shows where it was found, flies towards the screen's centre, waits for the
// gold-card bar to open, slides into its slot and rides out with the bar.
class CFlyingGoldCard : public CObject {
public:
    static inline const engine::Vector3 _start{1, 1, 1};
    static inline const engine::Vector3 _mid{1.2f, 1.2f, 1};
    static inline const engine::Vector3 _end{0.65f, 0.65f, 1};
    // The overlay's wait before a found card shows.
    static constexpr float kFindDelay = 0.25f;

    void Awake() override;
    void ObjectOn() override;
    void ObjectOff() override;
    void Flying(int id, engine::Vector3 startPos, float delay, std::function<void(CFlyingGoldCard*)> onComplete,
                bool isSelfDestroy, bool isMagic);
    void EndCardSlot();
    void CardFlyProcOff();
    static std::string GetNumber(int value);
    // The frame by gold card id: 1 to 5 "menu1" ... 16 to 20 "menu4".
    static std::string FrameName(int id);

    engine::UISprite* _sprite = nullptr;
    engine::UISprite* _menu = nullptr;
    engine::Animation* _ani = nullptr;
    engine::ParticleSystem* _fxStar = nullptr;
    engine::ParticleSystem* _fxGet = nullptr;
    engine::ParticleSystem* _fxShow = nullptr;
    int _id = 0;
    bool _isMagic = false;
    float _delay = 0;
    float _speed = 1.5f;
    bool _isMove = false;
    std::function<void(CFlyingGoldCard*)> _onComplete;
    bool _isSelfDestroy = false;
    engine::TweenHandle tween;
    // Told once the card has gone back to its pool after the bar closed (the flight is over).
    std::function<void()> _onOver;

private:
    engine::FrameTask CardFlyProc();
    engine::FrameTask EndCardSlotProc();
    engine::TaskHandle _cardFlyProc;
    engine::TaskHandle _endCardSlotProc;
    engine::Vector3 _target;
    bool _slotOpen = false;
    bool _landed = false;
};

// Eight clips played together over the top bar; gone when clip "1" stops.
class StarEffect : public CObject {
public:
    using CObject::SetPosition;
    void Awake() override;
    void ObjectOn() override;
    void ObjectOff() override;
    CObject* SetPosition(engine::Transform* transform) override;

    std::array<engine::Animation*, 8> _ani{};

private:
    engine::FrameTask PlayProc();
};

// One particle burst; gone when the particles stop.
class TouchBoom : public CObject {
public:
    using CObject::SetPosition;
    void Awake() override;
    void ObjectOn() override;
    void ObjectOff() override;
    CObject* SetPosition(engine::Vector3 position, engine::Transform* transform) override;

    engine::ParticleSystem* _particle = nullptr;

private:
    engine::FrameTask PlayProc();
};

// A particle system played once or looped, on the game's time or on unscaled time (so it runs while the game is
// paused); switched off when it ends.
class ParticleExtention : public engine::Component {
public:
    void ReadFields(const engine::Fields& fields) override;
    void Awake() override;
    void OnDisable() override;
    void Play();
    void Play(bool withChildren);
    void Stop();
    bool IsPlaying() const { return _isPlaying; }

    engine::ParticleSystem* _particle = nullptr;
    float _length = 0;
    bool _isLoop = false;
    bool _withChildren = false;
    bool _isUseTimeScale = true;
    bool _playAutomaticaly = false;
    bool _isPlaying = false;

private:
    engine::FrameTask PlayProc();
    engine::TaskHandle _playProc;
};

enum class ROT_DIR : int { X = 0, Y = 1, Z = 2 };

// A node spinning about one of its own axes at _speed degrees a second.
class Rot : public engine::Component {
public:
    void ReadFields(const engine::Fields& fields) override;
    void Play();
    void Stop();
    bool IsSpinning() const { return _rotProc.IsRunning(); }

    float _speed = 1;
    bool _revers = false;
    ROT_DIR _rotDir = ROT_DIR::Z;
    engine::Vector3 _rotVector{0, 0, 1};

private:
    engine::FrameTask RotProc(float speed);
    engine::TaskHandle _rotProc;
};
