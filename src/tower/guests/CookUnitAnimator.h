#pragma once
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"

namespace engine {
class Animator;
class UISprite;
}  // namespace engine

// Drives one figure's look: its animation controller (an int parameter "State", a trigger "GreetingEvent" and
// states named after AniState), the drawing order and alpha of its sprites, and which way it faces.
class CookUnitAnimator : public engine::Component {
public:
    enum class AniState : int {
        Idle = 0,
        Walk = 1,
        Jump = 2,
        Greeting = 3,
        Run = 4,
        GreetingEvent = 5,
        Dance = 6,
        Action = 7
    };
    static const char* StateName(AniState state);

    void Init();
    void SetAniState(AniState state);
    void SetAniPlay(AniState state, float normalizedTime);
    void SetSpeed(float speed);
    void SetSpriteAlpha(float alpha);
    void SetSpritesEnabled(bool enabled);
    int DepthOrder() const { return depthOrder; }
    void SetDepthOrder(int value);
    bool DirectionRight() const { return directionRight; }
    void SetDirectionRight(bool value);
    engine::Animator* Controller() const { return animator.Get(); }
    const std::vector<engine::Ref<engine::UISprite>>& Sprites() const { return spriteList; }

    void Awake() override { Init(); }

private:
    engine::Transform* transCache = nullptr;
    engine::Transform* transAnimator = nullptr;
    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::UISprite>> spriteList;
    int depthOrder = 0;
    bool directionRight = true;
};
