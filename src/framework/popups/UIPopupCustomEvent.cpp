/*
 * Turns a button click into a popup's closing message: the values come from the template, the
 * popup from the parents, and the click joins them.
 */
#include "framework/popups/UIPopupCustomEvent.h"

#include <string>

#include "engine/objects/Fields.h"

void UIPopupCustomEvent::OnPopupCustomEvent() {
    if (UIPopupBase* popup = popupBase.Get()) popup->OnMessageParam(msg, param, obj);
}

void UIPopupCustomEvent::ReadFields(const engine::Fields& fields) {
    // A number is tried only when there is no text; an unknown name or a number outside 0..2
    // leaves msg unchanged.
    if (auto name = fields.String("msg")) {
        if (*name == "Ok")
            msg = UIPopupMsg::Ok;
        else if (*name == "Cancel")
            msg = UIPopupMsg::Cancel;
        else if (*name == "Custom")
            msg = UIPopupMsg::Custom;
    } else if (auto number = fields.Int("msg"); number && *number >= 0 && *number <= 2) {
        msg = static_cast<UIPopupMsg>(*number);
    }
    if (auto p = fields.Int("param")) param = *p;
    if (auto text = fields.String("obj")) obj = *text;
}

std::span<const engine::HandlerEntry> UIPopupCustomEvent::Handlers() const {
    // Static because the returned span only points at it.
    static const engine::HandlerEntry table[] = {VT_HANDLER(UIPopupCustomEvent, OnPopupCustomEvent)};
    return table;
}

void UIPopupCustomEvent::Start() {
    if (!popupBase) popupBase = GetComponentInParent<UIPopupBase>();
}
