/*
 * Binds the message box to the children of its template and switches it between one and two
 * buttons. OnAwake fills the references when the object is instantiated; SetButtonType and
 * SetPopupTitle then work through them. Both test a reference before using it, so a child the
 * template lacks only skips its own step.
 */
#include "framework/popups/UIPopupCommon.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "framework/ui/UILocaleText.h"

void UIPopupCommon::OnAwake() {
    UIPopupBase::OnAwake();
    if (engine::Transform* ok = BindChild("btn_ok")) {
        btn_ok = &ok->gameObject();
        locale_btn_ok = ok->gameObject().GetComponentInChildren<UILocaleText>(true);
    }
    if (engine::Transform* cancel = BindChild("btn_cancel")) {
        btn_cancel = &cancel->gameObject();
        locale_btn_cancel = cancel->gameObject().GetComponentInChildren<UILocaleText>(true);
    }
    if (engine::Transform* plate = transform().Find("title")) _titlePlate = &plate->gameObject();
    // The plate comes with its title: a box given none shows no empty banner.
    if (_titlePlate) _titlePlate->SetActive(false);
}

void UIPopupCommon::SetButtonType(UIPopupPrefab type) {
    switch (type) {
        case UIPopupPrefab::OkCancel:
            if (btn_ok) btn_ok->SetActive(true);
            if (btn_cancel) btn_cancel->SetActive(true);
            if (locale_btn_cancel) locale_btn_cancel->SetFindKey(kCancelKey);
            if (locale_btn_ok) locale_btn_ok->SetFindKey(kOkKey);
            break;
        case UIPopupPrefab::Ok:
            if (btn_cancel) btn_cancel->SetActive(false);
            if (btn_ok) {
                btn_ok->SetActive(true);
                // Only the height survives: a button laid out at (120, -80, 0) ends at (0, -80,
                // 0).
                engine::Transform& t = btn_ok->transform();
                t.SetLocalPosition({0, t.localPosition().y, 0});
            }
            if (locale_btn_ok) locale_btn_ok->SetFindKey(kConfirmKey);
            break;
        default:
            break;
    }
}

void UIPopupCommon::SetPopupTitle(std::string title) {
    // The emptiness test must come before the std::move below, which leaves the string's content
    // unspecified.
    if (_titlePlate) _titlePlate->SetActive(!title.empty());
    UIPopupBase::SetPopupTitle(std::move(title));
}
