#pragma once
#include "engine/Component.h"

namespace engine {
class Transform;
class UISprite;
}  // namespace engine

// A guest figure of the win screen: one picture ("Body") that hops, runs or dances in place. It answers the few
// calls the win screen makes of a tower guest (drawing order, guest state, animation state and speed), so the
// tower's own guest actor can take its place.
class WinGuestFigure : public engine::Component {
public:
    // The tower guest's states the win screen uses.
    static constexpr int kGuestStateNone = 0;
    static constexpr int kAniJump = 2;
    static constexpr int kAniRun = 4;
    static constexpr int kAniDance = 6;
    // The figures draw behind the curtain (depth -3) and the cards, in front of the table's cloth (-20) and its
    // drop-down tab (-10).
    static constexpr int kBaseDepth = -9;

    void Awake() override;
    void Update() override;

    // Drawing order 10, 20, 30, ... by place; two places share a depth, the later sibling in front.
    void SetOrderDepth(int order);
    void SetGuestState(int state) { _guestState = state; }
    int GuestState() const { return _guestState; }
    // Starts an animation state at a normalised time of its cycle.
    void SetAnimationState(int state, float normalizedTime = 0);
    int AnimationState() const { return _aniState; }
    void SetAnimationSpeed(float speed) { _speed = speed; }
    void Show(bool show);
    bool IsShown() const;

    // Seconds of one cycle of each state.
    static constexpr float kJumpCycle = 0.5f;
    static constexpr float kRunCycle = 0.3f;
    static constexpr float kDanceCycle = 1.0f;

private:
    engine::Transform* _body = nullptr;
    engine::UISprite* _bodySpr = nullptr;
    int _guestState = kGuestStateNone;
    int _aniState = 0;
    float _phase = 0;  // in cycles
    float _speed = 1;
};
