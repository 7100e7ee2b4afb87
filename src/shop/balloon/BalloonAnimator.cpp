/*
 * Steps a bear sprite through its clips by hand: the state picks the clip, Update gathers scaled
 * time until a frame is due, and ShowFrame turns state and frame number into a sprite name.
 */
#include "shop/balloon/BalloonAnimator.h"

#include <string>

#include "engine/ui/UISprite.h"

namespace {

constexpr int kIdle = 0, kJump = 2;
constexpr float kWalkFrameSeconds = 0.12f, kJumpFrameSeconds = 0.25f;
constexpr int kWalkFrames = 4, kJumpFrames = 2;

}  // namespace

void BalloonAnimator::Bind(engine::UISprite* bear) {
    _bear = bear;
    ShowFrame();
}

void BalloonAnimator::SetInteger(std::string_view name, int value) {
    if (name != "State") return;
    _state = value;
    // The clip restarts even when the value is the one already set.
    _clipFs = 0;
    _clipFrame = 0;
    ShowFrame();
}

int BalloonAnimator::GetInteger(std::string_view name) const {
    return name == "State" ? _state : 0;
}

void BalloonAnimator::Update(float deltaTime) {
    if (!_bear || speed <= 0 || _state == kIdle) return;
    _clipFs += deltaTime * speed;
    const bool jump = _state == kJump;
    if (_clipFs < (jump ? kJumpFrameSeconds : kWalkFrameSeconds)) return;
    // Time beyond the frame's length is dropped, so one call moves at most one frame.
    _clipFs = 0;
    _clipFrame = (_clipFrame + 1) % (jump ? kJumpFrames : kWalkFrames);
    ShowFrame();
}

void BalloonAnimator::ShowFrame() {
    engine::UISprite* bear = _bear.Get();
    if (!bear) return;
    if (_state == kIdle) {
        bear->SetSpriteName("bear_idle");
        return;
    }
    bear->SetSpriteName((_state == kJump ? "bear_jump_" : "bear_walk_") + std::to_string(_clipFrame));
}
