/*
 * Runs a guest's visit as a state machine in which each state has one routine. SetGuestState stops
 * the old routine and starts the new one, and the routines themselves lead from Delay through
 * Enter, MoveWait, Wait and MoveExit to Exit. Jump and greeting stand outside that chain and last
 * until another state is set. Positions, delay and the state listener should be in place before
 * the first state is set, since the routines read them as they run.
 */
#include "tower/guests/CookGuest.h"

#include <algorithm>

#include "data/app/AppManager.h"
#include "data/tables/ExportCookRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Random.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UICollider.h"
#include "framework/ui/UIButtonEvent.h"

void CookGuest::Init() {
    if (_initDone) return;
    _initDone = true;
    GuestBase::Init();
    boxCollider = GetComponent<engine::UICollider>();
    if (boxCollider) {
        engine::Ref<CookGuest> self(this);
        UIButtonEvent::Get(gameObject())->AddClickEvent([self] {
            if (CookGuest* g = self.Get()) g->OnClick();
        });
    }
    SetSpeed(engine::Random::Range(0.5f, 1.2f));
    // The state is reset directly and not through SetGuestState, so no routine starts and no event
    // is raised. A state set before Init stays available to SetGuestStatePrev.
    if (guestState != GuestState::None) prevState = guestState;
    guestState = GuestState::None;
}

void CookGuest::SetSpeed(float speed) {
    // MoveTo reads this value each frame, so a new speed also takes effect in the middle of a
    // walk.
    moveSpeed = speed;
    GuestBase::SetSpeed(speed);
}

void CookGuest::SetAniPlay(AnimationState state, float normalizedTime) {
    if (CookUnitAnimator* a = UnitAnimator()) a->SetAniPlay(state, normalizedTime);
}

void CookGuest::SetVisibleRender(bool value) {
    if (visibleRender == value) return;
    visibleRender = value;
    if (CookUnitAnimator* a = UnitAnimator()) a->SetSpritesEnabled(value);
}

void CookGuest::SetOrderDepth(int value) {
    orderDepth = value;
    // Each order depth has a band of 100 with the body at its middle: depth 3 gives 350.
    GuestBase::SetOrderDepth(value * 100 + 50);
    // The tap area lies with the body, above the floor behind it.
    if (auto* area = GetComponent<engine::UIWidget>(); area && !dynamic_cast<engine::UISprite*>(area))
        area->SetDepth(value * 100 + 50);
    LayerTalkBalloon(value);
}

// ---- States ----

void CookGuest::SetGuestState(GuestState s) {
    // Setting the current state again neither restarts its routine nor raises the event.
    if (s == guestState) return;
    prevState = guestState;
    guestState = s;
    // The routines call this method themselves to move on, so the task stopped here can be the
    // caller. Keep that call the last step of a routine.
    stateRoutine.Stop();
    stateRoutine = {};
    switch (s) {
        case GuestState::Delay:
            stateRoutine = StartTask(DoDelayRoutine());
            break;
        case GuestState::Enter:
            stateRoutine = StartTask(DoEnterRoutine());
            break;
        case GuestState::MoveWait:
            stateRoutine = StartTask(DoMoveWaitRoutine());
            break;
        case GuestState::Wait:
            stateRoutine = StartTask(DoWaitRoutine());
            break;
        case GuestState::MoveExit:
            stateRoutine = StartTask(DoMoveExitRoutine());
            break;
        case GuestState::JumpEvent:
            stateRoutine = StartTask(DoJumpEventRoutine());
            break;
        case GuestState::GreetingEvent:
            stateRoutine = StartTask(DoGreetingEventRoutine());
            break;
        case GuestState::Exit:
            stateRoutine = StartTask(DoExitRoutine());
            break;
        default:
            // None is the one named state without a routine; the guest just stands idle.
            SetAniState(AnimationState::Idle);
            break;
    }
    if (onGuestStateEvent) onGuestStateEvent(this);
}

void CookGuest::SetBodyVisible(bool visible) {
    if (unitCenter) unitCenter->gameObject().SetActive(visible);
}

