#pragma once
#include <array>
#include <functional>

#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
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
