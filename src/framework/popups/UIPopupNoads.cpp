#include "framework/popups/UIPopupNoads.h"

#include <algorithm>
#include <iterator>

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UIWidget.h"

namespace {

// Barely there: the screen behind is not visibly dimmed, yet the frame still takes the touches.
constexpr float kBackgroundAlpha = 0.01f;

}  // namespace

float UIPopupNoads::ToastY(NOADS_CALL_FROM where) {
    // By the caller's number: bear bonus, result doubling, lucky spin, manager hire, ribbon retry, shop blue stars.
    static constexpr float kY[] = {110, 49, 116, -182, 110, 310};
    const int i = static_cast<int>(where);
    return i >= 0 && i < static_cast<int>(std::size(kY)) ? kY[i] : 0.0f;
}

void UIPopupNoads::Init(NOADS_CALL_FROM where) {
    engine::GameObject* obj = _objTr.Get();
    if (!obj) return;
    engine::Vector3 pos = obj->transform().localPosition();
    pos.y = ToastY(where);
    obj->transform().SetLocalPosition(pos);
}

void UIPopupNoads::OnAwake() {
    engine::Transform* obj = BindChild("Obj");
    _objTr = obj ? &obj->gameObject() : nullptr;
    _widget = obj ? obj->gameObject().GetComponent<engine::UIWidget>() : nullptr;
    if (engine::UIWidget* widget = _widget.Get()) widget->SetAlpha(1);
}

void UIPopupNoads::OnStart() {
    SetBGAlpha(kBackgroundAlpha);
    StartTask(DelayClose());
}

engine::FrameTask UIPopupNoads::DelayClose() {
    // Real frame time: a paused game (time scale 0) must not keep the toast, and its touch blocker, for ever.
    float factor = 0;
    while (factor < 1) {
        co_await engine::NextFrame{};
        factor += engine::Time::unscaledDeltaTime() * kHoldRate;
    }
    factor = 0;
    while (factor < 1) {
        co_await engine::NextFrame{};
        factor += engine::Time::unscaledDeltaTime() * kFadeRate;
        if (engine::UIWidget* widget = _widget.Get()) widget->SetAlpha(1 - std::clamp(factor, 0.0f, 1.0f));
    }
    OnPopupCancel();
}
