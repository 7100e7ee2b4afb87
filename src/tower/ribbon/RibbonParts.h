#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/FrameTask.h"
#include "engine/Math.h"
#include "framework/core/CObject.h"

namespace engine {
class Animation;
class UISprite;
}  // namespace engine

// The new ribbon of a cleared challenge (pooled as RIBBONROT): waits a moment, plays its clip onto its slot of the
// CLEAR form, bangs, reports and goes back to its pool.
class RibbonRot : public CObject {
public:
    static inline const std::array<engine::Vector3, 3> _localPos{engine::Vector3{-140, 0, 0}, engine::Vector3{0, 0, 0},
                                                                 engine::Vector3{140, 0, 0}};

    void RibbonOnRot(engine::Transform* parent, int level, std::function<void()> act);
    void Awake() override;
    void ObjectOn() override;
    void ObjectOff() override;

private:
    engine::FrameTask RibbonProc();

    engine::Animation* _ani = nullptr;
    engine::UISprite* _ribbonSpr = nullptr;
    std::function<void()> _action;
    engine::TaskHandle _proc;
};

// One preview card of the START form: a deck back over a dish, flipped half a turn at a time.
class RotateMiniMatchCard : public engine::Component {
public:
    static inline const engine::Quaternion _forwardQuaternion = engine::Quaternion::Euler(0, 0, 0);
    static inline const engine::Quaternion _backwardQuaternion = engine::Quaternion::Euler(0, 180, 0);
    static constexpr int kBackOver = 23;   // the back covers front and dish
    static constexpr int kBackUnder = 20;  // the back lies beneath them

    void SetAtlas(std::string_view atlas, int index, const std::string& menuName);
    void Rotate(bool toBack);
    const std::string& MenuName() const;
    bool BackShown() const;

    void Awake() override;

    float _rotSpeed = 5;

private:
    engine::FrameTask RotateProc(bool toBack);

    engine::UISprite* _back = nullptr;
    engine::UISprite* _front = nullptr;
    engine::UISprite* _menu = nullptr;
    engine::Quaternion _currentQuaternion;
    engine::Quaternion _descQuaternion;
    engine::TaskHandle _rotateProc;
};
