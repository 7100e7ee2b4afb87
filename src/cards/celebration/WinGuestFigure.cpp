/*
 * Drives one guest place on the win screen through either a factory-made figure or the place's own
 * body transform. The driving setters first run the one-time setup, then hand their value to the
 * figure if Figure() still finds one. Without a figure, Update poses the body itself from the
 * recorded animation state, speed and phase. The guest name and the factory must be in place
 * before the first setup, because the lookup is not repeated.
 */
#include "cards/celebration/WinGuestFigure.h"

#include <cmath>

#include "cards/CardEngineSeams.h"
#include "engine/objects/Fields.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"

namespace {
// Being a function-local static, the holder is built on first use, so registration works whatever
// order static objects start in.
std::shared_ptr<IGuestFigureFactory>& CurrentFactory() {
    static std::shared_ptr<IGuestFigureFactory> factory;
    return factory;
}
}  // namespace

namespace GuestFigures {
IGuestFigureFactory* Factory() {
    return CurrentFactory().get();
}
void SetFactory(std::shared_ptr<IGuestFigureFactory> factory) {
    CurrentFactory() = std::move(factory);
}
}  // namespace GuestFigures

void WinGuestFigure::ReadFields(const engine::Fields& fields) {
    if (auto guest = fields.String("guest")) _guest = *guest;
}

void WinGuestFigure::Awake() {
    EnsureSetUp();
}

// The win screen may drive its places before they have awoken.
void WinGuestFigure::EnsureSetUp() {
    if (_setUp) return;
    _setUp = true;
    _body = BindChild("Body");
    _bodySpr = _body ? _body->gameObject().GetComponent<engine::UISprite>() : nullptr;
    IGuestFigureFactory* factory = GuestFigures::Factory();
    if (!factory || _guest.empty()) return;
    _figure = factory->MakeGuestFigure(_guest, transform());
    if (!_figure) return;
    // Figure() hands out the raw _figure pointer only while this reference tests true.
    _figureObj = &_figure->Object();
    if (_body) _body->gameObject().SetActive(false);
}

void WinGuestFigure::SetOrderDepth(int order) {
    EnsureSetUp();
    // Integer division pairs the places: order 10 gives depth -9, orders 20 and 30 give -8, and 40
    // gives -7.
    const int depth = kBaseDepth + order / 20;
    if (IGuestFigure* figure = Figure())
        figure->SetOrderDepth(order, depth);
    else if (_bodySpr)
        _bodySpr->SetDepth(depth);
}

void WinGuestFigure::SetGuestState(int state) {
    EnsureSetUp();
    _guestState = state;
    // Only kGuestStateNone is passed to the figure; other states are just recorded for
    // GuestState().
    if (IGuestFigure* figure = Figure(); figure && state == kGuestStateNone) figure->SetGuestStateNone();
}

void WinGuestFigure::SetAniState(int state) {
    EnsureSetUp();
    _aniState = state;
    if (IGuestFigure* figure = Figure()) figure->SetAniState(state);
}

void WinGuestFigure::SetAniPlay(int state, float normalizedTime) {
    EnsureSetUp();
    _aniState = state;
    _phase = normalizedTime;
    if (IGuestFigure* figure = Figure()) figure->SetAniPlay(state, normalizedTime);
}

void WinGuestFigure::SetSpeed(float speed) {
    EnsureSetUp();
    _speed = speed;
    if (IGuestFigure* figure = Figure()) figure->SetSpeed(speed);
}

void WinGuestFigure::Show(bool show) {
    gameObject().SetActive(show);
}

bool WinGuestFigure::IsShown() const {
    return gameObject().activeSelf();
}

void WinGuestFigure::Update() {
    if (!_body || Figure()) return;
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
    // The default branch has returned by now, so cycle is not zero. At speed 1 a jump frame of
    // 0.02 s adds 0.02 / 0.5 = 0.04 to the phase, and fmod wraps it below 1.
    _phase = std::fmod(_phase + engine::Time::deltaTime() * _speed / cycle, 1.f);
    // One full sine runs per cycle, so its absolute value peaks twice: a jump cycle of 0.5 s holds
    // two hops.
    const float wave = std::sin(_phase * 6.2831853f);
    switch (_aniState) {
        case kAniJump:
            // Hops from the feet, a short crouch at each landing.
            _body->SetLocalPosition({0, 26 * std::abs(wave), 0});
            // At a landing the wave is 0 and the body is 1.06 wide and 0.94 tall; at the top it is
            // back to 1 by 1.
            _body->SetLocalScale({1 + 0.06f * (1 - std::abs(wave)), 1 - 0.06f * (1 - std::abs(wave)), 1});
            _body->SetLocalEulerAngles({0, 0, 0});
            break;
        case kAniRun:
            _body->SetLocalPosition({0, 6 * std::abs(wave), 0});
            // The lean swings between -12 and -4 degrees, so the runner stays tilted to one side.
            _body->SetLocalEulerAngles({0, 0, -8 + 4 * wave});
            break;
        default:
            _body->SetLocalPosition({8 * wave, 4 * std::abs(wave), 0});
            _body->SetLocalEulerAngles({0, 0, 10 * wave});
            break;
    }
}
