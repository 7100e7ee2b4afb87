/*
 * Drives a figure that walks a floor, now and then bursting coins or saying a line. Each state
 * routine ends by setting the next state: entering leads to a patrol, and patrol and wait
 * alternate until ShouldLeave holds at the end of a patrol, after which the figure walks out and
 * fades. Because that test is made only there, a pause or a spoken line is not cut short by it.
 * The routines share the enter and exit positions, which also bound the patrol.
 */
#include "tower/staff/CookStaff.h"

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserEventRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/system/Random.h"
#include "engine/timing/Time.h"
#include "tower/UICookStore.h"
#include "tower/UIVellotide.h"

using AniState = CookUnitAnimator::AniState;

void CookStaff::Init() {
    // A repeated call would otherwise instantiate a second coin object under the figure.
    if (_staffInit) return;
    _staffInit = true;
    CookGuest::Init();
    // The floor sets the figure up while it still stands at the world origin, so the burst sits on the figure.
    if (auto tmpl = engine::Resources::LoadTemplate(kCoinTemplate)) {
        if (engine::GameObject* coin = tmpl->Instantiate(&transform())) {
            coin->transform().SetLocalPosition({});
            coin->transform().SetLocalRotation(engine::Quaternion::Identity());
            coin->SetActive(false);
            coin_obj = coin;
        }
    }
}

void CookStaff::ShowCoin(bool on) {
    if (engine::GameObject* coin = coin_obj.Get()) coin->SetActive(on);
}

// A missing app, manager or tower counts as a reason to leave, as does the tower's current
// restaurant being another than this figure's.
bool CookStaff::ShouldLeave() const {
    AppManager* app = AppManager::Existing();
    UserResManager* manager = app ? app->UserResManager() : nullptr;
    if (!manager || !manager->IsValidatePointUpTime()) return true;
    UIVellotide* tower = UIVellotide::Instance();
    return !tower || tower->CurrentCookeStore() != cookStore.Get();
}

engine::FrameTask CookStaff::DoEnterRoutine() {
    LoadTalkRandomData();
    SetBodyVisible(true);
    // Placed at the entrance before the fade begins, so the figure does not appear at its former
    // position.
    transform().SetPosition(enterPosition);
    SetSpeed(1);
    SetAniState(AniState::Action);
    co_await FadeAlpha(true, 1);
    co_await engine::WaitSeconds{0.5f};
    SetGuestState(GuestState::MoveWait);
}

engine::FrameTask CookStaff::DoMoveWaitRoutine() {
    SetSpeed(1);
    SetAniState(AniState::Action);
    // From the first patrol on, enter is the left end and exit the right one, so the manager leaves at the right.
    if (enterPosition.x > exitPosition.x) std::swap(enterPosition, exitPosition);
    const float patrol = engine::Random::Range(2.5f, 5.f);
    // The burst falls between 30% and 70% of the patrol, so 1.2 to 2.8 seconds into one of 4
    // seconds. The integer range excludes its upper end, giving a burst in about one patrol in
    // three.
    const float burstAt = patrol * engine::Random::Range(0.3f, 0.7f);
    bool burstDue = engine::Random::Range(0, 3) == 0;
    ++_patrols;
    for (float t = 0;;) {
        engine::Vector3 p = transform().position();
        const float step = engine::Time::deltaTime() * moveSpeed * DefaultMoveSpeed;
        if (DirectionRight()) {
            p.x += step;
            // A step past the end is cut back to it before turning, so a long frame cannot carry
            // the figure off the floor.
            if (p.x >= exitPosition.x) {
                p.x = exitPosition.x;
                SetDirectionRight(false);
            }
        } else {
            p.x -= step;
            if (p.x <= enterPosition.x) {
                p.x = enterPosition.x;
                SetDirectionRight(true);
            }
        }
        transform().SetPosition(p);
        t += engine::Time::deltaTime();
        // Tested before the loop's exit, so a frame that jumps past both times still shows the
        // burst.
        if (burstDue && t > burstAt) {
            burstDue = false;
            ++_bursts;
            ShowCoin(true);
        }
        if (t > patrol) break;
        co_await engine::NextFrame{};
    }
    // One more frame lets a burst begun on the last step be seen before it is hidden.
    co_await engine::NextFrame{};
    ShowCoin(false);
    SetGuestState(ShouldLeave() ? GuestState::MoveExit : GuestState::Wait);
}

engine::FrameTask CookStaff::DoWaitRoutine() {
    SetAniState(AniState::Action);
    // About one wait in three speaks; with no lines, or a null entry drawn, the figure just waits
    // silently.
    if (engine::Random::Range(0, 3) == 0)
        if (DataManager* data = DataManager::Existing()) {
            auto lines = data->GetCookGuestTalkListByState(0, TalkState::Staff);
            if (!lines.empty())
                if (ExportCookGuestTalk* line = lines[size_t(engine::Random::Range(0, int(lines.size())))])
                    ShowTalkBalloon(TalkState::Staff, line->Text());
        }
    co_await engine::WaitSeconds{engine::Random::Range(2.5f, 4.f)};
    SetGuestState(GuestState::MoveWait);
}

engine::FrameTask CookStaff::DoMoveExitRoutine() {
    SayLineAt(TalkState::Exit);
    SetAniState(AniState::Action);
    // After the patrol's swap this is the right end. The Exit state is set only once the walk and
    // the fade are over.
    co_await MoveTo(exitPosition.x);
    SetAniState(AniState::Idle);
    co_await engine::WaitSeconds{0.2f};
    co_await FadeAlpha(false, 1);
    SetGuestState(GuestState::Exit);
}
