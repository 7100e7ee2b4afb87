#pragma once
#include <functional>
#include <vector>

#include "data/tables/TableEnums.h"
#include "engine/system/Math.h"
#include "tower/guests/GuestBase.h"

namespace engine {
class GameObject;
class UICollider;
class UILabel;
class UIWidget;
}  // namespace engine
class UICookStore;
struct ExportCookGuestTalk;

// A guest who walks into a floor, stops at the counter, may say a line of the theme in a speech balloon, walks out
// and fades away; a tap makes it talk and, once a visit, pays its coins. Other screens park one in None and drive
// only its animation.
class CookGuest : public GuestBase {
public:
    using AnimationState = CookUnitAnimator::AniState;
    enum class GuestState : int {
        None = 0,
        Delay = 1,
        Enter = 2,
        MoveWait = 3,
        Wait = 4,
        MoveExit = 5,
        JumpEvent = 6,
        GreetingEvent = 7,
        Exit = 8
    };
    static constexpr float DefaultMoveSpeed = 0.1f;
    static constexpr float kTouchInterval = 1.0f;
    static constexpr double kTouchClockSlack = 1e-4;
    static constexpr float kTalkSeconds = 3.5f;
    static constexpr const char* kBalloonTemplate = "Prefab/Oskaburg/ui_talk_balloon";
    static constexpr const char* kCoinCountTemplate = "Prefab/Common/CoinCount";

    int OrderDepth() const override { return orderDepth; }
    void SetOrderDepth(int value) override;
    void Init() override;
    void SetSpeed(float speed) override;

    void SetGuestState(GuestState state);
    void SetGuestStatePrev() { SetGuestState(prevState); }
    GuestState state() const { return guestState; }
    GuestState PrevState() const { return prevState; }
    void SetAniState(AnimationState state) { GuestBase::SetAniState(state); }
    void SetAniPlay(AnimationState state, float normalizedTime);
    bool VisibleRender() const { return visibleRender; }
    void SetVisibleRender(bool value);
    float MoveSpeed() const { return moveSpeed; }

    void SetEnterPosition(engine::Vector3 p) { enterPosition = p; }
    void SetWaitPosition(engine::Vector3 p) { waitPosition = p; }
    void SetExitPosition(engine::Vector3 p) { exitPosition = p; }
    engine::Vector3 EnterPosition() const { return enterPosition; }
    engine::Vector3 WaitPosition() const { return waitPosition; }
    engine::Vector3 ExitPosition() const { return exitPosition; }

    virtual void OnClick();

    // The line drawn for this visit and the moment it is said at.
    TalkState talkState = TalkState::None;
    const ExportCookGuestTalk* cookGuestTalk = nullptr;
    void LoadTalkRandomData();
    void ShowTalkBalloon(TalkState state, const std::string& text);
    void HideTalkBalloon();
    engine::GameObject* TalkBalloon() const { return ui_talk_balloon.Get(); }
    engine::UILabel* TalkText() const { return ui_talk_text.Get(); }
    engine::GameObject* CoinCount() const { return ui_coin_count.Get(); }
    int TalkDepth() const { return talk_depth; }
    int ClickCount() const { return click_count; }
    int TouchCoinCount() const { return count_touchcoin; }

    engine::Ref<UICookStore> cookStore;
    float delay = 0;
    std::function<void(CookGuest*)> onGuestStateEvent;

protected:
    virtual engine::FrameTask DoDelayRoutine();
    virtual engine::FrameTask DoEnterRoutine();
    virtual engine::FrameTask DoMoveWaitRoutine();
    virtual engine::FrameTask DoWaitRoutine();
    virtual engine::FrameTask DoMoveExitRoutine();
    virtual engine::FrameTask DoExitRoutine();
    virtual engine::FrameTask DoJumpEventRoutine();
    virtual engine::FrameTask DoGreetingEventRoutine();

    // Walks x to target at moveSpeed x DefaultMoveSpeed units a second, facing the way it goes.
    engine::FrameTask MoveTo(float target);
    engine::FrameTask FadeAlpha(bool in, float seconds);
    void SetBodyVisible(bool visible);
    void SayLineAt(TalkState moment);
    void GuestBuffProc();
    engine::FrameTask GetCoinAniRoutine(int old, int add);
    engine::FrameTask TalkBalloonTask(TalkState state, std::string text);
    void LoadTalkBalloon();
    void LayerTalkBalloon(int depth);

    engine::Ref<engine::UICollider> boxCollider;
    float moveSpeed = 1;
    engine::Ref<engine::GameObject> ui_talk_balloon;
    engine::Ref<engine::UILabel> ui_talk_text;
    std::vector<engine::Ref<engine::UIWidget>> ui_talk_bg;
    engine::Ref<engine::GameObject> ui_coin_count;
    engine::Vector3 enterPosition;
    engine::Vector3 waitPosition;
    engine::Vector3 exitPosition;
    GuestState guestState = GuestState::None;
    GuestState prevState = GuestState::None;
    engine::TaskHandle TalkBalloonRoutine;
    engine::TaskHandle stateRoutine;
    int orderDepth = 0;
    bool visibleRender = true;
    int click_count = 0;
    double touch_time = -1000;  // the first tap is always accepted
    int count_touchcoin = 0;
    int talk_depth = 0;
    bool _initDone = false;
};
