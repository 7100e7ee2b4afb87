/*
 * Dresses a small card and flips it over within a few frames. SetAtlas chooses the pictures, and
 * Rotate replaces any flip under way with a new RotateProc. Which side shows is a matter of the
 * back sprite's depth alone, which RotateProc changes and BackShown reads.
 */
#include "tower/ribbon/RotateMiniMatchCard.h"

#include <algorithm>

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"

// ---- RotateMiniMatchCard ----

void RotateMiniMatchCard::Awake() {
    _back = Bind<engine::UISprite>("Back");
    _front = Bind<engine::UISprite>("Front");
    _menu = Bind<engine::UISprite>("menu");
    _currentQuaternion = _descQuaternion = transform().localRotation();
}

void RotateMiniMatchCard::SetAtlas(std::string_view atlas, int index, const std::string& menuName) {
    if (_back) {
        _back->SetAtlas(atlas);
        _back->SetSpriteName(std::to_string(index) + "_back");
    }
    if (!_menu) return;
    _menu->SetSpriteName(menuName);
    _menu->MakePixelPerfect();
    // A wide dish keeps its shape at the card's width.
    constexpr int kMaxWidth = 86;
    // The product is taken before the division to keep integer precision: 120 x 90 becomes 86 x
    // 64.
    const int w = _menu->width(), h = _menu->height();
    if (w > kMaxWidth && w > 0) _menu->SetDimensions(kMaxWidth, h * kMaxWidth / w);
}

const std::string& RotateMiniMatchCard::MenuName() const {
    // Static, so that the returned reference stays valid when there is no sprite.
    static const std::string none;
    return _menu ? _menu->spriteName() : none;
}

bool RotateMiniMatchCard::BackShown() const {
    return _back && _back->depth() == kBackOver;
}

void RotateMiniMatchCard::Rotate(bool toBack) {
    _rotateProc.Stop();
    _rotateProc = StartTask(RotateProc(toBack));
}

// Turns towards 180 degrees, then back to 0, so both directions end facing forward. At the default
// speed of 5 this takes about 0.2 seconds.
engine::FrameTask RotateMiniMatchCard::RotateProc(bool toBack) {
    float f = 0;
    bool turned = false;
    _currentQuaternion = transform().localRotation();
    _descQuaternion = _backwardQuaternion;
    if (_back) _back->SetDepth(toBack ? kBackUnder : kBackOver);
    for (;;) {
        // Tested before f grows, so even a long frame that jumps past 1 has gone through the
        // half-way change first.
        if (f >= 1) {
            transform().SetLocalRotation(_descQuaternion);
            if (_back) _back->SetDepth(toBack ? kBackOver : kBackUnder);
            co_return;
        }
        f += engine::Time::smoothDeltaTime() * _rotSpeed;
        transform().SetLocalRotation(engine::Quaternion::Slerp(_currentQuaternion, _descQuaternion, std::min(f, 1.0f)));
        // Half way the back changes sides and the card turns on towards facing the player.
        if (!turned && f >= 0.5f) {
            turned = true;
            if (_back) _back->SetDepth(toBack ? kBackOver : kBackUnder);
            _currentQuaternion = transform().localRotation();
            _descQuaternion = _forwardQuaternion;
        }
        co_await engine::NextFrame{};
    }
}