engine::FrameTask CookGuest::DoDelayRoutine() {
    HideTalkBalloon();
    if (delay > 0) {
        // DoEnterRoutine shows the body again. Without a delay it is not hidden at all.
        SetBodyVisible(false);
        co_await engine::WaitSeconds{delay};
    }
    SetGuestState(GuestState::Enter);
}

// Raises or lowers the sprites' alpha in a straight line; seconds must be above zero, as it is a
// divisor. With 1 second and frames of 0.25, fading in gives 0.25, 0.5, 0.75 and 1, and fading out
// gives the reverse down to 0.
engine::FrameTask CookGuest::FadeAlpha(bool in, float seconds) {
    CookUnitAnimator* a = UnitAnimator();
    for (float t = 0;;) {
        t += engine::Time::deltaTime() / seconds;
        const float k = std::clamp(t, 0.f, 1.f);
        if (a) a->SetSpriteAlpha(in ? k : 1 - k);
        if (t >= 1) break;
        co_await engine::NextFrame{};
    }
    if (a) a->SetSpriteAlpha(in ? 1 : 0);
}

engine::FrameTask CookGuest::DoEnterRoutine() {
    // Comes before the walk, because the next three states each offer a moment for the line to be
    // said.
    LoadTalkRandomData();
    SetBodyVisible(true);
    transform().SetPosition(enterPosition);
    // The guest's own speed is put aside while it fades in and greets at 1.2, then restored for
    // the walk.
    const float speed = moveSpeed;
    SetSpeed(1.2f);
    SetAniState(AnimationState::GreetingEvent);
    co_await FadeAlpha(true, 1);
    co_await engine::WaitSeconds{0.5f};
    SetSpeed(speed);
    SetGuestState(GuestState::MoveWait);
}

engine::FrameTask CookGuest::MoveTo(float target) {
    const engine::Vector3 start = transform().position();
    const bool right = start.x < target;
    SetDirectionRight(right);
    float x = start.x;
    for (;;) {
        const float step = engine::Time::deltaTime() * moveSpeed * DefaultMoveSpeed;
        x += right ? step : -step;
        // The step that reaches or passes the target is not drawn; the guest is put exactly on it
        // below. Going from 0 to 0.12 in steps of 0.05 shows 0.05, 0.10 and then 0.12. A target
        // equal to the start ends at once.
        if (right ? x >= target : x <= target) break;
        transform().SetPosition({x, start.y, start.z});
        co_await engine::NextFrame{};
    }
    transform().SetPosition({target, start.y, start.z});
}

engine::FrameTask CookGuest::DoMoveWaitRoutine() {
    SetAniState(AnimationState::Walk);
    SayLineAt(TalkState::Enter);
    co_await MoveTo(waitPosition.x);
    SetGuestState(GuestState::Wait);
}

engine::FrameTask CookGuest::DoWaitRoutine() {
    SetAniState(AnimationState::Idle);
    SayLineAt(TalkState::Order);
    co_await engine::WaitSeconds{engine::Random::Range(2.5f, 4.f)};
    SetGuestState(GuestState::MoveExit);
}

engine::FrameTask CookGuest::DoMoveExitRoutine() {
    SetAniState(AnimationState::Walk);
    SayLineAt(TalkState::Exit);
    co_await MoveTo(exitPosition.x);
    SetAniState(AnimationState::Idle);
    co_await engine::WaitSeconds{0.2f};
    co_await FadeAlpha(false, 1);
    SetGuestState(GuestState::Exit);
}

engine::FrameTask CookGuest::DoExitRoutine() {
    // Starts no further state: the guest stays here, faded out, until another state is set from
    // outside.
    co_await engine::NextFrame{};
}

engine::FrameTask CookGuest::DoJumpEventRoutine() {
    HideTalkBalloon();
    // The event can interrupt a fade, which would otherwise leave the guest partly transparent.
    if (CookUnitAnimator* a = UnitAnimator()) a->SetSpriteAlpha(1);
    SetAniState(AnimationState::Jump);
    co_return;
}

engine::FrameTask CookGuest::DoGreetingEventRoutine() {
    HideTalkBalloon();
    // Full alpha for the same reason as in the jump: the stopped routine may have been in the
    // middle of a fade.
    if (CookUnitAnimator* a = UnitAnimator()) a->SetSpriteAlpha(1);
    SetAniState(AnimationState::Greeting);
    co_return;
}
