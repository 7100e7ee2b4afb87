/*
 * Runs the message box's two buttons and its title plate. OnAwake finds the parts by child name,
 * and SetButtonType then arranges them for one or two buttons. The text key of each button is kept
 * beside its label, so RefreshButtonTexts can look the texts up again. Parts are checked before
 * use, so a template may lack some of them.
 */
#include "framework/UIPopupCommon.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/UILabel.h"
#include "framework/TextLookup.h"

void UIPopupCommon::OnAwake() {
    UIPopupBase::OnAwake();
    if (engine::Transform* ok = BindChild("btn_ok")) {
        btn_ok = &ok->gameObject();
        locale_btn_ok = ok->gameObject().GetComponentInChildren<engine::UILabel>(true);
    }
    if (engine::Transform* cancel = BindChild("btn_cancel")) {
        btn_cancel = &cancel->gameObject();
        locale_btn_cancel = cancel->gameObject().GetComponentInChildren<engine::UILabel>(true);
    }
    if (engine::Transform* plate = transform().Find("title")) _titlePlate = &plate->gameObject();
    // The template's layout has both buttons; label them for it until a layout is chosen.
    SetKey(locale_btn_ok.Get(), _okKey, kOkKey);
    SetKey(locale_btn_cancel.Get(), _cancelKey, kCancelKey);
}

void UIPopupCommon::SetButtonType(UIPopupPrefab type) {
    switch (type) {
        case UIPopupPrefab::OkCancel:
            if (btn_ok) btn_ok->SetActive(true);
            if (btn_cancel) btn_cancel->SetActive(true);
            SetKey(locale_btn_cancel.Get(), _cancelKey, kCancelKey);
            SetKey(locale_btn_ok.Get(), _okKey, kOkKey);
            break;
        case UIPopupPrefab::Ok:
            if (btn_cancel) btn_cancel->SetActive(false);
            if (btn_ok) {
                btn_ok->SetActive(true);
                engine::Transform& t = btn_ok->transform();
                // Only the height survives: a button at (120, -80, 0) moves to (0, -80, 0).
                t.SetLocalPosition({0, t.localPosition().y, 0});
            }
            SetKey(locale_btn_ok.Get(), _okKey, kConfirmKey);
            break;
        default:
            break;
    }
}

void UIPopupCommon::SetPopupTitle(std::string title) {
    // The emptiness is read before the title is moved on to the base class.
    if (_titlePlate) _titlePlate->SetActive(!title.empty());
    UIPopupBase::SetPopupTitle(std::move(title));
}

void UIPopupCommon::RefreshButtonTexts() {
    // A key is empty until OnAwake has set it, and such a label is left alone.
    if (auto* label = locale_btn_ok.Get(); label && !_okKey.empty()) label->SetText(TextLookup::Get(_okKey));
    if (auto* label = locale_btn_cancel.Get(); label && !_cancelKey.empty())
        label->SetText(TextLookup::Get(_cancelKey));
}

// The key is stored even when the label is missing, so okTextKey and cancelTextKey still tell what
// was chosen.
void UIPopupCommon::SetKey(engine::UILabel* label, std::string& slot, const char* key) {
    slot = key;
    if (label) label->SetText(TextLookup::Get(key));
}
