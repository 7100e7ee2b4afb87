#pragma once
#include <any>
#include <span>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "framework/popups/UIPopupBase.h"

// A button inside a popup that closes it with a message of its own: the template binds the button's click to
// OnPopupCustomEvent, which hands msg, param and obj to the popup's OnMessageParam.
class UIPopupCustomEvent : public engine::Component {
public:
    // Found among the parents on the first frame when not set.
    engine::Ref<UIPopupBase> popupBase;
    UIPopupMsg msg = UIPopupMsg::Custom;
    int param = 0;
    std::any obj;

    // Nothing without a popup.
    void OnPopupCustomEvent();

    // Template fields: msg ("Ok", "Cancel", "Custom" or its number), param, obj (a text).
    void ReadFields(const engine::Fields& fields) override;
    std::span<const engine::HandlerEntry> Handlers() const override;
    void Start() override;
};
