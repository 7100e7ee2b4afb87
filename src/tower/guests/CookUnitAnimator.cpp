#include "tower/guests/CookUnitAnimator.h"

#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"

const char* CookUnitAnimator::StateName(AniState state) {
    switch (state) {
        case AniState::Idle:
            return "Idle";
        case AniState::Walk:
            return "Walk";
        case AniState::Jump:
            return "Jump";
        case AniState::Greeting:
            return "Greeting";
        case AniState::Run:
            return "Run";
        case AniState::GreetingEvent:
            return "GreetingEvent";
        case AniState::Dance:
            return "Dance";
        case AniState::Action:
            return "Action";
    }
    return "Idle";
}

void CookUnitAnimator::Init() {
    if (transCache) return;
    transCache = &transform();
    if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
    transAnimator = animator ? &animator->transform() : transCache;
    std::vector<engine::UISprite*> sprites;
    gameObject().GetComponentsInChildren<engine::UISprite>(sprites, true);
    for (engine::UISprite* s : sprites) spriteList.emplace_back(s);
    SetDirectionRight(true);
}

void CookUnitAnimator::SetAniState(AniState state) {
    engine::Animator* a = animator.Get();
    if (!a) return;
    // A figure driven before its controller has woken (a popup setting itself up before its children) must be in
    // its default state first, or the change would find no transition from it and be lost.
    if (!a->awoken()) a->RunAwake();
    if (state == AniState::GreetingEvent)
        a->SetTrigger("GreetingEvent");
    else
        a->SetInteger("State", int(state));
}

void CookUnitAnimator::SetAniPlay(AniState state, float normalizedTime) {
    if (engine::Animator* a = animator.Get()) a->Play(StateName(state), normalizedTime);
}

void CookUnitAnimator::SetSpeed(float speed) {
    if (engine::Animator* a = animator.Get()) a->speed = speed;
}

void CookUnitAnimator::SetSpriteAlpha(float alpha) {
    for (const auto& ref : spriteList)
        if (engine::UISprite* s = ref.Get()) s->SetAlpha(alpha);
}

void CookUnitAnimator::SetSpritesEnabled(bool enabled) {
    for (const auto& ref : spriteList)
        if (engine::UISprite* s = ref.Get()) s->SetEnabled(enabled);
}

void CookUnitAnimator::SetDepthOrder(int value) {
    if (value == depthOrder) return;
    // Relative, so each sprite keeps its place among the figure's own sprites.
    for (const auto& ref : spriteList)
        if (engine::UISprite* s = ref.Get()) s->SetDepth(value + s->depth() - depthOrder);
    depthOrder = value;
}

void CookUnitAnimator::SetDirectionRight(bool value) {
    directionRight = value;
    if (!transAnimator) return;
    // The art faces right; half a turn about the vertical axis mirrors it.
    transAnimator->SetLocalRotation(value ? engine::Quaternion::Identity() : engine::Quaternion::Euler(0, 180, 0));
}
