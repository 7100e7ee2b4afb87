#pragma once
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"

class IGuestFigure;
namespace engine {
class GameObject;
class Transform;
class UISprite;
}  // namespace engine

// A place of the win screen that holds one guest: the tower's figure of the guest template named by the field
// "guest" when the tower is there to make it, else its own stand-in picture ("Body") that hops, runs or dances in
// place. Either way the win screen drives it as a parked guest figure: drawing order, guest state, animation state
// and speed.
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

    void ReadFields(const engine::Fields& fields) override;
    void Awake() override;
    void Update() override;

    // Drawing order 10, 20, 30, ... by place; two places share a depth, the later sibling in front.
    void SetOrderDepth(int order);
    void SetGuestState(int state);
    int GuestState() const { return _guestState; }
    void SetAniState(int state);
    // Plays an animation state from a normalised time of its cycle.
    void SetAniPlay(int state, float normalizedTime);
    int AnimationState() const { return _aniState; }
    void SetSpeed(float speed);
    void Show(bool show);
    bool IsShown() const;

    const std::string& GuestRes() const { return _guest; }
    // The tower's figure, when the tower made one; null while the stand-in shows.
    engine::GameObject* GuestFigure() const { return _figureObj.Get(); }

    // Seconds of one cycle of each state of the stand-in.
    static constexpr float kJumpCycle = 0.5f;
    static constexpr float kRunCycle = 0.3f;
    static constexpr float kDanceCycle = 1.0f;

private:
    void EnsureSetUp();
    IGuestFigure* Figure() const { return _figureObj ? _figure : nullptr; }

    std::string _guest;
    bool _setUp = false;
    engine::Transform* _body = nullptr;
    engine::UISprite* _bodySpr = nullptr;
    IGuestFigure* _figure = nullptr;
    engine::Ref<engine::GameObject> _figureObj;
    int _guestState = kGuestStateNone;
    int _aniState = 0;
    float _phase = 0;  // in cycles
    float _speed = 1;
};
