#include "cards/celebration/WinGuestFigure.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/UISprite.h"

void WinGuestFigure::Awake() {
    _body = BindChild("Body");
    _bodySpr = _body ? _body->gameObject().GetComponent<engine::UISprite>() : nullptr;
}

void WinGuestFigure::SetOrderDepth(int order) {
    if (_bodySpr) _bodySpr->SetDepth(kBaseDepth + order / 20);
}

void WinGuestFigure::SetAnimationState(int state, float normalizedTime) {
    _aniState = state;
    _phase = normalizedTime;
}

void WinGuestFigure::Show(bool show) {
    gameObject().SetActive(show);
}

bool WinGuestFigure::IsShown() const {
    return gameObject().activeSelf();
}

void WinGuestFigure::Update() {
    if (!_body) return;
    float cycle = 0;
    switch (_aniState) {
        case kAniJump:
            cycle = kJumpCycle;
            break;
        case kAniRun:
            cycle = kRunCycle;
            break;
        case kAniDance:
            cycle = kDanceCycle;
            break;
        default:
            _body->SetLocalPosition({0, 0, 0});
            _body->SetLocalEulerAngles({0, 0, 0});
            return;
    }
    _phase = std::fmod(_phase + engine::Time::deltaTime() * _speed / cycle, 1.f);
    const float wave = std::sin(_phase * 6.2831853f);
    switch (_aniState) {
        case kAniJump:
            // Hops from the feet, a short crouch at each landing.
            _body->SetLocalPosition({0, 26 * std::abs(wave), 0});
            _body->SetLocalScale({1 + 0.06f * (1 - std::abs(wave)), 1 - 0.06f * (1 - std::abs(wave)), 1});
            _body->SetLocalEulerAngles({0, 0, 0});
            break;
        case kAniRun:
            _body->SetLocalPosition({0, 6 * std::abs(wave), 0});
            _body->SetLocalEulerAngles({0, 0, -8 + 4 * wave});
            break;
        default:
            _body->SetLocalPosition({8 * wave, 4 * std::abs(wave), 0});
            _body->SetLocalEulerAngles({0, 0, 10 * wave});
            break;
    }
}
